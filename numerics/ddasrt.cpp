// Kept in the shape of the published routine: long functions with jumps, Fortran calling style.
// DASRT driver: integrates F(t, y, y') = 0 with the DASSL step machinery and
// stops at the roots of g(t, y). Validates the inputs, lays out the work
// arrays, decides where each call returns, and writes its messages.
//
// Contents: ddasrt_ (driver), drchek_ (which interval to search, G
// evaluations), droots_ (secant root location by reverse communication).
#include <algorithm>
#include <cmath>

#include "numerics/dassl_driver.h"
#include "numerics/ddasrt_messages.h"
#include "numerics/fortran_support.h"
#include "numerics/numerics.h"

using numerics::any_nan;
using numerics::DasrtMessage;
using numerics::DriverCheck;
using numerics::mat1;
using numerics::MessageValues;
using numerics::vec1;
// The work-array layout of the drivers (LT0, LNGE, ...).
using namespace numerics;

extern "C" {
ASCENT_EXPORT int32_t ierode_ = 0;
}

namespace {

// Trial points of one root search before it gives up. A bracket of doubles
// cannot be halved more than about 2,100 times, and the weighted secant rule
// shrinks it faster than halving: this is a safety net, never reached by a
// search over finite values.
const int32_t MAXROOTTRIALS = 2200;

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

void write_message(const DasrtMessage& m, const MessageValues& v = MessageValues{}) {
  int32_t nmes = m.nmes, nerr = m.nerr, level = m.level;
  int32_t ni = v.ni, i1 = v.i1, i2 = v.i2, nr = v.nr;
  double r1 = v.r1, r2 = v.r2;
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

// What the root-finding driver adds to the shared control flow: root
// functions after the fixed part, the stop flag, messages through xerrwv_
// (none for integration failures: the caller reports those).
struct Dasrt {
  static constexpr bool kRoots = true;
  static constexpr int32_t kLdelta = 51;
  static constexpr int32_t kLnpd = 17;

  static bool stopped() { return ::stopped(); }
  static double unit_roundoff() { return dlamch_("P", 1); }

  static void unresolved(int32_t idid) {
    write_message(numerics::MSG_NEGATIVE_IDID_1);
    write_message(numerics::MSG_NEGATIVE_IDID_2, numerics::ints(idid));
    write_message(numerics::MSG_NEGATIVE_IDID_3);
  }

  static void illegal(DriverCheck check, const MessageValues& v) {
    switch (check) {
      case DriverCheck::InfoNotZeroOrOne:
        return write_message(numerics::MSG_INFO_NOT_01, v);
      case DriverCheck::Neq:
        return write_message(numerics::MSG_NEQ, v);
      case DriverCheck::Maxord:
        return write_message(numerics::MSG_MAXORD, v);
      case DriverCheck::Ml:
        return write_message(numerics::MSG_ML, v);
      case DriverCheck::Mu:
        return write_message(numerics::MSG_MU, v);
      case DriverCheck::Lrw:
        return write_message(numerics::MSG_LRW, v);
      case DriverCheck::Liw:
        return write_message(numerics::MSG_LIW, v);
      case DriverCheck::ToutEqualsT:
        return write_message(numerics::MSG_TOUT_EQ_T, v);
      case DriverCheck::Ng:
        return write_message(numerics::MSG_NG, v);
      case DriverCheck::Hmax:
        return write_message(numerics::MSG_HMAX, v);
      case DriverCheck::RtolNegative:
        return write_message(numerics::MSG_RTOL_NEG, v);
      case DriverCheck::AtolNegative:
        return write_message(numerics::MSG_ATOL_NEG, v);
      case DriverCheck::TolerancesZero:
        return write_message(numerics::MSG_TOL_ZERO, v);
      case DriverCheck::WeightNotPositive:
        return write_message(numerics::MSG_WT_LE_0, v);
      case DriverCheck::ToutTooClose:
        return write_message(numerics::MSG_TOUT_TOO_CLOSE, v);
      case DriverCheck::ToutBehindT:
        return write_message(numerics::MSG_TOUT_BEHIND_T, v);
      case DriverCheck::H0Zero:
        return write_message(numerics::MSG_H0_ZERO, v);
      case DriverCheck::TstopBehindT:
        return write_message(numerics::MSG_TSTOP_BEHIND_T, v);
      case DriverCheck::TstopBehindTout:
        return write_message(numerics::MSG_TSTOP_BEHIND_TOUT, v);
      case DriverCheck::RootAtStart:
        write_message(numerics::MSG_ROOT_AT_START_1, v);
        write_message(numerics::MSG_ROOT_AT_START_2, v);
        return;
    }
  }

  static void failed(int32_t, double, double, double) {}
};

}  // namespace

extern "C" {

int ddasrt_(dasrt_res_fn RES, int32_t* NEQ, double* T, double* Y, double* YPRIME, double* TOUT,
            int32_t* INFO, double* RTOL, double* ATOL, int32_t* IDID, double* RWORK, int32_t* LRW,
            int32_t* IWORK, int32_t* LIW, double* RPAR, int32_t* IPAR, dasrt_jac_fn JAC,
            dasrt_root_fn G, int32_t* NG, int32_t* JROOT) {
  return numerics::dassl_drive<Dasrt>(RES, NEQ, T, Y, YPRIME, TOUT, INFO, RTOL, ATOL, IDID, RWORK,
                                      LRW, IWORK, LIW, RPAR, IPAR, JAC, G, NG, JROOT);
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
