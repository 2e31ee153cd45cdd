// Test fixture for the DAE drivers ddasrt_ and ddassl_: owns the arrays of
// one problem and calls the integrator with them. Shared by the integrator
// tests and the benchmark.
#ifndef ASCENT_TESTS_NUMERICS_DASRT_PROBLEM_H
#define ASCENT_TESTS_NUMERICS_DASRT_PROBLEM_H

#include <cmath>
#include <cstdint>
#include <vector>

#include "numerics/numerics.h"

struct DasrtProblem {
  int32_t neq;
  int32_t ng;
  double t = 0.0;
  std::vector<double> y, yprime, rtol, atol, rwork, rpar;
  std::vector<int32_t> info, iwork, jroot, ipar;
  int32_t lrw, liw;
  int32_t idid = 0;
  dasrt_res_fn res;
  dasrt_jac_fn jac = nullptr;
  dasrt_root_fn g = nullptr;
  bool root_finding = true;  // false: ddassl_, without G, NG and JROOT

  // Arrays sized for a dense matrix and order 5 (plus room for band
  // difference quotients), scalar tolerances tol.
  DasrtProblem(int32_t neq_, int32_t ng_, dasrt_res_fn res_, double tol = 1e-8)
      : neq(neq_),
        ng(ng_),
        y(neq_, 0.0),
        yprime(neq_, 0.0),
        rtol(neq_, tol),
        atol(neq_, tol),
        rpar(8, 0.0),
        info(15, 0),
        jroot(ng_ > 0 ? ng_ : 1, -1),
        ipar(8, 0),
        lrw(50 + 9 * neq_ + neq_ * neq_ + 3 * ng_),
        liw(20 + neq_),
        res(res_) {
    rwork.assign(lrw + 2 * neq_ + 2, 0.0);
    iwork.assign(liw, 0);
  }

  // The same problem for ddassl_, whose fixed part of RWORK is 40 elements.
  static DasrtProblem without_roots(int32_t neq_, dasrt_res_fn res_, double tol = 1e-8) {
    DasrtProblem p(neq_, 0, res_, tol);
    p.root_finding = false;
    p.lrw = 40 + 9 * neq_ + neq_ * neq_;
    return p;
  }

  // One call towards tout; returns IDID.
  int32_t call(double tout) {
    if (!root_finding) {
      ddassl_(res, &neq, &t, y.data(), yprime.data(), &tout, info.data(), rtol.data(), atol.data(),
              &idid, rwork.data(), &lrw, iwork.data(), &liw, rpar.data(), ipar.data(), jac);
      return idid;
    }
    ddasrt_(res, &neq, &t, y.data(), yprime.data(), &tout, info.data(), rtol.data(), atol.data(),
            &idid, rwork.data(), &lrw, iwork.data(), &liw, rpar.data(), ipar.data(), jac, g, &ng,
            jroot.data());
    return idid;
  }

  // Continues after a return (INFO(1) = 1) until tout is reached or a
  // failure other than too much work; returns the last IDID.
  int32_t integrate_to(double tout) {
    for (;;) {
      call(tout);
      if (idid != -1) return idid;
      info[0] = 1;
    }
  }

  // Counters the integrator reports (IWORK 1-based).
  int32_t nst() const { return iwork[10]; }
  int32_t nstl() const { return iwork[9]; }
  int32_t nre() const { return iwork[11]; }
  int32_t nje() const { return iwork[12]; }
  int32_t nge() const { return iwork[15]; }
  double tn() const { return rwork[3]; }
  double hnext() const { return rwork[2]; }
  double hold() const { return rwork[6]; }
  int32_t kold() const { return iwork[7]; }
};

