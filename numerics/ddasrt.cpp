// DASRT driver: integrates F(t, y, y') = 0 with the DASSL step machinery and
// stops at the roots of g(t, y). Validates the inputs, lays out the work
// arrays, decides where each call returns, and writes its messages.
//
// Contents: ddasrt_ (driver), drchek_ (which interval to search, G
// evaluations), droots_ (secant root location by reverse communication).
#include <algorithm>
#include <cmath>

#include "numerics/ddasrt_messages.h"
#include "numerics/fortran_support.h"
#include "numerics/numerics.h"

using numerics::DasrtMessage;
using numerics::any_nan;
using numerics::mat1;
using numerics::vec1;

extern "C" {
ASCENT_EXPORT int32_t ierode_ = 0;
}

namespace {

// RWORK, fixed part (1-based).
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
  LT0 = 41,     // left end of the next root search
  LTLAST = 42,  // T of the last normal return
  LALPHR = 43,  // weight of the secant rule
  LX2 = 44,     // last trial point of the root search
  LDELTA = 51,  // start of the variable part
};

// IWORK (1-based).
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
  LNGE = 16,
  LNPD = 17,
  LIRFND = 18,
  LLAST = 19,
  LIMAX = 20,
  LIWORK_FIXED = 20,  // pivots follow from element 21
};

const int32_t MAXSTEPS = 500;  // steps per call before IDID -1
// Trial points of one root search before it gives up. A bracket of doubles
// cannot be halved more than about 2,100 times, and the weighted secant rule
// shrinks it faster than halving: this is a safety net, never reached by a
// search over finite values.
const int32_t MAXROOTTRIALS = 2200;
// drchek_'s IRT when a root function cannot be evaluated where it is asked.
const int32_t IRT_NOT_A_NUMBER = -2;

// Message lengths as published; a typo in a text shows up here.
static_assert(numerics::MSG_NEGATIVE_IDID_1.nmes == 49 &&
                  numerics::MSG_NEGATIVE_IDID_2.nmes == 47 &&
                  numerics::MSG_NEGATIVE_IDID_3.nmes == 41 &&
                  numerics::MSG_INFO_NOT_01.nmes == 55 && numerics::MSG_NEQ.nmes == 25 &&
                  numerics::MSG_MAXORD.nmes == 34 && numerics::MSG_LRW.nmes == 60 &&
                  numerics::MSG_LIW.nmes == 60 && numerics::MSG_RTOL_NEG.nmes == 39 &&
                  numerics::MSG_ATOL_NEG.nmes == 39 && numerics::MSG_TOL_ZERO.nmes == 47 &&
                  numerics::MSG_TSTOP_BEHIND_TOUT.nmes == 54 && numerics::MSG_HMAX.nmes == 28 &&
                  numerics::MSG_TOUT_BEHIND_T.nmes == 34 && numerics::MSG_H0_ZERO.nmes == 29 &&
                  numerics::MSG_WT_LE_0.nmes == 39 && numerics::MSG_TOUT_TOO_CLOSE.nmes == 60 &&
                  numerics::MSG_TSTOP_BEHIND_T.nmes == 49 && numerics::MSG_ML.nmes == 52 &&
                  numerics::MSG_MU.nmes == 52 && numerics::MSG_TOUT_EQ_T.nmes == 39 &&
                  numerics::MSG_NG.nmes == 24 && numerics::MSG_ROOT_AT_START_1.nmes == 47 &&
                  numerics::MSG_ROOT_AT_START_2.nmes == 38,
              "message lengths");

// The message buffer: each text is copied in blank-padded before writing.
char msg[80];

void write_message(const DasrtMessage& m, int32_t ni = 0, int32_t i1 = 0, int32_t i2 = 0,
                   int32_t nr = 0, double r1 = 0.0, double r2 = 0.0) {
  int32_t nmes = m.nmes, nerr = m.nerr, level = m.level;
  s_copy(msg, m.text, static_cast<ftnlen>(sizeof msg), static_cast<ftnlen>(m.nmes));
  xerrwv_(msg, &nmes, &nerr, &level, &ni, &i1, &i2, &nr, &r1, &r2,
          static_cast<int32_t>(sizeof msg));
}

bool any_zero(int32_t ng, const double* g) {
  for (int32_t i = 0; i < ng; ++i) {
    if (std::fabs(g[i]) <= 0.0) return true;
  }
  return false;
}

inline bool stopped() { return ierode_ > 0; }

}  // namespace

