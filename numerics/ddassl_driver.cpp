// Kept in the shape of the published routine: long functions with jumps, Fortran calling style.
// DASSL driver: integrates F(t, y, y') = 0 with the DASSL step machinery,
// without root functions. Same method, options and control flow as the
// root-finding driver; a smaller fixed part of the work arrays, the unit
// roundoff from d1mach_, and its messages, failures included, through the
// SLATEC-style message handler.
//
// Contents: ddassl_.
#include <algorithm>

#include "numerics/dassl_driver.h"
#include "numerics/ddassl_messages.h"
#include "numerics/fortran_support.h"
#include "numerics/numerics.h"

namespace {

using numerics::DriverCheck;
using numerics::MessageValues;
namespace msg = numerics::dassl;

// Number buffers: integers "(I8)" in 8 characters, reals "(1P,D15.6)" in 16
// characters whose last one stays blank.
char xern1[8], xern2[8], xern3[16], xern4[16];
constexpr char FMT_INT[] = "(I8)";
constexpr char FMT_REAL[] = "(1P,D15.6)";

// The joined text of one message.
char text[256];

constexpr ftnlen length(const char* s) { return *s ? 1 + length(s + 1) : 0; }

// Writes V "(1P,D15.6)" into the 16 characters at BUF. libf2c gives a D
// edit descriptor the exponent letter E; the messages carry the letter D.
// A three-digit exponent takes the place of the letter and stays as it is.
void write_real(char* buf, double v) {
  numerics::write_internal(buf, 16, FMT_REAL, v);
  std::replace(buf, buf + 16, 'E', 'D');
}

// Joins the message's pieces with its numbers and hands the text to xermsg_.
void write_message(const msg::Message& m, const MessageValues& v = MessageValues{}) {
  char* first = nullptr;
  char* second = nullptr;
  ftnint width = 0;
  if (v.ni > 0) {
    numerics::write_internal(xern1, sizeof xern1, FMT_INT, v.i1);
    numerics::write_internal(xern2, sizeof xern2, FMT_INT, v.i2);
    first = xern1;
    second = xern2;
    width = sizeof xern1;
  } else if (v.nr > 0) {
    write_real(xern3, v.r1);
    write_real(xern4, v.r2);
    first = xern3;
    second = xern4;
    width = sizeof xern3;
  }
  const int32_t count = first == nullptr ? 0 : v.ni > 0 ? v.ni : v.nr;

  ftnlen total = 0;
  numerics::append(text, &total, m.head, length(m.head));
  if (count >= 1) {
    numerics::append(text, &total, first, width);
    numerics::append(text, &total, m.middle, length(m.middle));
  }
  if (count >= 2) {
    numerics::append(text, &total, second, width);
    numerics::append(text, &total, m.tail, length(m.tail));
  }

  int32_t nerr = m.nerr, level = m.level;
  xermsg_(msg::LIBRARY, msg::ROUTINE, text, &nerr, &level, length(msg::LIBRARY),
          length(msg::ROUTINE), total);
}

// What differs from the root-finding driver: no root functions, the fixed
// part ends at element 40, NPD in IWORK(16), no stop flag, and a message for
// every illegal input and every integration failure but IDID -1.
struct Dassl {
  static constexpr bool kRoots = false;
  static constexpr int32_t kLdelta = 41;
  static constexpr int32_t kLnpd = 16;

  static constexpr bool stopped() { return false; }
  static double unit_roundoff() {
    int32_t four = 4;
    return d1mach_(&four);
  }

  static void unresolved(int32_t idid) {
    write_message(msg::MSG_UNRESOLVED_FAILURE, numerics::ints(idid));
  }

