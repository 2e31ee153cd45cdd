// NEWUOA interpolation update: H stays the inverse of the interpolation
// system, and the bookkeeping of ZMAT's column signs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "interpolation_set.h"
#include "numerics/numerics.h"

namespace {

// Replaces point KNEW of the set by PT through update_, as NEWUOA does when
// its best point is the origin; returns update_'s W.
std::vector<double> replace(InterpolationSet& s, int32_t knew, const std::vector<double>& pt) {
  std::vector<double> vlag, w(static_cast<size_t>(s.ndim));
  double beta = 0.0;
  s.trial(pt, vlag, beta);
  update_(&s.n, &s.npt, s.bmat.data(), s.zmat.data(), &s.idz, &s.ndim, vlag.data(), &beta, &knew,
          w.data());
  for (int32_t j = 1; j <= s.n; ++j) s.x(knew, j) = pt[j - 1];
  return w;
}

struct Replacement {
  int32_t knew;
  std::vector<double> pt;
};

struct ReplacementCase {
  const char* name;
  int32_t n;
  std::vector<Replacement> steps;
};

class UpdateKeepsInverse : public ::testing::TestWithParam<ReplacementCase> {};

TEST_P(UpdateKeepsInverse, AfterEachReplacement) {
  const ReplacementCase c = GetParam();
  InterpolationSet s = InterpolationSet::initial(c.n, 1.0);
  ASSERT_LT(s.stored_inverse_error(), 1e-12) << "the closed-form start is inv(W)";
  for (const Replacement& r : c.steps) {
    std::vector<double> omega_col(static_cast<size_t>(s.npt));
    for (int32_t k = 1; k <= s.npt; ++k) omega_col[k - 1] = s.omega(k, r.knew);
    const std::vector<double> old_brow = [&] {
      std::vector<double> row;
      for (int32_t j = 1; j <= s.n; ++j) row.push_back(s.b(r.knew, j));
      return row;
    }();
    const std::vector<double> w = replace(s, r.knew, r.pt);
    EXPECT_EQ(s.idz, 1);
    EXPECT_LT(s.stored_inverse_error(), 1e-10) << "after replacing point " << r.knew;
    // W returns the old KNEW-th column of Omega and the old BMAT row.
    for (int32_t k = 1; k <= s.npt; ++k) EXPECT_NEAR(w[k - 1], omega_col[k - 1], 1e-12);
    for (int32_t j = 1; j <= s.n; ++j) EXPECT_EQ(w[s.npt + j - 1], old_brow[j - 1]);
  }
}

// Replacing the centre point rotates every column of ZMAT into column 1;
// replacing an axis point touches a single column.
INSTANTIATE_TEST_SUITE_P(
    Sets, UpdateKeepsInverse,
    ::testing::Values(
        ReplacementCase{"AxisPoint", 2, {{2, {0.5, 0.5}}}},
        ReplacementCase{"CentreWithRotations", 2, {{1, {0.3, -0.6}}}},
        ReplacementCase{"ThreeInARow", 2, {{1, {0.3, -0.6}}, {4, {-0.7, 0.2}}, {3, {0.1, 1.4}}}},
        ReplacementCase{"ThreeVariables", 3, {{1, {0.2, 0.4, -0.3}}, {7, {0.5, -0.5, -0.9}}}}),
    [](const ::testing::TestParamInfo<ReplacementCase>& i) { return std::string(i.param.name); });

// Hand-made arrays for the sign bookkeeping, which NEWUOA itself never
// reaches (IDZ stays 1 there).
struct BookkeepingCase {
  const char* name;
  int32_t n, npt, idz, knew;
  std::vector<double> zrow;  // row KNEW of ZMAT
  double beta, tau;
  int32_t expected_idz;
  std::vector<std::pair<int32_t, int32_t>> kept;  // (new column, old column) equal exactly
};

class UpdateBookkeeping : public ::testing::TestWithParam<BookkeepingCase> {};

TEST_P(UpdateBookkeeping, MovesIdzAndColumns) {
  const BookkeepingCase c = GetParam();
  InterpolationSet s(c.n, c.npt);
  const int32_t nptm = s.nptm();
  for (int32_t k = 1; k <= s.npt; ++k)
    for (int32_t j = 1; j <= nptm; ++j) s.z(k, j) = 0.1 * k + ((k % 2) ? 0.05 : -0.07) * j;
  for (int32_t j = 1; j <= nptm; ++j) s.z(c.knew, j) = c.zrow[j - 1];
  for (int32_t j = 1; j <= s.n; ++j) {
    for (int32_t i = 1; i <= s.npt; ++i) s.b(i, j) = 0.01 * (i + 2 * j);
    for (int32_t i = 1; i <= s.n; ++i) s.b(s.npt + i, j) = 0.1 * (i + j) + 0.01 * i * j;
  }
  std::vector<double> vlag(static_cast<size_t>(s.ndim)), w(static_cast<size_t>(s.ndim));
  for (int32_t i = 1; i <= s.ndim; ++i) vlag[i - 1] = 0.2 - 0.03 * i;
  vlag[c.knew - 1] = c.tau;
  const InterpolationSet before = s;
  int32_t idz = c.idz, knew = c.knew;
  double beta = c.beta;

  update_(&s.n, &s.npt, s.bmat.data(), s.zmat.data(), &idz, &s.ndim, vlag.data(), &beta, &knew,
          w.data());

  EXPECT_EQ(idz, c.expected_idz);
  for (const auto& [now, was] : c.kept)
    for (int32_t k = 1; k <= s.npt; ++k)
      EXPECT_EQ(s.z(k, now), before.z(k, was)) << "column " << now << " row " << k;
  EXPECT_EQ(vlag[c.knew - 1], c.tau - 1.0);
  for (int32_t i = 1; i <= s.n; ++i)
    for (int32_t j = 1; j <= s.n; ++j) EXPECT_EQ(s.b(s.npt + i, j), s.b(s.npt + j, i));
}

// N = 2, NPT = 6: three columns. In the two-column cases ALPHA = -z1^2 + z_JL^2
// and DENOM = ALPHA*BETA + TAU^2 is made negative.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateBookkeeping,
    ::testing::Values(
        // IDZ = NPTM+1: only column 1 keeps a nonzero in row KNEW; IDZ falls to
        // NPTM and columns 1 and NPTM change places.
        BookkeepingCase{"AllNegativeExchangesFirstAndLast",
                        2,
                        6,
                        4,
                        2,
                        {0.5, 0.0, 0.0},
                        1.0,
                        0.4,
                        3,
                        {{1, 3}, {2, 2}}},
        // Columns 1 (negative) and 2 (positive), BETA < 0: IDZ rises.
        BookkeepingCase{
            "TwoColumnsNegativeBetaRaisesIdz", 2, 6, 2, 2, {0.3, 0.6, 0.0}, -2.0, 0.1, 3, {{3, 3}}},
        // Columns 1, 2 negative, 3 positive, BETA >= 0: IDZ falls, columns 1
        // and 2 change places.
        BookkeepingCase{"TwoColumnsPositiveBetaLowersIdzAndExchanges",
                        2,
                        6,
                        3,
                        2,
                        {0.6, 0.0, 0.3},
                        2.0,
                        0.1,
                        2,
                        {{1, 2}}},
        // Same columns with a positive DENOM: no change of IDZ.
        BookkeepingCase{
            "TwoColumnsPositiveDenomKeepsIdz", 2, 6, 3, 2, {0.6, 0.0, 0.3}, 2.0, 1.0, 3, {{2, 2}}},
        // A zero in row KNEW leaves its column alone.
        BookkeepingCase{
            "ZeroEntrySkipsRotation", 2, 6, 1, 3, {0.5, 0.0, 0.4}, 1.0, 0.5, 1, {{2, 2}}},
        // One column and a negative DENOM: IDZ stays 1.
        BookkeepingCase{
            "SingleColumnNegativeDenomKeepsIdzOne", 2, 4, 1, 2, {0.5}, -8.0, 0.3, 1, {}}),
    [](const ::testing::TestParamInfo<BookkeepingCase>& i) { return std::string(i.param.name); });

