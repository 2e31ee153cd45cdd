// Kept in the shape of the published routine: long functions with jumps, Fortran calling style.
// Alternative model step of NEWUOA: turns the step D of biglag_ on circles of
// the same radius so that the denominator of the coming update,
// DENOM = ALPHA*BETA + VLAG(KNEW)^2, becomes large in modulus, and returns
// VLAG, BETA and W for the new step.
#include <algorithm>
#include <cmath>

#include "numerics/circle_search.h"
#include "numerics/fortran_support.h"
#include "numerics/numerics.h"

using numerics::mat1;
using numerics::vec1;

namespace {

// Coefficients over the basis 1, cos t, sin t, cos 2t, sin 2t, ..., cos 4t,
// sin 4t: of BETA (DEN) and of DENOM (DENEX); PAR holds the basis itself and
// serves as scratch for partial products.
double den[9], denex[9], par[9];

// PAR := the basis at the angle.
void set_basis(double angle) {
  static int32_t j;
  const auto pr = vec1(par);
  pr(1) = 1.0;
  pr(2) = std::cos(angle);
  pr(3) = std::sin(angle);
  for (j = 4; j <= 8; j += 2) {
    pr(j) = pr(2) * pr(j - 2) - pr(3) * pr(j - 1);
    pr(j + 1) = pr(2) * pr(j - 1) + pr(3) * pr(j - 2);
  }
}

// DENOM at the angle.
double denominator_at(double angle) {
  static int32_t j;
  static double sum;
  set_basis(angle);
  sum = 0.0;
  for (j = 1; j <= 9; ++j) sum += denex[j - 1] * par[j - 1];
  return sum;
}

}  // namespace

