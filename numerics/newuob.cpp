// Kept in the shape of the published routine: long functions with jumps, Fortran calling style.
// Main iteration of NEWUOA: the initial interpolation, then trust-region and
// model steps with a quadratic model of F that interpolates F at NPT points,
// while the resolution RHO falls from RHOBEG to RHOEND.
//
// Contents: the output formats, the evaluation of F, newuob_ (set-up,
// initial interpolation, then the stages of the iteration: trust-region step,
// shift of the base point and model step, evaluation, use of the new value,
// search for far points, next RHO; termination).
#include <algorithm>
#include <cmath>

#include "numerics/fortran_support.h"
#include "numerics/numerics.h"

using numerics::begin_row;
using numerics::mat1;
using numerics::print_row;
using numerics::print_value;
using numerics::put;
using numerics::vec1;

namespace {

// Printed rows (libf2c formats on unit 6).
char FMT_MAXFUN[] = "(/4x,'Return from NEWUOA because CALFUN has been',' called MAXFUN times.')";
char FMT_EVALUATION[] =
    "(/4x,'Function number',i6,'    F =',1pd18.10,'    The corresponding X is:'/(2x,5d15.6))";
char FMT_TRUST_REGION[] =
    "(/4x,'Return from NEWUOA because a trust',' region step has failed to reduce Q.')";
char FMT_BLANK[] = "(5x)";
char FMT_NEW_RHO[] = "(/4x,'New RHO =',1pd11.4,5x,'Number of',' function values =',i6)";
char FMT_LEAST_VALUE[] =
    "(4x,'Least value of F =',1pd23.15,9x,'The corresponding X is:'/(2x,5d15.6))";
char FMT_RETURN[] = "(/4x,'At the return from NEWUOA',5x,'Number of function values =',i6)";

// The places to which the iteration branches.
enum class Stage { TrustRegion, Shift, Evaluate, Use, FarPoints, NextRho, Terminate };

// Takes the value F at X as function value number NF, unless that would be
// more than NFTEST values: then NF is set back and false returned.
bool evaluate(int32_t* N, double* X, double* F, int32_t* NF, int32_t nftest, int32_t iprint,
              minimiser_fn calfun) {
  static int32_t i;
  if (*NF > nftest) {
    --*NF;
    if (iprint > 0) print_row(FMT_MAXFUN);
    return false;
  }
  calfun(N, X, F);
  if (iprint == 3) {
    begin_row(FMT_EVALUATION);
    put(NF);
    put(F);
    for (i = 1; i <= *N; ++i) put(&X[i - 1]);
    e_wsfe();
  }
  return true;
}

}  // namespace

