// Tests of the pivot search: block maximum, row and column exchange, and the elimination
// with leading-column preference and hysteresis, on matrices worked by hand.
#include "c_runtime/new_pivot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Column-major storage of a matrix given row by row.
std::vector<double> columnMajor(const std::vector<std::vector<double>>& rows) {
  const size_t m = rows.size();
  const size_t n = rows.empty() ? 0 : rows[0].size();
  std::vector<double> a(m * n);
  for (size_t r = 0; r < m; ++r)
    for (size_t c = 0; c < n; ++c) a[r + c * m] = rows[r][c];
  return a;
}

std::vector<int64_t> identity(int64_t n) {
  std::vector<int64_t> p(n);
  for (int64_t i = 0; i < n; ++i) p[i] = i;
  return p;
}

void expectMatrix(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_DOUBLE_EQ(actual[i], expected[i]) << i;
}

const double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(PivotMaximumSearch, FirstOfEqualMaximaInColumnOrderWins) {
  // Column 0 holds 3 at row 1; column 1 holds -3 at row 0, equal in magnitude, found later.
  const auto a = columnMajor({{1, -3}, {3, 0}});
  int64_t row = 7, col = 7;
  EXPECT_EQ(pivot_maximum_search(a.data(), 0, 0, 2, 2, &row, &col), 3.0);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 0);
}

TEST(PivotMaximumSearch, StaysInsideTheBlock) {
  // 9 lies in row 0 and 8 in column 0: both outside the block rows 1.., columns 1..1.
  const auto a = columnMajor({{0, 9, 0}, {8, -2, 5}});
  int64_t row = 7, col = 7;
  EXPECT_EQ(pivot_maximum_search(a.data(), 1, 1, 2, 2, &row, &col), 2.0);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 1);
}

TEST(PivotMaximumSearch, NeverTakesNotANumber) {
  const auto a = columnMajor({{NaN, 1}, {NaN, NaN}});
  int64_t row = 7, col = 7;
  EXPECT_EQ(pivot_maximum_search(a.data(), 0, 0, 2, 2, &row, &col), 1.0);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 1);

  const auto allNaN = columnMajor({{NaN}});
  EXPECT_EQ(pivot_maximum_search(allNaN.data(), 0, 0, 1, 1, &row, &col), -1.0);
  EXPECT_EQ(row, -1);
  EXPECT_EQ(col, -1);
}

TEST(PivotMaximumSearch, BlockWithoutNonZeroGivesMinusOne) {
  const auto a = columnMajor({{0, 4}, {0, 0}});
  struct Block {
    int64_t r0, c0, c1;
  };
  // All zero; no columns; no rows.
  for (const Block& b : {Block{0, 0, 1}, Block{0, 1, 1}, Block{2, 0, 2}}) {
    int64_t row = 7, col = 7;
    EXPECT_EQ(pivot_maximum_search(a.data(), b.r0, b.c0, 2, b.c1, &row, &col), -1.0);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(col, -1);
  }
}

TEST(SwapMatrixRowAndColumn, ExchangesColumnThenRow) {
  auto a = columnMajor({{1, 2, 3}, {4, 5, 6}});
  swap_matrix_row_and_column(a.data(), 0, 1, 2, 2, 3);
  expectMatrix(a, columnMajor({{6, 5, 4}, {3, 2, 1}}));

  // Row and column equal to i: nothing moves.
  swap_matrix_row_and_column(a.data(), 1, 1, 1, 2, 3);
  expectMatrix(a, columnMajor({{6, 5, 4}, {3, 2, 1}}));
}

TEST(NewPivot, NoRowsChangesNothing) {
  auto a = columnMajor({{1, 2}});
  auto rows = identity(1);
  auto cols = identity(2);
  for (int64_t m : {0, -1}) {
    EXPECT_EQ(new_pivot(a.data(), m, 2, 0, rows.data(), cols.data()), NEW_PIVOT_OK);
    expectMatrix(a, columnMajor({{1, 2}}));
    EXPECT_EQ(rows, identity(1));
    EXPECT_EQ(cols, identity(2));
  }
}

