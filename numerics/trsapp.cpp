// Kept in the shape of the published routine: long functions with jumps, Fortran calling style.
// Trust-region step of NEWUOA: truncated conjugate gradients on the
// quadratic model inside the ball of radius DELTA, then, once the step has
// reached the boundary, turns of the step along the boundary circle towards
// lower values of the model.
#include <algorithm>
#include <cmath>

#include "numerics/circle_search.h"
#include "numerics/fortran_support.h"
#include "numerics/numerics.h"

using numerics::mat1;
using numerics::vec1;

namespace {

// HD = (HQ + sum_k PQ(k) x_k x_k') * D, the model's Hessian times D without
// forming the Hessian.
void hessian_times(int32_t n, int32_t npt, const numerics::Mat1<double>& xpt,
                   const numerics::Vec1<double>& hq, const numerics::Vec1<double>& pq,
                   const numerics::Vec1<double>& d, const numerics::Vec1<double>& hd) {
  static int32_t i, j, k, ih;
  static double temp;
  for (i = 1; i <= n; ++i) hd(i) = 0.0;
  for (k = 1; k <= npt; ++k) {
    temp = 0.0;
    for (j = 1; j <= n; ++j) temp += xpt(k, j) * d(j);
    temp *= pq(k);
    for (i = 1; i <= n; ++i) hd(i) += temp * xpt(k, i);
  }
  ih = 0;
  for (j = 1; j <= n; ++j) {
    for (i = 1; i <= j; ++i) {
      ++ih;
      if (i < j) hd(j) += hq(ih) * d(i);
      hd(i) += hq(ih) * d(j);
    }
  }
}

}  // namespace

extern "C" {

int trsapp_(int32_t* N, int32_t* NPT, double* XOPT, double* XPT, double* GQ, double* HQ, double* PQ,
            double* DELTA, double* STEP, double* D, double* G, double* HD, double* HS,
            double* CRVMIN) {
  static const double HALF = 0.5;
  static int32_t i, n, iterc, itermax;
  static double delsq, qred, dd, ds, ss, gg, ggbeg, ggsav, bstep, alpha, dhd, qadd, temp, tempa,
      tempb, sg, shs, sgk, dg, dhs, cf, qbeg, angle, cth, sth, reduc;
  n = *N;
  const auto xopt = vec1(XOPT), gq = vec1(GQ), hq = vec1(HQ), pq = vec1(PQ), step = vec1(STEP),
             d = vec1(D), g = vec1(G), hd = vec1(HD), hs = vec1(HS);
  const auto xpt = mat1(XPT, *NPT);

  delsq = *DELTA * *DELTA;
  iterc = 0;
  itermax = n;  // both kinds of iteration count against this bound
  for (i = 1; i <= n; ++i) d(i) = xopt(i);
  hessian_times(n, *NPT, xpt, hq, pq, d, hd);

  // Conjugate gradients from XOPT, starting along the steepest descent.
  qred = 0.0;
  dd = 0.0;
  for (i = 1; i <= n; ++i) {
    step(i) = 0.0;
    hs(i) = 0.0;
    g(i) = gq(i) + hd(i);
    d(i) = -g(i);
    dd += d(i) * d(i);
  }
  *CRVMIN = 0.0;
  if (dd == 0.0) return 0;
  ds = 0.0;
  ss = 0.0;
  gg = dd;
  ggbeg = gg;

  for (;;) {
    ++iterc;
    temp = delsq - ss;
    bstep = temp / (ds + std::sqrt(ds * ds + dd * temp));
    hessian_times(n, *NPT, xpt, hq, pq, d, hd);
    dhd = 0.0;
    for (i = 1; i <= n; ++i) dhd += d(i) * hd(i);
    alpha = bstep;
    if (dhd > 0.0) {
      temp = dhd / dd;
      if (iterc == 1) *CRVMIN = temp;
      *CRVMIN = std::min(*CRVMIN, temp);
      alpha = std::min(alpha, gg / dhd);
    }
    qadd = alpha * (gg - HALF * alpha * dhd);
    qred += qadd;
    ggsav = gg;
    gg = 0.0;
    for (i = 1; i <= n; ++i) {
      step(i) += alpha * d(i);
      hs(i) += alpha * hd(i);
      gg += (g(i) + hs(i)) * (g(i) + hs(i));
    }
    if (alpha >= bstep) break;
    if (qadd <= 0.01 * qred || gg <= 1.0e-4 * ggbeg || iterc == itermax) return 0;
    temp = gg / ggsav;
    dd = 0.0;
    ds = 0.0;
    ss = 0.0;
    for (i = 1; i <= n; ++i) {
      d(i) = temp * d(i) - g(i) - hs(i);
      dd += d(i) * d(i);
      ds += d(i) * step(i);
      ss += step(i) * step(i);
    }
    if (ds <= 0.0) return 0;
    if (ss >= delsq) break;
  }

  // The step is on the boundary: turn it on the circle spanned by the step
  // and the gradient while that still reduces the model noticeably.
  *CRVMIN = 0.0;
  for (;;) {
    if (gg <= 1.0e-4 * ggbeg) return 0;
    sg = 0.0;
    shs = 0.0;
    for (i = 1; i <= n; ++i) {
      sg += step(i) * g(i);
      shs += step(i) * hs(i);
    }
    sgk = sg + shs;
    if (sgk / std::sqrt(gg * delsq) <= -0.99) return 0;
    ++iterc;
    temp = std::sqrt(delsq * gg - sgk * sgk);
    tempa = delsq / temp;
    tempb = sgk / temp;
    for (i = 1; i <= n; ++i) d(i) = tempa * (g(i) + hs(i)) - tempb * step(i);
    hessian_times(n, *NPT, xpt, hq, pq, d, hd);
    dg = 0.0;
    dhd = 0.0;
    dhs = 0.0;
    for (i = 1; i <= n; ++i) {
      dg += d(i) * g(i);
      dhd += hd(i) * d(i);
      dhs += hd(i) * step(i);
    }

    // Sample the model on the circle; a parabola through the least sample
    // and its neighbours refines the angle.
    cf = HALF * (shs - dhd);
    qbeg = sg + cf;
    angle = numerics::search_circle(
        qbeg,
        [](double a) {
          return (sg + cf * std::cos(a)) * std::cos(a) + (dg + dhs * std::cos(a)) * std::sin(a);
        },
        [](double q, double least) { return q < least; });

    cth = std::cos(angle);
    sth = std::sin(angle);
    reduc = qbeg - (sg + cf * cth) * cth - (dg + dhs * cth) * sth;
    gg = 0.0;
    for (i = 1; i <= n; ++i) {
      step(i) = cth * step(i) + sth * d(i);
      hs(i) = cth * hs(i) + sth * hd(i);
      gg += (g(i) + hs(i)) * (g(i) + hs(i));
    }
    qred += reduc;
    if (!(iterc < itermax && reduc / qred > 0.01)) return 0;
  }
}

}  // extern "C"
