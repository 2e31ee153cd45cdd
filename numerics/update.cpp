// Kept in the shape of the published routine: long functions with jumps, Fortran calling style.
// Interpolation update of NEWUOA: revises BMAT and the factor ZMAT (with its
// sign boundary IDZ) of the inverse H of the interpolation system when the
// point KNEW is replaced by the trial point whose H-vector is VLAG.
#include <cmath>

#include "numerics/fortran_support.h"
#include "numerics/numerics.h"

using numerics::mat1;
using numerics::vec1;

extern "C" {

int update_(int32_t* N, int32_t* NPT, double* BMAT, double* ZMAT, int32_t* IDZ, int32_t* NDIM,
            double* VLAG, double* BETA, int32_t* KNEW, double* W) {
  static const double ONE = 1.0;
  static int32_t i, j, n, npt, knew, nptm, jl, ja, jb, jp, iflag;
  static double alpha, tau, tausq, denom, temp, tempa, tempb, scala, scalb;
  n = *N;
  npt = *NPT;
  knew = *KNEW;
  const auto vlag = vec1(VLAG), w = vec1(W);
  const auto bmat = mat1(BMAT, *NDIM), zmat = mat1(ZMAT, npt);

  nptm = npt - n - 1;

  // Rotations that leave row KNEW of ZMAT nonzero only in column 1 and, when
  // there are columns of both signs, in column IDZ: columns are combined
  // only with columns of the same sign.
  jl = 1;
  for (j = 2; j <= nptm; ++j) {
    if (j == *IDZ) {
      jl = *IDZ;
    } else if (zmat(knew, j) != 0.0) {
      temp = std::sqrt(zmat(knew, jl) * zmat(knew, jl) + zmat(knew, j) * zmat(knew, j));
      tempa = zmat(knew, jl) / temp;
      tempb = zmat(knew, j) / temp;
      for (i = 1; i <= npt; ++i) {
        temp = tempa * zmat(i, jl) + tempb * zmat(i, j);
        zmat(i, j) = tempa * zmat(i, j) - tempb * zmat(i, jl);
        zmat(i, jl) = temp;
      }
      zmat(knew, j) = 0.0;
    }
  }

  // W(1..NPT): the KNEW-th column of the leading block of H; then the
  // parameters of the update.
  tempa = zmat(knew, 1);
  if (*IDZ >= 2) tempa = -tempa;
  if (jl > 1) tempb = zmat(knew, jl);
  for (i = 1; i <= npt; ++i) {
    w(i) = tempa * zmat(i, 1);
    if (jl > 1) w(i) += tempb * zmat(i, jl);
  }
  alpha = w(knew);
  tau = vlag(knew);
  tausq = tau * tau;
  denom = alpha * *BETA + tausq;
  vlag(knew) -= ONE;

  iflag = 0;
  if (jl == 1) {
    // One nonzero column z, of sign s: the new column is
    // (TAU*z - z(KNEW)*VLAG)/sqrt|DENOM| whatever s is (the negation of
    // TEMPA above belongs to W only), and its sign is s*sign(DENOM). IDZ
    // keeps the value 1, as NEWUOA expects: it keeps every column positive,
    // where DENOM is not negative but by rounding. From 2 on (every column
    // negative), a negative DENOM makes the new column positive: it changes
    // places with column IDZ-1 below.
    temp = std::sqrt(std::fabs(denom));
    tempb = zmat(knew, 1) / temp;
    tempa = tau / temp;
    for (i = 1; i <= npt; ++i) zmat(i, 1) = tempa * zmat(i, 1) - tempb * vlag(i);
    if (*IDZ >= 2 && denom < 0.0) iflag = 1;
  } else {
    // Two nonzero columns, 1 and JL, of opposite signs.
    ja = 1;
    if (*BETA >= 0.0) ja = jl;
    jb = jl + 1 - ja;
    temp = zmat(knew, jb) / denom;
    tempa = temp * *BETA;
    tempb = temp * tau;
    temp = zmat(knew, ja);
    scala = ONE / std::sqrt(std::fabs(*BETA) * temp * temp + tausq);
    scalb = scala * std::sqrt(std::fabs(denom));
    for (i = 1; i <= npt; ++i) {
      zmat(i, ja) = scala * (tau * zmat(i, ja) - temp * vlag(i));
      zmat(i, jb) = scalb * (zmat(i, jb) - tempa * w(i) - tempb * vlag(i));
    }
    if (denom <= 0.0) {
      if (*BETA < 0.0) ++*IDZ;
      if (*BETA >= 0.0) iflag = 1;
    }
  }

  if (iflag == 1) {
    --*IDZ;
    for (i = 1; i <= npt; ++i) {
      temp = zmat(i, 1);
      zmat(i, 1) = zmat(i, *IDZ);
      zmat(i, *IDZ) = temp;
    }
  }

  // BMAT: a symmetric rank-two correction; its lower N x N block is kept
  // symmetric by mirroring each element as it is updated.
  for (j = 1; j <= n; ++j) {
    jp = npt + j;
    w(jp) = bmat(knew, j);
    tempa = (alpha * vlag(jp) - tau * w(jp)) / denom;
    tempb = (-*BETA * w(jp) - tau * vlag(jp)) / denom;
    for (i = 1; i <= jp; ++i) {
      bmat(i, j) = bmat(i, j) + tempa * vlag(i) + tempb * w(i);
      if (i > npt) bmat(jp, i - npt) = bmat(i, j);
    }
  }
  return 0;
}

}  // extern "C"
