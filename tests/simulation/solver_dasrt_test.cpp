/* Tests of the DASRT integrator adapter: integration and root finding against closed forms,
 * the start-value check, and the status table of continueWithDASSL. */
#include "simulation/solver_dasrt.h"

#include <float.h>
#include <gtest/gtest.h>
#include <math.h>

#include <string>

#include "c_runtime/oskm_error_codes.h"
#include "simulation/simulation_data.h"
#include "support/ode_test_model.h"

namespace {

// Writes only dx[0], so in a record with two states the second derivative is not set here.
void decay(double, const double* x, double* dx) { dx[0] = -x[0]; }
void constantRate(double, const double*, double* dx) { dx[0] = 1.0; }
// Negative below 0.5 and positive above it, so a rising state gives exactly one sign change.
void crossAtHalf(double, const double* x, double* g) { g[0] = x[0] - 0.5; }

// Fields not named here are zero. In particular maxSteps is 0, which the tests below treat as no
// step limit, and autoInterpolationPoints is off.
SIM_OPTIONS optionsWithTolerance(double tolerance) {
  SIM_OPTIONS options{};
  options.startTime = 0.0;
  options.stopTime = 1.0;
  options.tolerance = tolerance;
  options.zeroCrossingEpsilon = 1e-10;
  options.comparisonEpsilon = DBL_EPSILON;
  return options;
}

/* Calls solve until it stops continuing; returns the last result. */
int32_t solveTo(DASRTSolver& solver, double tout, SimulationExitCodes* code) {
  // Only the first pass may announce a new integration; later passes continue it. The cap of 1000
  // passes turns a solver that never finishes into a result of -1 instead of a hanging test.
  SolverInterface::SOLVERCALL call = SolverInterface::FIRST_CALL;
  for (int pass = 0; pass < 1000; ++pass) {
    const int32_t r = solver.solve(tout, call, tout, code);
    if (r != SolverInterface::SOLVE_CONTINUE) return r;
    call = SolverInterface::CONTINUE_CALL;
  }
  return -1;
}

}  // namespace

TEST(DASRTSolver, DecayMatchesTheClosedForm) {
  TestRecord record(1, 0, decay, nullptr);
  DATA* data = record.data();
  data->states[0] = 1.0;
  // DASSL starts from a state together with its derivative, so the two must agree: x' = -x gives
  // -1 for x = 1.
  data->derivatives[0] = -1.0;
  SIM_OPTIONS options = optionsWithTolerance(1e-8);
  DASRTSolver solver(options);
  ASSERT_EQ(solver.init(), 0);
  SimulationExitCodes code = SIM_EXIT_NORMAL;
  SolverInterface::SOLVERCALL call = SolverInterface::FIRST_CALL;
  for (int k = 1; k <= 10; ++k) {
    const double tout = 0.1 * k;
    ASSERT_EQ(solver.solve(tout, call, tout, &code), SolverInterface::SOLVE_REACHED);
    call = SolverInterface::CONTINUE_CALL;
    EXPECT_DOUBLE_EQ(data->time, tout);
    // The allowed error is 100 times the tolerance of 1e-8, because local errors add up over the
    // ten output intervals.
    EXPECT_NEAR(data->states[0], exp(-tout), 1e-6) << tout;
  }
  // The solver records the step sizes it took in the record. A positive largest value shows that
  // steps were counted at all.
  EXPECT_GT(data->largestStepSize, 0.0);
  EXPECT_LE(data->smallestStepSize, data->largestStepSize);
  EXPECT_TRUE(solver.usesStepSizeControl());
}

TEST(DASRTSolver, StopsAtTheRootOfTheCrossing) {
  // x' = 1 from 0: x - 0.5 vanishes at t = 0.5.
  TestRecord record(1, 1, constantRate, crossAtHalf);
  DATA* data = record.data();
  data->derivatives[0] = 1.0;
  SIM_OPTIONS options = optionsWithTolerance(1e-6);
  DASRTSolver solver(options);
  ASSERT_EQ(solver.init(), 0);
  SimulationExitCodes code = SIM_EXIT_NORMAL;
  // The solver may hand back control before it reaches the root, so solve is repeated through
  // solveTo rather than called once.
  EXPECT_EQ(solveTo(solver, 1.0, &code), SolverInterface::SOLVE_ROOT);
  EXPECT_NEAR(data->time, 0.5, 1e-9);
  // Preset to false, so a true entry can only come from getRootInfo.
  std::vector<bool> roots(1, false);
  solver.getRootInfo(&roots);
  EXPECT_TRUE(roots[0]);
}

