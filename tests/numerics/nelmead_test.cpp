// Nelder-Mead minimiser, its surface fit and the packed matrix routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "numerics/numerics.h"
#include "recorded_objective.h"
#include "support/std_capture.h"

namespace {

// ---- Objectives -----------------------------------------------------------

double shifted_square(int32_t, const double* x) { return (x[0] - 3.0) * (x[0] - 3.0); }

double rosenbrock(int32_t, const double* x) {
  const double a = x[1] - x[0] * x[0], b = 1.0 - x[0];
  return 100.0 * a * a + b * b;
}

// Least 0 at (1, -0.5): Hessian diag(2, 4).
double quadratic(int32_t, const double* x) {
  return (x[0] - 1.0) * (x[0] - 1.0) + 2.0 * (x[1] + 0.5) * (x[1] + 0.5);
}

// Sum of (x_i - i)^2 over the coordinates.
double distance_to_index(int32_t n, const double* x) {
  double f = 0.0;
  for (int32_t i = 0; i < n; ++i) f += (x[i] - i) * (x[i] - i);
  return f;
}

// (x - 3)^2 near 3, -(x - 3)^2 beyond 0.01 from it: a simplex widened far
// enough sees negative curvature, so the surface fit fails.
double concave_far_out(int32_t, const double* x) {
  const double d = x[0] - 3.0;
  return std::fabs(d) <= 0.01 ? d * d : -d * d;
}

// Constant along x2.
double flat_in_x2(int32_t, const double* x) { return (x[0] - 1.0) * (x[0] - 1.0); }

struct Settings {
  std::vector<double> step;
  int32_t max = 100000, iprint = -1;
  double stopcr = 1e-10;
  int32_t nloop = 4, iquad = 0;
  double simp = 1e-6;
};

struct Result {
  std::vector<double> p, step, var;
  double func = -99.0;
  int32_t ifault = -99;
};

Result minimise(double (*f)(int32_t, const double*), std::vector<double> p, Settings s,
                int32_t nop = -1) {
  record(f);
  Result r;
  r.p = std::move(p);
  r.step = s.step;
  r.var.assign(r.p.size(), -99.0);
  if (nop < 0) nop = static_cast<int32_t>(r.p.size());
  nelmead_(r.p.data(), r.step.data(), &nop, &r.func, &s.max, &s.iprint, &s.stopcr, &s.nloop,
           &s.iquad, &s.simp, r.var.data(), recorded_objective, &r.ifault);
  return r;
}

// ---- Known minima ---------------------------------------------------------

TEST(Nelmead, ShiftedSquareFromZero) {
  const Result r = minimise(shifted_square, {0.0}, {{1.0}});
  EXPECT_EQ(r.ifault, 0);
  EXPECT_NEAR(r.p[0], 3.0, 1e-4);
  EXPECT_LT(r.func, 1e-9);
  EXPECT_EQ(r.func, shifted_square(1, r.p.data())) << "FUNC is the value at P";
}

TEST(Nelmead, RosenbrockAtTheLeastSquaresSettings) {
  const Result r = minimise(rosenbrock, {-1.2, 1.0}, {{0.5, 0.5}, 500000, -1, 1e-6, 6000, 0, 1e-6});
  EXPECT_EQ(r.ifault, 0);
  EXPECT_NEAR(r.p[0], 1.0, 1e-2);
  EXPECT_NEAR(r.p[1], 1.0, 2e-2);
  EXPECT_LT(r.func, 1e-4);
}

TEST(Nelmead, FrozenParameterIsInEveryPoint) {
  // Three varying coordinates around a frozen 0.1: (0.1 + 0.1 + 0.1)/3 is not
  // 0.1 in doubles, so a mean over the frozen coordinate would move it.
  const Result r = minimise(distance_to_index, {0.0, 0.1, 0.0, 0.0}, {{1.0, 0.0, 1.0, 1.0}});
  ASSERT_FALSE(calls.points.empty());
  for (const auto& x : calls.points) ASSERT_EQ(x[1], 0.1);
  EXPECT_EQ(r.p[1], 0.1);
  EXPECT_NEAR(r.p[0], 0.0, 1e-4);
  EXPECT_NEAR(r.p[2], 2.0, 1e-4);
  EXPECT_NEAR(r.p[3], 3.0, 1e-4);
}

TEST(Nelmead, NoVaryingParameterEvaluatesOnce) {
  const Result r = minimise(distance_to_index, {0.5, 2.0}, {{0.0, 0.0}, 0});
  EXPECT_EQ(r.ifault, 0);
  ASSERT_EQ(calls.points.size(), 1u);
  EXPECT_EQ(r.func, 0.25 + 1.0);
  EXPECT_EQ(r.p, (std::vector<double>{0.5, 2.0}));
}

// ---- Faults ---------------------------------------------------------------

struct RefusalCase {
  const char* name;
  int32_t nop, nloop, ifault;
};

class NelmeadRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(NelmeadRefuses, WithoutEvaluatingOrPrinting) {
  const RefusalCase c = GetParam();
  std::vector<double> p(21, 0.5);
  Settings s{std::vector<double>(21, 1.0)};
  s.nloop = c.nloop;
  s.iprint = 0;
  Result r;
  const std::string out = captured_stdout([&] { r = minimise(shifted_square, p, s, c.nop); });
  EXPECT_EQ(r.ifault, c.ifault);
  EXPECT_TRUE(calls.points.empty());
  EXPECT_EQ(r.p, p);
  EXPECT_EQ(r.func, -99.0);
  EXPECT_EQ(out, "");
}

// NLOOP < 1 wins over NOP < 1; more than 20 parameters do not fit the
// working storage.
INSTANTIATE_TEST_SUITE_P(Cases, NelmeadRefuses,
                         ::testing::Values(RefusalCase{"NoParameters", 0, 4, 3},
                                           RefusalCase{"NoLoop", 1, 0, 4},
                                           RefusalCase{"NoLoopNoParameters", 0, 0, 4},
                                           RefusalCase{"TwentyOneParameters", 21, 4, 5}),
                         [](const ::testing::TestParamInfo<RefusalCase>& i) {
                           return std::string(i.param.name);
                         });

TEST(Nelmead, MaxExceededAfterTheFirstTest) {
  // MAX 1: the initial simplex (2 values), NLOOP = 4 iterations, then the
  // centroid, and the fault.
  const Result r = minimise(shifted_square, {0.0}, {{1.0}, 1});
  EXPECT_EQ(r.ifault, 1);
  EXPECT_EQ(calls.points.back(), r.p) << "the centroid is evaluated last";
  EXPECT_EQ(r.func, shifted_square(1, r.p.data()));
  EXPECT_GE(calls.points.size(), 2u + 4u + 1u);
  EXPECT_LE(calls.points.size(), 2u + 4u * 3u + 1u);
}

// From inside the convex part, with every vertex widened 20 times (no value
// comes within SIMP = 1e300 of the centroid's): the fit sees the concave part.
Settings far_widening(int32_t max) {
  Settings s{{0.002}, max};
  s.simp = 1e300;
  s.iquad = 1;
  return s;
}

TEST(Nelmead, FailedFitWithEvaluationsSpent) {
  // The same search without the fit counts the evaluations up to
  // convergence; with exactly that MAX, the widening of the fit exceeds it.
  Settings s = far_widening(100000);
  s.iquad = 0;
  ASSERT_EQ(minimise(concave_far_out, {3.005}, s).ifault, 0);
  s = far_widening(static_cast<int32_t>(calls.points.size()));
  Result r;
  const std::string out = captured_stdout([&] { r = minimise(concave_far_out, {3.005}, s); });
  EXPECT_EQ(r.ifault, 2);
  EXPECT_EQ(out, "");
  EXPECT_NEAR(r.p[0], 3.0, 1e-4);
  EXPECT_EQ(r.step[0], 0.002) << "no restart";
  EXPECT_EQ(r.var[0], -99.0) << "VAR is written only by a successful fit";
}

TEST(Nelmead, FailedFitRestartsWithHalfTheSteps) {
  // Silent at IPRINT -1 but for the restarts. Each restarted search ends
  // with a smaller simplex, until the widened one stays in the convex part.
  Result r;
  const std::string out =
      captured_stdout([&] { r = minimise(concave_far_out, {3.005}, far_widening(100000)); });
  const std::string restart = "\n          Search restarting\n\n";
  ASSERT_FALSE(out.empty());
  ASSERT_EQ(out.size() % restart.size(), 0u) << out;
  for (size_t at = 0; at < out.size(); at += restart.size())
    ASSERT_EQ(out.compare(at, restart.size(), restart), 0) << out;
  const double restarts = static_cast<double>(out.size() / restart.size());
  EXPECT_EQ(r.step[0], 0.002 * std::pow(0.5, restarts));
  EXPECT_EQ(r.ifault, 0);
  EXPECT_NEAR(r.p[0], 3.0, 1e-4);
}

// ---- Ties on plateaus -----------------------------------------------------

// Terraced objectives: whole numbers, constant on plateaus, so that values of
// different points are often exactly equal.
double floor_of_abs(int32_t, const double* x) { return std::floor(std::fabs(x[0])); }

double floor_of_squared_radius(int32_t, const double* x) {
  return std::floor(x[0] * x[0] + x[1] * x[1]);
}

double floor_of_abs_sum(int32_t, const double* x) {
  return std::floor(std::fabs(x[0])) + std::floor(std::fabs(x[1]));
}

// The ties an iteration can meet, and how each is settled.
enum Tie {
  WORST_SHARED,           // several vertices hold the largest value: the lowest index is the worst
  BEST_SHARED_AT_SHRINK,  // a shrink while several hold the smallest: towards the lowest index
  REFLECTED_AT_BEST,      // reflected value equal to the best: no expansion
  REFLECTED_AT_NEXT,      // equal to the largest value but the worst's: not taken outright
  REFLECTED_AT_WORST,     // equal to the worst's: it replaces the worst before the contraction
  CONTRACTED_AT_WORST,    // contracted value equal to the worst's: it is taken, no shrink
  EXPANDED_AT_BEST,       // expanded value equal to the best: the reflected point is taken
  TIE_KINDS
};

struct Transcribed {
  std::vector<std::vector<double>> points;  // every evaluation, in order
  std::vector<double> p;
  double func = 0.0;
  int32_t ifault = 0;
  int ties[TIE_KINDS] = {};
};

// A plain rendering of the search without the surface fit, every parameter
// varying, written from the description of the method rather than from the
// routine. It gives the points the routine must evaluate, in order, and
// counts the ties met, so that a case can show it reaches them.
Transcribed transcribe(double (*f)(int32_t, const double*), const std::vector<double>& start,
                       const std::vector<double>& step, int32_t max, double stopcr, int32_t nloop) {
  const size_t nap = start.size(), np1 = nap + 1;
  Transcribed t;
  auto value = [&](const std::vector<double>& x) {
    t.points.push_back(x);
    return f(static_cast<int32_t>(nap), x.data());
  };
  auto neval = [&] { return static_cast<int32_t>(t.points.size()); };

  std::vector<std::vector<double>> g(np1, start);
  for (size_t i = 0; i < nap; ++i) g[i + 1][i] = start[i] + step[i];
  std::vector<double> h(np1);
  for (size_t i = 0; i < np1; ++i) h[i] = value(g[i]);

  bool tested_once = false;
  double saved_mean = 0.0;
  for (;;) {
    for (int32_t loop = 0; loop < nloop; ++loop) {
      size_t worst = 0, best = 0;
      for (size_t i = 1; i < np1; ++i) {
        if (h[i] > h[worst])
          worst = i;
        else if (h[i] < h[best])
          best = i;
      }
      for (size_t i = 0; i < np1; ++i)
        if (i != worst && h[i] == h[worst]) ++t.ties[WORST_SHARED];
      const double h_best = h[best];
      double h_worst = h[worst];

      std::vector<double> centre(nap), reflected(nap), trial(nap);
      for (size_t j = 0; j < nap; ++j) {
        double sum = 0.0;
        for (size_t i = 0; i < np1; ++i)
          if (i != worst) sum += g[i][j];
        centre[j] = sum / static_cast<double>(nap);
        reflected[j] = centre[j] + (centre[j] - g[worst][j]);
      }
      const double h_reflected = value(reflected);

      if (h_reflected == h_best) ++t.ties[REFLECTED_AT_BEST];
      if (h_reflected < h_best) {
        for (size_t j = 0; j < nap; ++j) trial[j] = centre[j] + 2.0 * (reflected[j] - centre[j]);
        const double h_trial = value(trial);
        if (h_trial == h_best) ++t.ties[EXPANDED_AT_BEST];
        g[worst] = h_trial < h_best ? trial : reflected;
        h[worst] = h_trial < h_best ? h_trial : h_reflected;
        continue;
      }
      double next = -std::numeric_limits<double>::infinity();
      for (size_t i = 0; i < np1; ++i)
        if (i != worst) next = std::max(next, h[i]);
      if (h_reflected < next) {
        g[worst] = reflected;
        h[worst] = h_reflected;
        continue;
      }
      if (h_reflected == next) ++t.ties[REFLECTED_AT_NEXT];
      if (h_reflected == h_worst) ++t.ties[REFLECTED_AT_WORST];
      if (h_reflected <= h_worst) {
        g[worst] = reflected;
        h[worst] = h_worst = h_reflected;
      }
      for (size_t j = 0; j < nap; ++j) trial[j] = 0.5 * g[worst][j] + 0.5 * centre[j];
      const double h_trial = value(trial);
      if (h_trial == h_worst) ++t.ties[CONTRACTED_AT_WORST];
      if (h_trial <= h_worst) {
        g[worst] = trial;
        h[worst] = h_trial;
        continue;
      }
      for (size_t i = 0; i < np1; ++i)
        if (i != best && h[i] == h_best) ++t.ties[BEST_SHARED_AT_SHRINK];
      for (size_t i = 0; i < np1; ++i) {
        if (i == best) continue;
        for (size_t j = 0; j < nap; ++j) g[i][j] = (g[i][j] + g[best][j]) * 0.5;
        h[i] = value(g[i]);
      }
    }

    double mean = 0.0, spread = 0.0;
    for (double v : h) mean += v;
    mean /= static_cast<double>(np1);
    for (double v : h) spread += (v - mean) * (v - mean);
    spread = std::sqrt(spread / static_cast<double>(np1));
    if (spread > stopcr && neval() <= max) {
      tested_once = false;
      continue;
    }
    t.p.assign(nap, 0.0);
    for (size_t j = 0; j < nap; ++j) {
      double sum = 0.0;
      for (size_t i = 0; i < np1; ++i) sum += g[i][j];
      t.p[j] = sum / static_cast<double>(np1);
    }
    t.func = value(t.p);
    if (neval() > max) {
      t.ifault = 1;
      return t;
    }
    if (tested_once && std::fabs(saved_mean - mean) < stopcr) return t;
    tested_once = true;
    saved_mean = mean;
  }
}

// Plateau searches: NLOOP 3, STOPCR 1e-6, MAX far away.
Settings plateau_settings(std::vector<double> step) {
  Settings s{std::move(step)};
  s.stopcr = 1e-6;
  s.nloop = 3;
  return s;
}

TEST(NelmeadTies, ReflectedPointLevelWithTheWorstReplacesIt) {
  // floor(|x|) from 2.5 with step 1, by hand (point: value; the worst and
  // the best are vertex numbers, ties keeping the lower one):
  //  1, 2  simplex 2.5: 2, 3.5: 3
  //  3, 4  worst 2, centre 2.5: reflect 1.5: 1 < 2, expand 0.5: 0 < 2, taken
  //  5, 6  (2.5: 2, 0.5: 0), worst 1: reflect -1.5: 1, not below 0 but
  //        <= 2: taken, worst value now 1; contract -0.5: 0 <= 1, taken
  //  7, 8  (-0.5: 0, 0.5: 0), worst 1: reflect 1.5: 1 > 0, kept out;
  //        contract 0: 0, level with the worst: taken
  //  9     test: spread 0; centroid 0.25: 0, first pass
  // 10, 11 (0: 0, 0.5: 0): reflect 1: 1; contract 0.25: 0, taken
  // 12, 13 (0.25: 0, 0.5: 0): reflect 0.75: 0, level with the best (no
  //        expansion), with the other vertex (not taken outright) and with
  //        the worst: it replaces the worst; contract 0.625: 0, taken
  // 14, 15 (0.625: 0, 0.5: 0): reflect 0.375: 0, the same; contract 0.4375
  // 16     test: spread 0, mean 0 as before; centroid 0.46875: 0, converged
  const std::vector<std::vector<double>> path = {
      {2.5},  {3.5}, {1.5},  {0.5},  {-1.5},  {-0.5},  {1.5},    {0.0},
      {0.25}, {1.0}, {0.25}, {0.75}, {0.625}, {0.375}, {0.4375}, {0.46875}};
  const Result r = minimise(floor_of_abs, {2.5}, plateau_settings({1.0}));
  EXPECT_EQ(calls.points, path);
  EXPECT_EQ(r.ifault, 0);
  EXPECT_EQ(r.p, std::vector<double>{0.46875});
  EXPECT_EQ(r.func, 0.0);
  EXPECT_EQ(transcribe(floor_of_abs, {2.5}, {1.0}, 100000, 1e-6, 3).points, path)
      << "the rendering used below agrees with the hand derivation";
}

struct PlateauCase {
  const char* name;
  double (*f)(int32_t, const double*);
  std::vector<double> start, step;
  std::vector<Tie> reached;
};

void PrintTo(const PlateauCase& c, std::ostream* os) { *os << c.name; }

class NelmeadPlateau : public ::testing::TestWithParam<PlateauCase> {};

TEST_P(NelmeadPlateau, EvaluatesTheDescribedPath) {
  const PlateauCase c = GetParam();
  const Transcribed t = transcribe(c.f, c.start, c.step, 100000, 1e-6, 3);
  for (Tie tie : c.reached) EXPECT_GT(t.ties[tie], 0) << "tie kind " << tie << " not reached";
  const Result r = minimise(c.f, c.start, plateau_settings(c.step));
  EXPECT_EQ(calls.points, t.points);
  EXPECT_EQ(r.p, t.p);
  EXPECT_EQ(r.func, t.func);
  EXPECT_EQ(r.ifault, t.ifault);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NelmeadPlateau,
    ::testing::Values(PlateauCase{"Rings",
                                  floor_of_squared_radius,
                                  {2.5, 1.5},
                                  {1.0, 1.0},
                                  {WORST_SHARED, REFLECTED_AT_BEST, REFLECTED_AT_NEXT,
                                   REFLECTED_AT_WORST, CONTRACTED_AT_WORST, EXPANDED_AT_BEST}},
                      PlateauCase{"Terraces",
                                  floor_of_abs_sum,
                                  {-3.5, 2.5},
                                  {1.0, -1.0},
                                  {WORST_SHARED, BEST_SHARED_AT_SHRINK, REFLECTED_AT_BEST,
                                   REFLECTED_AT_NEXT, REFLECTED_AT_WORST, CONTRACTED_AT_WORST}}),
    [](const ::testing::TestParamInfo<PlateauCase>& i) { return std::string(i.param.name); });

// ---- Surface fit ----------------------------------------------------------

// The number after the text in the output, and the numbers of the next line.
std::vector<double> numbers_after(const std::string& out, const std::string& text) {
  const size_t at = out.find(text);
  if (at == std::string::npos) return {};
  std::istringstream rest(out.substr(at + text.size()));
  std::vector<double> values;
  std::string line;
  for (int i = 0; i < 2 && std::getline(rest, line); ++i) {
    std::istringstream words(line);
    std::string word;
    while (words >> word)
      if (word != "at") values.push_back(std::stod(word));
  }
  return values;
}

TEST(NelmeadSurfaceFit, KnownQuadratic) {
  // For a quadratic the fit is exact: least value 0 at (1, -0.5), and the
  // variances are the diagonal of the inverse Hessian, (1/2, 1/4).
  Result r;
  const std::string out = captured_stdout([&] {
    r = minimise(quadratic, {0.0, 0.0}, {{1.0, 1.0}, 100000, 0, 1e-10, 4, 1, 1e-6});
  });
  EXPECT_EQ(r.ifault, 0);
  EXPECT_NEAR(r.var[0], 0.5, 1e-6);
  EXPECT_NEAR(r.var[1], 0.25, 1e-6);
  EXPECT_NE(out.find(" Rank of information matrix =  2\n"), std::string::npos) << out;
  const std::vector<double> surface = numbers_after(out, " Minimum of quadratic surface =");
  ASSERT_EQ(surface.size(), 3u) << out;
  EXPECT_NEAR(surface[0], 0.0, 1e-12);
  EXPECT_NEAR(surface[1], 1.0, 1e-4);
  EXPECT_NEAR(surface[2], -0.5, 1e-4);
}

TEST(NelmeadSurfaceFit, FlatDirectionLowersTheRank) {
  // The vertices along the flat direction are widened 20 times and stay
  // within SIMP; the fit then finds rank 1 of 2 and ends.
  Result r;
  const std::string out = captured_stdout([&] {
    r = minimise(flat_in_x2, {0.0, 0.0}, {{1.0, 1.0}, 100000, 0, 1e-10, 4, 1, 1e-6});
  });
  EXPECT_EQ(r.ifault, 0);
  EXPECT_NE(out.find(" Rank of information matrix =  1\n"), std::string::npos) << out;
  EXPECT_NEAR(r.p[0], 1.0, 1e-4);
  EXPECT_NEAR(r.var[0], 0.5, 1e-6);
  EXPECT_TRUE(std::isfinite(r.var[1]));
}

TEST(NelmeadSurfaceFit, MatricesPrintInBlocksOfSixColumns) {
  // Seven parameters: the lower triangle as rows 1..7 of columns 1..6, then
  // row 7 of column 7, each block followed by two empty lines.
  Result r;
  const std::string out = captured_stdout([&] {
    r = minimise(distance_to_index, std::vector<double>(7, 0.0),
                 {std::vector<double>(7, 1.0), 100000, 0, 1e-10, 4, 1, 1e-6});
  });
  ASSERT_EQ(r.ifault, 0);
  // Variances: the inverse of the Hessian 2I.
  for (double v : r.var) EXPECT_NEAR(v, 0.5, 1e-6);
  const std::string head = " Inverse of information matrix:-\n";
  const size_t at = out.find(head);
  ASSERT_NE(at, std::string::npos) << out;
  std::istringstream lines(out.substr(at + head.size()));
  std::vector<size_t> values;
  std::string line;
  while (std::getline(lines, line) && line.find("If the function") == std::string::npos) {
    std::istringstream words(line);
    size_t n = 0;
    for (std::string w; words >> w;) ++n;
    values.push_back(n);
  }
  EXPECT_EQ(values, (std::vector<size_t>{1, 2, 3, 4, 5, 6, 6, 0, 0, 1, 0, 0, 0}));
}

// ---- Printed output -------------------------------------------------------

TEST(Nelmead, SilentAtMinusOne) {
  const std::string out = captured_stdout([&] {
    minimise(quadratic, {0.0, 0.0}, {{0.5, 0.5}, 100000, -1});
  });
  EXPECT_EQ(out, "");
}

TEST(Nelmead, HeadingAndProgressRows) {
  // Numbers as libf2c writes them: G editing without a zero before the
  // point; coordinates five a line, the further ones after 21 blanks.
  const std::string out = captured_stdout([&] {
    minimise(distance_to_index, std::vector<double>(7, 0.0),
             {std::vector<double>(7, 1.0), 100000, 1000});
  });
  const std::string zeros =
      "       .000       .000       .000       .000    \n"
      "                        .000       .000    \n";
  EXPECT_EQ(out.substr(0, 400).rfind(" Progress Report every1000 function evaluations\n"
                                     " EVAL.   FUNC.VALUE.          PARAMETER VALUES\n"
                                     "\n    1    91.000         .000" +
                                         zeros + "\n    2    92.000        1.000" + zeros,
                                     0),
            0u)
      << out;
}

// Evaluation numbers of the progress rows: an empty line, then a blank and
// the count in four columns, two blanks and the value.
std::vector<int> progress_counts(const std::string& out) {
  std::vector<int> counts;
  static const std::regex row("\n\n ([ 0-9]{3}[0-9])  [ -]");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), row); it != std::sregex_iterator();
       ++it)
    counts.push_back(std::stoi((*it)[1].str()));
  return counts;
}

