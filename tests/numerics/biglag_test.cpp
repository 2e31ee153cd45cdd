// NEWUOA model step: length of the step and the Lagrange function it makes
// large.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "interpolation_set.h"
#include "numerics/numerics.h"

namespace {

struct BiglagRun {
  std::vector<double> d;
  double alpha = 0.0;
};

BiglagRun run_biglag(InterpolationSet& s, std::vector<double> xopt, int32_t knew, double delta) {
  BiglagRun r;
  r.d.assign(static_cast<size_t>(s.n), 0.0);
  std::vector<double> hcol(s.npt), gc(s.n), gd(s.n), sv(s.n), w(s.n);
  biglag_(&s.n, &s.npt, xopt.data(), s.xpt.data(), s.bmat.data(), s.zmat.data(), &s.idz, &s.ndim,
          &knew, &delta, r.d.data(), &r.alpha, hcol.data(), gc.data(), gd.data(), sv.data(),
          w.data());
  return r;
}

// The KNEW-th Lagrange function at a point (the set's best point is the
// origin).
double lagrange(const InterpolationSet& s, int32_t knew, const std::vector<double>& pt) {
  std::vector<double> vlag;
  double beta = 0.0;
  s.trial(pt, vlag, beta);
  return vlag[knew - 1];
}

TEST(Biglag, StepHasTheRequestedLengthAndRaisesTheLagrangeFunction) {
  InterpolationSet s = InterpolationSet::initial(2, 1.0);
  const double delta = 0.3;
  for (int32_t knew = 2; knew <= s.npt; ++knew) {
    const BiglagRun r = run_biglag(s, {0.0, 0.0}, knew, delta);
    EXPECT_NEAR(std::hypot(r.d[0], r.d[1]), delta, 1e-12) << knew;
    EXPECT_NEAR(r.alpha, s.omega(knew, knew), 1e-12) << knew;
    // At least as large in modulus as along the line to the point KNEW,
    // either way.
    std::vector<double> towards(2);
    for (int32_t j = 1; j <= 2; ++j) towards[j - 1] = delta * s.x(knew, j);
    const double start = std::max(std::fabs(lagrange(s, knew, towards)),
                                  std::fabs(lagrange(s, knew, {-towards[0], -towards[1]})));
    EXPECT_GE(std::fabs(lagrange(s, knew, r.d)), start - 1e-12) << knew;
  }
}

struct ParallelCase {
  const char* name;
  double xopt;
  int32_t knew;
  double d;
};

class BiglagParallelStart : public ::testing::TestWithParam<ParallelCase> {};

// One variable, points 0, 1, -1: D and S are parallel from the start, so
// D is the direction to point KNEW scaled to DELTA, reversed where the
// Lagrange function grows faster the other way. From 1, the function of the
// point -1, x(x-1)/2, grows faster away from -1.
TEST_P(BiglagParallelStart, ReturnsTheScaledDirection) {
  const ParallelCase c = GetParam();
  InterpolationSet s = InterpolationSet::initial(1, 1.0);
  const BiglagRun r = run_biglag(s, {c.xopt}, c.knew, 0.25);
  EXPECT_DOUBLE_EQ(r.d[0], c.d);
}

INSTANTIATE_TEST_SUITE_P(Cases, BiglagParallelStart,
                         ::testing::Values(ParallelCase{"TowardsPlusOne", 0.0, 2, 0.25},
                                           ParallelCase{"TowardsMinusOne", 0.0, 3, -0.25},
                                           ParallelCase{"ReversedFromOne", 1.0, 3, 0.25}),
                         [](const ::testing::TestParamInfo<ParallelCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