TEST(NewPivot, TwoByThreeWithRowAndColumnExchange) {
  // Step 0 over all columns: the maximum 5 at (1, 2) exceeds 1.125 * |A(0,0)| = 1.125:
  // columns 0 and 2, then rows 0 and 1 exchange, giving [[5,1,4],[3,2,1]]. Multiplier
  // -3/5 = -0.6; row 1 becomes 2 + 1 * -0.6 = 1.4 and 1 + 4 * -0.6 = -1.4.
  // Step 1: |1.4| and |-1.4| tie, the first (column 1) wins and is the diagonal itself.
  auto a = columnMajor({{1, 2, 3}, {4, 1, 5}});
  auto rows = identity(2);
  auto cols = identity(3);
  EXPECT_EQ(new_pivot(a.data(), 2, 3, 0, rows.data(), cols.data()), NEW_PIVOT_OK);
  expectMatrix(a, columnMajor({{5, 1, 4}, {-0.6, 1.4, -1.4}}));
  EXPECT_EQ(rows, (std::vector<int64_t>{1, 0}));
  EXPECT_EQ(cols, (std::vector<int64_t>{2, 1, 0}));
}

TEST(NewPivot, LeadingColumnsArePreferredOverLargerTrailingOnes) {
  // k = 1: column 2 is searched only when columns 0..1 hold nothing; its 100 is ignored.
  // Step 0 keeps the diagonal 1 (multiplier 0), step 1 the diagonal 1.
  auto a = columnMajor({{1, 0, 100}, {0, 1, 0}});
  auto rows = identity(2);
  auto cols = identity(3);
  EXPECT_EQ(new_pivot(a.data(), 2, 3, 1, rows.data(), cols.data()), NEW_PIVOT_OK);
  expectMatrix(a, columnMajor({{1, 0, 100}, {0, 1, 0}}));
  EXPECT_EQ(rows, identity(2));
  EXPECT_EQ(cols, identity(3));
}

TEST(NewPivot, CandidateOfExactlyHysteresisTimesDiagonalIsNotExchanged) {
  // 1.125 is not more than 1.125 * 1: A(0,0) stays the pivot, multiplier -1.125.
  auto a = columnMajor({{1, 0}, {1.125, 1}});
  auto rows = identity(2);
  auto cols = identity(2);
  EXPECT_EQ(new_pivot(a.data(), 2, 2, 0, rows.data(), cols.data()), NEW_PIVOT_OK);
  expectMatrix(a, columnMajor({{1, 0}, {-1.125, 1}}));
  EXPECT_EQ(rows, identity(2));
  EXPECT_EQ(cols, identity(2));
}

TEST(NewPivot, CandidateJustAboveHysteresisIsExchanged) {
  // The next double above 1.125 wins: rows 0 and 1 exchange, multiplier -1/c; row 1
  // becomes 0 + 1 * (-1/c) = -1/c in column 1, which then is the pivot of step 1.
  const double c = std::nextafter(1.125, 2.0);
  auto a = columnMajor({{1, 0}, {c, 1}});
  auto rows = identity(2);
  auto cols = identity(2);
  EXPECT_EQ(new_pivot(a.data(), 2, 2, 0, rows.data(), cols.data()), NEW_PIVOT_OK);
  expectMatrix(a, columnMajor({{c, 1}, {-1.0 / c, -1.0 / c}}));
  EXPECT_EQ(rows, (std::vector<int64_t>{1, 0}));
  EXPECT_EQ(cols, identity(2));
}