TEST(Nelmead, ProgressEveryIprintEvaluationsAfterTheInitialSimplex) {
  const std::string out = captured_stdout([&] {
    minimise(quadratic, {0.0, 0.0}, {{0.5, 0.5}, 100000, 3});
  });
  const std::vector<int> counts = progress_counts(out);
  ASSERT_GT(counts.size(), 5u);
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(counts[2], 3);
  for (size_t i = 3; i < counts.size(); ++i) {
    EXPECT_EQ(counts[i] % 3, 0) << counts[i];
    EXPECT_GT(counts[i], counts[i - 1]);
  }
}

// ---- chola_ and syminv_ ---------------------------------------------------

struct PackedCase {
  const char* name;
  std::vector<double> a, expected;
  int32_t nullty;
};

int32_t order_of(const std::vector<double>& packed) {
  int32_t n = 0;
  while (n * (n + 1) / 2 < static_cast<int32_t>(packed.size())) ++n;
  return n;
}

class Chola : public ::testing::TestWithParam<PackedCase> {};

TEST_P(Chola, FactorsAndCountsTheRankDeficiency) {
  const PackedCase c = GetParam();
  std::vector<double> a = c.a, u(a.size(), -1.0), r(static_cast<size_t>(order_of(a)));
  int32_t n = order_of(a), nullty = -1, ifault = -1;
  double rmax = -1.0;
  chola_(a.data(), &n, u.data(), &nullty, &ifault, &rmax, r.data());
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(nullty, c.nullty);
  for (size_t i = 0; i < u.size(); ++i) EXPECT_NEAR(u[i], c.expected[i], 1e-15) << i;
  EXPECT_GT(rmax, 0.0);
}