  static void illegal(DriverCheck check, const MessageValues& v) {
    switch (check) {
      case DriverCheck::InfoNotZeroOrOne:
        return write_message(msg::MSG_INFO_NOT_01, v);
      case DriverCheck::Neq:
        return write_message(msg::MSG_NEQ, v);
      case DriverCheck::Maxord:
        return write_message(msg::MSG_MAXORD, v);
      case DriverCheck::Ml:
        return write_message(msg::MSG_ML, v);
      case DriverCheck::Mu:
        return write_message(msg::MSG_MU, v);
      case DriverCheck::Lrw:
        return write_message(msg::MSG_LRW, v);
      case DriverCheck::Liw:
        return write_message(msg::MSG_LIW, v);
      case DriverCheck::ToutEqualsT:
        // Only TOUT: T equals it.
        return write_message(msg::MSG_TOUT_EQ_T, numerics::reals(v.r1));
      case DriverCheck::Hmax:
        return write_message(msg::MSG_HMAX, v);
      case DriverCheck::RtolNegative:
        return write_message(msg::MSG_RTOL_NEG, v);
      case DriverCheck::AtolNegative:
        return write_message(msg::MSG_ATOL_NEG, v);
      case DriverCheck::TolerancesZero:
        return write_message(msg::MSG_TOL_ZERO, v);
      case DriverCheck::WeightNotPositive:
        return write_message(msg::MSG_WT_LE_0, v);
      case DriverCheck::ToutTooClose:
        return write_message(msg::MSG_TOUT_TOO_CLOSE, v);
      case DriverCheck::ToutBehindT:
        return write_message(msg::MSG_TOUT_BEHIND_T, v);
      case DriverCheck::H0Zero:
        return write_message(msg::MSG_H0_ZERO, v);
      case DriverCheck::TstopBehindT:
        return write_message(msg::MSG_TSTOP_BEHIND_T, v);
      case DriverCheck::TstopBehindTout:
        return write_message(msg::MSG_TSTOP_BEHIND_TOUT, v);
      case DriverCheck::Ng:
      case DriverCheck::RootAtStart:
        // Root functions only.
        return;
    }
  }

  static void failed(int32_t idid, double tn, double h, double ho) {
    switch (idid) {
      case -2:
        return write_message(msg::MSG_TOO_MUCH_ACCURACY, numerics::reals(tn));
      case -3:
        return write_message(msg::MSG_WT_BECAME_LE_0, numerics::reals(tn));
      case -6:
        return write_message(msg::MSG_ERROR_TEST_FAILED, numerics::reals(tn, h));
      case -7:
        return write_message(msg::MSG_CORRECTOR_FAILED, numerics::reals(tn, h));
      case -8:
        return write_message(msg::MSG_SINGULAR_MATRIX, numerics::reals(tn, h));
      case -9:
        return write_message(msg::MSG_CORRECTOR_AND_ERROR_TEST, numerics::reals(tn, h));
      case -10:
        return write_message(msg::MSG_IRES_MINUS_ONE, numerics::reals(tn, h));
      case -11:
        return write_message(msg::MSG_IRES_MINUS_TWO, numerics::reals(tn, h));
      case -12:
        // The last initial step that was tried.
        return write_message(msg::MSG_INITIAL_YPRIME, numerics::reals(tn, ho));
      default:
        // IDID -1, too much work, is left to the caller.
        return;
    }
  }
};

}  // namespace

extern "C" {

int ddassl_(dasrt_res_fn RES, int32_t* NEQ, double* T, double* Y, double* YPRIME, double* TOUT,
            int32_t* INFO, double* RTOL, double* ATOL, int32_t* IDID, double* RWORK, int32_t* LRW,
            int32_t* IWORK, int32_t* LIW, double* RPAR, int32_t* IPAR, dasrt_jac_fn JAC) {
  int32_t no_roots = 0;
  return numerics::dassl_drive<Dassl>(RES, NEQ, T, Y, YPRIME, TOUT, INFO, RTOL, ATOL, IDID, RWORK,
                                      LRW, IWORK, LIW, RPAR, IPAR, JAC, nullptr, &no_roots,
                                      nullptr);
}

}  // extern "C"
