// The condition estimate when LAPACK reports an illegal argument. This executable
// replaces dgetrf_ and dgecon_ by stand-ins that either report argument `illegalArgument`
// or pass the call on to LAPACK.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stddef.h>

#include <climits>
#include <string>

#include "simulation/lapack_routines.h"
#include "simulation/nls_fixture.h"
#include "simulation/nonlinear_solvers.h"
#include "simulation/nonlinear_solvers_impl.h"

namespace {

// Tests set these before calling the solver and set them back to 0 afterwards, because they
// outlive a test and a leftover value would make the next test's LAPACK calls fail.
int illegalGetrf = 0;  // argument that dgetrf_ reports as illegal; 0 passes on
int illegalGecon = 0;
int geconCalls = 0;

using getrf_fn = void (*)(const int*, const int*, double*, const int*, int*, int*);
using gecon_fn = void (*)(const char*, const int*, const double*, const int*, const double*,
                          double*, double*, int*, int*, size_t);

}  // namespace

// Needs C linkage outside the unnamed namespace: only an external symbol of this exact name can
// take the place of the library's.
extern "C" void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv,
                        int* info) {
  // LAPACK reports an illegal argument i as info = -i, so 4 gives -4. The matrix and the pivots
  // stay untouched on this path.
  if (illegalGetrf != 0) {
    *info = -illegalGetrf;
    return;
  }
  // RTLD_NEXT finds the next definition after this one in the search order; calling dgetrf_ by
  // name would recurse forever.
  reinterpret_cast<getrf_fn>(dlsym(RTLD_NEXT, "dgetrf_"))(m, n, a, lda, ipiv, info);
}

extern "C" void dgecon_(const char* norm, const int* n, const double* a, const int* lda,
                        const double* anorm, double* rcond, double* work, int* iwork, int* info,
                        size_t normLength) {
  // Counted before the failure check, so a call that reports an illegal argument counts too.
  ++geconCalls;
  if (illegalGecon != 0) {
    *info = -illegalGecon;
    return;
  }
  reinterpret_cast<gecon_fn>(dlsym(RTLD_NEXT, "dgecon_"))(norm, n, a, lda, anorm, rcond, work,
                                                          iwork, info, normLength);
}

namespace {

// Jacobian 2*identity.
void identityResJac(int*, double* x, double* f, double* J, int* ld, int* iflag) {
  // With *iflag 2 the Jacobian is wanted, stored by columns with leading dimension *ld, so J[*ld]
  // is row 0, column 1. Otherwise the residual 2x is, with its root at 0.
  if (*iflag == 2) {
    J[0] = 2.0;
    J[1] = 0.0;
    J[*ld] = 0.0;
    J[*ld + 1] = 2.0;
    return;
  }
  f[0] = 2.0 * x[0];
  f[1] = 2.0 * x[1];
}

const char* kNames[] = {"u", "v"};

// geconCalls is the expected count: 0 when the factorization fails, since the estimate then ends
// before dgecon_.
struct IllegalCase {
  int getrf, gecon;
  const char* message;
  int geconCalls;
};

class ConditionEstimateFailure : public NlsRecord,
                                 public ::testing::WithParamInterface<IllegalCase> {};

TEST_P(ConditionEstimateFailure, SetsInternalErrorAndLogs) {
  const IllegalCase& c = GetParam();
  double model[2] = {0.0, 0.0};
  double* pointers[2] = {&model[0], &model[1]};
  data.time = 2.0;
  NonlinearSolver system(2, kNames, true, BLT_ODE, 6);
  system.set_variables(pointers);
  illegalGetrf = c.getrf;
  illegalGecon = c.gecon;
  geconCalls = 0;
  system.update_rcond(identityResJac);
  // Cleared before the checks, as a failing ASSERT_EQ leaves the test early.
  illegalGetrf = illegalGecon = 0;
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_INTERNAL);
  EXPECT_EQ(geconCalls, c.geconCalls);
  ASSERT_EQ(recorder.entries().size(), 1u);
  EXPECT_EQ(recorder.entries()[0].level, LOG_ERROR);
  EXPECT_EQ(recorder.entries()[0].subsys, SUBSYS_NONLIN_SYS);
  EXPECT_EQ(recorder.entries()[0].message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Routines, ConditionEstimateFailure,
    ::testing::Values(
        IllegalCase{4, 0, "[ode:6] dgetrf_ failed at time 2.00000000000000000, argument 4 illegal.",
                    0},
        IllegalCase{0, 5, "[ode:6] dgecon_ failed at time 2.00000000000000000, argument 5 illegal.",
                    1}));

// A failed estimate does not change the solve's status.
TEST_F(NlsRecord, FailedEstimateLeavesTheSolveStatus) {
  double model[2] = {1.0, 1.0};
  double* pointers[2] = {&model[0], &model[1]};
  NonlinearSolver system(2, kNames, true, BLT_ODE, 0);
  system.set_variables(pointers);
  system.read_variables();
  illegalGecon = 5;
  // Only dgecon_ fails here; dgetrf_ still reaches LAPACK, so the solve from (1, 1) can converge.
  EXPECT_EQ(system.solve(identityResJac, ULONG_MAX), NLS_CONVERGED);
  illegalGecon = 0;
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_INTERNAL);
  // One failed estimate logs one entry, so two entries mean that this solve tried the estimate
  // twice.
  EXPECT_EQ(logged("dgecon_ failed").size(), 2u);
}

}  // namespace
