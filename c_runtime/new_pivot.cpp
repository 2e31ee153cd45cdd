/* Complete pivoting with a preference for the leading columns and a hysteresis on the
 * diagonal element. */
#include "c_runtime/new_pivot.h"

#include <cmath>
#include <utility>

namespace {

// A candidate must exceed the current diagonal element by this factor to replace it, so
// that small changes of the matrix do not flip an earlier choice of pivots.
constexpr double PIVOT_HYSTERESIS = 1.125;

inline double& at(double* A, int64_t r, int64_t c, int64_t m) { return A[r + c * m]; }

}  // namespace

double pivot_maximum_search(const double* A, int64_t r0, int64_t c0, int64_t m, int64_t c1,
                            int64_t* row, int64_t* col) {
  *row = -1;
  *col = -1;
  double maximum = 0.0;
  for (int64_t c = c0; c < c1; ++c) {
    for (int64_t r = r0; r < m; ++r) {
      const double value = std::fabs(A[r + c * m]);
      if (value > maximum) {
        maximum = value;
        *row = r;
        *col = c;
      }
    }
  }
  return (*row < 0 || *col < 0) ? -1.0 : maximum;
}

void swap_matrix_row_and_column(double* A, int64_t i, int64_t r, int64_t c, int64_t m, int64_t n) {
  if (c != i && m >= 1) {
    for (int64_t j = 0; j < m; ++j) std::swap(at(A, j, i, m), at(A, j, c, m));
  }
  if (r != i && n >= 1) {
    for (int64_t j = 0; j < n; ++j) std::swap(at(A, i, j, m), at(A, r, j, m));
  }
}

int new_pivot(double* A, int64_t m, int64_t n, int64_t k, int64_t* rowPerm, int64_t* colPerm) {
  if (m < 1) return NEW_PIVOT_OK;
  // Outside 0..n the first trailing column would lie before column 0 or past the last.
  if (k < 0) k = 0;
  if (k > n) k = n;
  const int64_t firstTrailing = n - k;
  bool searchAllColumns = false;

  for (int64_t i = 0; i < m; ++i) {
    int64_t row = -1;
    int64_t col = -1;
    double maximum;
    if (searchAllColumns) {
      maximum = pivot_maximum_search(A, i, i, m, n, &row, &col);
    } else {
      maximum = pivot_maximum_search(A, i, i, m, firstTrailing, &row, &col);
      if (maximum < 0.0) {
        maximum = pivot_maximum_search(A, i, firstTrailing, m, n, &row, &col);
        if (maximum >= 0.0) searchAllColumns = true;
      }
    }
    // No usable element: also covers i >= n, where column i does not exist.
    if (maximum < 0.0) return NEW_PIVOT_FAILED;

    if (maximum > PIVOT_HYSTERESIS * std::fabs(at(A, i, i, m))) {
      swap_matrix_row_and_column(A, i, row, col, m, n);
      std::swap(rowPerm[i], rowPerm[row]);
      std::swap(colPerm[i], colPerm[col]);
    }

    const double pivot = at(A, i, i, m);
    if (pivot == 0.0) return NEW_PIVOT_FAILED;
    const double scale = -1.0 / pivot;
    for (int64_t j = i + 1; j < m; ++j) at(A, j, i, m) *= scale;
    for (int64_t c = i + 1; c < n; ++c) {
      const double top = at(A, i, c, m);
      for (int64_t j = i + 1; j < m; ++j) at(A, j, c, m) += top * at(A, j, i, m);
    }
  }
  return NEW_PIVOT_OK;
}
