// Building blocks of the step machinery: weighted norm, error weights and
// interpolation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "numerics/numerics.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct NormCase {
  const char* name;
  std::vector<double> v, wt;
  double expected;  // NaN: the norm must be NaN
};

class Ddanrm : public ::testing::TestWithParam<NormCase> {};

TEST_P(Ddanrm, WeightedRootMeanSquare) {
  NormCase c = GetParam();
  int32_t n = static_cast<int32_t>(c.v.size());
  const double norm = ddanrm_(&n, c.v.data(), c.wt.data(), nullptr, nullptr);
  if (std::isnan(c.expected)) {
    EXPECT_TRUE(std::isnan(norm)) << norm;
  } else {
    EXPECT_DOUBLE_EQ(norm, c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Ddanrm,
                         ::testing::Values(
                             // sqrt((3^2 + 4^2) / 2) with unit weights.
                             NormCase{"Plain", {3, 4}, {1, 1}, std::sqrt(12.5)},
                             // (2/2, 6/2) = (1, 3): sqrt(5).
                             NormCase{"Weighted", {2, 6}, {2, 2}, std::sqrt(5.0)},
                             NormCase{"ZeroVector", {0, 0, 0}, {1, 1, 1}, 0.0},
                             NormCase{"AllNaN", {kNaN, kNaN}, {1, 1}, 0.0},
                             NormCase{"NaNBesideNonZero", {kNaN, 1.0}, {1, 1}, kNaN},
                             // Scaled by the largest element, squares of 1e200 do not overflow.
                             NormCase{"NoOverflow", {1e200, 1e200}, {1, 1}, 1e200}),
                         [](const ::testing::TestParamInfo<NormCase>& i) {
                           return std::string(i.param.name);
                         });

TEST(Ddawts, ScalarAndVectorTolerances) {
  int32_t n = 2, scalar = 0, vector = 1;
  std::vector<double> rtol = {0.1, 0.2}, atol = {1.0, 2.0}, y = {-10.0, 20.0}, wt(2);
  ddawts_(&n, &scalar, rtol.data(), atol.data(), y.data(), wt.data(), nullptr, nullptr);
  EXPECT_DOUBLE_EQ(wt[0], 2.0);  // 0.1 * 10 + 1
  EXPECT_DOUBLE_EQ(wt[1], 3.0);  // 0.1 * 20 + 1
  ddawts_(&n, &vector, rtol.data(), atol.data(), y.data(), wt.data(), nullptr, nullptr);
  EXPECT_DOUBLE_EQ(wt[0], 2.0);
  EXPECT_DOUBLE_EQ(wt[1], 6.0);  // 0.2 * 20 + 2
}

TEST(Ddatrp, ReproducesQuadraticFromDividedDifferences) {
  // y(t) = t^2 with the last points 2, 1, 0 (steps of 1): PSI = (1, 2),
  // PHI holds y(2) = 4, then the modified divided differences
  // psi1 * [2,1] = 3 and psi1 * psi2 * [2,1,0] = 2.
  int32_t neq = 1, kold = 2;
  double x = 2.0;
  std::vector<double> phi = {4.0, 3.0, 2.0}, psi = {1.0, 2.0, 3.0};
  for (double xout : {2.0, 1.5, 0.5, 2.5}) {
    double yout = 0, ypout = 0;
    ddatrp_(&x, &xout, &yout, &ypout, &neq, &kold, phi.data(), psi.data());
    EXPECT_DOUBLE_EQ(yout, xout * xout) << xout;
    EXPECT_DOUBLE_EQ(ypout, 2 * xout) << xout;
  }
}

}  // namespace
