// NEWUOA trust-region step on models whose minimiser is known.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "numerics/numerics.h"

namespace {

struct TrsappCase {
  const char* name;
  int32_t n;
  std::vector<double> xopt, xpt;  // xpt column-major, NPT = xpt.size() / n
  std::vector<double> gq, hq, pq;
  double delta;
  std::vector<double> step;
  double crvmin;
};

struct TrsappRun {
  std::vector<double> step;
  double crvmin = -1.0;
};

TrsappRun run_trsapp(int32_t n, std::vector<double> xopt, std::vector<double> xpt,
                     std::vector<double> gq, std::vector<double> hq, std::vector<double> pq,
                     double delta) {
  int32_t npt = static_cast<int32_t>(pq.size());
  TrsappRun r;
  r.step.assign(static_cast<size_t>(n), -99.0);
  std::vector<double> d(n), g(n), hd(n), hs(n);
  trsapp_(&n, &npt, xopt.data(), xpt.data(), gq.data(), hq.data(), pq.data(), &delta, r.step.data(),
          d.data(), g.data(), hd.data(), hs.data(), &r.crvmin);
  return r;
}

class Trsapp : public ::testing::TestWithParam<TrsappCase> {};

TEST_P(Trsapp, GivesTheKnownStep) {
  const TrsappCase c = GetParam();
  const TrsappRun r = run_trsapp(c.n, c.xopt, c.xpt, c.gq, c.hq, c.pq, c.delta);
  for (int32_t i = 0; i < c.n; ++i) EXPECT_NEAR(r.step[i], c.step[i], 1e-12) << i;
  EXPECT_NEAR(r.crvmin, c.crvmin, 1e-12);
}

// Hessian diag(2, 4) and gradient (-2, -4): minimiser (1, 1). The first
// conjugate direction (2, 4) has curvature 72/20, the second, along (4, -1),
// 36/17, the smaller. A point x_k with PQ(k) adds PQ(k) x_k x_k' to the
// Hessian, so XPT = I and PQ = (2, 4) give the same model without HQ.
INSTANTIATE_TEST_SUITE_P(
    Models, Trsapp,
    ::testing::Values(
        TrsappCase{"ZeroGradient", 2, {0, 0}, {0, 0}, {0, 0}, {1, 0, 1}, {0}, 1.0, {0, 0}, 0.0},
        TrsappCase{
            "ZeroGradientAtXopt", 2, {1, 1}, {0, 0}, {-2, -4}, {2, 0, 4}, {0}, 1.0, {0, 0}, 0.0},
        TrsappCase{"NegativeCurvatureGoesToBoundary",
                   2,
                   {0, 0},
                   {0, 0},
                   {1, 0},
                   {-1, 0, -1},
                   {0},
                   1.0,
                   {-1, 0},
                   0.0},
        TrsappCase{"ConvexMinimiserInside",
                   2,
                   {0, 0},
                   {0, 0},
                   {-2, -4},
                   {2, 0, 4},
                   {0},
                   10.0,
                   {1, 1},
                   36.0 / 17.0},
        TrsappCase{"ImplicitHessian",
                   2,
                   {0, 0},
                   {1, 0, 0, 1},
                   {-2, -4},
                   {0, 0, 0},
                   {2, 4},
                   10.0,
                   {1, 1},
                   36.0 / 17.0},
        TrsappCase{"OneVariableInside", 1, {0}, {0}, {-1}, {2}, {0}, 1.0, {0.5}, 2.0},
        TrsappCase{"OneVariableBoundary", 1, {0}, {0}, {-10}, {2}, {0}, 1.0, {1}, 0.0}),
    [](const ::testing::TestParamInfo<TrsappCase>& i) { return std::string(i.param.name); });

TEST(TrsappBoundary, StepOnTheSphereNearTheExactMinimiser) {
  // Q(s) = g.s + s'Hs/2 with H = diag(1, 3), g = (-3, -3), radius 1. The
  // exact minimiser on the sphere is s_i = 3/(h_i + lambda) with |s| = 1.
  const double h1 = 1.0, h2 = 3.0, g = -3.0;
  const TrsappRun r = run_trsapp(2, {0, 0}, {0, 0}, {g, g}, {h1, 0, h2}, {0}, 1.0);
  auto q = [&](double s1, double s2) {
    return g * (s1 + s2) + 0.5 * (h1 * s1 * s1 + h2 * s2 * s2);
  };
  double lo = 0.0, hi = 10.0;
  for (int it = 0; it < 200; ++it) {
    const double lam = 0.5 * (lo + hi);
    const double a = 3.0 / (h1 + lam), b = 3.0 / (h2 + lam);
    (a * a + b * b > 1.0 ? lo : hi) = lam;
  }
  const double best = q(3.0 / (h1 + lo), 3.0 / (h2 + lo));
  EXPECT_NEAR(std::hypot(r.step[0], r.step[1]), 1.0, 1e-12);
  EXPECT_LE(q(r.step[0], r.step[1]), best + 0.01 * std::fabs(best));
  EXPECT_EQ(r.crvmin, 0.0);
}

// ---- Turns on the boundary ------------------------------------------------

// A model g's + s'Hs/2 with a dense, symmetric H (row-major).
struct DenseModel {
  std::vector<double> g, h;

