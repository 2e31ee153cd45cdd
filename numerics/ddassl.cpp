// Kept in the shape of the published routine: long functions with jumps, Fortran calling style.
// DASSL step machinery shared by the DAE drivers: one BDF step (ddastp_),
// the iteration matrix (ddajac_) and its solve (ddaslv_), interpolation
// (ddatrp_), error weights and norm (ddawts_, ddanrm_) and the consistent
// initial derivative (ddaini_).
//
// Contents: ddawts_, ddanrm_, ddatrp_, ddaslv_, ddajac_, ddaini_, ddastp_.
#include <algorithm>
#include <cmath>

#include "numerics/fortran_support.h"
#include "numerics/numerics.h"

using numerics::any_nan;
using numerics::mat1;
using numerics::vec1;

namespace {

// IWM layout (1-based): the fields the step machinery reads or counts.
enum : int32_t {
  LML = 1,     // lower bandwidth
  LMU = 2,     // upper bandwidth
  LMXORD = 3,  // maximum order
  LMTYPE = 4,  // kind of iteration matrix
  LNST = 11,   // steps taken
  LNRE = 12,   // residual evaluations
  LNJE = 13,   // iteration-matrix evaluations
  LETF = 14,   // error-test failures
  LCTF = 15,   // corrector failures
  LIPVT = 21,  // pivot indices
};

const int32_t MAXIT = 4;       // corrector iterations per attempt in a step
const int32_t MAXIT_INI = 10;  // corrector iterations of the initial step
const double XRATE = 0.25;     // CJ ratio band (0.6 .. 1/0.6) keeping an old matrix

}  // namespace