extern "C" {

int ddasrt_(dasrt_res_fn RES, int32_t* NEQ, double* T, double* Y, double* YPRIME, double* TOUT,
            int32_t* INFO, double* RTOL, double* ATOL, int32_t* IDID, double* RWORK, int32_t* LRW,
            int32_t* IWORK, int32_t* LIW, double* RPAR, int32_t* IPAR, dasrt_jac_fn JAC,
            dasrt_root_fn G, int32_t* NG, int32_t* JROOT) {
  static int32_t i, irt, mband, msave, mxord, lenpd, lenrw, leniw, ntemp, lg0, lg1, lgx, le, lwt,
      lphi, lwm, job;
  static double h, r, ho, rh, tn, hmin, tdist, tstop, ypnorm, uround, atoli, rtoli, temp;
  static bool nzflg;
  static const int32_t c_1 = 1;
  const auto info = vec1(INFO);
  const auto rtol = vec1(RTOL), atol = vec1(ATOL);
  const auto rwork = vec1(RWORK);
  const auto iwork = vec1(IWORK);

  // ---- Entry dispatch on INFO(1).
  if (info(1) == -1) {
    // Called again after a failure without deciding how to go on.
    write_message(numerics::MSG_NEGATIVE_IDID_1);
    write_message(numerics::MSG_NEGATIVE_IDID_2, 1, *IDID);
    write_message(numerics::MSG_NEGATIVE_IDID_3);
    return 0;
  }
  if (info(1) == 1) {
    iwork(LNSTL) = iwork(LNST);
  } else if (info(1) == 0) {
    // ---- First call: check the inputs.
    for (i = 2; i <= 11; ++i) {
      if (info(i) != 0 && info(i) != 1) {
        write_message(numerics::MSG_INFO_NOT_01);
        goto illegal_input;
      }
    }
    if (*NEQ <= 0) {
      write_message(numerics::MSG_NEQ, 1, *NEQ);
      goto illegal_input;
    }
    mxord = 5;
    if (info(9) != 0) {
      mxord = iwork(LMXORD);
      if (mxord < 1 || mxord > 5) {
        write_message(numerics::MSG_MAXORD, 1, mxord);
        goto illegal_input;
      }
    }
    iwork(LMXORD) = mxord;

    if (info(6) == 0) {
      lenpd = *NEQ * *NEQ;
      lenrw = 50 + (iwork(LMXORD) + 4) * *NEQ + lenpd + 3 * *NG;
      iwork(LMTYPE) = info(5) == 0 ? 2 : 1;
    } else {
      if (iwork(LML) < 0 || iwork(LML) >= *NEQ) {
        write_message(numerics::MSG_ML, 1, iwork(LML));
        goto illegal_input;
      }
      if (iwork(LMU) < 0 || iwork(LMU) >= *NEQ) {
        write_message(numerics::MSG_MU, 1, iwork(LMU));
        goto illegal_input;
      }
      lenpd = (2 * iwork(LML) + iwork(LMU) + 1) * *NEQ;
      if (info(5) == 0) {
        iwork(LMTYPE) = 5;
        mband = iwork(LML) + iwork(LMU) + 1;
        msave = *NEQ / mband + 1;
        lenrw = 50 + (iwork(LMXORD) + 4) * *NEQ + lenpd + 2 * msave + 3 * *NG;
      } else {
        iwork(LMTYPE) = 4;
        lenrw = 50 + (iwork(LMXORD) + 4) * *NEQ + lenpd + 3 * *NG;
      }
    }

    leniw = LIWORK_FIXED + *NEQ;
    iwork(LNPD) = lenpd;
    if (*LRW < lenrw) {
      write_message(numerics::MSG_LRW, 2, lenrw, *LRW);
      goto illegal_input;
    }
    if (*LIW < leniw) {
      write_message(numerics::MSG_LIW, 2, leniw, *LIW);
      goto illegal_input;
    }
    if (*TOUT == *T) {
      write_message(numerics::MSG_TOUT_EQ_T, 0, 0, 0, 2, *TOUT, *T);
      goto illegal_input;
    }
    if (*NG < 0) {
      write_message(numerics::MSG_NG, 1, *NG);
      goto illegal_input;
    }
    if (info(7) != 0 && rwork(LHMAX) <= 0.0) {
      write_message(numerics::MSG_HMAX, 0, 0, 0, 1, rwork(LHMAX));
      goto illegal_input;
    }
    iwork(LNGE) = 0;
    iwork(LNSTL) = 0;
    iwork(LNST) = 0;
    iwork(LNRE) = 0;
    iwork(LNJE) = 0;
    *IDID = 1;
  } else {
    write_message(numerics::MSG_INFO_NOT_01);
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
      write_message(numerics::MSG_RTOL_NEG);
      goto illegal_input;
    }
    if (atoli < 0.0) {
      write_message(numerics::MSG_ATOL_NEG);
      goto illegal_input;
    }
  }
  if (!nzflg) {
    write_message(numerics::MSG_TOL_ZERO);
    goto illegal_input;
  }

  // ---- Variable part of RWORK.
  lg0 = LDELTA + *NEQ;
  lg1 = lg0 + *NG;
  lgx = lg1 + *NG;
  le = lgx + *NG;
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
      write_message(numerics::MSG_WT_LE_0);
      goto illegal_input;
    }
  }

  uround = dlamch_("P", 1);
  rwork(LROUND) = uround;

  hmin = 4.0 * uround * std::max(std::fabs(*T), std::fabs(*TOUT));
  tdist = std::fabs(*TOUT - *T);
  if (tdist < hmin) {
    write_message(numerics::MSG_TOUT_TOO_CLOSE, 0, 0, 0, 2, *TOUT, *T);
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
      write_message(numerics::MSG_TOUT_BEHIND_T, 0, 0, 0, 2, *TOUT, *T);
      goto illegal_input;
    }
    if (ho == 0.0) {
      write_message(numerics::MSG_H0_ZERO);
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
      write_message(numerics::MSG_TSTOP_BEHIND_T, 0, 0, 0, 2, tstop, *T);
      goto illegal_input;
    }
    if ((*T + ho - tstop) * ho > 0.0) ho = tstop - *T;
    if ((tstop - *TOUT) * ho < 0.0) {
      write_message(numerics::MSG_TSTOP_BEHIND_TOUT, 0, 0, 0, 2, tstop, *TOUT);
      goto illegal_input;
    }
  }

  if (info(11) != 0) {
    // Make YPRIME consistent with Y by one implicit step; TN moves to its end.
    ddaini_(&tn, Y, YPRIME, NEQ, RES, JAC, &ho, rwork.at(lwt), IDID, RPAR, IPAR, rwork.at(lphi),
            rwork.at(LDELTA), rwork.at(le), rwork.at(lwm), IWORK, &hmin, rwork.at(LROUND),
            info.at(10), &ntemp);
    if (stopped()) return 0;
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
  rwork(LT0) = *T;
  iwork(LIRFND) = 0;
  rwork(LPSI) = h;
  rwork(LPSI + 1) = 2.0 * h;
  iwork(LKOLD) = 1;

  if (*NG > 0) {
    job = 1;
    drchek_(&job, G, NG, NEQ, T, TOUT, Y, rwork.at(le), rwork.at(lphi), rwork.at(LPSI),
            iwork.at(LKOLD), rwork.at(lg0), rwork.at(lg1), rwork.at(lgx), JROOT, &irt, &uround,
            info.at(3), RWORK, IWORK, RPAR, IPAR);
    if (stopped()) return 0;
    if (irt == IRT_NOT_A_NUMBER) goto root_search_failed;
    if (irt < 0) {
      write_message(numerics::MSG_ROOT_AT_START_1);
      write_message(numerics::MSG_ROOT_AT_START_2);
      goto illegal_input;
    }
    if (info(11) != 0) {
      // The initial step already covered [T, TN].
      job = 3;
      drchek_(&job, G, NG, NEQ, &tn, TOUT, Y, rwork.at(le), rwork.at(lphi), rwork.at(LPSI),
              iwork.at(LKOLD), rwork.at(lg0), rwork.at(lg1), rwork.at(lgx), JROOT, &irt, &uround,
              info.at(3), RWORK, IWORK, RPAR, IPAR);
      if (stopped()) return 0;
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

  if (*NG > 0) {
    job = 2;
    drchek_(&job, G, NG, NEQ, &tn, TOUT, Y, rwork.at(le), rwork.at(lphi), rwork.at(LPSI),
            iwork.at(LKOLD), rwork.at(lg0), rwork.at(lg1), rwork.at(lgx), JROOT, &irt, &uround,
            info.at(3), RWORK, IWORK, RPAR, IPAR);
    if (stopped()) return 0;
    if (irt == IRT_NOT_A_NUMBER) goto root_search_failed;
    if (irt == 1) goto root_return;
  }

  if (info(7) != 0) {
    rh = std::fabs(h) / rwork(LHMAX);
    if (rh > 1.0) h /= rh;
  }
  if (*T == *TOUT) {
    write_message(numerics::MSG_TOUT_EQ_T, 0, 0, 0, 2, *TOUT, *T);
    goto illegal_input;
  }
  if ((*T - *TOUT) * h > 0.0) {
    write_message(numerics::MSG_TOUT_BEHIND_T, 0, 0, 0, 2, *TOUT, *T);
    goto illegal_input;
  }

  if (info(4) != 0) {
    tstop = rwork(LTSTOP);
    if ((tn - tstop) * h > 0.0) {
      write_message(numerics::MSG_TSTOP_BEHIND_T, 0, 0, 0, 2, tstop, *T);
      goto illegal_input;
    }
    if ((tstop - *TOUT) * h < 0.0) {
      write_message(numerics::MSG_TSTOP_BEHIND_TOUT, 0, 0, 0, 2, tstop, *TOUT);
      goto illegal_input;
    }
  }
  // The integrator may already be past the returned T: answer from the
  // history without stepping.
  if (info(3) == 1 && (tn - *T) * h > 0.0) {
    if (h * (tn - *TOUT) > 0.0) goto return_at_tout;
    ddatrp_(&tn, &tn, Y, YPRIME, NEQ, iwork.at(LKOLD), rwork.at(lphi), rwork.at(LPSI));
    if (stopped()) return 0;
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
    if (stopped()) return 0;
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
    if (stopped()) return 0;
    if (*IDID < 0) goto error_return;

    if (*NG > 0) {
      job = 3;
      drchek_(&job, G, NG, NEQ, &tn, TOUT, Y, rwork.at(le), rwork.at(lphi), rwork.at(LPSI),
              iwork.at(LKOLD), rwork.at(lg0), rwork.at(lg1), rwork.at(lgx), JROOT, &irt, &uround,
              info.at(3), RWORK, IWORK, RPAR, IPAR);
      if (stopped()) return 0;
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
  if (stopped()) return 0;
  *T = *TOUT;
  *IDID = 3;
  goto normal_return;

return_at_tstop:
  ddatrp_(&tn, &tstop, Y, YPRIME, NEQ, iwork.at(LKOLD), rwork.at(lphi), rwork.at(LPSI));
  if (stopped()) return 0;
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
  rwork(LTLAST) = *T;
  return 0;

root_search_failed:
  // The root functions cannot be evaluated where the integration stands:
  // stop as after a residual that asks to, with Y and YPRIME back at TN.
  *IDID = -11;
  ddatrp_(&tn, &tn, Y, YPRIME, NEQ, iwork.at(LKOLD), rwork.at(lphi), rwork.at(LPSI));
  if (stopped()) return 0;
  goto error_return;

error_return:
  if (*IDID >= -3) {
    // The step routine leaves Y and YPRIME at TN on its own failures; make
    // the driver's own stops (step limit, weights, tolerances) do the same.
    ddatrp_(&tn, &tn, Y, YPRIME, NEQ, iwork.at(LKOLD), rwork.at(lphi), rwork.at(LPSI));
    if (stopped()) return 0;
  }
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

int drchek_(int32_t* JOB, dasrt_root_fn G, int32_t* NG, int32_t* NEQ, double* TN, double* TOUT,
            double* Y, double* YP, double* PHI, double* PSI, int32_t* KOLD, double* G0, double* G1,
            double* GX, int32_t* JROOT, int32_t* IRT, double* UROUND, int32_t* INFO3, double* RWORK,
            int32_t* IWORK, double* RPAR, int32_t* IPAR) {
  static int32_t i, jflag, ntrials;
  static double h, x, t1, temp1, temp2, hming;
  static const int32_t c_1 = 1;
  const auto y = vec1(Y), psi = vec1(PSI), g0 = vec1(G0);
  const auto jroot = vec1(JROOT);
  const auto rwork = vec1(RWORK);
  const auto iwork = vec1(IWORK);
  const auto phi = mat1(PHI, *NEQ);
  double& t0 = rwork(LT0);

  h = psi(1);
  *IRT = 0;
  for (i = 1; i <= *NG; ++i) jroot(i) = 0;
  // Time resolution of every root decision.
  hming = (std::fabs(*TN) + std::fabs(h)) * *UROUND * 100.0;

  if (*JOB == 1) {
    ddatrp_(TN, &t0, Y, YP, NEQ, KOLD, PHI, PSI);
    if (stopped()) return 0;
    G(NEQ, &t0, Y, NG, G0, RPAR, IPAR);
    iwork(LNGE) = 1;
    if (stopped()) return 0;
    if (any_nan(*NG, G0)) goto not_a_number;
    if (!any_zero(*NG, G0)) return 0;
    // A function is zero at the start: look again a little way along the
    // initial slope; still zero there means it cannot be watched.
    temp1 = d_sign(&hming, &h);
    t0 += temp1;
    temp2 = temp1 / h;
    for (i = 1; i <= *NEQ; ++i) y(i) += temp2 * phi(i, 2);
    G(NEQ, &t0, Y, NG, G0, RPAR, IPAR);
    ++iwork(LNGE);
    if (stopped()) return 0;
    if (any_nan(*NG, G0)) goto not_a_number;
    if (any_zero(*NG, G0)) *IRT = -1;
    return 0;
  }

  if (*JOB == 2) {
    if (iwork(LIRFND) != 0) {
      // A root was returned last time: a function still zero there is
      // reported again a little further on.
      ddatrp_(TN, &t0, Y, YP, NEQ, KOLD, PHI, PSI);
      if (stopped()) return 0;
      G(NEQ, &t0, Y, NG, G0, RPAR, IPAR);
      ++iwork(LNGE);
      if (stopped()) return 0;
      if (any_nan(*NG, G0)) goto not_a_number;
      if (any_zero(*NG, G0)) {
        temp1 = d_sign(&hming, &h);
        t0 += temp1;
        if ((t0 - *TN) * h >= 0.0) {
          temp2 = temp1 / h;
          for (i = 1; i <= *NEQ; ++i) y(i) += temp2 * phi(i, 2);
        } else {
          ddatrp_(TN, &t0, Y, YP, NEQ, KOLD, PHI, PSI);
          if (stopped()) return 0;
        }
        G(NEQ, &t0, Y, NG, G0, RPAR, IPAR);
        ++iwork(LNGE);
        if (stopped()) return 0;
        if (any_nan(*NG, G0)) goto not_a_number;
        for (i = 1; i <= *NG; ++i) {
          if (std::fabs(g0(i)) <= 0.0) {
            jroot(i) = 1;
            *IRT = 1;
          }
        }
        if (*IRT == 1) return 0;
      }
    }
    // No step since the last return: nothing new to search.
    if (*TN == rwork(LTLAST)) return 0;
  }

  // JOB 3 (and the rest of JOB 2): search [T0, T1].
  if (*INFO3 == 1 || (*TOUT - *TN) * h >= 0.0) {
    t1 = *TN;
    for (i = 1; i <= *NEQ; ++i) y(i) = phi(i, 1);
  } else {
    // The step passed TOUT: search only up to TOUT now.
    t1 = *TOUT;
    if ((t1 - t0) * h <= 0.0) return 0;
    ddatrp_(TN, &t1, Y, YP, NEQ, KOLD, PHI, PSI);
    if (stopped()) return 0;
  }
  G(NEQ, &t1, Y, NG, G1, RPAR, IPAR);
  ++iwork(LNGE);
  if (stopped()) return 0;

  jflag = 0;
  ntrials = 0;
  for (;;) {
    droots_(NG, &hming, &jflag, &t0, &t1, G0, G1, GX, &x, JROOT, iwork.at(LIMAX), iwork.at(LLAST),
            rwork.at(LALPHR), rwork.at(LX2));
    if (stopped()) return 0;
    if (jflag == 5) goto not_a_number;
    if (jflag > 1) break;
    if (++ntrials > MAXROOTTRIALS) goto not_a_number;
    ddatrp_(TN, &x, Y, YP, NEQ, KOLD, PHI, PSI);
    if (stopped()) return 0;
    G(NEQ, &x, Y, NG, GX, RPAR, IPAR);
    ++iwork(LNGE);
    if (stopped()) return 0;
  }
  t0 = x;
  dcopy_(NG, GX, &c_1, G0, &c_1);
  if (jflag == 4) return 0;
  ddatrp_(TN, &x, Y, YP, NEQ, KOLD, PHI, PSI);
  if (stopped()) return 0;
  *IRT = 1;
  return 0;

not_a_number:
  // No sign decision can be made on a value that is not a number, and a
  // search over one would never narrow its bracket.
  for (i = 1; i <= *NG; ++i) jroot(i) = 0;
  *IRT = IRT_NOT_A_NUMBER;
  return 0;
}

int droots_(int32_t* NG, double* HMIN, int32_t* JFLAG, double* X0, double* X1, double* G0,
            double* G1, double* GX, double* X, int32_t* JROOT, int32_t* IMAX, int32_t* LAST,
            double* ALPHA, double* X2) {
  static int32_t i, imxold, nxlast;
  static double t2, tmax;
  static bool xroot, zroot, sgnchg;
  static double one = 1.0;
  static const int32_t c_1 = 1;
  const auto g0 = vec1(G0), g1 = vec1(G1), gx = vec1(GX);
  const auto jroot = vec1(JROOT);
  const int32_t ng = *NG;

  // Signs compared as libf2c's sign transfer does: -0 counts as positive.
  auto sign_differs = [](double* a, double* b) { return d_sign(&one, a) != d_sign(&one, b); };

  // Which functions change sign between the left end and GV, and which of
  // them crosses nearest to the left end by linear interpolation.
  auto scan = [&](const numerics::Vec1<double>& gv) {
    *IMAX = 0;
    tmax = 0.0;
    zroot = false;
    for (i = 1; i <= ng; ++i) {
      if (std::fabs(gv(i)) <= 0.0) {
        zroot = true;
        continue;
      }
      if (!sign_differs(g0.at(i), gv.at(i))) continue;
      t2 = std::fabs(gv(i) / (gv(i) - g0(i)));
      if (t2 <= tmax) continue;
      tmax = t2;
      *IMAX = i;
    }
    sgnchg = *IMAX > 0;
  };

  // A value that is not a number has no sign: the search ends at once.
  auto cannot_search = [&]() {
    *JFLAG = 5;
    *X = *X2;
    return 0;
  };

  if (*JFLAG != 1) {
    // A new search over [X0, X1].
    if (any_nan(ng, G0) || any_nan(ng, G1) || std::isnan(*X0) || std::isnan(*X1)) {
      *X2 = *X1;
      return cannot_search();
    }
    scan(g1);
    if (!sgnchg) {
      *X = *X1;
      dcopy_(NG, G1, &c_1, GX, &c_1);
      if (zroot) {
        for (i = 1; i <= ng; ++i) jroot(i) = std::fabs(g1(i)) <= 0.0 ? 1 : 0;
        *JFLAG = 3;
      } else {
        *JFLAG = 4;
      }
      return 0;
    }
    *LAST = 1;
    nxlast = 0;
    xroot = false;
  } else {
    // Back with GX = g(X2): shrink the bracket.
    if (any_nan(ng, GX)) return cannot_search();
    imxold = *IMAX;
    scan(gx);
    nxlast = *LAST;
    xroot = false;
    if (sgnchg) {
      *X1 = *X2;
      dcopy_(NG, GX, &c_1, G1, &c_1);
      *LAST = 1;
    } else if (zroot) {
      *X1 = *X2;
      dcopy_(NG, GX, &c_1, G1, &c_1);
      *IMAX = imxold;
      xroot = true;
    } else {
      dcopy_(NG, GX, &c_1, G0, &c_1);
      *X0 = *X2;
      *IMAX = imxold;
      *LAST = 0;
    }
    if (std::fabs(*X1 - *X0) <= *HMIN) xroot = true;
  }

  if (!xroot) {
    // Secant step; the weight ALPHA speeds it up when the same end keeps
    // being replaced (the Illinois idea).
    if (nxlast == *LAST) {
      if (*LAST == 0) {
        *ALPHA *= 2.0;
      } else {
        *ALPHA *= 0.5;
      }
    } else {
      *ALPHA = 1.0;
    }
    const int32_t im = *IMAX;
    *X2 = *X1 - (*X1 - *X0) * g1(im) / (g1(im) - *ALPHA * g0(im));
    if (std::fabs(*X2 - *X0) < *HMIN && std::fabs(*X1 - *X0) > 10.0 * *HMIN) {
      *X2 = *X0 + 0.1 * (*X1 - *X0);
    }
    if (std::isnan(*X2)) return cannot_search();
    *JFLAG = 1;
    *X = *X2;
    return 0;
  }

  // The root is the right end of the final bracket.
  *JFLAG = 2;
  *X = *X1;
  dcopy_(NG, G1, &c_1, GX, &c_1);
  for (i = 1; i <= ng; ++i) {
    jroot(i) = 0;
    if (std::fabs(g1(i)) <= 0.0) {
      jroot(i) = 1;
    } else if (sign_differs(g0.at(i), g1.at(i))) {
      jroot(i) = 1;
    }
  }
  return 0;
}

}  // extern "C"