TEST(NewPivot, TrailingColumnsServeWhenLeadingHoldNothing) {
  // k = 2, leading columns 0..1 all zero. Step 0 takes 4 at (0, 2) from the trailing
  // columns (columns 0 and 2 exchange); multiplier -1/4; row 1 column 3 stays 2. Step 1,
  // searching all remaining columns, takes 2 at (1, 3) (columns 1 and 3 exchange).
  auto a = columnMajor({{0, 0, 4, 0}, {0, 0, 1, 2}});
  auto rows = identity(2);
  auto cols = identity(4);
  EXPECT_EQ(new_pivot(a.data(), 2, 4, 2, rows.data(), cols.data()), NEW_PIVOT_OK);
  expectMatrix(a, columnMajor({{4, 0, 0, 0}, {-0.25, 2, 0, 0}}));
  EXPECT_EQ(rows, identity(2));
  EXPECT_EQ(cols, (std::vector<int64_t>{2, 3, 0, 1}));
}

TEST(NewPivot, AfterATrailingPivotAllRemainingColumnsAreSearched) {
  // k = 2, leading column 0 all zero. Step 0 takes 4 at (0, 1) from the trailing columns
  // (columns 0 and 1 exchange), multipliers 0 and -0.5, and from then on every remaining
  // column is searched. Step 1 takes 2 at (1, 2) (columns 1 and 2 exchange), multiplier
  // -0.5. Step 2 searches column 2 only, which is all zero: failure. Searching the
  // trailing columns 1..2 again would take the multiplier -0.5 below the pivot of step 1.
  auto a = columnMajor({{0, 4, 0}, {0, 0, 2}, {0, 2, 1}});
  auto rows = identity(3);
  auto cols = identity(3);
  EXPECT_EQ(new_pivot(a.data(), 3, 3, 2, rows.data(), cols.data()), NEW_PIVOT_FAILED);
  expectMatrix(a, columnMajor({{4, 0, 0}, {0, 2, 0}, {-0.5, -0.5, 0}}));
  EXPECT_EQ(rows, identity(3));
  EXPECT_EQ(cols, (std::vector<int64_t>{1, 2, 0}));
}

TEST(NewPivot, AllZeroRemainingBlockFailsAndKeepsEarlierSteps) {
  // Step 0 takes 4 at (1, 1): [[4,2,0],[2,1,0],[0,0,0]] after both exchanges, multiplier
  // -0.5, row 1 becomes 1 + 2 * -0.5 = 0. Step 1 finds nothing.
  auto a = columnMajor({{1, 2, 0}, {2, 4, 0}, {0, 0, 0}});
  auto rows = identity(3);
  auto cols = identity(3);
  EXPECT_EQ(new_pivot(a.data(), 3, 3, 0, rows.data(), cols.data()), NEW_PIVOT_FAILED);
  expectMatrix(a, columnMajor({{4, 2, 0}, {-0.5, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(rows, (std::vector<int64_t>{1, 0, 2}));
  EXPECT_EQ(cols, (std::vector<int64_t>{1, 0, 2}));
}

// k from below 0 to above n on a matrix with fewer columns than rows. Every k gives the
// same elimination: k <= 0 searches all columns at once, k >= n searches the trailing
// (all) columns and then keeps searching all of them.
class NewPivotFewerColumnsThanRows : public ::testing::TestWithParam<int64_t> {};

TEST_P(NewPivotFewerColumnsThanRows, FailsAfterTheLastColumnKeepingEarlierSteps) {
  // Step 0 takes 2 at (1, 1): [[2,0],[0,1],[0,0]], multipliers 0. Step 1 keeps the
  // diagonal 1. Step 2 has no column left: the result is failure, nothing past column 1
  // is touched.
  auto a = columnMajor({{1, 0}, {0, 2}, {0, 0}});
  auto rows = identity(3);
  auto cols = identity(2);
  EXPECT_EQ(new_pivot(a.data(), 3, 2, GetParam(), rows.data(), cols.data()), NEW_PIVOT_FAILED);
  expectMatrix(a, columnMajor({{2, 0}, {0, 1}, {0, 0}}));
  EXPECT_EQ(rows, (std::vector<int64_t>{1, 0, 2}));
  EXPECT_EQ(cols, (std::vector<int64_t>{1, 0}));
}

INSTANTIATE_TEST_SUITE_P(TrailingCounts, NewPivotFewerColumnsThanRows,
                         ::testing::Values(-3, 0, 2, 5));

}  // namespace