// One NaN sits in a derivative and one in a state of another variable, so the check has to cover
// both arrays and name each entry in its own form. Expected is "der(x1), x2", in that order.
TEST(DASRTSolver, NaNBeforeTheCallThrowsWithTheNames) {
  TestRecord record(2, 0, decay, nullptr);
  DATA* data = record.data();
  data->states[1] = NAN;
  data->derivatives[0] = NAN;
  SIM_OPTIONS options = optionsWithTolerance(1e-6);
  DASRTSolver solver(options);
  ASSERT_EQ(solver.init(), 0);
  SimulationExitCodes code = SIM_EXIT_NORMAL;
  // Caught by hand rather than with EXPECT_THROW, so that both the exit code and the message of
  // the exception can be checked.
  try {
    solver.solve(1.0, SolverInterface::FIRST_CALL, 1.0, &code);
    FAIL() << "no exception";
  } catch (const TerminateSimulationException& e) {
    EXPECT_EQ(e.getTerminateCode(), SIM_EXIT_INTERNAL_ERROR);
    EXPECT_EQ(e.getMessage(), "Attempt to start DASSL from invalid initial conditions.");
  }
  EXPECT_TRUE(record.logged(
      "Initial conditions for the following variables are invalid (NaN): der(x1), x2"));
  // The check comes before the integration: no model evaluation has taken place and the time has
  // not moved.
  EXPECT_EQ(testModel.odeCalls, 0);
  EXPECT_EQ(data->time, 0.0);
}

TEST(DASRTSolver, IrrecoverableModelErrorFailsTheCall) {
  // The residual reports model error 5: DASSL stops with IDID -11, which must not count as
  // a taken step (the step loop would retry it for ever).
  TestRecord record(1, 0, decay, nullptr);
  DATA* data = record.data();
  data->states[0] = 1.0;
  data->derivatives[0] = -1.0;
  testModel.errorCode = MODEL_ERROR_INTERNAL;
  SIM_OPTIONS options = optionsWithTolerance(1e-6);
  DASRTSolver solver(options);
  ASSERT_EQ(solver.init(), 0);
  SimulationExitCodes code = SIM_EXIT_NORMAL;
  EXPECT_EQ(solver.solve(1.0, SolverInterface::FIRST_CALL, 1.0, &code),
            SolverInterface::SOLVE_FAILURE);
  // The return value only says that the call failed; the reason reaches the caller through the
  // code argument.
  EXPECT_EQ(code, SIM_EXIT_INTERNAL_ERROR);
  EXPECT_TRUE(record.logged("DASSL stopped due to error in model equations."));
  // A handful of evaluations shows that the solver gave up at the error instead of retrying with
  // ever smaller steps.
  EXPECT_LT(testModel.odeCalls, 10);
}

TEST(DASRTSolver, AutomaticInterpolationLogsTheInitialStep) {
  TestRecord record(1, 0, decay, nullptr);
  setSubsysVerbosities(LOG_NORMAL, SUBSYS_GENERAL);
  SIM_OPTIONS options = optionsWithTolerance(1e-6);
  options.stopTime = 10.0;
  options.autoInterpolationPoints = 1;
  {
    DASRTSolver solver(options);
    solver.init();
  }
  // A maximum step below the automatic initial step caps it: 1e-05 in the first run becomes 1e-06
  // here.
  options.maxStepSize = 1e-6;
  {
    DASRTSolver solver(options);
    solver.init();
  }
  EXPECT_TRUE(record.logged("Initial step size: 1e-05"));
  EXPECT_TRUE(record.logged("Initial step size: 1e-06"));
}

