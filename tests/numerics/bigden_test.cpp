// NEWUOA alternative model step: the returned step, VLAG, BETA and W belong
// together, and the denominator of the update grows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "interpolation_set.h"
#include "numerics/numerics.h"

namespace {

struct BigdenRun {
  std::vector<double> d, w, vlag;
  double beta = 0.0;
};

BigdenRun run_bigden(InterpolationSet& s, std::vector<double> xopt, int32_t kopt, int32_t knew,
                     std::vector<double> d) {
  BigdenRun r;
  r.d = std::move(d);
  r.w.assign(static_cast<size_t>(s.ndim), 0.0);
  r.vlag.assign(static_cast<size_t>(s.ndim), 0.0);
  std::vector<double> sv(s.n), wvec(5 * s.ndim), prod(5 * s.ndim);
  bigden_(&s.n, &s.npt, xopt.data(), s.xpt.data(), s.bmat.data(), s.zmat.data(), &s.idz, &s.ndim,
          &kopt, &knew, r.d.data(), r.w.data(), r.vlag.data(), &r.beta, sv.data(), wvec.data(),
          prod.data());
  return r;
}

double norm(const std::vector<double>& v) {
  double sq = 0.0;
  for (double c : v) sq += c * c;
  return std::sqrt(sq);
}

// With the best point at the origin, VLAG and BETA of a step d are H w(d)
// and |d|^4/2 - w'Hw, and W holds (x_k.d)^2/2 for each point, then d.
void expect_belongs_to_step(const InterpolationSet& s, const BigdenRun& r) {
  std::vector<double> vlag;
  double beta = 0.0;
  s.trial(r.d, vlag, beta);
  for (int32_t i = 0; i < s.ndim; ++i) EXPECT_NEAR(r.vlag[i], vlag[i], 1e-12) << "VLAG " << i;
  EXPECT_NEAR(r.beta, beta, 1e-12);
  for (int32_t k = 1; k <= s.npt; ++k) {
    double dot = 0.0;
    for (int32_t j = 1; j <= s.n; ++j) dot += s.x(k, j) * r.d[j - 1];
    EXPECT_NEAR(r.w[k - 1], 0.5 * dot * dot, 1e-14) << "W " << k;
  }
  for (int32_t j = 1; j <= s.n; ++j) EXPECT_NEAR(r.w[s.npt + j - 1], r.d[j - 1], 1e-14);
}

double denominator(const InterpolationSet& s, int32_t knew, const std::vector<double>& d) {
  std::vector<double> vlag;
  double beta = 0.0;
  s.trial(d, vlag, beta);
  return s.omega(knew, knew) * beta + vlag[knew - 1] * vlag[knew - 1];
}

TEST(Bigden, TurnsTheStepToALargerDenominator) {
  InterpolationSet s = InterpolationSet::initial(2, 1.0);
  const std::vector<double> d0 = {0.3, 0.4};
  for (int32_t knew = 2; knew <= s.npt; ++knew) {
    const BigdenRun r = run_bigden(s, {0.0, 0.0}, 1, knew, d0);
    EXPECT_NEAR(norm(r.d), 0.5, 1e-12) << knew;
    expect_belongs_to_step(s, r);
    EXPECT_GE(std::fabs(denominator(s, knew, r.d)), std::fabs(denominator(s, knew, d0))) << knew;
  }
}

TEST(Bigden, OneVariableKeepsTheStep) {
  // No direction orthogonal to D exists: D stays, with its VLAG, BETA, W.
  InterpolationSet s = InterpolationSet::initial(1, 1.0);
  const BigdenRun r = run_bigden(s, {0.0}, 1, 2, {0.5});
  EXPECT_EQ(r.d[0], 0.5);
  expect_belongs_to_step(s, r);
}

TEST(Bigden, NeverTurnsTowardsTheBestPoint) {
  // Every point but KOPT lies on the line of D; only the direction to KOPT
  // is orthogonal to D. That direction is never taken, so D stays.
  InterpolationSet s = InterpolationSet::initial(2, 1.0);
  const std::vector<std::vector<double>> pts = {{2, 0}, {1, 0}, {-1, 0}, {3, 0}, {0, 1}};
  for (int32_t k = 1; k <= 5; ++k)
    for (int32_t j = 1; j <= 2; ++j) s.x(k, j) = pts[k - 1][j - 1];
  const BigdenRun r = run_bigden(s, {0.0, 0.0}, 5, 2, {0.5, 0.0});
  EXPECT_EQ(r.d[0], 0.5);
  EXPECT_EQ(r.d[1], 0.0);
  EXPECT_TRUE(std::isfinite(r.beta));
}

}  // namespace
