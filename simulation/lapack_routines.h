/* The LAPACK routines the engine calls, in the gfortran convention: every argument by
 * address, hidden string lengths last. */
#ifndef SIMULATION_LAPACK_ROUTINES_H
#define SIMULATION_LAPACK_ROUTINES_H

#include <stddef.h>

extern "C" {
/* Norm of a general matrix ("1": the largest column sum). */
double dlange_(const char* norm, const int* m, const int* n, const double* a, const int* lda,
               double* work, size_t normLength);
/* LU factorization with partial pivoting. */
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
/* Reciprocal condition estimate of an LU-factored matrix, given the norm of the matrix. */
void dgecon_(const char* norm, const int* n, const double* a, const int* lda, const double* anorm,
             double* rcond, double* work, int* iwork, int* info, size_t normLength);
/* Singular value decomposition. */
void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a,
             const int* lda, double* s, double* u, const int* ldu, double* vt, const int* ldvt,
             double* work, const int* lwork, int* info, size_t jobuLength, size_t jobvtLength);
/* Minimum-norm least-squares solution through the singular value decomposition. */
void dgelss_(const int* m, const int* n, const int* nrhs, double* a, const int* lda, double* b,
             const int* ldb, double* s, const double* rcond, int* rank, double* work,
             const int* lwork, int* info);
}

#endif