extern "C" {

int newuob_(int32_t* N, int32_t* NPT, double* X, double* RHOBEG, double* RHOEND, int32_t* IPRINT,
            int32_t* MAXFUN, double* XBASE, double* XOPT, double* XNEW, double* XPT, double* FVAL,
            double* GQ, double* HQ, double* PQ, double* BMAT, double* ZMAT, int32_t* NDIM,
            double* D, double* VLAG, double* W, minimiser_fn CALFUN) {
  static double HALF, ONE, TENTH;
  static Stage stage;
  static int32_t i, j, k, n, npt, ndim, np, nh, nptm, nf, nftest, nfm, nfmm, itemp, ipt, jpt, ih,
      ip, jp, kopt, knew, ksave, ktemp, nfsav, itest, idz;
  static double f, fopt, fbeg, fsave, rho, delta, dnorm, dsq, dstep, ratio, vquad, diff, diffa,
      diffb, diffc, crvmin, alpha, beta, xoptsq, rhosq, recip, reciq, xipt, xjpt, temp, tempq, sum,
      sumz, suma, sumb, bsum, dx, hdiag, distsq, detrat, gqsq, gisq, value;
  n = *N;
  npt = *NPT;
  ndim = *NDIM;
  const auto x = vec1(X), xbase = vec1(XBASE), xopt = vec1(XOPT), xnew = vec1(XNEW),
             fval = vec1(FVAL), gq = vec1(GQ), hq = vec1(HQ), pq = vec1(PQ), d = vec1(D),
             vlag = vec1(VLAG), w = vec1(W);
  const auto xpt = mat1(XPT, npt), bmat = mat1(BMAT, ndim), zmat = mat1(ZMAT, npt);

  HALF = 0.5;
  ONE = 1.0;
  TENTH = 0.1;
  np = n + 1;
  nh = (n * np) / 2;
  nptm = npt - np;
  nftest = std::max(*MAXFUN, 1);

  for (j = 1; j <= n; ++j) {
    xbase(j) = x(j);
    for (k = 1; k <= npt; ++k) xpt(k, j) = 0.0;
    for (i = 1; i <= ndim; ++i) bmat(i, j) = 0.0;
  }
  for (ih = 1; ih <= nh; ++ih) hq(ih) = 0.0;
  for (k = 1; k <= npt; ++k) {
    pq(k) = 0.0;
    for (j = 1; j <= nptm; ++j) zmat(k, j) = 0.0;
  }

  // Initial interpolation: XBASE, XBASE +- RHOBEG along each axis, then
  // corners of pairs of axes on the side where F was smaller. Each value
  // enters the model and the inverse of the interpolation system at once.
  rhosq = *RHOBEG * *RHOBEG;
  recip = ONE / rhosq;
  reciq = std::sqrt(HALF) / rhosq;
  nf = 0;
  stage = Stage::TrustRegion;
  do {
    nfm = nf;
    nfmm = nf - n;
    ++nf;
    if (nfm <= 2 * n) {
      if (nfm >= 1 && nfm <= n) {
        xpt(nf, nfm) = *RHOBEG;
      } else if (nfm > n) {
        xpt(nf, nfmm) = -*RHOBEG;
      }
    } else {
      itemp = (nfmm - 1) / n;
      jpt = nfm - itemp * n - n;
      ipt = jpt + itemp;
      if (ipt > n) {
        itemp = jpt;
        jpt = ipt - n;
        ipt = itemp;
      }
      xipt = *RHOBEG;
      if (fval(ipt + np) < fval(ipt + 1)) xipt = -xipt;
      xjpt = *RHOBEG;
      if (fval(jpt + np) < fval(jpt + 1)) xjpt = -xjpt;
      xpt(nf, ipt) = xipt;
      xpt(nf, jpt) = xjpt;
    }
    for (j = 1; j <= n; ++j) x(j) = xpt(nf, j) + xbase(j);
    if (!evaluate(N, X, &f, &nf, nftest, *IPRINT, CALFUN)) {
      stage = Stage::Terminate;
      break;
    }

    fval(nf) = f;
    if (nf == 1) {
      fbeg = f;
      fopt = f;
      kopt = 1;
    } else if (f < fopt) {
      fopt = f;
      kopt = nf;
    }

    if (nfm <= 2 * n) {
      if (nfm >= 1 && nfm <= n) {
        gq(nfm) = (f - fbeg) / *RHOBEG;
        if (npt < nf + n) {
          bmat(1, nfm) = -ONE / *RHOBEG;
          bmat(nf, nfm) = ONE / *RHOBEG;
          bmat(npt + nfm, nfm) = -HALF * rhosq;
        }
      } else if (nfm > n) {
        bmat(nf - n, nfmm) = HALF / *RHOBEG;
        bmat(nf, nfmm) = -HALF / *RHOBEG;
        zmat(1, nfmm) = -reciq - reciq;
        zmat(nf - n, nfmm) = reciq;
        zmat(nf, nfmm) = reciq;
        ih = (nfmm * (nfmm + 1)) / 2;
        temp = (fbeg - f) / *RHOBEG;
        hq(ih) = (gq(nfmm) - temp) / *RHOBEG;
        gq(nfmm) = HALF * (gq(nfmm) + temp);
      }
    } else {
      ih = (ipt * (ipt - 1)) / 2 + jpt;
      if (xipt < 0.0) ipt += n;
      if (xjpt < 0.0) jpt += n;
      zmat(1, nfmm) = recip;
      zmat(nf, nfmm) = recip;
      zmat(ipt + 1, nfmm) = -recip;
      zmat(jpt + 1, nfmm) = -recip;
      hq(ih) = (fbeg - fval(ipt + 1) - fval(jpt + 1) + f) / (xipt * xjpt);
    }
  } while (nf < npt);

  if (stage != Stage::Terminate) {
    rho = *RHOBEG;
    delta = rho;
    idz = 1;
    diffa = 0.0;
    diffb = 0.0;
    itest = 0;
    xoptsq = 0.0;
    for (i = 1; i <= n; ++i) {
      xopt(i) = xpt(kopt, i);
      xoptsq += xopt(i) * xopt(i);
    }
    nfsav = nf;
  }

  while (stage != Stage::Terminate) {
    switch (stage) {
      case Stage::TrustRegion:
        // A trust-region step; one shorter than RHO/2 is not worth a value
        // of F (KNEW = -1).
        knew = 0;
        trsapp_(N, NPT, XOPT, XPT, GQ, HQ, PQ, &delta, D, w.at(1), w.at(np), w.at(np + n),
                w.at(np + 2 * n), &crvmin);
        dsq = 0.0;
        for (i = 1; i <= n; ++i) dsq += d(i) * d(i);
        dnorm = std::min(delta, std::sqrt(dsq));
        if (dnorm >= HALF * rho) {
          stage = Stage::Shift;
          break;
        }
        knew = -1;
        delta = TENTH * delta;
        ratio = -1.0;
        if (delta <= 1.5 * rho) delta = rho;
        if (nf <= nfsav + 2) {
          stage = Stage::FarPoints;
        } else if (0.125 * crvmin * rho * rho <= std::max({diffa, diffb, diffc})) {
          stage = Stage::FarPoints;
        } else {
          stage = Stage::NextRho;
        }
        break;

      case Stage::Shift:
        // Move XBASE to the best point when the step is small against the
        // distance of XOPT from XBASE; first the changes of BMAT that do not
        // depend on ZMAT, then those that do, then the model.
        if (dsq <= 1.0e-3 * xoptsq) {
          tempq = 0.25 * xoptsq;
          for (k = 1; k <= npt; ++k) {
            sum = 0.0;
            for (i = 1; i <= n; ++i) sum += xpt(k, i) * xopt(i);
            temp = pq(k) * sum;
            sum -= HALF * xoptsq;
            w(npt + k) = sum;
            for (i = 1; i <= n; ++i) {
              gq(i) += temp * xpt(k, i);
              xpt(k, i) -= HALF * xopt(i);
              vlag(i) = bmat(k, i);
              w(i) = sum * xpt(k, i) + tempq * xopt(i);
              ip = npt + i;
              for (j = 1; j <= i; ++j) bmat(ip, j) = bmat(ip, j) + vlag(i) * w(j) + w(i) * vlag(j);
            }
          }
          for (k = 1; k <= nptm; ++k) {
            sumz = 0.0;
            for (i = 1; i <= npt; ++i) {
              sumz += zmat(i, k);
              w(i) = w(npt + i) * zmat(i, k);
            }
            for (j = 1; j <= n; ++j) {
              sum = tempq * sumz * xopt(j);
              for (i = 1; i <= npt; ++i) sum += w(i) * xpt(i, j);
              vlag(j) = sum;
              if (k < idz) sum = -sum;
              for (i = 1; i <= npt; ++i) bmat(i, j) += sum * zmat(i, k);
            }
            for (i = 1; i <= n; ++i) {
              ip = i + npt;
              temp = vlag(i);
              if (k < idz) temp = -temp;
              for (j = 1; j <= i; ++j) bmat(ip, j) += temp * vlag(j);
            }
          }
          ih = 0;
          for (j = 1; j <= n; ++j) {
            w(j) = 0.0;
            for (k = 1; k <= npt; ++k) {
              w(j) += pq(k) * xpt(k, j);
              xpt(k, j) -= HALF * xopt(j);
            }
            for (i = 1; i <= j; ++i) {
              ++ih;
              if (i < j) gq(j) += hq(ih) * xopt(i);
              gq(i) += hq(ih) * xopt(j);
              hq(ih) = hq(ih) + w(i) * xopt(j) + xopt(i) * w(j);
              bmat(npt + i, j) = bmat(npt + j, i);
            }
          }
          for (j = 1; j <= n; ++j) {
            xbase(j) += xopt(j);
            xopt(j) = 0.0;
          }
          xoptsq = 0.0;
        }

        // A model step when a point is to be moved for the geometry.
        if (knew > 0) {
          biglag_(N, NPT, XOPT, XPT, BMAT, ZMAT, &idz, NDIM, &knew, &dstep, D, &alpha, VLAG,
                  vlag.at(npt + 1), W, w.at(np), w.at(np + n));
        }

        // VLAG = H times the vector of the trial point, and BETA; W(1..NPT)
        // keeps that vector's first NPT components for the prediction.
        for (k = 1; k <= npt; ++k) {
          suma = 0.0;
          sumb = 0.0;
          sum = 0.0;
          for (j = 1; j <= n; ++j) {
            suma += xpt(k, j) * d(j);
            sumb += xpt(k, j) * xopt(j);
            sum += bmat(k, j) * d(j);
          }
          w(k) = suma * (HALF * suma + sumb);
          vlag(k) = sum;
        }
        beta = 0.0;
        for (k = 1; k <= nptm; ++k) {
          sum = 0.0;
          for (i = 1; i <= npt; ++i) sum += zmat(i, k) * w(i);
          if (k < idz) {
            beta += sum * sum;
            sum = -sum;
          } else {
            beta -= sum * sum;
          }
          for (i = 1; i <= npt; ++i) vlag(i) += sum * zmat(i, k);
        }
        bsum = 0.0;
        dx = 0.0;
        for (j = 1; j <= n; ++j) {
          sum = 0.0;
          for (i = 1; i <= npt; ++i) sum += w(i) * bmat(i, j);
          bsum += sum * d(j);
          jp = npt + j;
          for (k = 1; k <= n; ++k) sum += bmat(jp, k) * d(k);
          vlag(jp) = sum;
          bsum += sum * d(j);
          dx += d(j) * xopt(j);
        }
        beta = dx * dx + dsq * (xoptsq + dx + dx + HALF * dsq) + beta - bsum;
        vlag(kopt) += ONE;

        // Too much cancellation in the denominator of the update: another
        // model step of the same length.
        if (knew > 0) {
          temp = ONE + alpha * beta / (vlag(knew) * vlag(knew));
          if (std::fabs(temp) <= 0.8) {
            bigden_(N, NPT, XOPT, XPT, BMAT, ZMAT, &idz, NDIM, &kopt, &knew, D, W, VLAG, &beta,
                    XNEW, w.at(ndim + 1), w.at(6 * ndim + 1));
          }
        }
        stage = Stage::Evaluate;
        break;

      case Stage::Evaluate:
        for (i = 1; i <= n; ++i) {
          xnew(i) = xopt(i) + d(i);
          x(i) = xbase(i) + xnew(i);
        }
        ++nf;
        if (!evaluate(N, X, &f, &nf, nftest, *IPRINT, CALFUN) || knew == -1) {
          stage = Stage::Terminate;
        } else {
          stage = Stage::Use;
        }
        break;

      case Stage::Use:
        // The model's prediction of the change of F, and its error.
        vquad = 0.0;
        ih = 0;
        for (j = 1; j <= n; ++j) {
          vquad += d(j) * gq(j);
          for (i = 1; i <= j; ++i) {
            ++ih;
            temp = d(i) * xnew(j) + d(j) * xopt(i);
            if (i == j) temp = HALF * temp;
            vquad += temp * hq(ih);
          }
        }
        for (k = 1; k <= npt; ++k) vquad += pq(k) * w(k);
        diff = f - fopt - vquad;
        diffc = diffb;
        diffb = diffa;
        diffa = std::fabs(diff);
        if (dnorm > rho) nfsav = nf;

        fsave = fopt;
        if (f < fopt) {
          fopt = f;
          xoptsq = 0.0;
          for (i = 1; i <= n; ++i) {
            xopt(i) = xnew(i);
            xoptsq += xopt(i) * xopt(i);
          }
        }
        ksave = knew;
        if (knew == 0) {
          // After a trust-region step: the next DELTA, and the point to
          // leave, weighted by its distance from the best point.
          if (vquad >= 0.0) {
            if (*IPRINT > 0) print_row(FMT_TRUST_REGION);
            stage = Stage::Terminate;
            break;
          }
          ratio = (f - fsave) / vquad;
          if (ratio <= TENTH) {
            delta = HALF * dnorm;
          } else if (ratio <= 0.7) {
            delta = std::max(HALF * delta, dnorm);
          } else {
            delta = std::max(HALF * delta, dnorm + dnorm);
          }
          if (delta <= 1.5 * rho) delta = rho;

          rhosq = std::max(TENTH * delta, rho);
          rhosq *= rhosq;
          ktemp = 0;
          detrat = 0.0;
          if (f >= fsave) {
            ktemp = kopt;
            detrat = ONE;
          }
          for (k = 1; k <= npt; ++k) {
            hdiag = 0.0;
            for (j = 1; j <= nptm; ++j) {
              temp = ONE;
              if (j < idz) temp = -ONE;
              hdiag += temp * zmat(k, j) * zmat(k, j);
            }
            temp = std::fabs(beta * hdiag + vlag(k) * vlag(k));
            distsq = 0.0;
            for (j = 1; j <= n; ++j) distsq += (xpt(k, j) - xopt(j)) * (xpt(k, j) - xopt(j));
            if (distsq > rhosq) {
              value = distsq / rhosq;
              temp *= value * value * value;
            }
            if (temp > detrat && k != ktemp) {
              detrat = temp;
              knew = k;
            }
          }
          if (knew == 0) {
            stage = Stage::FarPoints;
            break;
          }
        }

        // Replace point KNEW: the inverse of the interpolation system, then
        // the model, whose explicit second derivatives first absorb the
        // implicit term of the leaving point.
        update_(N, NPT, BMAT, ZMAT, &idz, NDIM, VLAG, &beta, &knew, W);
        fval(knew) = f;
        ih = 0;
        for (i = 1; i <= n; ++i) {
          temp = pq(knew) * xpt(knew, i);
          for (j = 1; j <= i; ++j) {
            ++ih;
            hq(ih) += temp * xpt(knew, j);
          }
        }
        pq(knew) = 0.0;
        for (j = 1; j <= nptm; ++j) {
          temp = diff * zmat(knew, j);
          if (j < idz) temp = -temp;
          for (k = 1; k <= npt; ++k) pq(k) += temp * zmat(k, j);
        }
        gqsq = 0.0;
        for (i = 1; i <= n; ++i) {
          gq(i) += diff * bmat(knew, i);
          gqsq += gq(i) * gq(i);
          xpt(knew, i) = xnew(i);
        }

        // After trust-region steps that change F little, the model may be
        // replaced by the interpolant of least Frobenius norm when its
        // gradient is much smaller, three times in a row.
        if (ksave == 0 && delta == rho) {
          if (std::fabs(ratio) > 1.0e-2) {
            itest = 0;
          } else {
            for (k = 1; k <= npt; ++k) vlag(k) = fval(k) - fval(kopt);
            gisq = 0.0;
            for (i = 1; i <= n; ++i) {
              sum = 0.0;
              for (k = 1; k <= npt; ++k) sum += bmat(k, i) * vlag(k);
              gisq += sum * sum;
              w(i) = sum;
            }
            ++itest;
            if (gqsq < 100.0 * gisq) itest = 0;
            if (itest >= 3) {
              for (i = 1; i <= n; ++i) gq(i) = w(i);
              for (ih = 1; ih <= nh; ++ih) hq(ih) = 0.0;
              for (j = 1; j <= nptm; ++j) {
                w(j) = 0.0;
                for (k = 1; k <= npt; ++k) w(j) += vlag(k) * zmat(k, j);
                if (j < idz) w(j) = -w(j);
              }
              for (k = 1; k <= npt; ++k) {
                pq(k) = 0.0;
                for (j = 1; j <= nptm; ++j) pq(k) += zmat(k, j) * w(j);
              }
              itest = 0;
            }
          }
        }
        if (f < fsave) kopt = knew;

        if (f <= fsave + TENTH * vquad || ksave > 0) {
          stage = Stage::TrustRegion;
        } else {
          knew = 0;
          stage = Stage::FarPoints;
        }
        break;

      case Stage::FarPoints:
        // The farthest point beyond 2*DELTA from the best one, if any, is
        // moved by a model step.
        distsq = 4.0 * delta * delta;
        for (k = 1; k <= npt; ++k) {
          sum = 0.0;
          for (j = 1; j <= n; ++j) sum += (xpt(k, j) - xopt(j)) * (xpt(k, j) - xopt(j));
          if (sum > distsq) {
            knew = k;
            distsq = sum;
          }
        }
        if (knew > 0) {
          dstep = std::max(std::min(TENTH * std::sqrt(distsq), HALF * delta), rho);
          dsq = dstep * dstep;
          stage = Stage::Shift;
        } else if (ratio > 0.0 || std::max(delta, dnorm) > rho) {
          stage = Stage::TrustRegion;
        } else {
          stage = Stage::NextRho;
        }
        break;

      case Stage::NextRho:
        if (rho > *RHOEND) {
          delta = HALF * rho;
          ratio = rho / *RHOEND;
          if (ratio <= 16.0) {
            rho = *RHOEND;
          } else if (ratio <= 250.0) {
            rho = std::sqrt(ratio) * *RHOEND;
          } else {
            rho = TENTH * rho;
          }
          delta = std::max(delta, rho);
          if (*IPRINT >= 2) {
            if (*IPRINT >= 3) print_row(FMT_BLANK);
            begin_row(FMT_NEW_RHO);
            put(&rho);
            put(&nf);
            e_wsfe();
            begin_row(FMT_LEAST_VALUE);
            put(&fopt);
            for (i = 1; i <= n; ++i) {
              value = xbase(i) + xopt(i);
              put(&value);
            }
            e_wsfe();
          }
          nfsav = nf;
          stage = Stage::TrustRegion;
        } else if (knew == -1) {
          // The short step of the last stage is tried once before the end.
          stage = Stage::Evaluate;
        } else {
          stage = Stage::Terminate;
        }
        break;

      case Stage::Terminate:
        break;
    }
  }

  // X is the best point, unless the last value, of a final short step, was
  // lower still. XOPT is set only once the initial interpolation is complete
  // (NF = NPT); before that the best point is row KOPT of XPT.
  if (fopt <= f) {
    for (i = 1; i <= n; ++i) x(i) = xbase(i) + (nf < npt ? xpt(kopt, i) : xopt(i));
    f = fopt;
  }
  if (*IPRINT >= 1) {
    print_value(FMT_RETURN, &nf);
    begin_row(FMT_LEAST_VALUE);
    put(&f);
    for (i = 1; i <= n; ++i) put(x.at(i));
    e_wsfe();
  }
  return 0;
}

}  // extern "C"
