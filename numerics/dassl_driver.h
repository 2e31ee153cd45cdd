// Private to numerics/: the control flow that the DAE drivers ddasrt_ (with
// root finding) and ddassl_ (without) share. It checks the inputs, lays out
// the work arrays, takes the steps and decides where each call returns; a
// variant supplies what differs: the fixed part of the work arrays, root
// checking, the unit roundoff, the stop flag and the messages.
//
// The driver keeps the shape of its Fortran original (statics, jumps).
#ifndef ASCENT_NUMERICS_DASSL_DRIVER_H
#define ASCENT_NUMERICS_DASSL_DRIVER_H

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "numerics/fortran_support.h"
#include "numerics/numerics.h"

namespace numerics {

// The illegal inputs the driver detects, each with its own message.
enum class DriverCheck {
  InfoNotZeroOrOne,
  Neq,
  Maxord,
  Ml,
  Mu,
  Lrw,
  Liw,
  ToutEqualsT,
  Ng,
  Hmax,
  RtolNegative,
  AtolNegative,
  TolerancesZero,
  WeightNotPositive,
  ToutTooClose,
  ToutBehindT,
  H0Zero,
  TstopBehindT,
  TstopBehindTout,
  RootAtStart,
};

// The numbers a message carries: NI integers, then NR reals.
struct MessageValues {
  int32_t ni = 0, i1 = 0, i2 = 0;
  int32_t nr = 0;
  double r1 = 0.0, r2 = 0.0;
};
inline MessageValues no_values() { return MessageValues{}; }
inline MessageValues ints(int32_t a) { return MessageValues{1, a, 0, 0, 0.0, 0.0}; }
inline MessageValues ints(int32_t a, int32_t b) { return MessageValues{2, a, b, 0, 0.0, 0.0}; }
inline MessageValues reals(double a) { return MessageValues{0, 0, 0, 1, a, 0.0}; }
inline MessageValues reals(double a, double b) { return MessageValues{0, 0, 0, 2, a, b}; }

// RWORK, fixed part (1-based); the root finder's elements follow when the
// variant finds roots.
enum : int32_t {
  LTSTOP = 1,   // stop time
  LHMAX = 2,    // largest step size
  LH = 3,       // step size to try next
  LTN = 4,      // time the integrator has reached
  LCJ = 5,      // CJ of the current step
  LCJOLD = 6,   // CJ of the last iteration matrix
  LHOLD = 7,    // last successful step size
  LS = 8,       // convergence-rate factor
  LROUND = 9,   // unit roundoff
  LALPHA = 11,  // ALPHA(1..6), then BETA, GAMMA, PSI, SIGMA
  LBETA = 17,
  LGAMMA = 23,
  LPSI = 29,
  LSIGMA = 35,
  LT0 = 41,     // roots: left end of the next root search
  LTLAST = 42,  // roots: T of the last normal return
  LALPHR = 43,  // roots: weight of the secant rule
  LX2 = 44,     // roots: last trial point of the root search
};

// IWORK (1-based); NPD and the root finder's elements depend on the variant.
enum : int32_t {
  LML = 1,
  LMU = 2,
  LMXORD = 3,
  LMTYPE = 4,
  LJCALC = 5,
  LPHASE = 6,
  LK = 7,
  LKOLD = 8,
  LNS = 9,
  LNSTL = 10,
  LNST = 11,
  LNRE = 12,
  LNJE = 13,
  LNGE = 16,          // roots: G evaluations
  LIRFND = 18,        // roots: a root has been returned
  LLAST = 19,         // roots: state of the root finder
  LIMAX = 20,         // roots: state of the root finder
  LIWORK_FIXED = 20,  // pivots follow from element 21
};

const int32_t MAXSTEPS = 500;  // steps per call before IDID -1
// drchek_'s IRT when a root function cannot be evaluated where it is asked.
const int32_t IRT_NOT_A_NUMBER = -2;

// One call of a DAE driver. Variant provides:
//   kRoots          whether G, NG and JROOT are used;
//   kLdelta         first element of the variable part of RWORK;
//   kLnpd           element of IWORK that keeps LENPD;
//   stopped()       true when the call must return at once;
//   unit_roundoff() the unit roundoff of the first call;
//   unresolved(idid)             entry with INFO(1) = -1;
//   illegal(check, values)       an illegal input, before IDID -33;
//   failed(idid, tn, h, ho)      an integration failure, before the error return.
template <class Variant>
int dassl_drive(dasrt_res_fn RES, int32_t* NEQ, double* T, double* Y, double* YPRIME, double* TOUT,
                int32_t* INFO, double* RTOL, double* ATOL, int32_t* IDID, double* RWORK,
                int32_t* LRW, int32_t* IWORK, int32_t* LIW, double* RPAR, int32_t* IPAR,
                dasrt_jac_fn JAC, dasrt_root_fn G, int32_t* NG, int32_t* JROOT) {
  static int32_t i, irt, mband, msave, mxord, lenpd, lenrw, leniw, ntemp, lg0, lg1, lgx, le, lwt,
      lphi, lwm, job;
  static double h, r, ho, rh, tn, hmin, tdist, tstop, ypnorm, uround, atoli, rtoli, temp;
  static bool nzflg;
  static const int32_t c_1 = 1;
  constexpr int32_t LDELTA = Variant::kLdelta;
  constexpr int32_t LNPD = Variant::kLnpd;
  const int32_t ng = Variant::kRoots ? *NG : 0;
  const auto info = vec1(INFO);
  const auto rtol = vec1(RTOL), atol = vec1(ATOL);
  const auto rwork = vec1(RWORK);
  const auto iwork = vec1(IWORK);
  // Root check JOB (1 at the initial point, 2 at a continuation call, 3 over
  // the step just taken) with the integrator at TAT; the result is in IRT.
  const auto root_check = [&](int32_t jobn, double* tat) {
    job = jobn;
    drchek_(&job, G, NG, NEQ, tat, TOUT, Y, rwork.at(le), rwork.at(lphi), rwork.at(LPSI),
            iwork.at(LKOLD), rwork.at(lg0), rwork.at(lg1), rwork.at(lgx), JROOT, &irt, &uround,
            info.at(3), RWORK, IWORK, RPAR, IPAR);
  };

  // ---- Entry dispatch on INFO(1).
  if (info(1) == -1) {
    // Called again after a failure without deciding how to go on.
    Variant::unresolved(*IDID);
    return 0;
  }
  if (info(1) == 1) {
    iwork(LNSTL) = iwork(LNST);
  } else if (info(1) == 0) {
    // ---- First call: check the inputs.
    for (i = 2; i <= 11; ++i) {
      if (info(i) != 0 && info(i) != 1) {
        Variant::illegal(DriverCheck::InfoNotZeroOrOne, no_values());
        goto illegal_input;
      }
    }
    if (*NEQ <= 0) {
      Variant::illegal(DriverCheck::Neq, ints(*NEQ));
      goto illegal_input;
    }
    mxord = 5;
    if (info(9) != 0) {
      mxord = iwork(LMXORD);
      if (mxord < 1 || mxord > 5) {
        Variant::illegal(DriverCheck::Maxord, ints(mxord));
        goto illegal_input;
      }
    }
    iwork(LMXORD) = mxord;

    // The fixed part, DELTA, E, WT, PHI, the root functions' values and the
    // iteration matrix (with room for the band difference quotients).
    lenrw = LDELTA - 1 + (iwork(LMXORD) + 4) * *NEQ + 3 * ng;
    if (info(6) == 0) {
      lenpd = *NEQ * *NEQ;
      lenrw += lenpd;
      iwork(LMTYPE) = info(5) == 0 ? 2 : 1;
    } else {
      if (iwork(LML) < 0 || iwork(LML) >= *NEQ) {
        Variant::illegal(DriverCheck::Ml, ints(iwork(LML)));
        goto illegal_input;
      }
      if (iwork(LMU) < 0 || iwork(LMU) >= *NEQ) {
        Variant::illegal(DriverCheck::Mu, ints(iwork(LMU)));
        goto illegal_input;
      }
      lenpd = (2 * iwork(LML) + iwork(LMU) + 1) * *NEQ;
      lenrw += lenpd;
      if (info(5) == 0) {
        iwork(LMTYPE) = 5;
        mband = iwork(LML) + iwork(LMU) + 1;
        msave = *NEQ / mband + 1;
        lenrw += 2 * msave;
      } else {
        iwork(LMTYPE) = 4;
      }
    }

    leniw = LIWORK_FIXED + *NEQ;
    iwork(LNPD) = lenpd;
    if (*LRW < lenrw) {
      Variant::illegal(DriverCheck::Lrw, ints(lenrw, *LRW));
      goto illegal_input;
    }
    if (*LIW < leniw) {
      Variant::illegal(DriverCheck::Liw, ints(leniw, *LIW));
      goto illegal_input;
    }
    if (*TOUT == *T) {
      Variant::illegal(DriverCheck::ToutEqualsT, reals(*TOUT, *T));
      goto illegal_input;
    }
    if (Variant::kRoots && *NG < 0) {
      Variant::illegal(DriverCheck::Ng, ints(*NG));
      goto illegal_input;
    }
    if (info(7) != 0 && rwork(LHMAX) <= 0.0) {
      Variant::illegal(DriverCheck::Hmax, reals(rwork(LHMAX)));
      goto illegal_input;
    }
    if (Variant::kRoots) iwork(LNGE) = 0;
    iwork(LNSTL) = 0;
    iwork(LNST) = 0;
    iwork(LNRE) = 0;
    iwork(LNJE) = 0;
    *IDID = 1;
  } else {
    Variant::illegal(DriverCheck::InfoNotZeroOrOne, no_values());
    goto illegal_input;
  }

  // ---- Tolerances, on every call.
  nzflg = false;
  rtoli = rtol(1);
  atoli = atol(1);
  for (i = 1; i <= *NEQ; ++i) {
    if (info(2) == 1) {
      rtoli = rtol(i);
      atoli = atol(i);
    }
    if (rtoli > 0.0 || atoli > 0.0) nzflg = true;
    if (rtoli < 0.0) {
      Variant::illegal(DriverCheck::RtolNegative, no_values());
      goto illegal_input;
    }
    if (atoli < 0.0) {
      Variant::illegal(DriverCheck::AtolNegative, no_values());
      goto illegal_input;
    }
  }
  if (!nzflg) {
    Variant::illegal(DriverCheck::TolerancesZero, no_values());
    goto illegal_input;
  }

  // ---- Variable part of RWORK.
  lg0 = LDELTA + *NEQ;
  lg1 = lg0 + ng;
  lgx = lg1 + ng;
  le = lgx + ng;
  lwt = le + *NEQ;
  lphi = lwt + *NEQ;
  lwm = lphi + (iwork(LMXORD) + 1) * *NEQ;
  ntemp = 1 + iwork(LNPD);

  if (info(1) == 1) goto continuation;

  // ---- First call: initial step size and history.
  tn = *T;
  *IDID = 1;
  ddawts_(NEQ, info.at(2), RTOL, ATOL, Y, rwork.at(lwt), RPAR, IPAR);
  for (i = 1; i <= *NEQ; ++i) {
    if (rwork(lwt + i - 1) <= 0.0) {
      Variant::illegal(DriverCheck::WeightNotPositive, no_values());
      goto illegal_input;
    }
  }

  uround = Variant::unit_roundoff();
  rwork(LROUND) = uround;

  hmin = 4.0 * uround * std::max(std::fabs(*T), std::fabs(*TOUT));
  tdist = std::fabs(*TOUT - *T);
  if (tdist < hmin) {
    Variant::illegal(DriverCheck::ToutTooClose, reals(*TOUT, *T));
    goto illegal_input;
  }

  if (info(8) == 0) {
    // Start with a small fraction of the interval, shortened when the
    // initial slope is steep.
    ho = 0.001 * tdist;
    ypnorm = ddanrm_(NEQ, YPRIME, rwork.at(lwt), RPAR, IPAR);
    if (ypnorm > 0.5 / ho) ho = 0.5 / ypnorm;
    temp = *TOUT - *T;
    ho = d_sign(&ho, &temp);
  } else {
    ho = rwork(LH);
    if ((*TOUT - *T) * ho < 0.0) {
      Variant::illegal(DriverCheck::ToutBehindT, reals(*TOUT, *T));
      goto illegal_input;
    }
    if (ho == 0.0) {
      Variant::illegal(DriverCheck::H0Zero, no_values());
      goto illegal_input;
    }
  }

  if (info(7) != 0) {
    rh = std::fabs(ho) / rwork(LHMAX);
    if (rh > 1.0) ho /= rh;
  }

  if (info(4) != 0) {
    tstop = rwork(LTSTOP);
    if ((tstop - *T) * ho < 0.0) {
      Variant::illegal(DriverCheck::TstopBehindT, reals(tstop, *T));
      goto illegal_input;
    }
    if ((*T + ho - tstop) * ho > 0.0) ho = tstop - *T;
    if ((tstop - *TOUT) * ho < 0.0) {
      Variant::illegal(DriverCheck::TstopBehindTout, reals(tstop, *TOUT));
      goto illegal_input;
    }
  }

  if (info(11) != 0) {
    // Make YPRIME consistent with Y by one implicit step; TN moves to its end.
    ddaini_(&tn, Y, YPRIME, NEQ, RES, JAC, &ho, rwork.at(lwt), IDID, RPAR, IPAR, rwork.at(lphi),
            rwork.at(LDELTA), rwork.at(le), rwork.at(lwm), IWORK, &hmin, rwork.at(LROUND),
            info.at(10), &ntemp);
    if (Variant::stopped()) return 0;
    if (*IDID < 0) {
      // Report the step size the failed computation ended with.
      h = ho;
      goto error_return;
    }
  }

  h = ho;
  rwork(LH) = h;
  {
    const auto phi = mat1(rwork.at(lphi), *NEQ);
    for (i = 1; i <= *NEQ; ++i) {
      phi(i, 1) = Y[i - 1];
      phi(i, 2) = h * YPRIME[i - 1];
    }
  }
  if (Variant::kRoots) {
    rwork(LT0) = *T;
    iwork(LIRFND) = 0;
  }
  rwork(LPSI) = h;
  rwork(LPSI + 1) = 2.0 * h;
  iwork(LKOLD) = 1;

  if (ng > 0) {
    root_check(1, T);
    if (Variant::stopped()) return 0;
    if (irt == IRT_NOT_A_NUMBER) goto root_search_failed;
    if (irt < 0) {
      Variant::illegal(DriverCheck::RootAtStart, no_values());
      goto illegal_input;
    }
    if (info(11) != 0) {
      // The initial step already covered [T, TN].
      root_check(3, &tn);
      if (Variant::stopped()) return 0;
      if (irt == IRT_NOT_A_NUMBER) goto root_search_failed;
      if (irt == 1) goto root_return;
    }
  }
  goto step_loop;

continuation:
  // ---- Continuation call: pick up the state and check the new TOUT.
  uround = rwork(LROUND);
  tn = rwork(LTN);
  h = rwork(LH);

  if (ng > 0) {
    root_check(2, &tn);
    if (Variant::stopped()) return 0;
    if (irt == IRT_NOT_A_NUMBER) goto root_search_failed;
    if (irt == 1) goto root_return;
  }

  if (info(7) != 0) {
    rh = std::fabs(h) / rwork(LHMAX);
    if (rh > 1.0) h /= rh;
  }
  if (*T == *TOUT) {
    Variant::illegal(DriverCheck::ToutEqualsT, reals(*TOUT, *T));
    goto illegal_input;
  }
  if ((*T - *TOUT) * h > 0.0) {
    Variant::illegal(DriverCheck::ToutBehindT, reals(*TOUT, *T));
    goto illegal_input;
  }

  if (info(4) != 0) {
    tstop = rwork(LTSTOP);
    if ((tn - tstop) * h > 0.0) {
      Variant::illegal(DriverCheck::TstopBehindT, reals(tstop, *T));
      goto illegal_input;
    }
    if ((tstop - *TOUT) * h < 0.0) {
      Variant::illegal(DriverCheck::TstopBehindTout, reals(tstop, *TOUT));
      goto illegal_input;
    }
  }
  // The integrator may already be past the returned T: answer from the
  // history without stepping.
  if (info(3) == 1 && (tn - *T) * h > 0.0) {
    if (h * (tn - *TOUT) > 0.0) goto return_at_tout;
    ddatrp_(&tn, &tn, Y, YPRIME, NEQ, iwork.at(LKOLD), rwork.at(lphi), rwork.at(LPSI));
    if (Variant::stopped()) return 0;
    *T = tn;
    *IDID = 1;
    goto normal_return;
  }
  if (info(3) == 0 && h * (tn - *TOUT) >= 0.0) goto return_at_tout;
  if (info(4) != 0) {
    if (std::fabs(tn - tstop) <= 100.0 * uround * (std::fabs(tn) + std::fabs(h))) {
      goto return_at_tstop;
    }
    if ((tn + h - tstop) * h > 0.0) {
      h = tstop - tn;
      rwork(LH) = h;
    }
  }

step_loop:
  // ---- One step per pass.
  for (;;) {
    // A failed initial derivative leaves no history to step from: a call
    // that goes on after it reports the failure again.
    if (*IDID == -12) goto error_return;
    if (iwork(LNST) - iwork(LNSTL) >= MAXSTEPS) {
      *IDID = -1;
      goto error_return;
    }
    ddawts_(NEQ, info.at(2), RTOL, ATOL, rwork.at(lphi), rwork.at(lwt), RPAR, IPAR);
    if (Variant::stopped()) return 0;
    for (i = 1; i <= *NEQ; ++i) {
      if (rwork(lwt + i - 1) <= 0.0) {
        *IDID = -3;
        goto error_return;
      }
    }
    // Tolerances below what the machine can resolve: raise them and stop.
    r = ddanrm_(NEQ, rwork.at(lphi), rwork.at(lwt), RPAR, IPAR) * 100.0 * uround;
    if (r > 1.0) {
      if (info(2) == 1) {
        for (i = 1; i <= *NEQ; ++i) {
          rtol(i) *= r;
          atol(i) *= r;
        }
      } else {
        rtol(1) *= r;
        atol(1) *= r;
      }
      *IDID = -2;
      goto error_return;
    }

    hmin = 4.0 * uround * std::max(std::fabs(tn), std::fabs(*TOUT));
    if (info(7) != 0) {
      rh = std::fabs(h) / rwork(LHMAX);
      if (rh > 1.0) h /= rh;
    }

    ddastp_(&tn, Y, YPRIME, NEQ, RES, JAC, &h, rwork.at(lwt), info.at(1), IDID, RPAR, IPAR,
            rwork.at(lphi), rwork.at(LDELTA), rwork.at(le), rwork.at(lwm), IWORK, rwork.at(LALPHA),
            rwork.at(LBETA), rwork.at(LGAMMA), rwork.at(LPSI), rwork.at(LSIGMA), rwork.at(LCJ),
            rwork.at(LCJOLD), rwork.at(LHOLD), rwork.at(LS), &hmin, rwork.at(LROUND),
            iwork.at(LPHASE), iwork.at(LJCALC), iwork.at(LK), iwork.at(LKOLD), iwork.at(LNS),
            info.at(10), &ntemp);
    if (Variant::stopped()) return 0;
    if (*IDID < 0) goto error_return;

    if (ng > 0) {
      root_check(3, &tn);
      if (Variant::stopped()) return 0;
      if (irt == IRT_NOT_A_NUMBER) goto root_search_failed;
      if (irt == 1) goto root_return;
    }

    // Where to return after this step.
    const bool reached_tout = (tn - *TOUT) * h >= 0.0;
    if (reached_tout) goto return_at_tout;
    if (info(4) != 0) {
      if (std::fabs(tn - tstop) <= 100.0 * uround * (std::fabs(tn) + std::fabs(h))) {
        goto return_at_tstop;
      }
    }
    if (info(3) != 0) {
      *T = tn;
      *IDID = 1;
      goto normal_return;
    }
    if (info(4) != 0 && (tn + h - tstop) * h > 0.0) h = tstop - tn;
  }

return_at_tout:
  ddatrp_(&tn, TOUT, Y, YPRIME, NEQ, iwork.at(LKOLD), rwork.at(lphi), rwork.at(LPSI));
  if (Variant::stopped()) return 0;
  *T = *TOUT;
  *IDID = 3;
  goto normal_return;

return_at_tstop:
  ddatrp_(&tn, &tstop, Y, YPRIME, NEQ, iwork.at(LKOLD), rwork.at(lphi), rwork.at(LPSI));
  if (Variant::stopped()) return 0;
  *T = tstop;
  *IDID = 2;
  goto normal_return;

root_return:
  // Y already holds the solution at the root and E its derivative.
  iwork(LIRFND) = 1;
  *IDID = 4;
  *T = rwork(LT0);
  dcopy_(NEQ, rwork.at(le), &c_1, YPRIME, &c_1);

normal_return:
  rwork(LTN) = tn;
  rwork(LH) = h;
  if (Variant::kRoots) rwork(LTLAST) = *T;
  return 0;

root_search_failed:
  // The root functions cannot be evaluated where the integration stands:
  // stop as after a residual that asks to, with Y and YPRIME back at TN.
  *IDID = -11;
  ddatrp_(&tn, &tn, Y, YPRIME, NEQ, iwork.at(LKOLD), rwork.at(lphi), rwork.at(LPSI));
  if (Variant::stopped()) return 0;
  goto error_return;

error_return:
  if (*IDID >= -3) {
    // The step routine leaves Y and YPRIME at TN on its own failures; make
    // the driver's own stops (step limit, weights, tolerances) do the same.
    ddatrp_(&tn, &tn, Y, YPRIME, NEQ, iwork.at(LKOLD), rwork.at(lphi), rwork.at(LPSI));
    if (Variant::stopped()) return 0;
  }
  Variant::failed(*IDID, tn, h, ho);
  info(1) = -1;
  *T = tn;
  rwork(LTN) = tn;
  rwork(LH) = h;
  return 0;

illegal_input:
  info(1) = -1;
  *IDID = -33;
  return 0;
}

}  // namespace numerics

#endif
