// Private to numerics/: 1-based array views and the BLAS, LAPACK and libf2c
// entry points the routines call.
#ifndef ASCENT_NUMERICS_FORTRAN_SUPPORT_H
#define ASCENT_NUMERICS_FORTRAN_SUPPORT_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// f2c.h defines abs/min/max as macros; take its types and drop the macros.
#include <f2c.h>
#undef abs
#undef dabs
#undef min
#undef max
#undef dmin
#undef dmax
#undef bit_test
#undef bit_clear
#undef bit_set
#undef qbit_clear
#undef qbit_set

static_assert(sizeof(integer) == 4 && sizeof(ftnlen) == 4, "libf2c integers must be 32-bit");

namespace numerics {

// A vector counted from 1, as the Fortran routines index it: v(1) is p[0].
template <class T>
struct Vec1 {
  T* p;
  T& operator()(int32_t i) const { return p[i - 1]; }
  // Address of element i, for passing a sub-vector on.
  T* at(int32_t i) const { return p + (i - 1); }
};

// A column-major matrix counted from 1 with leading dimension ld.
template <class T>
struct Mat1 {
  T* p;
  int32_t ld;
  T& operator()(int32_t i, int32_t j) const {
    return p[(i - 1) + static_cast<std::ptrdiff_t>(j - 1) * ld];
  }
  T* at(int32_t i, int32_t j) const { return &(*this)(i, j); }
};

template <class T>
inline Vec1<T> vec1(T* p) {
  return Vec1<T>{p};
}
template <class T>
inline Mat1<T> mat1(T* p, int32_t ld) {
  return Mat1<T>{p, ld};
}

// Whether any of the n values from p on is not a number.
inline bool any_nan(int32_t n, const double* p) {
  for (int32_t i = 0; i < n; ++i) {
    if (std::isnan(p[i])) return true;
  }
  return false;
}

}  // namespace numerics

extern "C" {
// BLAS level 1 (stride arguments always 1 here).
int idamax_(const int32_t* n, const double* dx, const int32_t* incx);
void dscal_(const int32_t* n, const double* da, double* dx, const int32_t* incx);
void daxpy_(const int32_t* n, const double* da, const double* dx, const int32_t* incx, double* dy,
            const int32_t* incy);
double ddot_(const int32_t* n, const double* dx, const int32_t* incx, const double* dy,
             const int32_t* incy);
void dcopy_(const int32_t* n, const double* dx, const int32_t* incx, double* dy,
            const int32_t* incy);

// LAPACK machine parameters; gfortran passes the string length last.
double dlamch_(const char* cmach, size_t cmach_len);

// libf2c run-time support.
integer s_wsfe(cilist* a);
integer do_fio(ftnint* number, char* ptr, ftnlen len);
integer e_wsfe(void);
integer s_wsfi(icilist* a);
integer e_wsfi(void);
void s_copy(char* a, const char* b, ftnlen la, ftnlen lb);
integer s_cmp(const char* a, const char* b, ftnlen la, ftnlen lb);
integer i_len(const char* s, ftnlen n);
integer i_indx(const char* a, const char* b, ftnlen la, ftnlen lb);
double d_sign(doublereal* a, doublereal* b);
int s_stop(const char* s, ftnlen n);
}

namespace numerics {

// Internal write of one integer or real with the format FMT into the LEN
// characters at BUF, blank-padded: WRITE (BUF, FMT) V.
template <class T>
inline void write_internal(char* buf, ftnlen len, const char* fmt, T v) {
  static_assert(std::is_same<T, integer>::value || std::is_same<T, doublereal>::value,
                "integer or doublereal");
  ftnint one = 1;
  icilist io{0, buf, 0, const_cast<char*>(fmt), len, 1};
  s_wsfi(&io);
  do_fio(&one, reinterpret_cast<char*>(&v), static_cast<ftnlen>(sizeof v));
  e_wsfi();
}

// Appends the first N characters of S to BUF at position *AT (0-based) and
// moves *AT past them: the concatenation BUF(1:AT) // S(1:N).
inline void append(char* buf, ftnlen* at, const char* s, ftnlen n) {
  std::copy(s, s + n, buf + *at);
  *at += n;
}

// Formatted output through libf2c on unit 6 (standard output), or on UNIT: a
// record is opened with its format by begin_row, takes one put per value and
// is closed by e_wsfe().
inline void begin_row(char* fmt, ftnint unit = 6) {
  static cilist io;
  io = cilist{0, unit, 0, fmt, 0};
  s_wsfe(&io);
}
inline void put(int32_t* value) {
  ftnint one = 1;
  do_fio(&one, reinterpret_cast<char*>(value), sizeof(int32_t));
}
inline void put(double* value) {
  ftnint one = 1;
  do_fio(&one, reinterpret_cast<char*>(value), sizeof(double));
}
// The LEN characters from TEXT on, as one character value.
inline void put(char* text, ftnlen len) {
  ftnint one = 1;
  do_fio(&one, text, len);
}
// A row whose format takes no value.
inline void print_row(char* fmt) {
  begin_row(fmt);
  e_wsfe();
}
// A row whose format takes one integer or real.
template <class T>
inline void print_value(char* fmt, T* value) {
  begin_row(fmt);
  put(value);
  e_wsfe();
}

}  // namespace numerics

#endif
