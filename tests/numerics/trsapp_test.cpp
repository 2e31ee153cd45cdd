// NEWUOA trust-region step on models whose minimiser is known.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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

}  // namespace
