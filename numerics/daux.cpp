// Kept in the shape of the published routine: long functions with jumps, Fortran calling style.
// Message writer and machine constants of the integrators: xerrwv_ writes a
// message line with up to two integers and two reals on unit 6 (standard
// output) through libf2c's formatted output; d1mach_ and i1mach_ give the
// machine constants.
#include "numerics/fortran_support.h"
#include "numerics/numerics.h"

using numerics::begin_row;
using numerics::print_value;
using numerics::put;
using numerics::vec1;

namespace {

// Formats of the message lines; the values are written with libf2c's edit
// descriptors, so a Fortran program would print the same lines.
char fmt_text[] = "(1x,80a1)";
char fmt_one_int[] = "(6x,'In above message,  I1 =',i10)";
char fmt_two_ints[] = "(6x,'In above message,  I1 =',i10,3x,'I2 =',i10)";
char fmt_one_real[] = "(6x,'In above message,  R1 =',e21.13)";
char fmt_two_reals[] = "(6x,'In above,  R1 =',e21.13,3x,'R2 =',e21.13)";
char fmt_i1mach_bounds[] = "(' I1MACH - I OUT OF BOUNDS',i10)";

}  // namespace

extern "C" {

int xerrwv_(char* msg, int32_t* nmes, int32_t* /*nerr*/, int32_t* level, int32_t* ni, int32_t* i1,
            int32_t* i2, int32_t* nr, double* r1, double* r2, int32_t /*msg_len*/) {
  // Message printing is always on and goes to unit 6.
  static int32_t i, nch;

  nch = *nmes;
  begin_row(fmt_text);
  for (i = 1; i <= nch; ++i) put(msg + (i - 1), 1);
  e_wsfe();

  if (*ni == 1) {
    print_value(fmt_one_int, i1);
  } else if (*ni == 2) {
    begin_row(fmt_two_ints);
    put(i1);
    put(i2);
    e_wsfe();
  }
  if (*nr == 1) {
    print_value(fmt_one_real, r1);
  } else if (*nr == 2) {
    begin_row(fmt_two_reals);
    put(r1);
    put(r2);
    e_wsfe();
  }
  if (*level == 2) s_stop("", 0);
  return 0;
}

double d1mach_(int32_t* /*i*/) {
  // Halve until 1 + u is no longer distinguishable from 1; the unit roundoff
  // is the last u that was.
  static double u;
  u = 1.0;
  for (;;) {
    u /= 2.0;
    volatile double sum = 1.0 + u;
    if (sum == 1.0) break;
  }
  return u * 2.0;
}

int32_t i1mach_(int32_t* i) {
  static const int32_t imach[16] = {5,          6, 7,  6,    32,  4,  2,     31,
                                    2147483647, 2, 24, -125, 128, 53, -1021, 1024};
  const auto table = vec1(imach);
  if (*i < 1 || *i > 16) {
    print_value(fmt_i1mach_bounds, i);
    s_stop("", 0);
    return 0;
  }
  // Characters per integer storage unit: callers here expect 1.
  if (*i == 6) return 1;
  return table(*i);
}

}  // extern "C"