// Problems with closed-form solutions, shared by tests and benchmark.
namespace dasrt_problems {

// y' = -rpar(1) y.
inline int decay_res(double*, double* y, double* yp, double* delta, int32_t*, double* rpar,
                     int32_t*) {
  delta[0] = -rpar[0] * y[0] - yp[0];
  return 0;
}

// The decay y' = -y from y(0) = 1, with its consistent y'(0) = -1.
inline void decay_start(DasrtProblem& p) {
  p.rpar[0] = 1.0;
  p.y[0] = 1.0;
  p.yprime[0] = -1.0;
}

// y1' = y2, y2' = -y1: y1 = sin t, y2 = cos t from (0, 1).
inline int oscillator_res(double*, double* y, double* yp, double* delta, int32_t*, double*,
                          int32_t*) {
  delta[0] = y[1] - yp[0];
  delta[1] = -y[0] - yp[1];
  return 0;
}

// Roots of both components.
inline int oscillator_roots(int32_t*, double*, double* y, int32_t*, double* g, double*, int32_t*) {
  g[0] = y[0];
  g[1] = y[1];
  return 0;
}

// Robertson's chemical kinetics with the conservation law as algebraic
// equation: y1 + y2 + y3 = 1.
inline int robertson_res(double*, double* y, double* yp, double* delta, int32_t*, double*,
                         int32_t*) {
  delta[0] = -0.04 * y[0] + 1.0e4 * y[1] * y[2] - yp[0];
  delta[1] = 0.04 * y[0] - 1.0e4 * y[1] * y[2] - 3.0e7 * y[1] * y[1] - yp[1];
  delta[2] = y[0] + y[1] + y[2] - 1.0;
  return 0;
}

// Iteration matrix dF/dy + cj dF/dy' of robertson_res, dense.
inline int robertson_jac(double*, double* y, double*, double* pd, double* cj, double*, int32_t*) {
  auto a = [pd](int i, int j) -> double& { return pd[(i - 1) + (j - 1) * 3]; };
  a(1, 1) = -0.04 - *cj;
  a(1, 2) = 1.0e4 * y[2];
  a(1, 3) = 1.0e4 * y[1];
  a(2, 1) = 0.04;
  a(2, 2) = -1.0e4 * y[2] - 6.0e7 * y[1] - *cj;
  a(2, 3) = -1.0e4 * y[1];
  a(3, 1) = 1.0;
  a(3, 2) = 1.0;
  a(3, 3) = 1.0;
  return 0;
}

// Robertson's start (1, 0, 0) with a consistent y'; RTOL 1e-8 per component
// and ATOL 1e-8, but 1e-12 for y2, which stays below 4e-5 and needs a small
// absolute tolerance of its own.
inline void robertson_start(DasrtProblem& p) {
  p.info[1] = 1;
  p.rtol = {1e-8, 1e-8, 1e-8};
  p.atol = {1e-8, 1e-12, 1e-8};
  p.y = {1.0, 0.0, 0.0};
  p.yprime = {-0.04, 0.04, 0.0};
}

// Reference solution of Robertson's problem at t = 40.
constexpr double kRobertsonAt40[3] = {0.7158270687193941, 9.185534764557e-6, 0.2841637457458};

// Diffusion y' = A y with A = tridiag(1, -2, 1) on N points: the start
// vector sin(i pi / (N + 1)) is an eigenvector with eigenvalue
// -2 (1 - cos(pi / (N + 1))), so y(t) = exp(lambda t) y(0).
constexpr int32_t kDiffusionN = 8;

const double kPi = 3.14159265358979323846;

// Component i (from 0) of the solution at t from the eigenvector start.
inline double diffusion_exact(int32_t i, double t) {
  const double lambda = -2.0 * (1.0 - std::cos(kPi / (kDiffusionN + 1)));
  return std::exp(lambda * t) * std::sin((i + 1) * kPi / (kDiffusionN + 1));
}

// The eigenvector start with its consistent y' = lambda y.
inline void diffusion_start(DasrtProblem& p) {
  const double lambda = -2.0 * (1.0 - std::cos(kPi / (kDiffusionN + 1)));
  for (int32_t i = 0; i < kDiffusionN; ++i) {
    p.y[i] = diffusion_exact(i, 0.0);
    p.yprime[i] = lambda * p.y[i];
  }
}

// Counts its calls in ipar(1).
inline int diffusion_res(double*, double* y, double* yp, double* delta, int32_t*, double*,
                         int32_t* ipar) {
  ++ipar[0];
  for (int32_t i = 0; i < kDiffusionN; ++i) {
    const double left = i > 0 ? y[i - 1] : 0.0;
    const double right = i + 1 < kDiffusionN ? y[i + 1] : 0.0;
    delta[i] = left - 2.0 * y[i] + right - yp[i];
  }
  return 0;
}

// A - cj I, densely.
inline int diffusion_jac_dense(double*, double*, double*, double* pd, double* cj, double*,
                               int32_t*) {
  for (int32_t i = 1; i <= kDiffusionN; ++i) {
    pd[(i - 1) + (i - 1) * kDiffusionN] = -2.0 - *cj;
    if (i > 1) pd[(i - 1) + (i - 2) * kDiffusionN] = 1.0;
    if (i < kDiffusionN) pd[(i - 1) + i * kDiffusionN] = 1.0;
  }
  return 0;
}

// A - cj I in band storage, ML = MU = 1: row i, column j at (i - j + 3, j),
// leading dimension 4.
inline int diffusion_jac_band(double*, double*, double*, double* pd, double* cj, double*,
                              int32_t*) {
  auto at = [pd](int32_t i, int32_t j) -> double& { return pd[(i - j + 3 - 1) + (j - 1) * 4]; };
  for (int32_t i = 1; i <= kDiffusionN; ++i) {
    at(i, i) = -2.0 - *cj;
    if (i > 1) at(i, i - 1) = 1.0;
    if (i < kDiffusionN) at(i, i + 1) = 1.0;
  }
  return 0;
}

}  // namespace dasrt_problems

#endif
