// Kept in the shape of the published routine: long functions with jumps, Fortran calling style.
// Entry point of the NEWUOA minimiser: checks NPT, cuts the caller's work
// array into the sub-arrays of newuob_ and hands the calculation on.
#include "numerics/fortran_support.h"
#include "numerics/numerics.h"

using numerics::print_row;

namespace {

char FMT_NPT[] = "(/4x,'Return from NEWUOA because NPT is not in',' the required interval')";

}  // namespace

extern "C" {

int newuoa_(int32_t* N, int32_t* NPT, double* X, double* RHOBEG, double* RHOEND, int32_t* IPRINT,
            int32_t* MAXFUN, double* W, minimiser_fn CALFUN) {
  // NDIM is handed on by address, as every argument of the routines.
  static int32_t n, npt, np, nptm, ndim, ixb, ixo, ixn, ixp, ifv, igq, ihq, ipq, ibmat, izmat, id,
      ivl, iw;
  n = *N;
  npt = *NPT;
  np = n + 1;
  nptm = npt - np;
  if (npt < n + 2 || npt > ((n + 2) * np) / 2) {
    print_row(FMT_NPT);
    return 0;
  }

  // The partition of W; each sub-array starts where the previous one ends.
  ndim = npt + n;
  ixb = 1;
  ixo = ixb + n;
  ixn = ixo + n;
  ixp = ixn + n;
  ifv = ixp + n * npt;
  igq = ifv + npt;
  ihq = igq + n;
  ipq = ihq + (n * np) / 2;
  ibmat = ipq + npt;
  izmat = ibmat + ndim * n;
  id = izmat + npt * nptm;
  ivl = id + n;
  iw = ivl + ndim;
  newuob_(N, NPT, X, RHOBEG, RHOEND, IPRINT, MAXFUN, W + (ixb - 1), W + (ixo - 1), W + (ixn - 1),
          W + (ixp - 1), W + (ifv - 1), W + (igq - 1), W + (ihq - 1), W + (ipq - 1),
          W + (ibmat - 1), W + (izmat - 1), &ndim, W + (id - 1), W + (ivl - 1), W + (iw - 1),
          CALFUN);
  return 0;
}

}  // extern "C"