TEST(UpdateSingleColumn, FollowsTheOneColumnFormula) {
  // NPT = N+2: ZMAT has one column z and nothing rotates. With IDZ = 1,
  // ALPHA = z(KNEW)^2 and the new column is (TAU*z - z(KNEW)*VLAG)/sqrt|DENOM|
  // with VLAG already reduced by 1 at KNEW.
  InterpolationSet s(2, 4);
  const std::vector<double> z0 = {0.4, -0.2, 0.7, 0.1};
  for (int32_t k = 1; k <= 4; ++k) s.z(k, 1) = z0[k - 1];
  std::vector<double> vlag = {0.3, 0.9, -0.1, 0.2, 0.05, -0.05}, w(6);
  const std::vector<double> v0 = vlag;
  int32_t idz = 1, knew = 2;
  double beta = 0.5;
  update_(&s.n, &s.npt, s.bmat.data(), s.zmat.data(), &idz, &s.ndim, vlag.data(), &beta, &knew,
          w.data());
  const double alpha = z0[1] * z0[1], tau = v0[1];
  const double root = std::sqrt(std::fabs(alpha * beta + tau * tau));
  for (int32_t k = 1; k <= 4; ++k) {
    const double v = k == knew ? v0[k - 1] - 1.0 : v0[k - 1];
    EXPECT_NEAR(s.z(k, 1), (tau * z0[k - 1] - z0[1] * v) / root, 1e-15) << k;
  }
  EXPECT_EQ(idz, 1);
}

}  // namespace
