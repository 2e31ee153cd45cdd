// Kept in the shape of the published routine: long functions with jumps, Fortran calling style.
// LINPACK LU subset: dense and band Gaussian elimination with partial
// pivoting (dgefa_, dgesl_, dgbfa_, dgbsl_) over BLAS level 1.
//
// The factors keep the LINPACK layout: multipliers stored with reversed sign
// and the lower triangle not row-permuted, so they are usable only through
// the matching solve routine, which replays the interchanges.
#include <algorithm>

#include "numerics/fortran_support.h"
#include "numerics/numerics.h"

using numerics::mat1;
using numerics::vec1;

namespace {
const int32_t c_1 = 1;
}  // namespace

extern "C" {

int dgefa_(double* A, int32_t* LDA, int32_t* N, int32_t* IPVT, int32_t* INFO) {
  double t;
  int32_t j, k, l, kp1, nm1, len;
  const auto a = mat1(A, *LDA);
  const auto ipvt = vec1(IPVT);
  const int32_t n = *N;

  *INFO = 0;
  nm1 = n - 1;
  for (k = 1; k <= nm1; ++k) {
    kp1 = k + 1;
    len = n - k + 1;
    l = idamax_(&len, a.at(k, k), &c_1) + k - 1;
    ipvt(k) = l;
    if (a(l, k) == 0.0) {
      // Zero pivot column: note it and go on; the factors are singular.
      *INFO = k;
      continue;
    }
    if (l != k) std::swap(a(l, k), a(k, k));
    t = -1.0 / a(k, k);
    len = n - k;
    dscal_(&len, &t, a.at(k + 1, k), &c_1);
    for (j = kp1; j <= n; ++j) {
      t = a(l, j);
      if (l != k) {
        a(l, j) = a(k, j);
        a(k, j) = t;
      }
      daxpy_(&len, &t, a.at(k + 1, k), &c_1, a.at(k + 1, j), &c_1);
    }
  }
  ipvt(n) = n;
  if (a(n, n) == 0.0) *INFO = n;
  return 0;
}

int dgesl_(double* A, int32_t* LDA, int32_t* N, int32_t* IPVT, double* B, int32_t* JOB) {
  double t;
  int32_t k, l, kb, nm1, len;
  const auto a = mat1(A, *LDA);
  const auto ipvt = vec1(IPVT);
  const auto b = vec1(B);
  const int32_t n = *N;

  nm1 = n - 1;
  if (*JOB == 0) {
    // Solve L y = b, then U x = y.
    for (k = 1; k <= nm1; ++k) {
      l = ipvt(k);
      t = b(l);
      if (l != k) {
        b(l) = b(k);
        b(k) = t;
      }
      len = n - k;
      daxpy_(&len, &t, a.at(k + 1, k), &c_1, b.at(k + 1), &c_1);
    }
    for (kb = 1; kb <= n; ++kb) {
      k = n + 1 - kb;
      b(k) /= a(k, k);
      t = -b(k);
      len = k - 1;
      daxpy_(&len, &t, a.at(1, k), &c_1, b.at(1), &c_1);
    }
    return 0;
  }
  // Solve U' y = b, then L' x = y.
  for (k = 1; k <= n; ++k) {
    len = k - 1;
    t = ddot_(&len, a.at(1, k), &c_1, b.at(1), &c_1);
    b(k) = (b(k) - t) / a(k, k);
  }
  for (kb = 1; kb <= nm1; ++kb) {
    k = n - kb;
    len = n - k;
    b(k) += ddot_(&len, a.at(k + 1, k), &c_1, b.at(k + 1), &c_1);
    l = ipvt(k);
    if (l != k) std::swap(b(l), b(k));
  }
  return 0;
}

int dgbfa_(double* ABD, int32_t* LDA, int32_t* N, int32_t* ML, int32_t* MU, int32_t* IPVT,
           int32_t* INFO) {
  double t;
  int32_t i, j, k, l, m, i0, j0, j1, lm, mm, ju, jz, kp1, nm1;
  const auto abd = mat1(ABD, *LDA);
  const auto ipvt = vec1(IPVT);
  const int32_t n = *N, ml = *ML, mu = *MU;

  m = ml + mu + 1;
  *INFO = 0;

  // Clear the fill-in rows of the first columns.
  j0 = mu + 2;
  j1 = std::min(n, m) - 1;
  for (jz = j0; jz <= j1; ++jz) {
    i0 = m + 1 - jz;
    for (i = i0; i <= ml; ++i) abd(i, jz) = 0.0;
  }
  jz = j1;
  ju = 0;

  nm1 = n - 1;
  for (k = 1; k <= nm1; ++k) {
    kp1 = k + 1;
    // Zero the fill-in column that enters the band at this step.
    ++jz;
    if (jz <= n && ml >= 1) {
      for (i = 1; i <= ml; ++i) abd(i, jz) = 0.0;
    }
    lm = std::min(ml, n - k);
    int32_t len = lm + 1;
    l = idamax_(&len, abd.at(m, k), &c_1) + m - 1;
    ipvt(k) = l + k - m;
    if (abd(l, k) == 0.0) {
      *INFO = k;
      continue;
    }
    if (l != m) std::swap(abd(l, k), abd(m, k));
    t = -1.0 / abd(m, k);
    dscal_(&lm, &t, abd.at(m + 1, k), &c_1);
    ju = std::min(std::max(ju, mu + ipvt(k)), n);
    mm = m;
    for (j = kp1; j <= ju; ++j) {
      --l;
      --mm;
      t = abd(l, j);
      if (l != mm) {
        abd(l, j) = abd(mm, j);
        abd(mm, j) = t;
      }
      daxpy_(&lm, &t, abd.at(m + 1, k), &c_1, abd.at(mm + 1, j), &c_1);
    }
  }
  ipvt(n) = n;
  if (abd(m, n) == 0.0) *INFO = n;
  return 0;
}

int dgbsl_(double* ABD, int32_t* LDA, int32_t* N, int32_t* ML, int32_t* MU, int32_t* IPVT,
           double* B, int32_t* JOB) {
  double t;
  int32_t k, l, m, kb, la, lb, lm, nm1;
  const auto abd = mat1(ABD, *LDA);
  const auto ipvt = vec1(IPVT);
  const auto b = vec1(B);
  const int32_t n = *N, ml = *ML, mu = *MU;

  m = mu + ml + 1;
  nm1 = n - 1;
  if (*JOB == 0) {
    if (ml != 0) {
      for (k = 1; k <= nm1; ++k) {
        lm = std::min(ml, n - k);
        l = ipvt(k);
        t = b(l);
        if (l != k) {
          b(l) = b(k);
          b(k) = t;
        }
        daxpy_(&lm, &t, abd.at(m + 1, k), &c_1, b.at(k + 1), &c_1);
      }
    }
    for (kb = 1; kb <= n; ++kb) {
      k = n + 1 - kb;
      b(k) /= abd(m, k);
      lm = std::min(k, m) - 1;
      la = m - lm;
      lb = k - lm;
      t = -b(k);
      daxpy_(&lm, &t, abd.at(la, k), &c_1, b.at(lb), &c_1);
    }
    return 0;
  }
  for (k = 1; k <= n; ++k) {
    lm = std::min(k, m) - 1;
    la = m - lm;
    lb = k - lm;
    t = ddot_(&lm, abd.at(la, k), &c_1, b.at(lb), &c_1);
    b(k) = (b(k) - t) / abd(m, k);
  }
  if (ml != 0) {
    for (kb = 1; kb <= nm1; ++kb) {
      k = n - kb;
      lm = std::min(ml, n - k);
      b(k) += ddot_(&lm, abd.at(m + 1, k), &c_1, b.at(k + 1), &c_1);
      l = ipvt(k);
      if (l != k) std::swap(b(l), b(k));
    }
  }
  return 0;
}

}  // extern "C"
