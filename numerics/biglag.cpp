// Kept in the shape of the published routine: long functions with jumps, Fortran calling style.
// Model step of NEWUOA: a step D of length DELTA from XOPT that makes the
// KNEW-th Lagrange function large in modulus, found by turning D on circles
// of a two-dimensional subspace at most N times.
#include <cmath>

#include "numerics/circle_search.h"
#include "numerics/fortran_support.h"
#include "numerics/numerics.h"

using numerics::mat1;
using numerics::vec1;

extern "C" {

int biglag_(int32_t* N, int32_t* NPT, double* XOPT, double* XPT, double* BMAT, double* ZMAT,
            int32_t* IDZ, int32_t* NDIM, int32_t* KNEW, double* DELTA, double* D, double* ALPHA,
            double* HCOL, double* GC, double* GD, double* S, double* W) {
  static const double HALF = 0.5;
  static const double ONE = 1.0;
  static int32_t i, j, k, n, npt, nptm, iterc;
  static double delsq, temp, sum, dd, gg, sp, dhd, scale, tau, ss, denom, cf1, cf2, cf3, cf4, cf5,
      taubeg, angle, cth, sth;
  n = *N;
  npt = *NPT;
  const auto xopt = vec1(XOPT), d = vec1(D), hcol = vec1(HCOL), gc = vec1(GC), gd = vec1(GD),
             s = vec1(S), w = vec1(W);
  const auto xpt = mat1(XPT, npt), bmat = mat1(BMAT, *NDIM), zmat = mat1(ZMAT, npt);

  delsq = *DELTA * *DELTA;
  nptm = npt - n - 1;

  // HCOL: the first NPT elements of the KNEW-th column of H.
  iterc = 0;
  for (k = 1; k <= npt; ++k) hcol(k) = 0.0;
  for (j = 1; j <= nptm; ++j) {
    temp = zmat(*KNEW, j);
    if (j < *IDZ) temp = -temp;
    for (k = 1; k <= npt; ++k) hcol(k) += temp * zmat(k, j);
  }
  *ALPHA = hcol(*KNEW);

  // Unscaled first direction towards the point KNEW; GC the gradient of the
  // Lagrange function at XOPT, GD its Hessian times D.
  dd = 0.0;
  for (i = 1; i <= n; ++i) {
    d(i) = xpt(*KNEW, i) - xopt(i);
    gc(i) = bmat(*KNEW, i);
    gd(i) = 0.0;
    dd += d(i) * d(i);
  }
  for (k = 1; k <= npt; ++k) {
    temp = 0.0;
    sum = 0.0;
    for (j = 1; j <= n; ++j) {
      temp += xpt(k, j) * xopt(j);
      sum += xpt(k, j) * d(j);
    }
    temp = hcol(k) * temp;
    sum = hcol(k) * sum;
    for (i = 1; i <= n; ++i) {
      gc(i) += temp * xpt(k, i);
      gd(i) += sum * xpt(k, i);
    }
  }

  // Scale D to the length DELTA, reversed if that helps; S is another vector
  // of the first two-dimensional subspace.
  gg = 0.0;
  sp = 0.0;
  dhd = 0.0;
  for (i = 1; i <= n; ++i) {
    gg += gc(i) * gc(i);
    sp += d(i) * gc(i);
    dhd += d(i) * gd(i);
  }
  scale = *DELTA / std::sqrt(dd);
  if (sp * dhd < 0.0) scale = -scale;
  temp = 0.0;
  if (sp * sp > 0.99 * dd * gg) temp = ONE;
  tau = scale * (std::fabs(sp) + HALF * scale * std::fabs(dhd));
  if (gg * delsq < 0.01 * tau * tau) temp = ONE;
  for (i = 1; i <= n; ++i) {
    d(i) = scale * d(i);
    gd(i) = scale * gd(i);
    s(i) = gc(i) + temp * gd(i);
  }

  for (;;) {
    // S becomes orthogonal to D with its length; stop when they are nearly
    // parallel.
    ++iterc;
    dd = 0.0;
    sp = 0.0;
    ss = 0.0;
    for (i = 1; i <= n; ++i) {
      dd += d(i) * d(i);
      sp += d(i) * s(i);
      ss += s(i) * s(i);
    }
    temp = dd * ss - sp * sp;
    if (temp <= 1.0e-8 * dd * ss) return 0;
    denom = std::sqrt(temp);
    for (i = 1; i <= n; ++i) {
      s(i) = (dd * s(i) - sp * d(i)) / denom;
      w(i) = 0.0;
    }

    // Coefficients of the Lagrange function on the circle.
    for (k = 1; k <= npt; ++k) {
      sum = 0.0;
      for (j = 1; j <= n; ++j) sum += xpt(k, j) * s(j);
      sum = hcol(k) * sum;
      for (i = 1; i <= n; ++i) w(i) += sum * xpt(k, i);
    }
    cf1 = 0.0;
    cf2 = 0.0;
    cf3 = 0.0;
    cf4 = 0.0;
    cf5 = 0.0;
    for (i = 1; i <= n; ++i) {
      cf1 += s(i) * w(i);
      cf2 += d(i) * gc(i);
      cf3 += s(i) * gc(i);
      cf4 += d(i) * gd(i);
      cf5 += s(i) * gd(i);
    }
    cf1 = HALF * cf1;
    cf4 = HALF * cf4 - cf1;

    // The angle that maximises the modulus of TAU: 49 samples, then a
    // parabola through the best and its neighbours.
    taubeg = cf1 + cf2 + cf4;
    angle = numerics::search_circle(
        taubeg,
        [](double a) {
          return cf1 + (cf2 + cf4 * std::cos(a)) * std::cos(a) +
                 (cf3 + cf5 * std::cos(a)) * std::sin(a);
        },
        [](double t, double largest) { return std::fabs(t) > std::fabs(largest); });

    cth = std::cos(angle);
    sth = std::sin(angle);
    tau = cf1 + (cf2 + cf4 * cth) * cth + (cf3 + cf5 * cth) * sth;
    for (i = 1; i <= n; ++i) {
      d(i) = cth * d(i) + sth * s(i);
      gd(i) = cth * gd(i) + sth * w(i);
      s(i) = gc(i) + gd(i);
    }
    if (std::fabs(tau) <= 1.1 * std::fabs(taubeg)) return 0;
    if (iterc >= n) return 0;
  }
}

}  // extern "C"
