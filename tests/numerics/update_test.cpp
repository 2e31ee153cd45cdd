// NEWUOA interpolation update: H stays the inverse of the interpolation
// system, and the bookkeeping of ZMAT's column signs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "interpolation_set.h"
#include "numerics/numerics.h"

extern "C" void dsyev_(const char* jobz, const char* uplo, const int32_t* n, double* a,
                       const int32_t* lda, double* w, double* work, const int32_t* lwork,
                       int32_t* info, size_t jobz_len, size_t uplo_len);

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
        // IDZ = NPTM+1: only column 1 keeps a nonzero in row KNEW. DENOM =
        // -0.25*1 + 0.16 is negative, so IDZ falls to NPTM and columns 1 and
        // NPTM change places.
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

// Columns of both signs: a set whose kernel is indefinite, so that Omega has
// one negative eigenvalue and ZMAT a column of negative sign (IDZ = 2). Row
// KNEW then has nonzeros in column 1 and in column IDZ, and update_ rewrites
// both. Every output is checked against the dense inverse of the system of
// the new set, which the update must reproduce whatever the signs.

// The eigenvalues (ascending) of the symmetric M x M matrix A; A is
// overwritten by the eigenvectors.
std::vector<double> eigenvalues(std::vector<double>& a, int32_t m) {
  std::vector<double> ev(static_cast<size_t>(m));
  int32_t lwork = 8 * m, info = 0;
  std::vector<double> work(static_cast<size_t>(lwork));
  dsyev_("V", "U", &m, a.data(), &m, ev.data(), work.data(), &lwork, &info, 1, 1);
  EXPECT_EQ(info, 0);
  return ev;
}

// Omega from the dense inverse H, of order NPT+1+N.
std::vector<double> dense_omega(const InterpolationSet& s, const std::vector<double>& h) {
  const int32_t m = s.npt + 1 + s.n;
  std::vector<double> o(static_cast<size_t>(s.npt * s.npt));
  for (int32_t j = 0; j < s.npt; ++j)
    for (int32_t i = 0; i < s.npt; ++i) o[i + j * s.npt] = h[i + j * m];
  return o;
}

// Omega has rank NPTM; its N+1 zero eigenvalues come out at rounding level.
bool negligible(double ev, const std::vector<double>& all) {
  double big = 0.0;
  for (double e : all) big = std::max(big, std::fabs(e));
  return std::fabs(ev) <= 1e-9 * big;
}

// By the law of inertia, any factor sum_j s_j z_j z_j' of Omega with NPTM
// columns has as many columns of negative sign as Omega has negative
// eigenvalues.
int32_t negative_eigenvalues(const InterpolationSet& s) {
  std::vector<double> o = dense_omega(s, s.dense_inverse());
  const std::vector<double> ev = eigenvalues(o, s.npt);
  int32_t count = 0;
  for (double e : ev)
    if (e < 0.0 && !negligible(e, ev)) ++count;
  return count;
}

// Fills BMAT, ZMAT and IDZ of the set from the dense inverse of its system:
// ZMAT as sqrt|lambda|*v over the eigenpairs of Omega that are not
// negligible, the negative ones first.
void factor_from_dense_inverse(InterpolationSet& s) {
  const std::vector<double> h = s.dense_inverse();
  const int32_t m = s.npt + 1 + s.n;
  for (int32_t j = 1; j <= s.n; ++j)
    for (int32_t i = 1; i <= s.ndim; ++i) s.b(i, j) = h[(i > s.npt ? i : i - 1) + (s.npt + j) * m];
  std::vector<double> v = dense_omega(s, h);
  const std::vector<double> ev = eigenvalues(v, s.npt);
  int32_t col = 0;
  s.idz = 1;
  for (int32_t e = 0; e < s.npt; ++e) {
    if (negligible(ev[e], ev)) continue;
    ++col;
    if (ev[e] < 0.0) ++s.idz;
    for (int32_t k = 1; k <= s.npt; ++k)
      s.z(k, col) = std::sqrt(std::fabs(ev[e])) * v[(k - 1) + e * s.npt];
  }
  EXPECT_EQ(col, s.nptm());
}