// Packed by rows: (1,1), (2,1), (2,2), (3,1), ...
INSTANTIATE_TEST_SUITE_P(Matrices, Chola,
                         ::testing::Values(PackedCase{"FullRank", {4, 2, 2}, {2, 1, 1}, 0},
                                           PackedCase{"RankOne", {1, 1, 1}, {1, 1, 0}, 1}),
                         [](const ::testing::TestParamInfo<PackedCase>& i) {
                           return std::string(i.param.name);
                         });

class Syminv : public ::testing::TestWithParam<PackedCase> {};

TEST_P(Syminv, InvertsInPlace) {
  const PackedCase c = GetParam();
  std::vector<double> a = c.a, w(static_cast<size_t>(order_of(a)));
  int32_t n = order_of(a), nullty = -1, ifault = -1;
  double rmax = -1.0;
  syminv_(a.data(), &n, a.data(), w.data(), &nullty, &ifault, &rmax);
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(nullty, c.nullty);
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], c.expected[i], 1e-15) << i;
}

// [[4, 2], [2, 2]]^-1 = [[0.5, -0.5], [-0.5, 1]]; diag(1, 0, 2) has the
// generalized inverse diag(1, 0, 0.5).
INSTANTIATE_TEST_SUITE_P(
    Matrices, Syminv,
    ::testing::Values(PackedCase{"FullRank", {4, 2, 2}, {0.5, -0.5, 1}, 0},
                      PackedCase{"Singular", {1, 0, 0, 0, 0, 2}, {1, 0, 0, 0, 0, 0.5}, 1}),
    [](const ::testing::TestParamInfo<PackedCase>& i) { return std::string(i.param.name); });

struct FaultCase {
  const char* name;
  std::vector<double> a;
  int32_t n, ifault;
};

class PackedFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PackedFaults, BothRoutinesReportThem) {
  const FaultCase c = GetParam();
  std::vector<double> a = c.a, out(a.size() + 1), w(4);
  int32_t n = c.n, nullty = 0, ifault = -1;
  double rmax = 0.0;
  chola_(a.data(), &n, out.data(), &nullty, &ifault, &rmax, w.data());
  EXPECT_EQ(ifault, c.ifault);
  ifault = -1;
  syminv_(a.data(), &n, out.data(), w.data(), &nullty, &ifault, &rmax);
  EXPECT_EQ(ifault, c.ifault);
}

INSTANTIATE_TEST_SUITE_P(Cases, PackedFaults,
                         ::testing::Values(FaultCase{"OrderZero", {1}, 0, 1},
                                           FaultCase{"NegativeDiagonal", {-1}, 1, 2},
                                           FaultCase{"Indefinite", {1, 2, 1}, 2, 2}),
                         [](const ::testing::TestParamInfo<FaultCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