  size_t n() const { return g.size(); }
  std::vector<double> hessian_times(const std::vector<double>& s) const {
    std::vector<double> hs(n(), 0.0);
    for (size_t i = 0; i < n(); ++i)
      for (size_t j = 0; j < n(); ++j) hs[i] += h[i * n() + j] * s[j];
    return hs;
  }
  double value(const std::vector<double>& s) const {
    const std::vector<double> hs = hessian_times(s);
    double q = 0.0;
    for (size_t i = 0; i < n(); ++i) q += g[i] * s[i] + 0.5 * s[i] * hs[i];
    return q;
  }
  std::vector<double> gradient(const std::vector<double>& s) const {
    std::vector<double> r = hessian_times(s);
    for (size_t i = 0; i < n(); ++i) r[i] += g[i];
    return r;
  }
};

double dot(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0.0;
  for (size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i];
  return sum;
}

std::vector<double> on_circle(const std::vector<double>& s, const std::vector<double>& d,
                              double t) {
  std::vector<double> p(s.size());
  for (size_t i = 0; i < s.size(); ++i) p[i] = std::cos(t) * s[i] + std::sin(t) * d[i];
  return p;
}

// One turn of a step s on the sphere |s| = delta, as the method defines it,
// with the model evaluated directly: d is the part of the gradient r = g + Hs
// orthogonal to s, scaled to length delta; the model along cos t s + sin t d
// is sampled at t = i 2pi/50 (i = 1..49), and the least sample (the first of
// equals, t = 0 included as the start) is refined by the vertex of the
// parabola through it and its neighbours on the circle (i = 49 precedes
// t = 0 and t = 0 follows i = 49).
std::vector<double> turn_on_sphere(const DenseModel& m, const std::vector<double>& s,
                                   double delta) {
  const std::vector<double> r = m.gradient(s);
  const double sr = dot(s, r);
  std::vector<double> d(s.size());
  for (size_t i = 0; i < s.size(); ++i) d[i] = r[i] - sr / (delta * delta) * s[i];
  const double scale = delta / std::sqrt(dot(d, d));
  for (double& c : d) c *= scale;

  const double spacing = 2.0 * std::acos(-1.0) / 50.0;
  double q[50];
  for (int i = 0; i < 50; ++i) q[i] = m.value(on_circle(s, d, i * spacing));
  int least = 0;
  for (int i = 1; i < 50; ++i)
    if (q[i] < q[least]) least = i;
  const double before = q[(least + 49) % 50] - q[least], after = q[(least + 1) % 50] - q[least];
  const double offset = before == after ? 0.0 : 0.5 * (before - after) / (before + after);
  return on_circle(s, d, (least + offset) * spacing);
}

struct BoundaryCase {
  const char* name;
  std::vector<double> hdiag, g;  // H = diag(hdiag), XOPT = 0
  double delta;
};

void PrintTo(const BoundaryCase& c, std::ostream* os) { *os << c.name; }

class TrsappTurns : public ::testing::TestWithParam<BoundaryCase> {};

// The first conjugate-gradient step already reaches the sphere (the line
// minimum along -g lies beyond it), at s0 = -delta g/|g|. From there the
// step is turned; each turn counts as an iteration against the bound N, and
// the turns stop when one gains no more than 1% of the total reduction of
// the model. In both models the first turn gains between 1% and 10% of the
// total so far, so it is followed by a second; with N = 3 the second is the
// last by the bound, with N = 4 it gains less than 1% and is the last by the
// gain. The turns reduce the model by 1% to 10% of the total reduction.
TEST_P(TrsappTurns, SecondStageTurnsUntilTheGainIsSmall) {
  const BoundaryCase c = GetParam();
  const int32_t n = static_cast<int32_t>(c.g.size());
  DenseModel m{c.g, std::vector<double>(static_cast<size_t>(n * n), 0.0)};
  std::vector<double> hq;  // packed upper triangle
  for (int32_t j = 0; j < n; ++j) {
    m.h[j * n + j] = c.hdiag[j];
    for (int32_t i = 0; i <= j; ++i) hq.push_back(i == j ? c.hdiag[j] : 0.0);
  }

  const double gnorm = std::sqrt(dot(c.g, c.g));
  ASSERT_LT(dot(c.g, m.hessian_times(c.g)), gnorm * gnorm * gnorm / c.delta);
  std::vector<double> s0(c.g);
  for (double& v : s0) v *= -c.delta / gnorm;

  std::vector<double> s = s0;
  double first_gain_fraction = 0.0;
  int32_t iterations = 1, turns = 0;
  for (;;) {
    const std::vector<double> r = m.gradient(s);
    // Neither of the other ends of the turns applies: the gradient stays
    // large and is not turned back along the step.
    ASSERT_GT(dot(r, r), 1e-4 * gnorm * gnorm);
    ASSERT_GT(dot(s, r) / (c.delta * std::sqrt(dot(r, r))), -0.99);
    const std::vector<double> next = turn_on_sphere(m, s, c.delta);
    const double gain = m.value(s) - m.value(next);
    const double fraction = gain / -m.value(next);
    s = next;
    ++iterations;
    if (++turns == 1) first_gain_fraction = fraction;
    if (iterations >= n || fraction <= 0.01) break;
  }
  EXPECT_EQ(turns, 2);
  EXPECT_GT(first_gain_fraction, 0.01);
  EXPECT_LT(first_gain_fraction, 0.1);

  const std::vector<double> origin(static_cast<size_t>(n), 0.0);  // XOPT, and the one point
  const TrsappRun run = run_trsapp(n, origin, origin, c.g, hq, {0.0}, c.delta);
  for (int32_t i = 0; i < n; ++i) EXPECT_NEAR(run.step[i], s[i], 1e-12) << i;
  EXPECT_EQ(run.crvmin, 0.0);
  const double stage_fraction = (m.value(s0) - m.value(run.step)) / -m.value(run.step);
  EXPECT_GE(stage_fraction, 0.01);
  EXPECT_LE(stage_fraction, 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Models, TrsappTurns,
    ::testing::Values(BoundaryCase{"LastTurnByTheBound", {4, 3, 2}, {1, 2, 2}, 1.0},
                      BoundaryCase{"LastTurnByTheGain", {4, 3, 2, 1}, {1, 1, 2, 1}, 1.0}),
    [](const ::testing::TestParamInfo<BoundaryCase>& i) { return std::string(i.param.name); });

}  // namespace
