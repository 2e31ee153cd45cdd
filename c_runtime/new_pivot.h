/* Gaussian elimination with complete pivoting on a dense column-major matrix, for the
 * choice of states in dynamic state selection. */
#ifndef NEW_PIVOT_H
#define NEW_PIVOT_H

#include <stdint.h>

/* A matrix of m rows and n columns is stored column by column: element (r, c) is
 * A[r + c * m]. Positions are 0-based; -1 marks an absent position. */

/* Largest absolute value in the block of rows r0..m-1 and columns c0..c1-1 of a matrix
 * with m rows, scanned column by column. Only a value strictly greater than the maximum so
 * far is taken, so the first of equal maxima wins and values that are not numbers are
 * never taken. Writes the position of the maximum to *row and *col and returns it; when
 * the block holds no non-zero element (or is empty) both are -1 and the result is -1.0. */
double pivot_maximum_search(const double* A, int64_t r0, int64_t c0, int64_t m, int64_t c1,
                            int64_t* row, int64_t* col);

/* Exchanges columns i and c (when they differ and m >= 1), then rows i and r (when they
 * differ and n >= 1), of the m x n matrix A. */
void swap_matrix_row_and_column(double* A, int64_t i, int64_t r, int64_t c, int64_t m, int64_t n);

/* Result of new_pivot. */
#define NEW_PIVOT_OK 0
#define NEW_PIVOT_FAILED (-1)

/* Eliminates the m x n matrix A in place with complete pivoting, step i = 0..m-1. The
 * pivot of a step is searched in the leading n-k columns first and in the trailing k
 * columns only when those hold no non-zero element; once a trailing column gave a pivot,
 * all remaining columns are searched. The current diagonal element stays the pivot unless
 * the largest candidate exceeds it more than 1.125 times, so that an earlier choice stays
 * stable. Below each pivot the negated multipliers are stored.
 *
 * rowPerm (m entries) and colPerm (n entries) are exchanged along with the rows and
 * columns: afterwards entry i names the input row (column) now at position i. k below 0
 * counts as 0 and above n as n.
 *
 * Returns NEW_PIVOT_OK when every step found a pivot (also for m < 1, which changes
 * nothing), NEW_PIVOT_FAILED when a step found none (n < m, or an all-zero remaining
 * block); the steps made before stay applied. */
int new_pivot(double* A, int64_t m, int64_t n, int64_t k, int64_t* rowPerm, int64_t* colPerm);

#endif