extern "C" {

int bigden_(int32_t* N, int32_t* NPT, double* XOPT, double* XPT, double* BMAT, double* ZMAT,
            int32_t* IDZ, int32_t* NDIM, int32_t* KOPT, int32_t* KNEW, double* D, double* W,
            double* VLAG, double* BETA, double* S, double* WVEC, double* PROD) {
  static const double HALF = 0.5;
  static const double ONE = 1.0;
  static const double QUART = 0.25;
  static const double TWO = 2.0;
  static int32_t i, j, k, n, npt, ndim, nptm, ksav, iterc, jc, nw, ip;
  static bool on_line;
  static double alpha, dd, ds, ss, xoptsq, dtest, diff, dstemp, sstemp, ssden, densav, temp, xoptd,
      xopts, tempa, tempb, tempc, sum, denold, denmax, angle, tau;
  n = *N;
  npt = *NPT;
  ndim = *NDIM;
  const auto xopt = vec1(XOPT), d = vec1(D), w = vec1(W), vlag = vec1(VLAG), s = vec1(S);
  const auto xpt = mat1(XPT, npt), bmat = mat1(BMAT, ndim), zmat = mat1(ZMAT, npt),
             wvec = mat1(WVEC, ndim), prod = mat1(PROD, ndim);
  const auto dn = vec1(den), dx = vec1(denex), pr = vec1(par);

  nptm = npt - n - 1;

  // W(N+1..N+NPT): the first NPT elements of the KNEW-th column of H.
  for (k = 1; k <= npt; ++k) w(n + k) = 0.0;
  for (j = 1; j <= nptm; ++j) {
    temp = zmat(*KNEW, j);
    if (j < *IDZ) temp = -temp;
    for (k = 1; k <= npt; ++k) w(n + k) += temp * zmat(k, j);
  }
  alpha = w(n + *KNEW);

  // S: the direction from XOPT to the point KNEW, or to the interpolation
  // point least parallel to D when that one is nearly parallel.
  dd = 0.0;
  ds = 0.0;
  ss = 0.0;
  xoptsq = 0.0;
  for (i = 1; i <= n; ++i) {
    dd += d(i) * d(i);
    s(i) = xpt(*KNEW, i) - xopt(i);
    ds += d(i) * s(i);
    ss += s(i) * s(i);
    xoptsq += xopt(i) * xopt(i);
  }
  if (ds * ds > 0.99 * dd * ss) {
    ksav = *KNEW;
    dtest = ds * ds / ss;
    for (k = 1; k <= npt; ++k) {
      if (k == *KOPT) continue;
      dstemp = 0.0;
      sstemp = 0.0;
      for (i = 1; i <= n; ++i) {
        diff = xpt(k, i) - xopt(i);
        dstemp += d(i) * diff;
        sstemp += diff * diff;
      }
      if (dstemp * dstemp / sstemp < dtest) {
        ksav = k;
        dtest = dstemp * dstemp / sstemp;
        ds = dstemp;
        ss = sstemp;
      }
    }
    for (i = 1; i <= n; ++i) s(i) = xpt(ksav, i) - xopt(i);
  }
  ssden = dd * ss - ds * ds;
  iterc = 0;
  densav = 0.0;
  // When every interpolation point lies on the line of D (always so with
  // one variable) no direction orthogonal to D exists: S = 0 and the angle
  // stays 0, so D is kept and VLAG, BETA and W are those of D.
  on_line = ssden <= 1.0e-8 * dd * ss;

  for (;;) {
    // S orthogonal to D, of the same length.
    ++iterc;
    temp = on_line ? 0.0 : ONE / std::sqrt(ssden);
    xoptd = 0.0;
    xopts = 0.0;
    for (i = 1; i <= n; ++i) {
      s(i) = temp * (dd * s(i) - ds * d(i));
      xoptd += xopt(i) * d(i);
      xopts += xopt(i) * s(i);
    }

    // The part of BETA that does not depend on the angle.
    tempa = HALF * xoptd * xoptd;
    tempb = HALF * xopts * xopts;
    dn(1) = dd * (xoptsq + HALF * dd) + tempa + tempb;
    dn(2) = TWO * xoptd * dd;
    dn(3) = TWO * xopts * dd;
    dn(4) = tempa - tempb;
    dn(5) = xoptd * xopts;
    for (i = 6; i <= 9; ++i) dn(i) = 0.0;

    // WVEC: the coefficients of the new point's vector as a function of the
    // angle.
    for (k = 1; k <= npt; ++k) {
      tempa = 0.0;
      tempb = 0.0;
      tempc = 0.0;
      for (i = 1; i <= n; ++i) {
        tempa += xpt(k, i) * d(i);
        tempb += xpt(k, i) * s(i);
        tempc += xpt(k, i) * xopt(i);
      }
      wvec(k, 1) = QUART * (tempa * tempa + tempb * tempb);
      wvec(k, 2) = tempa * tempc;
      wvec(k, 3) = tempb * tempc;
      wvec(k, 4) = QUART * (tempa * tempa - tempb * tempb);
      wvec(k, 5) = HALF * tempa * tempb;
    }
    for (i = 1; i <= n; ++i) {
      ip = i + npt;
      wvec(ip, 1) = 0.0;
      wvec(ip, 2) = d(i);
      wvec(ip, 3) = s(i);
      wvec(ip, 4) = 0.0;
      wvec(ip, 5) = 0.0;
    }

    // PROD = H * WVEC, column by column.
    for (jc = 1; jc <= 5; ++jc) {
      nw = npt;
      if (jc == 2 || jc == 3) nw = ndim;
      for (k = 1; k <= npt; ++k) prod(k, jc) = 0.0;
      for (j = 1; j <= nptm; ++j) {
        sum = 0.0;
        for (k = 1; k <= npt; ++k) sum += zmat(k, j) * wvec(k, jc);
        if (j < *IDZ) sum = -sum;
        for (k = 1; k <= npt; ++k) prod(k, jc) += sum * zmat(k, j);
      }
      if (nw == ndim) {
        for (k = 1; k <= npt; ++k) {
          sum = 0.0;
          for (j = 1; j <= n; ++j) sum += bmat(k, j) * wvec(npt + j, jc);
          prod(k, jc) += sum;
        }
      }
      for (j = 1; j <= n; ++j) {
        sum = 0.0;
        for (i = 1; i <= nw; ++i) sum += bmat(i, j) * wvec(i, jc);
        prod(npt + j, jc) = sum;
      }
    }

    // The part of BETA that depends on the angle.
    for (k = 1; k <= ndim; ++k) {
      sum = 0.0;
      for (i = 1; i <= 5; ++i) {
        pr(i) = HALF * prod(k, i) * wvec(k, i);
        sum += pr(i);
      }
      dn(1) = dn(1) - pr(1) - sum;
      tempa = prod(k, 1) * wvec(k, 2) + prod(k, 2) * wvec(k, 1);
      tempb = prod(k, 2) * wvec(k, 4) + prod(k, 4) * wvec(k, 2);
      tempc = prod(k, 3) * wvec(k, 5) + prod(k, 5) * wvec(k, 3);
      dn(2) = dn(2) - tempa - HALF * (tempb + tempc);
      dn(6) -= HALF * (tempb - tempc);
      tempa = prod(k, 1) * wvec(k, 3) + prod(k, 3) * wvec(k, 1);
      tempb = prod(k, 2) * wvec(k, 5) + prod(k, 5) * wvec(k, 2);
      tempc = prod(k, 3) * wvec(k, 4) + prod(k, 4) * wvec(k, 3);
      dn(3) = dn(3) - tempa - HALF * (tempb - tempc);
      dn(7) -= HALF * (tempb + tempc);
      tempa = prod(k, 1) * wvec(k, 4) + prod(k, 4) * wvec(k, 1);
      dn(4) = dn(4) - tempa - pr(2) + pr(3);
      tempa = prod(k, 1) * wvec(k, 5) + prod(k, 5) * wvec(k, 1);
      tempb = prod(k, 2) * wvec(k, 3) + prod(k, 3) * wvec(k, 2);
      dn(5) = dn(5) - tempa - HALF * tempb;
      dn(8) = dn(8) - pr(4) + pr(5);
      tempa = prod(k, 4) * wvec(k, 5) + prod(k, 5) * wvec(k, 4);
      dn(9) -= HALF * tempa;
    }

    // DENEX: all coefficients of DENOM.
    sum = 0.0;
    for (i = 1; i <= 5; ++i) {
      pr(i) = HALF * prod(*KNEW, i) * prod(*KNEW, i);
      sum += pr(i);
    }
    dx(1) = alpha * dn(1) + pr(1) + sum;
    tempa = TWO * prod(*KNEW, 1) * prod(*KNEW, 2);
    tempb = prod(*KNEW, 2) * prod(*KNEW, 4);
    tempc = prod(*KNEW, 3) * prod(*KNEW, 5);
    dx(2) = alpha * dn(2) + tempa + tempb + tempc;
    dx(6) = alpha * dn(6) + tempb - tempc;
    tempa = TWO * prod(*KNEW, 1) * prod(*KNEW, 3);
    tempb = prod(*KNEW, 2) * prod(*KNEW, 5);
    tempc = prod(*KNEW, 3) * prod(*KNEW, 4);
    dx(3) = alpha * dn(3) + tempa + tempb - tempc;
    dx(7) = alpha * dn(7) + tempb + tempc;
    tempa = TWO * prod(*KNEW, 1) * prod(*KNEW, 4);
    dx(4) = alpha * dn(4) + tempa + pr(2) - pr(3);
    tempa = TWO * prod(*KNEW, 1) * prod(*KNEW, 5);
    dx(5) = alpha * dn(5) + tempa + prod(*KNEW, 2) * prod(*KNEW, 3);
    dx(8) = alpha * dn(8) + pr(4) - pr(5);
    dx(9) = alpha * dn(9) + prod(*KNEW, 4) * prod(*KNEW, 5);

    // The angle that maximises the modulus of DENOM.
    denold = dx(1) + dx(2) + dx(4) + dx(6) + dx(8);
    angle = 0.0;
    if (!on_line) {
      angle = numerics::search_circle(denold, denominator_at, [](double t, double largest) {
        return std::fabs(t) > std::fabs(largest);
      });
    }

    // BETA, DENOM, VLAG and D at the chosen angle.
    set_basis(angle);
    *BETA = 0.0;
    denmax = 0.0;
    for (j = 1; j <= 9; ++j) {
      *BETA += dn(j) * pr(j);
      denmax += dx(j) * pr(j);
    }
    for (k = 1; k <= ndim; ++k) {
      vlag(k) = 0.0;
      for (j = 1; j <= 5; ++j) vlag(k) += prod(k, j) * pr(j);
    }
    tau = vlag(*KNEW);
    dd = 0.0;
    tempa = 0.0;
    tempb = 0.0;
    for (i = 1; i <= n; ++i) {
      d(i) = pr(2) * d(i) + pr(3) * s(i);
      w(i) = xopt(i) + d(i);
      dd += d(i) * d(i);
      tempa += d(i) * w(i);
      tempb += w(i) * w(i);
    }
    if (on_line || iterc >= n) break;
    if (iterc > 1) densav = std::max(densav, denold);
    if (std::fabs(denmax) <= 1.1 * std::fabs(densav)) break;
    densav = denmax;

    // Next S: half the gradient of DENOM with respect to D.
    for (i = 1; i <= n; ++i) {
      temp = tempa * xopt(i) + tempb * d(i) - vlag(npt + i);
      s(i) = tau * bmat(*KNEW, i) + alpha * temp;
    }
    for (k = 1; k <= npt; ++k) {
      sum = 0.0;
      for (j = 1; j <= n; ++j) sum += xpt(k, j) * w(j);
      temp = (tau * w(n + k) - alpha * vlag(k)) * sum;
      for (i = 1; i <= n; ++i) s(i) += temp * xpt(k, i);
    }
    ss = 0.0;
    ds = 0.0;
    for (i = 1; i <= n; ++i) {
      ss += s(i) * s(i);
      ds += d(i) * s(i);
    }
    ssden = dd * ss - ds * ds;
    if (ssden < 1.0e-8 * dd * ss) break;
  }

  // W: the new point's vector at the chosen angle.
  for (k = 1; k <= ndim; ++k) {
    w(k) = 0.0;
    for (j = 1; j <= 5; ++j) w(k) += wvec(k, j) * pr(j);
  }
  vlag(*KOPT) += ONE;
  return 0;
}

}  // extern "C"
