// The nonlinear-solver front end: solver switching, stored solutions and extrapolation,
// condition estimates, the status-to-error mapping, the iterate comparison and the
// Jacobian check.
#include <gtest/gtest.h>
#include <stddef.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "simulation/lapack_routines.h"
#include "simulation/nls_fixture.h"
#include "simulation/nonlinear_solvers.h"
#include "simulation/nonlinear_solvers_impl.h"
#include "support/std_capture.h"

namespace {

const char* kNames[] = {"u", "v"};

// atan(x) + 2 = 0 has no root (atan stays above -pi/2 > -2): every solver makes no progress.
void atanResidual(int*, double* x, double* f, int*) { f[0] = std::atan(x[0]) + 2.0; }
void atanResJac(int* n, double* x, double* f, double* J, int*, int* iflag) {
  if (*iflag == 2)
    J[0] = 1.0 / (1.0 + x[0] * x[0]);
  else
    atanResidual(n, x, f, iflag);
}

// Reports a failed evaluation with an irrecoverable model error.
void failingResidual(int*, double*, double* f, int* iflag) {
  f[0] = 1.0;
  modelErrorCode = MODEL_ERROR_INTERNAL;
  *iflag = -1;
}
void failingResJac(int* n, double* x, double* f, double*, int*, int* iflag) {
  failingResidual(n, x, f, iflag);
}

class FrontEnd : public NlsRecord {
 protected:
  size_t hybridAttempts() const { return logged(" factor: ").size(); }
  size_t kinsolAttempts() const { return logged(" strategy: ").size(); }
  // Index of the first attempt line of each kind among all entries (npos when none).
  size_t firstLine(const std::string& part) const {
    for (size_t i = 0; i < recorder.entries().size(); ++i)
      if (recorder.entries()[i].message.find(part) != std::string::npos) return i;
    return std::string::npos;
  }
};

/* ---- Solver switching ------------------------------------------------------ */

TEST_F(FrontEnd, NoProgressSwitchesToKinsolAndBackWhenItFailsToo) {
  for (bool analytic : {false, true}) {
    NonlinearSolver system(1, kNames, false, BLT_ODE, 2);
    system.hybrid.set_value(0, 0.0);
    system.kinsol.set_value(0, 0.0);
    const size_t before = recorder.entries().size();
    const NonlinearSolverStatus status =
        analytic ? system.solve(atanResJac, ULONG_MAX) : system.solve(atanResidual, ULONG_MAX);
    EXPECT_NE(status, NLS_CONVERGED) << analytic;
    EXPECT_EQ(system.current, &system.hybrid) << analytic;
    const size_t kinsolLines = analytic ? 24 : 16;
    EXPECT_EQ(recorder.entries().size() - before, 2 * (48 + kinsolLines)) << analytic;
    EXPECT_TRUE(logged("Found solution").empty());
  }
}

TEST_F(FrontEnd, ModelErrorSwitchesOnlyTheDifferenceSolve) {
  NonlinearSolver system(1, kNames, false, BLT_ODE, 0);
  EXPECT_EQ(system.solve(failingResJac, ULONG_MAX), NLS_MODEL_ERROR);
  EXPECT_EQ(hybridAttempts(), 1u);
  EXPECT_EQ(kinsolAttempts(), 0u);
  EXPECT_EQ(system.current, &system.hybrid);

  // KINSOL then fails at its start point (fatal) and the hybrid solver is current again.
  EXPECT_EQ(system.solve(failingResidual, ULONG_MAX), NLS_FATAL);
  EXPECT_EQ(hybridAttempts(), 2u);
  EXPECT_EQ(kinsolAttempts(), 1u);
  EXPECT_EQ(system.current, &system.hybrid);
}

// Without a root while the hybrid solver runs, with the root 1 once KINSOL runs: the
// residual looks at the latest attempt line.
const RecordingLogger* switchLogger = nullptr;
void rootOnlyForKinsol(int*, double* x, double* f, int*) {
  bool kinsol = false;
  for (const auto& e : switchLogger->entries()) {
    if (e.message.find(" strategy: ") != std::string::npos) kinsol = true;
    if (e.message.find(" factor: ") != std::string::npos) kinsol = false;
  }
  f[0] = kinsol ? x[0] - 1.0 : std::atan(x[0]) + 2.0;
}

TEST_F(FrontEnd, SolverThatSucceededAfterASwitchStaysCurrent) {
  switchLogger = &recorder;
  NonlinearSolver system(1, kNames, false, BLT_ODE, 0);
  EXPECT_EQ(system.solve(rootOnlyForKinsol, ULONG_MAX), NLS_CONVERGED);
  EXPECT_EQ(system.current, &system.kinsol);
  EXPECT_NEAR(system.xB[0], 1.0, 1e-10);
  EXPECT_EQ(logged("Found solution").size(), 1u);

  const size_t before = recorder.entries().size();
  EXPECT_EQ(system.solve(rootOnlyForKinsol, ULONG_MAX), NLS_CONVERGED);
  ASSERT_GT(recorder.entries().size(), before);
  EXPECT_EQ(recorder.entries()[before].message,
            formatted(MSG_NLS_KINSOL_ATTEMPT, "ode", size_t{0}, 0, 1, 0));
  EXPECT_EQ(system.current, &system.kinsol);
}

/* ---- Variables, stored solutions, extrapolation ---------------------------- */

TEST_F(FrontEnd, VariablesMoveBetweenModelAndSolvers) {
  double model[2] = {1.5, -2.5};
  double* pointers[2] = {&model[1], &model[0]};
  NonlinearSolver system(2, kNames, false, BLT_ODE, 0);
  system.set_variables(pointers);
  system.read_variables();
  for (NonlinearSolverBase* solver : {static_cast<NonlinearSolverBase*>(&system.hybrid),
                                      static_cast<NonlinearSolverBase*>(&system.kinsol)}) {
    EXPECT_EQ(solver->get_value(0), -2.5);
    EXPECT_EQ(solver->get_value(1), 1.5);
  }
  system.switch_solver();
  system.kinsol.set_value(0, 7.0);
  system.write_variables();
  EXPECT_EQ(model[1], 7.0);
  EXPECT_EQ(model[0], 1.5);
}

TEST_F(FrontEnd, UpdateSolutionReplacesShiftsOrKeeps) {
  NonlinearSolver system(1, kNames, false, BLT_INIT, 4);  // tA = tB = 0
  struct Row {
    double time, value;
    double tA, tB, xA, xB;
  };
  const Row rows[] = {
      {1.0, 10.0, 0.0, 1.0, 0.0, 10.0},  // later: shift
      {1.0, 11.0, 0.0, 1.0, 0.0, 11.0},  // equal: replace the newest
      {0.5, 12.0, 0.0, 1.0, 0.0, 11.0},  // earlier: nothing stored
      {2.0, 13.0, 1.0, 2.0, 11.0, 13.0},
  };
  for (const Row& row : rows) {
    data.time = row.time;
    system.hybrid.set_value(0, row.value);
    system.update_solution();
    EXPECT_EQ(system.tA, row.tA) << row.time;
    EXPECT_EQ(system.tB, row.tB) << row.time;
    EXPECT_EQ(system.xA[0], row.xA) << row.time;
    EXPECT_EQ(system.xB[0], row.xB) << row.time;
    ASSERT_GE(recorder.entries().size(), 2u);
    const auto& entries = recorder.entries();
    EXPECT_EQ(entries[entries.size() - 2].message,
              formatted(MSG_NLS_FOUND_SOLUTION, "init", size_t{4}, row.time));
    EXPECT_EQ(entries.back().message, formatted(MSG_NLS_SOLUTION_VALUE, "u", row.value));
  }
  EXPECT_EQ(recorder.entries().front().message,
            "[init:4] Found solution at time 1.00000000000000000.");
}

TEST_F(FrontEnd, ExtrapolatesOnlyFromTwoEarlierSolutions) {
  data.time = 1.0;
  NonlinearSolver system(1, kNames, false, BLT_ODE, 0);  // tA = tB = 1
  double x = 5.0;
  data.time = 2.0;
  system.extrapolate(&x);  // nothing stored yet
  EXPECT_EQ(x, 5.0);

  data.time = 1.0;
  system.hybrid.set_value(0, 10.0);
  system.update_solution();  // replaces xB at t = 1; tA = tB still
  data.time = 2.0;
  system.extrapolate(&x);
  EXPECT_EQ(x, 5.0);
  system.hybrid.set_value(0, 13.0);
  system.update_solution();  // t = 2

  system.extrapolate(&x);  // t == tB
  EXPECT_EQ(x, 5.0);
  data.time = 3.0;
  system.extrapolate(&x);  // 10 + (3 - 1) * (13 - 10) / (2 - 1)
  EXPECT_EQ(x, 16.0);
}

// x^2 - 2 = 0 from a start s (a power of two). Stopped by a limit of one evaluation
// (MINPACK) or one iteration (KINSOL), each solver has taken exactly one whole Newton step
// with the Jacobian J it holds at s: x1 = s - (s^2 - 2) / J. The analytic Jacobian is 2s; a
// forward difference with step h gives ((s + h)^2 - s^2) / h = 2s + h, exact in doubles for
// the steps here: MINPACK's h = sqrt(sqrt(2^-52)) * s = 2^-13 * s, KINSOL's
// h = sqrt(2^-52) * max(s, 1 / uscale) = 2^-26 * s. The step is whole because its scaled
// length |s^2 - 2| stays inside MINPACK's first trust region J * s and the residual falls
// enough for KINSOL's line search. So, for s = 1 and s = 4:
//   analytic:  1.5 and 2.25
//   MINPACK:   1 + 1 / (2 + 2^-13) = 1.4999694842... and 4 - 14 / (8 + 2^-11) = 2.2501068050...
//   KINSOL:    1 + 1 / (2 + 2^-26) = 1.4999999963... and 4 - 14 / (8 + 2^-24) = 2.2500000130...
void squareResidual(int*, double* x, double* f, int*) { f[0] = x[0] * x[0] - 2.0; }
void squareResJac(int* n, double* x, double* f, double* J, int*, int* iflag) {
  if (*iflag == 2)
    J[0] = 2.0 * x[0];
  else
    squareResidual(n, x, f, iflag);
}

struct LimitRow {
  const char* name;
  bool kinsol;
  bool analytic;
  double relativeStep;        // h / s of the difference Jacobian, 0 for the analytic one
  const char* valueLines[2];  // the logged value for s = 1 and s = 4
};
void PrintTo(const LimitRow& row, std::ostream* os) { *os << row.name; }

class StopAtLimit : public FrontEnd, public ::testing::WithParamInterface<LimitRow> {};

// Built at t = 0.1, solved at t = 0.3 from s = 1 and at t = 0.7 from s = 4, each solve
// stopped at its limit: each result is stored with its time and shifts the one before it.
TEST_P(StopAtLimit, StoresTheIterateWithItsTime) {
  const LimitRow& row = GetParam();
  data.time = 0.1;
  NonlinearSolver system(1, kNames, false, BLT_ODE, 3);
  if (row.kinsol) system.switch_solver();
  NonlinearSolverBase* const solver = system.current;
  double model = 0.0;
  double* pointers[1] = {&model};
  system.set_variables(pointers);

  struct Stage {
    double time, start;
    const char* foundLine;
  };
  const Stage stages[] = {{0.3, 1.0, "[ode:3] Found solution at time 0.29999999999999999."},
                          {0.7, 4.0, "[ode:3] Found solution at time 0.69999999999999996."}};
  double previous = 0.0;
  for (int k = 0; k < 2; ++k) {
    const Stage& stage = stages[k];
    const double s = stage.start;
    const double result = s - (s * s - 2.0) / (2.0 * s + row.relativeStep * s);
    data.time = stage.time;
    model = s;
    system.read_variables();
    const size_t before = recorder.entries().size();
    const NonlinearSolverStatus status =
        row.analytic ? system.solve(squareResJac, 1) : system.solve(squareResidual, 1);
    ASSERT_EQ(status, NLS_MAX_ITERATIONS) << s;
    EXPECT_EQ(system.current, solver) << s;
    EXPECT_NEAR(system.xB[0], result, 1e-14) << s;
    EXPECT_EQ(system.tB, stage.time) << s;
    EXPECT_EQ(system.tA, k == 0 ? 0.1 : stages[0].time) << s;
    if (k == 1) {
      EXPECT_EQ(system.xA[0], previous);
    }
    previous = system.xB[0];

    // One attempt (its line and its iterate), then the found solution and its value.
    const auto& entries = recorder.entries();
    ASSERT_EQ(entries.size() - before, 4u) << s;
    EXPECT_EQ(entries[before + 2].message, stage.foundLine);
    EXPECT_EQ(entries[before + 2].level, LOG_DEBUG);
    EXPECT_EQ(entries[before + 3].message, row.valueLines[k]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Solvers, StopAtLimit,
    ::testing::Values(
        LimitRow{"HybridAnalytic", false, true, 0.0, {" u = 1.500000", " u = 2.250000"}},
        LimitRow{"HybridNumeric", false, false, 0x1p-13, {" u = 1.499969", " u = 2.250107"}},
        LimitRow{"KinsolAnalytic", true, true, 0.0, {" u = 1.500000", " u = 2.250000"}},
        LimitRow{"KinsolNumeric", true, false, 0x1p-26, {" u = 1.500000", " u = 2.250000"}}),
    [](const ::testing::TestParamInfo<LimitRow>& info) { return std::string(info.param.name); });

/* ---- Condition estimates ---------------------------------------------------- */

// Jacobian of f(u, v) = (u^2 - 4, v - 1): diag(2u, 1), so rcond = min(2u, 1)/max(2u, 1).
double jacobianPoint[2];
bool singular = false;
void diagonalResJac(int*, double* x, double* f, double* J, int* ld, int* iflag) {
  if (*iflag != 2) {
    f[0] = x[0] * x[0] - 4.0;
    f[1] = x[1] - 1.0;
    return;
  }
  jacobianPoint[0] = x[0];
  jacobianPoint[1] = x[1];
  J[0] = 2.0 * x[0];
  J[1] = singular ? 2.0 * x[0] : 0.0;
  J[*ld] = singular ? 2.0 * x[0] : 0.0;
  J[*ld + 1] = singular ? 2.0 * x[0] : 1.0;
}

TEST_F(FrontEnd, ConditionEstimateAtTheModelsUnknowns) {
  double model[2] = {9.0, 1.0};
  double* pointers[2] = {&model[1], &model[0]};  // u = 1, v = 9
  NonlinearSolver system(2, kNames, true, BLT_ODE, 0);
  system.set_variables(pointers);
  system.update_rcond(diagonalResJac);
  EXPECT_EQ(jacobianPoint[0], 1.0);
  EXPECT_EQ(jacobianPoint[1], 9.0);
  EXPECT_DOUBLE_EQ(system.rcond[1], 0.5);
  EXPECT_EQ(system.rcond[0], -1.0);

  singular = true;  // rank 1: the factor is exactly singular, which is no error
  system.update_rcond(diagonalResJac);
  singular = false;
  EXPECT_EQ(system.rcond[1], 0.0);
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_NONE);
  EXPECT_TRUE(logged("failed").empty());
}

TEST_F(FrontEnd, FirstEstimateIsKeptLatestFollowsEachSolve) {
  double model[2] = {1.0, 1.0};
  double* pointers[2] = {&model[0], &model[1]};
  NonlinearSolver system(2, kNames, true, BLT_ODE, 0);
  system.set_variables(pointers);
  system.read_variables();
  EXPECT_EQ(system.solve(diagonalResJac, ULONG_MAX), NLS_CONVERGED);
  EXPECT_DOUBLE_EQ(system.rcond[0], 0.5);  // J = diag(2, 1)
  EXPECT_DOUBLE_EQ(system.rcond[1], 0.5);
  EXPECT_NEAR(system.hybrid.get_value(0), 2.0, 1e-10);

  model[0] = 4.0;  // J = diag(8, 1)
  system.read_variables();
  EXPECT_EQ(system.solve(diagonalResJac, ULONG_MAX), NLS_CONVERGED);
  EXPECT_DOUBLE_EQ(system.rcond[0], 0.5);
  EXPECT_DOUBLE_EQ(system.rcond[1], 0.125);
}

TEST_F(FrontEnd, EmptySystemSolvesAndStoresWithoutAnEstimate) {
  NonlinearSolver system(0, nullptr, true, BLT_ODE, 0);
  EXPECT_EQ(system.solve(diagonalResJac, ULONG_MAX), NLS_CONVERGED);
  EXPECT_EQ(system.solve(atanResidual, 5), NLS_CONVERGED);
  EXPECT_EQ(system.rcond[0], -1.0);
  EXPECT_EQ(system.rcond[1], -1.0);
  EXPECT_EQ(logged("Found solution").size(), 2u);
}

// A full 4 x 4 Jacobian (rows listed, stored column-major). Its column sums of absolute
// values are 7, 9, 9 and 10, so its 1-norm is 10; partial pivoting and elimination change
// those sums, so the 1-norm of the LU factors is another number and the estimate tells
// which norm went into it.
constexpr int kFullSize = 4;
const double kFullRows[kFullSize][kFullSize] = {
    {2.0, -1.0, 0.0, 3.0},
    {1.0, 4.0, -2.0, 0.0},
    {0.0, 3.0, 5.0, -1.0},
    {-4.0, 1.0, 2.0, 6.0},
};
const char* kFullNames[] = {"a", "b", "c", "d"};

// f(x) = A x - (1, 1, 1, 1); Jacobian A at every point.
void fullResJac(int* n, double* x, double* f, double* J, int* ld, int* iflag) {
  for (int i = 0; i < *n; ++i) {
    if (*iflag == 2) {
      for (int j = 0; j < *n; ++j) J[i + j * *ld] = kFullRows[i][j];
      continue;
    }
    f[i] = -1.0;
    for (int j = 0; j < *n; ++j) f[i] += kFullRows[i][j] * x[j];
  }
}

// LAPACK called here on a copy of the matrix, apart from the front end.
struct IndependentEstimate {
  double norm;               // 1-norm of the matrix
  double factorNorm;         // 1-norm of its LU factors
  double rcond;              // dgecon_ with the matrix's norm
  double rcondOfFactorNorm;  // dgecon_ with the factors' norm
};

IndependentEstimate independentEstimate() {
  std::vector<double> a(kFullSize * kFullSize);
  for (int i = 0; i < kFullSize; ++i)
    for (int j = 0; j < kFullSize; ++j) a[i + j * kFullSize] = kFullRows[i][j];
  int n = kFullSize;
  int info = 0;
  const char norm = '1';
  std::vector<double> work(4 * kFullSize);
  std::vector<int> ipiv(kFullSize), iwork(kFullSize);
  IndependentEstimate e{};
  e.norm = dlange_(&norm, &n, &n, a.data(), &n, work.data(), 1);
  dgetrf_(&n, &n, a.data(), &n, ipiv.data(), &info);
  EXPECT_EQ(info, 0);
  e.factorNorm = dlange_(&norm, &n, &n, a.data(), &n, work.data(), 1);
  dgecon_(&norm, &n, a.data(), &n, &e.norm, &e.rcond, work.data(), iwork.data(), &info, 1);
  EXPECT_EQ(info, 0);
  dgecon_(&norm, &n, a.data(), &n, &e.factorNorm, &e.rcondOfFactorNorm, work.data(), iwork.data(),
          &info, 1);
  EXPECT_EQ(info, 0);
  return e;
}

TEST_F(FrontEnd, ConditionEstimateTakesTheNormBeforeTheFactorization) {
  const IndependentEstimate e = independentEstimate();
  ASSERT_EQ(e.norm, 10.0);  // column 4: |3| + |0| + |-1| + |6|
  ASSERT_GT(std::fabs(e.factorNorm - e.norm), 0.1);
  ASSERT_GT(std::fabs(e.rcondOfFactorNorm - e.rcond), 1e-3 * e.rcond);

  double model[kFullSize] = {0.0, 0.0, 0.0, 0.0};
  double* pointers[kFullSize] = {&model[0], &model[1], &model[2], &model[3]};
  NonlinearSolver system(kFullSize, kFullNames, true, BLT_ODE, 0);
  system.set_variables(pointers);
  system.update_rcond(fullResJac);
  EXPECT_DOUBLE_EQ(system.rcond[1], e.rcond);

  // Through a solve, the first estimate and the latest are the same number.
  NonlinearSolver solved(kFullSize, kFullNames, true, BLT_ODE, 1);
  solved.set_variables(pointers);
  solved.read_variables();
  EXPECT_EQ(solved.solve(fullResJac, ULONG_MAX), NLS_CONVERGED);
  EXPECT_DOUBLE_EQ(solved.rcond[0], e.rcond);
  EXPECT_DOUBLE_EQ(solved.rcond[1], e.rcond);
}

/* ---- Status to error code ----------------------------------------------------- */

struct StatusRow {
  NonlinearSolverStatus status;
  unsigned long size;
  ModelErrorCode given;
  ModelErrorCode global;
  ModelErrorCode expected;
  bool queued;
};

TEST_F(FrontEnd, StatusToModelErrorCodeTable) {
  const StatusRow rows[] = {
      {NLS_CONVERGED, 3, MODEL_ERROR_NONE, MODEL_ERROR_NONE, MODEL_ERROR_NONE, false},
      {NLS_CONVERGED, 3, MODEL_ERROR_DIVISION_BY_ZERO, MODEL_ERROR_NONE,
       MODEL_ERROR_DIVISION_BY_ZERO, false},
      {NLS_MAX_ITERATIONS, 1, MODEL_ERROR_NONE, MODEL_ERROR_NONE, MODEL_ERROR_NONE, false},
      {NLS_MAX_ITERATIONS, 2, MODEL_ERROR_NONE, MODEL_ERROR_NONE, MODEL_ERROR_NONLINEAR_SYSTEM,
       true},
      {NLS_NO_PROGRESS, 1, MODEL_ERROR_NONE, MODEL_ERROR_NONE, MODEL_ERROR_NONLINEAR_SYSTEM, true},
      {NLS_MODEL_ERROR, 1, MODEL_ERROR_NONE, MODEL_ERROR_INVALID_DOMAIN, MODEL_ERROR_INVALID_DOMAIN,
       false},
      {NLS_MODEL_ERROR, 1, MODEL_ERROR_NONE, MODEL_ERROR_NONE, MODEL_ERROR_NONLINEAR_SYSTEM, true},
      {NLS_FATAL, 1, MODEL_ERROR_NONE, MODEL_ERROR_NONE, MODEL_ERROR_INTERNAL, false},
      {static_cast<NonlinearSolverStatus>(9), 1, MODEL_ERROR_NONE, MODEL_ERROR_NONE,
       MODEL_ERROR_NONLINEAR_SYSTEM, true},
  };
  data.time = 1.5;
  for (const StatusRow& row : rows) {
    oskm_log_queue_clear(queue.queue);
    modelErrorCode = row.global;
    EXPECT_EQ(solverStatusToModelErrorCode(BLT_ODE, 7, row.size, row.given, row.status),
              row.expected)
        << row.status << " size " << row.size;
    const std::vector<std::string> expected =
        row.queued ? std::vector<std::string>{"[ode:7] Solving non-linear system at time "
                                              "1.50000000000000000 failed."}
                   : std::vector<std::string>{};
    EXPECT_EQ(queued(), expected) << row.status << " size " << row.size;
  }
  oskm_log_queue_clear(queue.queue);
  solverStatusToModelErrorCode(BLT_INIT, 2, 1, MODEL_ERROR_NONE, NLS_NO_PROGRESS);
  ASSERT_NE(queue.queue->head->next, nullptr);
  EXPECT_EQ(queue.queue->head->next->msg->level, LOG_ERROR);
  EXPECT_EQ(queue.queue->head->next->msg->subsys, SUBSYS_NONLIN_SYS);
}

/* ---- Iterate comparison ------------------------------------------------------- */

TEST(NlsXEqual, ComparesEachUnknownWithinTheTolerance) {
  double model[2] = {1.0, 2.0};
  double* pointers[2] = {&model[0], &model[1]};
  struct Row {
    unsigned long n;
    double x0, x1;
    bool equal;
  };
  const Row rows[] = {
      {2, 1.0, 2.0, true},  {2, 1.0 + 1e-9, 2.0, true},
      {2, 1.0, 2.1, false}, {2, 1.0, NAN, true},  // a NaN difference never exceeds the tolerance
      {1, 1.0, 99.0, true}, {0, 50.0, 50.0, true},
  };
  for (const Row& row : rows) {
    const double x[2] = {row.x0, row.x1};
    EXPECT_EQ(nls_x_equal(row.n, x, pointers, 1e-6), row.equal) << row.n << " " << row.x1;
  }
}

/* ---- Jacobian check ------------------------------------------------------------- */

// f(x) = A x with A = [[1, 2], [0, 3]]; the analytic callback reports [[1, 2.5], [0.5, 3]].
// At x = 0 the difference quotients are exact: numeric (0,1) = 2, (1,0) = 0.
void wrongJacobian(int*, double* x, double* f, double* J, int* ld, int* iflag) {
  if (*iflag == 2) {
    J[0] = 1.0;
    J[1] = 0.5;
    J[*ld] = 2.5;
    J[*ld + 1] = 3.0;
    return;
  }
  f[0] = x[0] + 2.0 * x[1];
  f[1] = 3.0 * x[1];
}

TEST(CheckJacobian, PrintsEachWrongElement) {
  double x[2] = {0.0, 0.0};
  StdCapture capture;
  checkJacobian(wrongJacobian, 5, 2, x);
  EXPECT_EQ(capture.out(),
            " for nonlinear system 5 jacobian elt jac[0,1] is wrong!\n"
            " rel. diff: 0.25 diff: 0.5\n"
            "   numeric value: 2 analytic value: 2.5\n"
            "\n"
            " for nonlinear system 5 jacobian elt jac[1,0] is wrong!\n"
            " diff: 0.5\n"
            "   numeric value: 0 analytic value: 0.5\n"
            "\n");
  EXPECT_EQ(x[0], 0.0);
  EXPECT_EQ(x[1], 0.0);
}

// f(x) = 1e-6 * x, whose difference quotient is exactly 1e-6: neither branch reports it,
// however far off the analytic value is.
constexpr double kSlope = 1e-6;
void thresholdJacobian(int*, double* x, double* f, double* J, int*, int* iflag) {
  if (*iflag == 2)
    J[0] = 5.0;
  else
    f[0] = kSlope * x[0];
}

TEST(CheckJacobian, QuotientAtTheThresholdIsNotReported) {
  ASSERT_EQ((kSlope * 1e-6) / 1e-6, 1e-6);
  double x = 0.0;
  StdCapture capture;
  checkJacobian(thresholdJacobian, 1, 1, &x);
  EXPECT_EQ(capture.out(), "");
}

}  // namespace