extern "C" {

int ddawts_(int32_t* NEQ, int32_t* IWT, double* RTOL, double* ATOL, double* Y, double* WT,
            double* /*rpar*/, int32_t* /*ipar*/) {
  int32_t i;
  double rtoli, atoli;
  const auto rtol = vec1(RTOL), atol = vec1(ATOL), y = vec1(Y), wt = vec1(WT);
  rtoli = rtol(1);
  atoli = atol(1);
  for (i = 1; i <= *NEQ; ++i) {
    if (*IWT != 0) {
      rtoli = rtol(i);
      atoli = atol(i);
    }
    wt(i) = rtoli * std::fabs(y(i)) + atoli;
  }
  return 0;
}

double ddanrm_(int32_t* NEQ, double* V, double* WT, double* /*rpar*/, int32_t* /*ipar*/) {
  int32_t i;
  double sum, vmax;
  const auto v = vec1(V), wt = vec1(WT);
  vmax = 0.0;
  for (i = 1; i <= *NEQ; ++i) {
    // Written as a comparison so that not-a-number elements never raise VMAX.
    if (std::fabs(v(i) / wt(i)) > vmax) vmax = std::fabs(v(i) / wt(i));
  }
  if (vmax <= 0.0) return 0.0;
  sum = 0.0;
  for (i = 1; i <= *NEQ; ++i) {
    const double r = (v(i) / wt(i)) / vmax;
    sum += r * r;
  }
  return vmax * std::sqrt(sum / *NEQ);
}

int ddatrp_(double* X, double* XOUT, double* YOUT, double* YPOUT, int32_t* NEQ, int32_t* KOLD,
            double* PHI, double* PSI) {
  int32_t i, j, koldp1;
  double c, d, gamma, temp1;
  const auto yout = vec1(YOUT), ypout = vec1(YPOUT), psi = vec1(PSI);
  const auto phi = mat1(PHI, *NEQ);
  const int32_t neq = *NEQ;

  koldp1 = *KOLD + 1;
  temp1 = *XOUT - *X;
  for (i = 1; i <= neq; ++i) {
    yout(i) = phi(i, 1);
    ypout(i) = 0.0;
  }
  c = 1.0;
  d = 0.0;
  gamma = temp1 / psi(1);
  for (j = 2; j <= koldp1; ++j) {
    d = d * gamma + c / psi(j - 1);
    c *= gamma;
    gamma = (temp1 + psi(j - 1)) / psi(j);
    for (i = 1; i <= neq; ++i) {
      yout(i) += c * phi(i, j);
      ypout(i) += d * phi(i, j);
    }
  }
  return 0;
}

int ddaslv_(int32_t* NEQ, double* DELTA, double* WM, int32_t* IWM) {
  int32_t mtype, meband, job0 = 0;
  const auto iwm = vec1(IWM);
  mtype = iwm(LMTYPE);
  switch (mtype) {
    case 3:
      return 0;
    case 4:
    case 5:
      meband = 2 * iwm(LML) + iwm(LMU) + 1;
      dgbsl_(WM, &meband, NEQ, iwm.at(LML), iwm.at(LMU), iwm.at(LIPVT), DELTA, &job0);
      return 0;
    default:
      dgesl_(WM, NEQ, NEQ, iwm.at(LIPVT), DELTA, &job0);
      return 0;
  }
}

int ddajac_(int32_t* NEQ, double* X, double* Y, double* YPRIME, double* DELTA, double* CJ,
            double* H, int32_t* IER, double* WT, double* E, double* WM, int32_t* IWM,
            dasrt_res_fn RES, int32_t* IRES, double* UROUND, dasrt_jac_fn JAC, double* RPAR,
            int32_t* IPAR, int32_t* NTEMP) {
  int32_t i, j, k, l, n, i1, i2, ii, mba, mband, meb1, meband, msave, isave, ipsave, lenpd,
      npdm1, nrow, mtype;
  double del, squr, ysave, ypsave;
  const auto y = vec1(Y), yprime = vec1(YPRIME), delta = vec1(DELTA), wt = vec1(WT), e = vec1(E),
             wm = vec1(WM);
  const auto iwm = vec1(IWM);
  const int32_t neq = *NEQ;

  // Increment of column n for difference quotients: relative to the larger of
  // the solution, the step's change of it and the weight; the sign follows
  // H*YPRIME, and rounding it through Y makes Y + DEL exact.
  auto increment = [&](int32_t col) {
    double hyp = *H * yprime(col);
    double d = squr * std::max({std::fabs(y(col)), std::fabs(hyp), std::fabs(wt(col))});
    d = d_sign(&d, &hyp);
    return (y(col) + d) - y(col);
  };

  *IER = 0;
  npdm1 = 0;
  mtype = iwm(LMTYPE);
  switch (mtype) {
    case 1: {
      lenpd = neq * neq;
      for (i = 1; i <= lenpd; ++i) wm(npdm1 + i) = 0.0;
      JAC(X, Y, YPRIME, WM, CJ, RPAR, IPAR);
      dgefa_(WM, NEQ, NEQ, iwm.at(LIPVT), IER);
      return 0;
    }
    case 2: {
      *IRES = 0;
      nrow = npdm1;
      squr = std::sqrt(*UROUND);
      for (i = 1; i <= neq; ++i) {
        del = increment(i);
        ysave = y(i);
        ypsave = yprime(i);
        y(i) += del;
        yprime(i) += *CJ * del;
        RES(X, Y, YPRIME, E, IRES, RPAR, IPAR);
        if (*IRES < 0) return 0;
        for (l = 1; l <= neq; ++l) wm(nrow + l) = (e(l) - delta(l)) / del;
        nrow += neq;
        y(i) = ysave;
        yprime(i) = ypsave;
      }
      dgefa_(WM, NEQ, NEQ, iwm.at(LIPVT), IER);
      return 0;
    }
    case 3:
      return 0;
    case 4: {
      lenpd = (2 * iwm(LML) + iwm(LMU) + 1) * neq;
      for (i = 1; i <= lenpd; ++i) wm(npdm1 + i) = 0.0;
      JAC(X, Y, YPRIME, WM, CJ, RPAR, IPAR);
      meband = 2 * iwm(LML) + iwm(LMU) + 1;
      dgbfa_(WM, &meband, NEQ, iwm.at(LML), iwm.at(LMU), iwm.at(LIPVT), IER);
      return 0;
    }
    default: {
      // Band by differences: columns MBAND apart share no row of the band, so
      // they are perturbed together and cost one residual per group.
      *IRES = 0;
      const int32_t ml = iwm(LML), mu = iwm(LMU);
      mband = ml + mu + 1;
      mba = std::min(mband, neq);
      meband = mband + ml;
      meb1 = meband - 1;
      msave = neq / mband + 1;
      isave = *NTEMP - 1;
      ipsave = isave + msave;
      squr = std::sqrt(*UROUND);
      for (j = 1; j <= mba; ++j) {
        for (n = j; n <= neq; n += mband) {
          k = (n - j) / mband + 1;
          wm(isave + k) = y(n);
          wm(ipsave + k) = yprime(n);
          del = increment(n);
          y(n) += del;
          yprime(n) += *CJ * del;
        }
        RES(X, Y, YPRIME, E, IRES, RPAR, IPAR);
        if (*IRES < 0) return 0;
        for (n = j; n <= neq; n += mband) {
          k = (n - j) / mband + 1;
          y(n) = wm(isave + k);
          yprime(n) = wm(ipsave + k);
          del = increment(n);
          i1 = std::max(1, n - mu);
          i2 = std::min(neq, n + ml);
          ii = n * meb1 - ml;
          for (i = i1; i <= i2; ++i) wm(ii + i) = (e(i) - delta(i)) / del;
        }
      }
      dgbfa_(WM, &meband, NEQ, iwm.at(LML), iwm.at(LMU), iwm.at(LIPVT), IER);
      return 0;
    }
  }
}

int ddaini_(double* X, double* Y, double* YPRIME, int32_t* NEQ, dasrt_res_fn RES, dasrt_jac_fn JAC,
            double* H, double* WT, int32_t* IDID, double* RPAR, int32_t* IPAR, double* PHI,
            double* DELTA, double* E, double* WM, int32_t* IWM, double* HMIN, double* UROUND,
            int32_t* NONNEG, int32_t* NTEMP) {
  int32_t i, m, ncf, nef, ier, nsf, ires, jcalc;
  bool convgd;
  double r, s, cj, err, rate, xold, ynorm, delnrm, oldnrm;
  const auto y = vec1(Y), yprime = vec1(YPRIME), delta = vec1(DELTA), e = vec1(E);
  const auto iwm = vec1(IWM);
  const auto phi = mat1(PHI, *NEQ);
  const int32_t neq = *NEQ;

  *IDID = 1;
  nef = 0;
  ncf = 0;
  nsf = 0;
  xold = *X;
  ynorm = ddanrm_(NEQ, Y, WT, RPAR, IPAR);
  // Columns 1 and 2 of PHI keep the start values for every retry.
  for (i = 1; i <= neq; ++i) {
    phi(i, 1) = y(i);
    phi(i, 2) = yprime(i);
  }

  for (;;) {
    // One attempt: an implicit Euler step of size H from the start values.
    ier = 0;  // a flag of an earlier attempt must not classify this one
    cj = 1.0 / *H;
    *X += *H;
    for (i = 1; i <= neq; ++i) y(i) += *H * yprime(i);
    jcalc = -1;
    m = 0;
    convgd = true;

    for (;;) {
      ++iwm(LNRE);
      ires = 0;
      RES(X, Y, YPRIME, DELTA, &ires, RPAR, IPAR);
      if (ires < 0) {
        convgd = false;
        break;
      }
      if (jcalc == -1) {
        ++iwm(LNJE);
        jcalc = 0;
        ddajac_(NEQ, X, Y, YPRIME, DELTA, &cj, H, &ier, WT, E, WM, IWM, RES, &ires, UROUND, JAC,
                RPAR, IPAR, NTEMP);
        s = 1000000.0;
        if (ires < 0 || ier != 0) {
          convgd = false;
          break;
        }
        nsf = 0;
      }
      // Damped Newton correction.
      for (i = 1; i <= neq; ++i) delta(i) *= 0.75;
      ddaslv_(NEQ, DELTA, WM, IWM);
      for (i = 1; i <= neq; ++i) {
        y(i) -= delta(i);
        yprime(i) -= cj * delta(i);
      }
      delnrm = ddanrm_(NEQ, DELTA, WT, RPAR, IPAR);
      if (delnrm <= 100.0 * *UROUND * ynorm) break;
      if (m > 0) {
        rate = std::pow(delnrm / oldnrm, 1.0 / m);
        if (rate > 0.9) {
          convgd = false;
          break;
        }
        s = rate / (1.0 - rate);
      } else {
        oldnrm = delnrm;
      }
      if (s * delnrm <= 0.33) break;
      ++m;
      if (m >= MAXIT_INI) {
        convgd = false;
        break;
      }
      if ((m / 5) * 5 == m) jcalc = -1;
    }

    if (convgd && *NONNEG != 0) {
      for (i = 1; i <= neq; ++i) delta(i) = std::min(y(i), 0.0);
      delnrm = ddanrm_(NEQ, DELTA, WT, RPAR, IPAR);
      if (delnrm > 0.33) {
        convgd = false;
      } else {
        for (i = 1; i <= neq; ++i) {
          y(i) -= delta(i);
          yprime(i) -= cj * delta(i);
        }
      }
    }

    if (convgd) {
      for (i = 1; i <= neq; ++i) e(i) = y(i) - phi(i, 1);
      err = ddanrm_(NEQ, E, WT, RPAR, IPAR);
      if (err <= 1.0) return 0;
    }

    // The attempt failed: restore the start values and shrink H.
    *X = xold;
    for (i = 1; i <= neq; ++i) {
      y(i) = phi(i, 1);
      yprime(i) = phi(i, 2);
    }
    if (!convgd) {
      if (ier == 0) {
        if (ires <= -2) {
          *IDID = -12;
          return 0;
        }
        ++ncf;
        r = 0.25;
        *H *= r;
        if (ncf >= 10) {
          *IDID = -12;
          return 0;
        }
      } else {
        ++nsf;
        r = 0.25;
        *H *= r;
        if (nsf >= 3) {
          *IDID = -12;
          return 0;
        }
      }
      if (std::fabs(*H) < *HMIN) {
        *IDID = -12;
        return 0;
      }
    } else {
      ++nef;
      r = 0.9 / (2.0 * err + 0.0001);
      r = std::max(0.1, std::min(0.5, r));
      *H *= r;
      if (std::fabs(*H) < *HMIN || nef >= 10) {
        *IDID = -12;
        return 0;
      }
    }
  }
}

int ddastp_(double* X, double* Y, double* YPRIME, int32_t* NEQ, dasrt_res_fn RES, dasrt_jac_fn JAC,
            double* H, double* WT, int32_t* JSTART, int32_t* IDID, double* RPAR, int32_t* IPAR,
            double* PHI, double* DELTA, double* E, double* WM, int32_t* IWM, double* ALPHA,
            double* BETA, double* GAMMA, double* PSI, double* SIGMA, double* CJ, double* CJOLD,
            double* HOLD, double* S, double* HMIN, double* UROUND, int32_t* IPHASE, int32_t* JCALC,
            int32_t* K, int32_t* KOLD, int32_t* NS, int32_t* NONNEG, int32_t* NTEMP) {
  int32_t i, j, m, j1, km1, kp1, kp2, ier, ncf, nef, nsf, ires, knew, kdiff, nsp1;
  bool convgd;
  double r, ck, est, erk, err, hnew, rate, temp1, temp2, terk, xold, erkm2, erkp1, enorm, pnorm,
      alpha0, alphas, terkm2, terkp1, cjlast, delnrm, oldnrm;
  // Set in every step of order above 1, the only steps that read them.
  double erkm1 = 0.0, terkm1 = 0.0;
  const auto y = vec1(Y), yprime = vec1(YPRIME), delta = vec1(DELTA), e = vec1(E);
  const auto alpha = vec1(ALPHA), beta = vec1(BETA), gamma = vec1(GAMMA), psi = vec1(PSI),
             sigma = vec1(SIGMA);
  const auto iwm = vec1(IWM);
  const auto phi = mat1(PHI, *NEQ);
  const int32_t neq = *NEQ;
  int32_t& k = *K;
  double& h = *H;

  // Block 1: initialize on the first step of a problem.
  *IDID = 1;
  ncf = 0;
  nsf = 0;
  nef = 0;
  if (*JSTART == 0) {
    iwm(LETF) = 0;
    iwm(LCTF) = 0;
    k = 1;
    *KOLD = 0;
    *HOLD = 0.0;
    *JSTART = 1;
    psi(1) = h;
    *CJOLD = 1.0 / h;
    *CJ = *CJOLD;
    *S = 100.0;
    *JCALC = -1;
    *IPHASE = 0;
    *NS = 0;
  }

attempt:
  // Block 2: coefficients of the method for this step size and order.
  ier = 0;  // a flag of an earlier attempt must not classify this one
  kp1 = k + 1;
  kp2 = k + 2;
  km1 = k - 1;
  xold = *X;
  if (h != *HOLD || k != *KOLD) *NS = 0;
  *NS = std::min(*NS + 1, *KOLD + 2);
  nsp1 = *NS + 1;
  if (kp1 >= *NS) {
    beta(1) = 1.0;
    alpha(1) = 1.0;
    temp1 = h;
    gamma(1) = 0.0;
    sigma(1) = 1.0;
    for (i = 2; i <= kp1; ++i) {
      temp2 = psi(i - 1);
      psi(i - 1) = temp1;
      beta(i) = beta(i - 1) * psi(i - 1) / temp2;
      temp1 = temp2 + h;
      alpha(i) = h / temp1;
      sigma(i) = (i - 1) * sigma(i - 1) * alpha(i);
      gamma(i) = gamma(i - 1) + alpha(i - 1) / h;
    }
    psi(kp1) = temp1;
  }

  // Block 3: leading coefficient, error constant, whether the matrix is stale.
  alphas = 0.0;
  alpha0 = 0.0;
  for (i = 1; i <= k; ++i) {
    alphas -= 1.0 / i;
    alpha0 -= alpha(i);
  }
  cjlast = *CJ;
  *CJ = -alphas / h;
  ck = std::fabs(alpha(kp1) + alphas - alpha0);
  ck = std::max(ck, alpha(kp1));
  temp1 = (1.0 - XRATE) / (1.0 + XRATE);
  temp2 = 1.0 / temp1;
  if (*CJ / *CJOLD < temp1 || *CJ / *CJOLD > temp2) *JCALC = -1;
  if (*CJ != cjlast) *S = 100.0;

  // Block 4: scale the history to the new step size and advance X.
  for (j = nsp1; j <= kp1; ++j) {
    for (i = 1; i <= neq; ++i) phi(i, j) *= beta(j);
  }
  *X += h;

predict:
  // Block 5: predictor.
  for (i = 1; i <= neq; ++i) {
    y(i) = phi(i, 1);
    yprime(i) = 0.0;
  }
  for (j = 2; j <= kp1; ++j) {
    for (i = 1; i <= neq; ++i) {
      y(i) += phi(i, j);
      yprime(i) += gamma(j) * phi(i, j);
    }
  }
  pnorm = ddanrm_(NEQ, Y, WT, RPAR, IPAR);

  // Block 6: corrector, first residual and, when due, a new matrix.
  convgd = true;
  m = 0;
  ++iwm(LNRE);
  ires = 0;
  RES(X, Y, YPRIME, DELTA, &ires, RPAR, IPAR);
  if (ires < 0) goto corrector_done_failed;
  if (*JCALC == -1) {
    ++iwm(LNJE);
    *JCALC = 0;
    ddajac_(NEQ, X, Y, YPRIME, DELTA, CJ, H, &ier, WT, E, WM, IWM, RES, &ires, UROUND, JAC, RPAR,
            IPAR, NTEMP);
    *CJOLD = *CJ;
    *S = 100.0;
    if (ires < 0 || ier != 0) goto corrector_done_failed;
    nsf = 0;
  }
  for (i = 1; i <= neq; ++i) e(i) = 0.0;

  // Block 7: Newton iteration.
  for (;;) {
    // Rescale for a matrix formed with another CJ.
    temp1 = 2.0 / (1.0 + *CJ / *CJOLD);
    for (i = 1; i <= neq; ++i) delta(i) *= temp1;
    ddaslv_(NEQ, DELTA, WM, IWM);
    for (i = 1; i <= neq; ++i) {
      y(i) -= delta(i);
      e(i) -= delta(i);
      yprime(i) -= *CJ * delta(i);
    }
    delnrm = ddanrm_(NEQ, DELTA, WT, RPAR, IPAR);
    if (delnrm <= 100.0 * *UROUND * pnorm) goto converged;
    if (m > 0) {
      rate = std::pow(delnrm / oldnrm, 1.0 / m);
      if (rate > 0.9) goto not_converged;
      *S = rate / (1.0 - rate);
    } else {
      oldnrm = delnrm;
    }
    if (*S * delnrm <= 0.33) goto converged;
    ++m;
    if (m >= MAXIT) goto not_converged;
    ++iwm(LNRE);
    ires = 0;
    RES(X, Y, YPRIME, DELTA, &ires, RPAR, IPAR);
    if (ires < 0) goto corrector_done_failed;
  }

not_converged:
  // With a current matrix the corrector has failed; with an old one, form a
  // new matrix and predict again.
  if (*JCALC == 0) goto corrector_done_failed;
  *JCALC = -1;
  goto predict;

converged:
  if (*NONNEG != 0) {
    // Clip negative components; only the history (built from E) sees the
    // clipped solution.
    for (i = 1; i <= neq; ++i) delta(i) = std::min(y(i), 0.0);
    delnrm = ddanrm_(NEQ, DELTA, WT, RPAR, IPAR);
    if (delnrm > 0.33) goto corrector_done_failed;
    for (i = 1; i <= neq; ++i) e(i) -= delta(i);
  }
  *JCALC = 1;
  goto error_estimates;

corrector_done_failed:
  *JCALC = 1;
  convgd = false;
  goto failure;

error_estimates:
  // Block 8: local error estimates at orders K, K-1 and K-2.
  enorm = ddanrm_(NEQ, E, WT, RPAR, IPAR);
  erk = sigma(k + 1) * enorm;
  terk = (k + 1) * erk;
  est = erk;
  knew = k;
  if (k > 1) {
    for (i = 1; i <= neq; ++i) delta(i) = phi(i, kp1) + e(i);
    erkm1 = sigma(k) * ddanrm_(NEQ, DELTA, WT, RPAR, IPAR);
    terkm1 = k * erkm1;
    if (k > 2) {
      for (i = 1; i <= neq; ++i) delta(i) = phi(i, k) + delta(i);
      erkm2 = sigma(k - 1) * ddanrm_(NEQ, DELTA, WT, RPAR, IPAR);
      terkm2 = (k - 1) * erkm2;
      if (std::max(terkm1, terkm2) <= terk) {
        knew = km1;
        est = erkm1;
      }
    } else if (terkm1 <= 0.5 * terk) {
      knew = km1;
      est = erkm1;
    }
  }

  // Block 9: error test. An estimate that is not a number fails it too (the
  // norm of a vector whose elements are all not a number is 0, so E itself
  // is looked at), so the step shrinks and the failure codes end the call.
  err = ck * enorm;
  if (err > 1.0 || std::isnan(err) || any_nan(neq, E)) goto failure;

  // Block 11: the step is accepted; choose order and step size.
  *IDID = 1;
  ++iwm(LNST);
  kdiff = k - *KOLD;
  *KOLD = k;
  *HOLD = h;

  if (knew == km1 || k == iwm(LMXORD)) *IPHASE = 1;
  if (*IPHASE == 0) {
    // Start phase: raise the order and double the step.
    k = kp1;
    hnew = h * 2.0;
    h = hnew;
    goto update;
  }
  if (knew == km1) {
    k = km1;
    est = erkm1;
  } else if (k == iwm(LMXORD) || kp1 >= *NS || kdiff == 1) {
    // Keep the order.
  } else {
    for (i = 1; i <= neq; ++i) delta(i) = e(i) - phi(i, kp2);
    erkp1 = ddanrm_(NEQ, DELTA, WT, RPAR, IPAR) / (k + 2);
    terkp1 = (k + 2) * erkp1;
    if (k == 1) {
      if (terkp1 < 0.5 * terk) {
        k = kp1;
        est = erkp1;
      }
    } else if (terkm1 <= std::min(terk, terkp1)) {
      k = km1;
      est = erkm1;
    } else if (terkp1 >= terk || k == iwm(LMXORD)) {
      // Keep the order.
    } else {
      k = kp1;
      est = erkp1;
    }
  }

  // Step size for the new order.
  hnew = h;
  temp2 = k + 1;
  r = std::pow(2.0 * est + 0.0001, -1.0 / temp2);
  if (r >= 2.0) {
    hnew = 2.0 * h;
  } else if (r <= 1.0) {
    r = std::max(0.5, std::min(0.9, r));
    hnew = h * r;
  }
  h = hnew;

update:
  // Update the differences for the next step (orders of the step just taken).
  if (*KOLD != iwm(LMXORD)) {
    for (i = 1; i <= neq; ++i) phi(i, kp2) = e(i);
  }
  for (i = 1; i <= neq; ++i) phi(i, kp1) += e(i);
  for (j1 = 2; j1 <= kp1; ++j1) {
    j = kp1 - j1 + 1;
    for (i = 1; i <= neq; ++i) phi(i, j) += phi(i, j + 1);
  }
  return 0;

failure:
  // Block 10: restore X and the history, then decide how to retry.
  *IPHASE = 1;
  *X = xold;
  for (j = nsp1; j <= kp1; ++j) {
    for (i = 1; i <= neq; ++i) phi(i, j) /= beta(j);
  }
  for (i = 2; i <= kp1; ++i) psi(i - 1) = psi(i) - h;

  if (!convgd) {
    ++iwm(LCTF);
    if (ier == 0) {
      if (ires < -1) {
        *IDID = -11;
        goto give_up;
      }
      // Divergence or IRES = -1: quarter the step.
      ++ncf;
      r = 0.25;
      h *= r;
      if (ncf < 10 && std::fabs(h) >= *HMIN) goto attempt;
      *IDID = -7;
      if (ires < 0) *IDID = -10;
      if (nef >= 3) *IDID = -9;
      goto give_up;
    }
    // Singular iteration matrix.
    ++nsf;
    r = 0.25;
    h *= r;
    if (nsf < 3 && std::fabs(h) >= *HMIN) goto attempt;
    *IDID = -8;
    goto give_up;
  }

  // Error-test failure.
  ++nef;
  ++iwm(LETF);
  if (nef == 1) {
    k = knew;
    temp2 = k + 1;
    r = 0.90 * std::pow(2.0 * est + 0.0001, -1.0 / temp2);
    r = std::max(0.25, std::min(0.9, r));
  } else if (nef == 2) {
    k = knew;
    r = 0.25;
  } else {
    k = 1;
    r = 0.25;
  }
  h *= r;
  if (std::fabs(h) >= *HMIN) goto attempt;
  *IDID = -6;

give_up:
  // Leave Y and YPRIME at the last accepted point.
  ddatrp_(X, X, Y, YPRIME, NEQ, K, PHI, PSI);
  return 0;
}

}  // extern "C"