// The bound on the difference between H after an update and the dense
// inverse of the new system. The rounding of the factored update and of the
// dense solve is of the order of eps*|W|*|H|^2 in each element of H; the
// elements of W are below 10 here, within the margin of the factor
// 100*NDIM.
double update_tolerance(const InterpolationSet& s, const std::vector<double>& h_before) {
  double hmax = 1.0;
  for (double e : h_before) hmax = std::max(hmax, std::fabs(e));
  for (double e : s.dense_inverse()) hmax = std::max(hmax, std::fabs(e));
  return 100.0 * s.ndim * std::numeric_limits<double>::epsilon() * hmax * hmax;
}

// N = 3, NPT = 8 (NPTM = 4) with the kernel (x_i.x_j)^2/2 - 2(x_i1 x_j1)^2
// - 0.6(x_i2 x_j2)^2: Omega has eigenvalue signs (-, +, +, +). BMAT and ZMAT
// are taken from the dense inverse, ZMAT as sqrt|lambda|*v with the negative
// column first. The last two columns are then rotated so that the one
// before the last is zero in row KNEW: update_ must leave it alone, while
// the last is still combined into column IDZ. Column IDZ is given a negative
// element in row KNEW, so that a needless rotation there would flip signs.
InterpolationSet mixed_sign_set(int32_t knew) {
  InterpolationSet s(3, 8);
  s.bend = {2.0, 0.6};
  const double pts[8][3] = {{0.0, 0.0, 0.0},  {0.8, 0.1, -0.2},  {-0.3, 0.9, 0.2},
                            {0.1, -0.4, 0.9}, {-0.7, -0.3, 0.1}, {0.2, -0.8, -0.5},
                            {0.5, 0.6, 0.7},  {-0.4, 0.3, -0.8}};
  for (int32_t k = 1; k <= s.npt; ++k)
    for (int32_t j = 1; j <= s.n; ++j) s.x(k, j) = pts[k - 1][j - 1];
  factor_from_dense_inverse(s);
  const int32_t p = s.nptm() - 1, q = s.nptm();
  const double r = std::hypot(s.z(knew, p), s.z(knew, q));
  const double c = s.z(knew, q) / r, sn = s.z(knew, p) / r;
  for (int32_t k = 1; k <= s.npt; ++k) {
    const double zp = s.z(k, p), zq = s.z(k, q);
    s.z(k, p) = c * zp - sn * zq;
    s.z(k, q) = c * zq + sn * zp;
  }
  s.z(knew, p) = 0.0;
  if (s.z(knew, s.idz) > 0.0)
    for (int32_t k = 1; k <= s.npt; ++k) s.z(k, s.idz) = -s.z(k, s.idz);
  return s;
}

// N = 2, NPT = 4 (NPTM = 1) with the kernel (x_i.x_j)^2/2 - (x_i1 x_j1)^2:
// the one eigenvalue of Omega that is not zero is negative, so ZMAT is a
// single column of negative sign (IDZ = 2 = NPTM+1). Nothing rotates; the
// column is rewritten, and its new sign is the old one times that of DENOM.
InterpolationSet negative_column_set(int32_t) {
  InterpolationSet s(2, 4);
  s.bend = {1.0};
  const double pts[4][2] = {{0.0, 0.0}, {0.8, 0.1}, {-0.3, 0.9}, {-0.6, -0.5}};
  for (int32_t k = 1; k <= s.npt; ++k)
    for (int32_t j = 1; j <= s.n; ++j) s.x(k, j) = pts[k - 1][j - 1];
  factor_from_dense_inverse(s);
  return s;
}

struct MixedSignCase {
  const char* name;
  InterpolationSet (*set)(int32_t knew);
  int32_t knew;
  std::vector<double> pt;
  bool beta_negative, denom_negative;  // the branch the row exercises
  int32_t expected_idz;
};

class UpdateMixedSigns : public ::testing::TestWithParam<MixedSignCase> {};

