// LINPACK LU subset: dense and band factor/solve against known solutions.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "numerics/numerics.h"

namespace {

// Column-major dense matrix counted from 1.
struct Dense {
  int32_t n;
  std::vector<double> a;
  explicit Dense(int32_t n_) : n(n_), a(static_cast<size_t>(n_) * n_, 0.0) {}
  double& operator()(int32_t i, int32_t j) { return a[(i - 1) + (j - 1) * n]; }
};

std::vector<double> multiply(Dense& m, const std::vector<double>& x, bool transposed) {
  std::vector<double> b(m.n, 0.0);
  for (int32_t i = 1; i <= m.n; ++i)
    for (int32_t j = 1; j <= m.n; ++j) b[i - 1] += (transposed ? m(j, i) : m(i, j)) * x[j - 1];
  return b;
}

TEST(Dgefa, SolvesSystemAndTransposedSystem) {
  // A x = b with x = (1, 2, 3); the first column forces a row interchange.
  Dense m(3);
  const double rows[3][3] = {{2, 1, 1}, {4, -6, 0}, {-2, 7, 2}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) m(i, j) = rows[i - 1][j - 1];
  const std::vector<double> x = {1, 2, 3};
  for (int32_t job : {0, 1}) {
    Dense f = m;
    std::vector<int32_t> ipvt(3);
    int32_t n = 3, info = -1;
    dgefa_(f.a.data(), &n, &n, ipvt.data(), &info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(ipvt[0], 2);  // |4| is the largest in column 1
    EXPECT_EQ(ipvt[2], 3);
    std::vector<double> b = multiply(m, x, job != 0);
    dgesl_(f.a.data(), &n, &n, ipvt.data(), b.data(), &job);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(b[i], x[i], 1e-14) << "job " << job << " i " << i;
  }
}

TEST(Dgefa, TieKeepsUpperRowAsPivot) {
  Dense m(2);
  m(1, 1) = -1;
  m(2, 1) = 1;
  m(1, 2) = 2;
  m(2, 2) = 3;
  std::vector<int32_t> ipvt(2);
  int32_t n = 2, info = -1;
  dgefa_(m.a.data(), &n, &n, ipvt.data(), &info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(ipvt[0], 1);
  // Multiplier stored with reversed sign: -(1 / -1) = 1.
  EXPECT_EQ(m(2, 1), 1.0);
}

struct SingularCase {
  const char* name;
  int32_t n;
  std::vector<double> column_major;
  int32_t expected_info;
};

class DgefaSingular : public ::testing::TestWithParam<SingularCase> {};

TEST_P(DgefaSingular, ReportsLastZeroPivot) {
  SingularCase c = GetParam();
  std::vector<int32_t> ipvt(c.n, -7);
  int32_t info = -1;
  dgefa_(c.column_major.data(), &c.n, &c.n, ipvt.data(), &info);
  EXPECT_EQ(info, c.expected_info);
  EXPECT_EQ(ipvt[c.n - 1], c.n);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DgefaSingular,
    ::testing::Values(SingularCase{"OneByOneZero", 1, {0.0}, 1},
                      SingularCase{"OneByOneNonZero", 1, {5.0}, 0},
                      // Zero first column, regular otherwise: step 1 is skipped.
                      SingularCase{"ZeroFirstColumn", 2, {0, 0, 1, 2}, 1},
                      // Zero first column and a dependent last one: the later step wins.
                      SingularCase{"LaterZeroPivotWins", 2, {0, 0, 0, 0}, 2},
                      // Column 2 = 2 * column 1 (exact in binary): step 2 meets a zero
                      // pivot column, step 3 a pivot of 0.75.
                      SingularCase{"DependentColumns", 3, {1, 2, 4, 2, 4, 8, 1, 0, 1}, 2}),
    [](const ::testing::TestParamInfo<SingularCase>& i) { return std::string(i.param.name); });

// Band matrices: built densely, stored in LINPACK band form, solved both
// ways and compared with the known solution.
struct BandCase {
  int32_t n, ml, mu;
};

class BandSolve : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandSolve, MatchesKnownSolution) {
  const BandCase c = GetParam();
  const int32_t n = c.n, ml = c.ml, mu = c.mu;
  const int32_t m = ml + mu + 1, lda = 2 * ml + mu + 1;
  Dense dense(n);
  for (int32_t j = 1; j <= n; ++j)
    for (int32_t i = std::max(1, j - mu); i <= std::min(n, j + ml); ++i)
      // Larger entries below the diagonal make the elimination pivot.
      dense(i, j) = (i > j ? 3.0 : 1.0) + 0.25 * i - 0.125 * j + (i == j ? 0.5 : 0.0);
  std::vector<double> x(n);
  for (int32_t i = 0; i < n; ++i) x[i] = 1.0 + i;

  for (int32_t job : {0, 1}) {
    std::vector<double> abd(static_cast<size_t>(lda) * n, 99.0);  // garbage in fill rows
    for (int32_t j = 1; j <= n; ++j)
      for (int32_t i = std::max(1, j - mu); i <= std::min(n, j + ml); ++i)
        abd[(i - j + m - 1) + (j - 1) * lda] = dense(i, j);
    std::vector<int32_t> ipvt(n);
    int32_t nn = n, l = lda, lo = ml, up = mu, info = -1;
    dgbfa_(abd.data(), &l, &nn, &lo, &up, ipvt.data(), &info);
    ASSERT_EQ(info, 0);
    std::vector<double> b = multiply(dense, x, job != 0);
    dgbsl_(abd.data(), &l, &nn, &lo, &up, ipvt.data(), b.data(), &job);
    for (int32_t i = 0; i < n; ++i) EXPECT_NEAR(b[i], x[i], 1e-12) << "job " << job << " i " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BandSolve,
                         ::testing::Values(BandCase{1, 0, 0}, BandCase{5, 1, 1}, BandCase{6, 2, 1},
                                           BandCase{4, 0, 2}, BandCase{7, 3, 0}, BandCase{8, 2, 3}),
                         [](const ::testing::TestParamInfo<BandCase>& i) {
                           return "n" + std::to_string(i.param.n) + "_ml" +
                                  std::to_string(i.param.ml) + "_mu" + std::to_string(i.param.mu);
                         });

TEST(Dgbfa, ZeroPivotColumnReported) {
  // Tridiagonal 3x3 with a zero first column; the rest eliminates cleanly.
  const int32_t ml = 1, mu = 1, m = ml + mu + 1, lda = 2 * ml + mu + 1;
  std::vector<double> abd(lda * 3, 0.0);
  auto set = [&](int32_t i, int32_t j, double v) { abd[(i - j + m - 1) + (j - 1) * lda] = v; };
  set(1, 2, 1.0);
  set(2, 2, 2.0);
  set(3, 2, 1.0);
  set(2, 3, 1.0);
  set(3, 3, 4.0);
  std::vector<int32_t> ipvt(3);
  int32_t n = 3, l = lda, lo = ml, up = mu, info = -1;
  dgbfa_(abd.data(), &l, &n, &lo, &up, ipvt.data(), &info);
  EXPECT_EQ(info, 1);
  EXPECT_EQ(ipvt[2], 3);
}

}  // namespace