TEST(DASRTSolver, SensitivityParametersAreSwitchedOff) {
  TestRecord record(1, 0, decay, nullptr);
  record.data()->nSensitivityParameters = 3;
  SIM_OPTIONS options = optionsWithTolerance(1e-6);
  DASRTSolver solver(options);
  solver.init();
  // The count is cleared in the record itself, so later readers of the record also see no
  // sensitivity parameters.
  EXPECT_EQ(record.data()->nSensitivityParameters, 0);
  EXPECT_TRUE(record.logged(
      "DASSL does not support sensitivity analysis, disabling sensitivity analysis for 3 "
      "parameters."));
}

// One call of continueWithDASSL: the status and validity going in, and the exit code, message and
// status coming out.
struct StatusRow {
  int idid;
  // Placed in the global modelErrorCode before the call. It decides the exit code in the rows for
  // -10 and -11.
  uint32_t modelError;
  bool valid;
  SimulationExitCodes result;
  const char* message;  // null: nothing logged
  // The status is also an output: -1 is turned into 1 so that the integration goes on, while the
  // other rows keep their value.
  int iddidAfter;
};

// Prints the model error and validity too, because the IDID alone does not tell the rows apart: 2
// and -10 each occur twice.
void PrintTo(const StatusRow& row, std::ostream* out) {
  *out << "IDID " << row.idid << " model error " << row.modelError << (row.valid ? "" : " invalid");
}

class ContinueWithDASSL : public ::testing::TestWithParam<StatusRow> {};

TEST_P(ContinueWithDASSL, MapsStatusToExitCodeAndMessage) {
  const StatusRow& row = GetParam();
  TestRecord record(1, 0, decay, nullptr);
  SIM_OPTIONS options = optionsWithTolerance(1e-6);
  DASRTSolver solver(options);
  solver.init();
  modelErrorCode = static_cast<ModelErrorCode>(row.modelError);
  int idid = row.idid;
  EXPECT_EQ(solver.continueWithDASSL(&idid, row.valid), row.result);
  EXPECT_EQ(idid, row.iddidAfter);
  if (row.message == nullptr) {
    EXPECT_TRUE(record.messages().empty());
  } else {
    // Exactly one message is allowed, so an additional log line fails the row as well.
    ASSERT_EQ(record.messages().size(), 1u);
    EXPECT_EQ(record.messages()[0], row.message);
  }
}

// Messages are compared as whole strings, down to the trailing blank for -33. The two rows for -10
// show the dependence on the model error: 3 gives a division by zero, 0 falls back to an internal
// error. Status -3 is left out because its process-wide count needs an executable of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, ContinueWithDASSL,
    ::testing::Values(
        StatusRow{1, 0, true, SIM_EXIT_NORMAL, nullptr, 1},
        StatusRow{2, 0, true, SIM_EXIT_NORMAL, nullptr, 2},
        StatusRow{3, 0, true, SIM_EXIT_NORMAL, nullptr, 3},
        StatusRow{4, 0, true, SIM_EXIT_NORMAL, nullptr, 4},
        StatusRow{2, 0, false, SIM_EXIT_SOLVER_FAILURE,
                  "DASSL produced an invalid result without indicating why.", 2},
        StatusRow{-1, 0, true, SIM_EXIT_NORMAL, nullptr, 1},
        StatusRow{-2, 0, true, SIM_EXIT_SOLVER_SETTINGS,
                  "DASSL failed bacause the error tolerances are too stringent.", -2},
        StatusRow{-4, 0, true, SIM_EXIT_SOLVER_FAILURE, "Unknown DASSL error: -4", -4},
        StatusRow{-5, 0, true, SIM_EXIT_SOLVER_FAILURE, "Unknown DASSL error: -5", -5},
        StatusRow{0, 0, true, SIM_EXIT_SOLVER_FAILURE, "Unknown DASSL error: 0", 0},
        StatusRow{-6, 0, true, SIM_EXIT_SOLVER_FAILURE,
                  "DASSL had repeated error test failures on the last attempted step.", -6},
        StatusRow{-7, 0, true, SIM_EXIT_SOLVER_FAILURE,
                  "DASSL fails because the corrector could not converge.", -7},
        StatusRow{-8, 0, true, SIM_EXIT_SINGULAR_ITERATION_MATRIX,
                  "DASSL failed because the matrix of partial derivatives is singular.", -8},
        StatusRow{-9, 0, true, SIM_EXIT_SOLVER_FAILURE,
                  "DASSL failed because the corrector could not converge. There were repeated "
                  "error test failures in this step.",
                  -9},
        StatusRow{-10, 3, true, SIM_EXIT_DIVISION_BY_ZERO,
                  "DASSL stopped due to error in model equations.", -10},
        StatusRow{-10, 0, true, SIM_EXIT_INTERNAL_ERROR,
                  "DASSL stopped due to error in model equations.", -10},
        StatusRow{-11, 6, true, SIM_EXIT_OUT_OF_MEMORY,
                  "DASSL stopped due to error in model equations.", -11},
        StatusRow{-12, 0, true, SIM_EXIT_SOLVER_FAILURE,
                  "DASSL failed to compute the initial derivatives.", -12},
        StatusRow{-33, 0, true, SIM_EXIT_SOLVER_FAILURE,
                  "DASSL has encountered trouble from which it cannot recover. ", -33},
        StatusRow{-99, 0, true, SIM_EXIT_SOLVER_FAILURE, "Unknown DASSL error: -99", -99}));

