// NEWUOA minimiser: known minima, refusals and limits, printed output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "interpolation_set.h"
#include "numerics/numerics.h"
#include "recorded_objective.h"
#include "support/std_capture.h"

namespace {

// ---- Objectives -----------------------------------------------------------

// Chebyquad: the squared deviations of the means of the Chebyshev
// polynomials T_0..T_N over the points 2x_j - 1 from their integrals over
// [-1, 1] (halved), -1/(i^2 - 1) for even i and 0 for odd i.
double chebyquad(int32_t n, const double* x) {
  std::vector<double> prev(n, 1.0), cur(n);
  for (int32_t j = 0; j < n; ++j) cur[j] = 2.0 * x[j] - 1.0;
  double f = 0.0;
  for (int32_t i = 0; i <= n; ++i) {
    double mean = 0.0;
    for (int32_t j = 0; j < n; ++j) mean += (i == 0 ? 1.0 : cur[j]);
    mean /= n;
    if (i % 2 == 0) mean += 1.0 / (i * i - 1.0);
    f += mean * mean;
    if (i >= 1) {
      for (int32_t j = 0; j < n; ++j) {
        const double next = 2.0 * (2.0 * x[j] - 1.0) * cur[j] - prev[j];
        prev[j] = cur[j];
        cur[j] = next;
      }
    }
  }
  return f;
}

// Chained Rosenbrock: sum of 100 (x_{i+1} - x_i^2)^2 + (1 - x_i)^2, least 0 at
// all ones (N = 2 is the classic function).
double rosenbrock(int32_t n, const double* x) {
  double f = 0.0;
  for (int32_t i = 0; i + 1 < n; ++i) {
    const double a = x[i + 1] - x[i] * x[i], b = 1.0 - x[i];
    f += 100.0 * a * a + b * b;
  }
  return f;
}

// Residuals x1 - 1, x2 - 2, x3 - 3 and x1 + x2 + x3: the normal equations
// (I + 11')x = (1, 2, 3) give x = (1, 2, 3) - 6/4 (1, 1, 1) = (-0.5, 0.5, 1.5),
// every residual of modulus 1.5, F = 4 * 2.25 = 9.
double linear_least_squares(int32_t, const double* x) {
  const double r[4] = {x[0] - 1.0, x[1] - 2.0, x[2] - 3.0, x[0] + x[1] + x[2]};
  double f = 0.0;
  for (double v : r) f += v * v;
  return f;
}

// (x1 - 1)^2 + 2 (x2 + 0.5)^2 + 0.5 x3^2 ..., least 0 at (1, -0.5, 0, ...).
double quadratic(int32_t n, const double* x) {
  double f = (x[0] - 1.0) * (x[0] - 1.0);
  if (n > 1) f += 2.0 * (x[1] + 0.5) * (x[1] + 0.5);
  for (int32_t i = 2; i < n; ++i) f += 0.5 * x[i] * x[i];
  return f;
}

struct Settings {
  int32_t npt;
  double rhobeg, rhoend;
  int32_t iprint, maxfun;
};

// Runs newuoa_ on F from X with a work array of the documented size.
void minimise(double (*f)(int32_t, const double*), int32_t n, std::vector<double>& x, Settings s) {
  record(f);
  std::vector<double> w(static_cast<size_t>((s.npt + 13) * (s.npt + n) + 3 * n * (n + 3) / 2));
  newuoa_(&n, &s.npt, x.data(), &s.rhobeg, &s.rhoend, &s.iprint, &s.maxfun, w.data(),
          recorded_objective);
}

// ---- Known minima ---------------------------------------------------------

struct ChebyquadCase {
  int32_t n;
  double least, tolerance;
};

class NewuoaChebyquad : public ::testing::TestWithParam<ChebyquadCase> {};

// The method's published test: X(i) = i/(N+1), NPT = 2N+1, RHOBEG = X(1)/5,
// RHOEND = 1e-6. For N = 8 the least value is not 0.
TEST_P(NewuoaChebyquad, ReachesThePublishedLeastValue) {
  const ChebyquadCase c = GetParam();
  std::vector<double> x(c.n);
  for (int32_t i = 0; i < c.n; ++i) x[i] = (i + 1.0) / (c.n + 1.0);
  minimise(chebyquad, c.n, x, {2 * c.n + 1, 0.2 * x[0], 1e-6, 0, 5000});
  EXPECT_NEAR(chebyquad(c.n, x.data()), c.least, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Sizes, NewuoaChebyquad,
                         ::testing::Values(ChebyquadCase{2, 0.0, 1e-10},
                                           ChebyquadCase{4, 0.0, 1e-10},
                                           ChebyquadCase{6, 0.0, 1e-10},
                                           ChebyquadCase{8, 3.516874e-3, 5e-10}),
                         [](const ::testing::TestParamInfo<ChebyquadCase>& i) {
                           return "N" + std::to_string(i.param.n);
                         });

TEST(Newuoa, RosenbrockAtTheLeastSquaresSettings) {
  std::vector<double> x = {-1.2, 1.0};
  minimise(rosenbrock, 2, x, {5, 10.0, 1e-9, 0, 50000});
  EXPECT_NEAR(x[0], 1.0, 1e-7);
  EXPECT_NEAR(x[1], 1.0, 1e-7);
}

TEST(Newuoa, ChainedRosenbrockInTenVariables) {
  std::vector<double> x(10, 0.0);
  minimise(rosenbrock, 10, x, {21, 0.5, 1e-8, 0, 50000});
  for (int32_t i = 0; i < 10; ++i) EXPECT_NEAR(x[i], 1.0, 1e-5) << i;
}

TEST(Newuoa, LinearLeastSquares) {
  std::vector<double> x = {0.0, 0.0, 0.0};
  minimise(linear_least_squares, 3, x, {7, 1.0, 1e-8, 0, 5000});
  EXPECT_NEAR(x[0], -0.5, 1e-7);
  EXPECT_NEAR(x[1], 0.5, 1e-7);
  EXPECT_NEAR(x[2], 1.5, 1e-7);
  EXPECT_NEAR(linear_least_squares(3, x.data()), 9.0, 1e-12);
}

// ---- Refusals and limits --------------------------------------------------

const char NPT_MESSAGE[] = "\n    Return from NEWUOA because NPT is not in the required interval\n";

struct NptCase {
  const char* name;
  int32_t n, npt;
};

class NewuoaRefusesNpt : public ::testing::TestWithParam<NptCase> {};

TEST_P(NewuoaRefusesNpt, PrintsAndReturnsWithoutEvaluating) {
  const NptCase c = GetParam();
  std::vector<double> x = {0.25, 0.75};
  const std::string out = captured_stdout([&] {
    minimise(quadratic, c.n, x, {c.npt, 0.5, 1e-6, 0, 100});
  });
  EXPECT_EQ(out, NPT_MESSAGE);
  EXPECT_TRUE(calls.points.empty());
  EXPECT_EQ(x, (std::vector<double>{0.25, 0.75}));
}

// The interval is N+2 .. (N+1)(N+2)/2; for N = 0 it is empty.
INSTANTIATE_TEST_SUITE_P(Cases, NewuoaRefusesNpt,
                         ::testing::Values(NptCase{"NPlusOne", 2, 3}, NptCase{"AboveFull", 2, 7},
                                           NptCase{"NoVariables", 0, 2}),
                         [](const ::testing::TestParamInfo<NptCase>& i) {
                           return std::string(i.param.name);
                         });

class NewuoaAcceptsNpt : public ::testing::TestWithParam<int32_t> {};

TEST_P(NewuoaAcceptsNpt, AtBothEndsOfTheInterval) {
  std::vector<double> x = {0.0, 0.0};
  minimise(quadratic, 2, x, {GetParam(), 0.5, 1e-8, 0, 1000});
  EXPECT_NEAR(x[0], 1.0, 1e-7);
  EXPECT_NEAR(x[1], -0.5, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(Ends, NewuoaAcceptsNpt, ::testing::Values(4, 6));

const char MAXFUN_MESSAGE[] =
    "\n    Return from NEWUOA because CALFUN has been called MAXFUN times.\n";

class NewuoaMaxfunBelowOne : public ::testing::TestWithParam<int32_t> {};

TEST_P(NewuoaMaxfunBelowOne, EvaluatesTheStartOnce) {
  std::vector<double> x = {0.25, 0.75};
  const std::string out = captured_stdout([&] {
    minimise(quadratic, 2, x, {5, 0.5, 1e-6, 1, GetParam()});
  });
  ASSERT_EQ(calls.points.size(), 1u);
  EXPECT_EQ(calls.points[0], (std::vector<double>{0.25, 0.75}));
  EXPECT_EQ(x, (std::vector<double>{0.25, 0.75}));
  EXPECT_EQ(out.rfind(MAXFUN_MESSAGE, 0), 0u) << out;
}

INSTANTIATE_TEST_SUITE_P(Limits, NewuoaMaxfunBelowOne, ::testing::Values(-3, 0, 1));

TEST(Newuoa, MaxfunBelowNptReturnsTheBestPointSoFar) {
  // Values 1 at the start, 0.25 at (0.5, 0), 1.25 at (0, 0.5); the run stops
  // before the initial interpolation is complete.
  auto f = [](int32_t, const double* x) { return (x[0] - 1.0) * (x[0] - 1.0) + x[1] * x[1]; };
  std::vector<double> x = {0.0, 0.0};
  minimise(f, 2, x, {5, 0.5, 1e-6, 0, 3});
  EXPECT_EQ(calls.points.size(), 3u);
  EXPECT_EQ(x, (std::vector<double>{0.5, 0.0}));
}

TEST(Newuoa, ObjectiveGetsTheCallersCountAndFreshPoints) {
  // The points asked for do not depend on what the objective leaves in X.
  std::vector<double> x = {0.0, 0.0, 0.0};
  minimise(quadratic, 3, x, {7, 0.5, 1e-6, 0, 200});
  const std::vector<std::vector<double>> plain = calls.points;
  const std::vector<double> plain_x = x;

  int32_t n = 3, npt = 7, iprint = 0, maxfun = 200;
  double rhobeg = 0.5, rhoend = 1e-6;
  std::vector<double> w((npt + 13) * (npt + n) + 3 * n * (n + 3) / 2);
  x.assign(3, 0.0);
  record(quadratic);
  calls.scribble = true;
  newuoa_(&n, &npt, x.data(), &rhobeg, &rhoend, &iprint, &maxfun, w.data(), recorded_objective);
  EXPECT_EQ(calls.n_address, &n);
  EXPECT_EQ(calls.points, plain);
  EXPECT_EQ(x, plain_x);
}

// ---- Printed output -------------------------------------------------------

// A constant objective from (0.5, -1.25), NPT = 5, RHOBEG 0.5, RHOEND 0.3:
// the five initial points, then the model is flat, so the trust-region step
// is zero and RHO falls at once to RHOEND (RHOBEG/RHOEND <= 16); no point
// lies beyond 2 RHOEND, so the zero step is evaluated once at the start
// point and the run ends with 6 values. Numbers as libf2c's formatted output writes them; the scale
// factor 1P also applies to the coordinates.
double constant(int32_t, const double*) { return 2.5; }

std::string evaluation_row(int nf, const char* coordinates) {
  char head[80];
  std::snprintf(head, sizeof head, "\n    Function number%6d    F =  2.5000000000E+00", nf);
  return std::string(head) + "    The corresponding X is:\n" + coordinates + "\n";
}

const std::string START = "     5.000000E-01  -1.250000E+00";
const std::string BLANK_ROW = "\n";
const std::string NEW_RHO_ROWS =
    "\n    New RHO = 3.0000E-01     Number of function values =     5\n"
    "    Least value of F =  2.500000000000000E+00         The corresponding X is:\n" +
    START + "\n";
const std::string RETURN_ROWS =
    "\n    At the return from NEWUOA     Number of function values =     6\n"
    "    Least value of F =  2.500000000000000E+00         The corresponding X is:\n" +
    START + "\n";
const std::string INITIAL_ROWS = evaluation_row(1, START.c_str()) +
                                 evaluation_row(2, "     1.000000E+00  -1.250000E+00") +
                                 evaluation_row(3, "     5.000000E-01  -7.500000E-01") +
                                 evaluation_row(4, "     0.000000E+00  -1.250000E+00") +
                                 evaluation_row(5, "     5.000000E-01  -1.750000E+00");

struct PrintCase {
  int32_t iprint;
  std::string output;
};

class NewuoaPrints : public ::testing::TestWithParam<PrintCase> {};

TEST_P(NewuoaPrints, RowsOfTheLevel) {
  std::vector<double> x = {0.5, -1.25};
  const std::string out = captured_stdout([&] {
    minimise(constant, 2, x, {5, 0.5, 0.3, GetParam().iprint, 500});
  });
  EXPECT_EQ(out, GetParam().output);
  EXPECT_EQ(calls.points.size(), 6u);
}

// Evaluation rows only at 3; the "(5x)" row from 3 on; the New RHO rows from
// 2 on; the return rows from 1 on.
INSTANTIATE_TEST_SUITE_P(Levels, NewuoaPrints,
                         ::testing::Values(PrintCase{0, ""}, PrintCase{1, RETURN_ROWS},
                                           PrintCase{2, NEW_RHO_ROWS + RETURN_ROWS},
                                           PrintCase{3, INITIAL_ROWS + BLANK_ROW + NEW_RHO_ROWS +
                                                            evaluation_row(6, START.c_str()) +
                                                            RETURN_ROWS},
                                           PrintCase{4, BLANK_ROW + NEW_RHO_ROWS + RETURN_ROWS}),
                         [](const ::testing::TestParamInfo<PrintCase>& i) {
                           return "Iprint" + std::to_string(i.param.iprint);
                         });

TEST(NewuoaPrints, ThreeDigitExponentsAndFiveCoordinatesALine) {
  // libf2c drops the exponent letter of a three-digit exponent.
  auto tiny = [](int32_t, const double*) { return 1e-100; };
  std::vector<double> x = {0.5, -1.25, 3.0, 0.0, 1e5, -2e-7};
  const std::string out = captured_stdout([&] { minimise(tiny, 6, x, {13, 0.5, 1e-6, 3, 1}); });
  const std::string point =
      "     5.000000E-01  -1.250000E+00   3.000000E+00   0.000000E+00   1.000000E+05\n"
      "    -2.000000E-07\n";
  EXPECT_EQ(out,
            "\n    Function number     1    F =  1.0000000000-100    The corresponding X is:\n" +
                point + MAXFUN_MESSAGE +
                "\n    At the return from NEWUOA     Number of function values =     1\n"
                "    Least value of F =  1.000000000000000-100         The corresponding X is:\n" +
                point);
}

TEST(NewuoaPrints, TrustRegionFailure) {
  // So flat a minimum (s^10) that rounding makes a trust-region step fail to
  // reduce the model before RHOEND is reached.
  auto flat = [](int32_t, const double* x) {
    return std::pow((x[0] - 1.0) * (x[0] - 1.0) + 2.0 * (x[1] - 1.0) * (x[1] - 1.0), 10.0);
  };
  std::vector<double> x = {0.3, 0.3};
  const std::string out = captured_stdout([&] { minimise(flat, 2, x, {5, 1.0, 1e-10, 1, 3000}); });
  EXPECT_EQ(out.rfind("\n    Return from NEWUOA because a trust region step has failed to reduce "
                      "Q.\n\n    At the return from NEWUOA",
                      0),
            0u)
      << out;
}

// ---- The alternative model step --------------------------------------------

// Where newuoa_ keeps its state in the work array: the documented partition,
// as 0-based offsets.
struct Partition {
  int32_t n, npt, ndim;
  Partition(int32_t n_, int32_t npt_) : n(n_), npt(npt_), ndim(n_ + npt_) {}
  size_t xopt() const { return n; }
  size_t xpt() const { return 3 * n; }
  size_t fval() const { return xpt() + npt * n; }
  size_t gq() const { return fval() + npt; }
  size_t hq() const { return gq() + n; }
  size_t pq() const { return hq() + n * (n + 1) / 2; }
  size_t bmat() const { return pq() + npt; }
  size_t zmat() const { return bmat() + ndim * n; }
  size_t d() const { return zmat() + npt * (npt - n - 1); }
  size_t vlag() const { return d() + n; }
  size_t w() const { return vlag() + ndim; }
};

// What the minimiser holds when it asks for a value: the interpolation set
// with the stored inverse H of its interpolation system (before the new point
// replaces one of its points), XOPT, the step D from XOPT to the point asked
// for, and the vectors VLAG and W that belong to that step.
struct Held {
  InterpolationSet set;
  std::vector<double> xopt, d, vlag, w;
};

struct HeldLog {
  Partition layout{0, 0};
  const double* work = nullptr;
  double (*f)(int32_t, const double*) = nullptr;
  std::vector<Held> values;
};

HeldLog held;

void holding_objective(int32_t* n, double* x, double* f) {
  const Partition& p = held.layout;
  const double* w = held.work;
  auto part = [&](size_t start, size_t length) {
    return std::vector<double>(w + start, w + start + length);
  };
  Held h{InterpolationSet(p.n, p.npt), part(p.xopt(), p.n), part(p.d(), p.n),
         part(p.vlag(), p.ndim), part(p.w(), p.ndim)};
  h.set.xpt = part(p.xpt(), h.set.xpt.size());
  h.set.bmat = part(p.bmat(), h.set.bmat.size());
  h.set.zmat = part(p.zmat(), h.set.zmat.size());
  held.values.push_back(std::move(h));
  *f = held.f(*n, x);
}

// The quantities of a trial point XOPT + d in the held interpolation set,
// from the held H: with x_k the points, w_k = (x_k.d)(x_k.d/2 + x_k.XOPT)
// (the change of (x_k.x)^2/2 from XOPT to the trial point) and w = (w_k, d),
// VLAG = H w with 1 added at KOPT (the values of the Lagrange functions
// there), BETA = (d.XOPT)^2 + |d|^2 (|XOPT|^2 + 2 d.XOPT + |d|^2/2) - w'Hw,
// and the denominator ALPHA BETA + VLAG(KNEW)^2 of replacing point KNEW,
// ALPHA = Omega(KNEW, KNEW).
struct Trial {
  std::vector<double> w, vlag;
  double denominator = 0.0, ratio = 0.0;  // ratio: DENOM / VLAG(KNEW)^2
};

Trial trial(const Held& h, int32_t kopt, int32_t knew, const std::vector<double>& d) {
  const InterpolationSet& s = h.set;
  const int32_t n = s.n, npt = s.npt, ndim = s.ndim;
  Trial t;
  t.w.assign(static_cast<size_t>(ndim), 0.0);
  double dx = 0.0, dsq = 0.0, xoptsq = 0.0;
  for (int32_t j = 0; j < n; ++j) {
    dx += d[j] * h.xopt[j];
    dsq += d[j] * d[j];
    xoptsq += h.xopt[j] * h.xopt[j];
    t.w[npt + j] = d[j];
  }
  for (int32_t k = 1; k <= npt; ++k) {
    double xd = 0.0, xo = 0.0;
    for (int32_t j = 1; j <= n; ++j) {
      xd += s.x(k, j) * d[j - 1];
      xo += s.x(k, j) * h.xopt[j - 1];
    }
    t.w[k - 1] = xd * (0.5 * xd + xo);
  }
  // H w, 1-based: Omega and the first NPT rows of BMAT act on (w_k), BMAT'
  // and the last N rows of BMAT on d.
  std::vector<double> hw(static_cast<size_t>(ndim), 0.0);
  for (int32_t i = 1; i <= npt; ++i) {
    for (int32_t k = 1; k <= npt; ++k) hw[i - 1] += s.omega(i, k) * t.w[k - 1];
    for (int32_t j = 1; j <= n; ++j) hw[i - 1] += s.b(i, j) * d[j - 1];
  }
  for (int32_t j = 1; j <= n; ++j) {
    for (int32_t k = 1; k <= npt; ++k) hw[npt + j - 1] += s.b(k, j) * t.w[k - 1];
    for (int32_t i = 1; i <= n; ++i) hw[npt + j - 1] += s.b(npt + i, j) * d[i - 1];
  }
  double whw = 0.0;
  for (int32_t i = 0; i < ndim; ++i) whw += t.w[i] * hw[i];
  const double beta = dx * dx + dsq * (xoptsq + 2.0 * dx + 0.5 * dsq) - whw;
  t.vlag = hw;
  t.vlag[kopt - 1] += 1.0;
  const double tau = t.vlag[knew - 1];
  t.denominator = s.omega(knew, knew) * beta + tau * tau;
  t.ratio = t.denominator / (tau * tau);
  return t;
}

// A steep wall at x1 = 30 with a valley so flat in x2 (N = 2, NPT = 5,
// RHOBEG 10) that the interpolation points end up nearly on one line. In
// exact arithmetic ALPHA and BETA are never negative, so the denominator of
// a model step is at least VLAG(KNEW)^2; only rounding in so degenerate a set
// can make it smaller than 0.8 VLAG(KNEW)^2, which calls for the alternative
// step. This run needs it once in its first 60 values.
double wall(int32_t, const double* x) {
  const double beyond = std::max(0.0, x[0] - 30.0);
  return -x[0] + beyond * beyond + 1e-6 * x[1] * x[1];
}

TEST(NewuoaModelStep, TakesTheAlternativeWhenTheDenominatorIsSmall) {
  int32_t n = 2, npt = 5, iprint = 0, maxfun = 60;
  double rhobeg = 10.0, rhoend = 1e-6;
  std::vector<double> x = {0.0, 0.0};
  std::vector<double> work(static_cast<size_t>((npt + 13) * (npt + n) + 3 * n * (n + 3) / 2));
  held = HeldLog{Partition(n, npt), work.data(), wall, {}};
  newuoa_(&n, &npt, x.data(), &rhobeg, &rhoend, &iprint, &maxfun, work.data(), holding_objective);
  ASSERT_EQ(held.values.size(), 60u);

  // A model step replaces the point farthest from XOPT by XOPT + D, D first
  // chosen by biglag_ with the length of D. Find the values whose first
  // choice fails the denominator test.
  int32_t alternatives = 0;
  for (size_t v = static_cast<size_t>(npt); v < held.values.size(); ++v) {
    Held h = held.values[v];
    InterpolationSet& set = h.set;
    int32_t kopt = 0, knew = 0;
    double farthest = -1.0, dnorm = 0.0;
    for (int32_t k = 1; k <= npt; ++k) {
      double sq = 0.0;
      for (int32_t j = 0; j < n; ++j) sq += std::pow(set.x(k, j + 1) - h.xopt[j], 2);
      if (sq == 0.0) kopt = k;
      if (sq > farthest) {
        farthest = sq;
        knew = k;
      }
    }
    for (double c : h.d) dnorm += c * c;
    dnorm = std::sqrt(dnorm);
    ASSERT_GT(kopt, 0);

    std::vector<double> first(static_cast<size_t>(n)), hcol(npt), gc(n), gd(n), s(n), wn(n);
    double alpha = 0.0;
    biglag_(&n, &npt, h.xopt.data(), set.xpt.data(), set.bmat.data(), set.zmat.data(), &set.idz,
            &set.ndim, &knew, &dnorm, first.data(), &alpha, hcol.data(), gc.data(), gd.data(),
            s.data(), wn.data());
    const Trial by_lagrange = trial(h, kopt, knew, first);
    if (by_lagrange.ratio > 0.8) continue;
    ++alternatives;
    SCOPED_TRACE("value " + std::to_string(v + 1));

    // The point asked for is not the first choice ...
    double apart = 0.0;
    for (int32_t j = 0; j < n; ++j) apart += std::pow(h.d[j] - first[j], 2);
    EXPECT_GT(std::sqrt(apart), 1e-3 * dnorm);

    // ... and VLAG and W held with it belong to it ...
    const Trial taken = trial(h, kopt, knew, h.d);
    double vmax = 0.0;
    for (double c : taken.vlag) vmax = std::max(vmax, std::fabs(c));
    for (int32_t i = 0; i < set.ndim; ++i) {
      EXPECT_NEAR(h.vlag[i], taken.vlag[i], 1e-9 * vmax) << "VLAG " << i + 1;
      EXPECT_NEAR(h.w[i], taken.w[i], 1e-12 * std::max(1.0, std::fabs(taken.w[i])))
          << "W " << i + 1;
    }

    // ... and makes the denominator as large in modulus as any step of that
    // length (sampled every tenth of a degree), which the first choice does
    // not.
    double largest = 0.0;
    for (int i = 0; i < 3600; ++i) {
      const double t = i * 2.0 * std::acos(-1.0) / 3600.0;
      const Trial on = trial(h, kopt, knew, {dnorm * std::cos(t), dnorm * std::sin(t)});
      largest = std::max(largest, std::fabs(on.denominator));
    }
    EXPECT_GE(std::fabs(taken.denominator), (1.0 - 1e-3) * largest);
    EXPECT_LT(std::fabs(by_lagrange.denominator), (1.0 - 1e-3) * largest);
  }
  EXPECT_EQ(alternatives, 1);
}

}  // namespace