TEST_P(UpdateMixedSigns, EveryOutputMatchesTheDenseInverse) {
  const MixedSignCase c = GetParam();
  InterpolationSet s = c.set(c.knew);
  ASSERT_EQ(s.idz, 2);
  ASSERT_LT(s.stored_inverse_error(), 1e-12) << "the factor is not that of inv(W)";
  const int32_t nptm = s.nptm(), m = s.npt + 1 + s.n;
  if (nptm >= 2) {
    ASSERT_NE(s.z(c.knew, nptm), 0.0) << "the last column must need a rotation";
  }

  std::vector<double> vlag, w(static_cast<size_t>(s.ndim));
  double beta = 0.0;
  s.trial(c.pt, vlag, beta);
  const std::vector<double> h = s.dense_inverse(), vlag0 = vlag;
  const double alpha = h[(c.knew - 1) * (m + 1)], tau = vlag[c.knew - 1];
  ASSERT_EQ(beta < 0.0, c.beta_negative) << beta;
  ASSERT_EQ(alpha * beta + tau * tau < 0.0, c.denom_negative) << alpha * beta + tau * tau;
  const InterpolationSet before = s;
  int32_t knew = c.knew;

  update_(&s.n, &s.npt, s.bmat.data(), s.zmat.data(), &s.idz, &s.ndim, vlag.data(), &beta, &knew,
          w.data());
  for (int32_t j = 1; j <= s.n; ++j) s.x(c.knew, j) = c.pt[j - 1];

  const double tol = update_tolerance(s, h);

  // The new Omega and BMAT are those of the inverse of the new system, and
  // IDZ counts the negative eigenvalues of the new Omega.
  EXPECT_LT(s.stored_inverse_error(), tol);
  ASSERT_EQ(1 + negative_eigenvalues(s), c.expected_idz);
  EXPECT_EQ(s.idz, c.expected_idz);

  // W: the old KNEW-th column of Omega and the old row KNEW of BMAT.
  for (int32_t k = 1; k <= s.npt; ++k)
    EXPECT_NEAR(w[k - 1], h[(k - 1) + (c.knew - 1) * m], tol) << "W(" << k << ")";
  for (int32_t j = 1; j <= s.n; ++j)
    EXPECT_EQ(w[s.npt + j - 1], before.b(c.knew, j)) << "W(NPT+" << j << ")";

  // VLAG is reduced by 1 at KNEW and left alone elsewhere.
  for (int32_t i = 1; i <= s.ndim; ++i)
    EXPECT_EQ(vlag[i - 1], i == c.knew ? vlag0[i - 1] - 1.0 : vlag0[i - 1]) << "VLAG(" << i << ")";

  // The column rotated into column IDZ ends with a zero in row KNEW; the
  // column with a zero there already is not touched.
  if (nptm >= 2) {
    EXPECT_EQ(s.z(c.knew, nptm), 0.0);
    for (int32_t k = 1; k <= s.npt; ++k)
      EXPECT_EQ(s.z(k, nptm - 1), before.z(k, nptm - 1)) << "row " << k;
  }
}

// The four branches of the two-column update: the sign of BETA decides
// which of columns 1 and IDZ gets which of the two new columns, and a
// negative DENOM moves one column across the sign boundary. Then the
// one-column update of a factor whose columns are all negative: a positive
// DENOM keeps the column negative, a negative one makes it positive.
INSTANTIATE_TEST_SUITE_P(
    Branches, UpdateMixedSigns,
    ::testing::Values(
        MixedSignCase{
            "PositiveBetaPositiveDenom", mixed_sign_set, 6, {1.3, -0.4, 0.1}, false, false, 2},
        MixedSignCase{
            "NegativeBetaPositiveDenom", mixed_sign_set, 4, {0.1, 0.2, 1.2}, true, false, 2},
        MixedSignCase{"NegativeBetaNegativeDenomRaisesIdz",
                      mixed_sign_set,
                      7,
                      {-0.6, 0.4, 0.3},
                      true,
                      true,
                      3},
        MixedSignCase{"PositiveBetaNegativeDenomLowersIdz",
                      mixed_sign_set,
                      5,
                      {1.2, -1.2, 1.2},
                      false,
                      true,
                      1},
        MixedSignCase{"OneNegativeColumnPositiveDenomKeepsIdz",
                      negative_column_set,
                      1,
                      {1.2, -0.1},
                      false,
                      false,
                      2},
        MixedSignCase{"OneNegativeColumnNegativeDenomLowersIdz",
                      negative_column_set,
                      1,
                      {-0.7, 0.0},
                      false,
                      true,
                      1}),
    [](const ::testing::TestParamInfo<MixedSignCase>& i) { return std::string(i.param.name); });

}  // namespace