// DASSL returns -1 after about 500 steps, so a limit of 1000 allows two such returns in a row,
// with the counter at 1 and then 2. The third one fails.
TEST(ContinueWithDASSL, TooMuchWorkContinuesWhileBelowMaxSteps) {
  TestRecord record(1, 0, decay, nullptr);
  SIM_OPTIONS options = optionsWithTolerance(1e-6);
  options.maxSteps = 1000;
  DASRTSolver solver(options);
  solver.init();
  for (int k = 0; k < 2; ++k) {
    int idid = -1;
    EXPECT_EQ(solver.continueWithDASSL(&idid, true), SIM_EXIT_NORMAL);
    EXPECT_EQ(idid, 1);
    EXPECT_EQ(tooMuchWorkCounter, static_cast<uint64_t>(k + 1));
  }
  int idid = -1;
  EXPECT_EQ(solver.continueWithDASSL(&idid, true), SIM_EXIT_SOLVER_FAILURE);
  EXPECT_TRUE(record.logged(
      "[DASSL] Too much work. The solver took more than 1000 steps without reaching tout."));
  // Failing also clears the counter. It is shared by all solvers in the process, so a leftover
  // count would shorten the next run and upset the other tests that expect to start from 0.
  EXPECT_EQ(tooMuchWorkCounter, 0u);

  // Any other return ends an uninterrupted run.
  idid = -1;
  solver.continueWithDASSL(&idid, true);
  idid = 3;
  solver.continueWithDASSL(&idid, true);
  EXPECT_EQ(tooMuchWorkCounter, 0u);
}

// With maxSteps at 0 the counter is not touched, so any number of -1 returns in a row may
// continue.
TEST(ContinueWithDASSL, TooMuchWorkWithoutLimitNeverCounts) {
  TestRecord record(1, 0, decay, nullptr);
  SIM_OPTIONS options = optionsWithTolerance(1e-6);
  DASRTSolver solver(options);
  solver.init();
  for (int k = 0; k < 5; ++k) {
    int idid = -1;
    EXPECT_EQ(solver.continueWithDASSL(&idid, true), SIM_EXIT_NORMAL);
    EXPECT_EQ(idid, 1);
  }
  EXPECT_EQ(tooMuchWorkCounter, 0u);
}

TEST(DasrtBandedPlacer, StoresColumnMajorOneBased) {
  // Neither function below is given the matrix dimension; the 3 comes from this record, which must
  // therefore exist during the calls.
  TestRecord record(3, 0, nullptr, nullptr);
  double matrix[9] = {};
  // Row 2, column 3 counted from one lands at (2 - 1) + (3 - 1) * 3 = 7 in the array.
  dasrtBandedPlacer(matrix, 2, 3, 7.0);
  EXPECT_EQ(matrix[1 + 2 * 3], 7.0);
  double t = 0.0, cj = 4.0;
  double y[3] = {}, yp[3] = {};
  double pd[9] = {};
  analyticJacobian(&t, y, yp, pd, &cj, nullptr, nullptr);
  // The model has no right-hand side here, so only the -cj term of the residual's derivative is
  // left, on the diagonal. In a 3 by 3 matrix the diagonal entries are 0, 4 and 8.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pd[i * 4], -4.0);
  EXPECT_EQ(pd[1], 0.0);
}
