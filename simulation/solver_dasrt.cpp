/* DASRT integrator adapter: options, tolerances and work arrays for ddasrt_, the residual and
 * Jacobian callbacks, and the mapping of its status to results and exit codes. */
#include "simulation/solver_dasrt.h"

#include <math.h>
#include <string.h>

#include <string>
#include <vector>

#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log_minimal.h"
#include "numerics/numerics.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_data.h"

/* Contents:
 *   messages and constants
 *   DASRTSolver: construction, init, solve, getRootInfo, continueWithDASSL, storeSolverStat,
 *   workCounts
 *   callbacks: functionDAE_res, analyticJacobian, dummyJacobianDASSL, dasrtBandedPlacer */

namespace {

// Drives the DASRT routine ddasrt_ on the model record that globalData names. The constructor
// sizes the work arrays, init fills tolerances and option flags, and solve makes one call that
// advances time, states and derivatives in place. During that call ddasrt_ calls back into the
// residual, the root functions and, if the model has one, the analytic Jacobian. The status then
// passes through continueWithDASSL, which decides between continuing and an exit code, before
// solve turns it into a SOLVE_ result. init must run before the first solve, and the state and
// zero-crossing counts must stay those seen at construction.
const char* const MSG_INITIAL_STEP = "Initial step size: %g";
const char* const MSG_NO_SENSITIVITIES =
    "DASSL does not support sensitivity analysis, disabling sensitivity analysis for %d "
    "parameters.";
const char* const MSG_INVALID_START =
    "Initial conditions for the following variables are invalid (NaN): %s";
const char* const MSG_INVALID_START_EXCEPTION =
    "Attempt to start DASSL from invalid initial conditions.";
const char* const MSG_TOO_MUCH_WORK =
    "[DASSL] Too much work. The solver took more than %d steps without reaching tout.";
const char* const MSG_TOO_STRINGENT =
    "DASSL failed bacause the error tolerances are too stringent.";
const char* const MSG_ATOL_ZERO =
    "[DASSL] The local error test cannot be satisfied because an ATOL of zero was specified for "
    "a solution component that is zero. Thus, a pure relative error test is impossible for "
    "this component.";
const char* const MSG_UNKNOWN = "Unknown DASSL error: %d";
const char* const MSG_ERROR_TEST =
    "DASSL had repeated error test failures on the last attempted step.";
const char* const MSG_CORRECTOR = "DASSL fails because the corrector could not converge.";
const char* const MSG_SINGULAR =
    "DASSL failed because the matrix of partial derivatives is singular.";
const char* const MSG_CORRECTOR_AND_ERROR_TEST =
    "DASSL failed because the corrector could not converge. There were repeated error test "
    "failures in this step.";
const char* const MSG_MODEL_ERROR = "DASSL stopped due to error in model equations.";
const char* const MSG_INITIAL_DERIVATIVES = "DASSL failed to compute the initial derivatives.";
const char* const MSG_CANNOT_RECOVER =
    "DASSL has encountered trouble from which it cannot recover. ";
const char* const MSG_INVALID_RESULT = "DASSL produced an invalid result without indicating why.";

/* Steps DASSL takes before it reports too much work (IDID -1). */
const int64_t kStepsPerTooMuchWork = 500;
/* Resets of the absolute tolerances allowed in the life of the process. */
const uint64_t kMaxAtolZeroIterations = 10;
const double kAtolAfterZero = 1e-6;
/* Initial step of automatic interpolation points: this fraction of the interval, or the
 * fallback without a finite end. */
const double kInitialStepFraction = 1e-6;
const double kInitialStepFallback = 1e-5;
/* Flag handed to jacODE. */
const int kJacobianFlag = 10;

/* 1-based access to DASSL's arrays. */
inline int& INFO(int* info, int i) { return info[i - 1]; }
inline double& RWORK(double* rwork, int i) { return rwork[i - 1]; }

void logError(const char* format, int value) {
  oskm_log_msg_fmt(globalData->callbacks, LOG_ERROR, SUBSYS_GENERAL, format, value);
}

// The text is passed as an argument of "%s", so a percent sign in it is printed and not read as a
// format.
void logError(const char* text) {
  oskm_log_msg_fmt(globalData->callbacks, LOG_ERROR, SUBSYS_GENERAL, "%s", text);
}

// Infinite values are not reported, and an empty array gives false.
bool anyNaN(const double* values, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    if (isnan(values[i])) return true;
  }
  return false;
}

}  // namespace

DASRTSolver::DASRTSolver(const SIM_OPTIONS& options)
    : SolverInterface(options), ipar(0), jac(dummyJacobianDASSL) {
  const int32_t nStates = globalData->nStates;
  const int32_t nZeroCrossings = globalData->nZeroCrossings;
  liw = nStates + 20;
  // Room for a dense nStates x nStates iteration matrix, the step history and three values per
  // root function. With 3 states and 2 zero crossings liw is 23 and lrw is 12 * 3 + 6 + 50 = 92.
  lrw = (nStates + 9) * nStates + 3 * nZeroCrossings + 50;
  memset(info, 0, sizeof(info));
  // A length of at least 1 keeps the pointers usable for a model without states or crossings, and
  // the trailing () zeroes the elements.
  rtol = new double[nStates > 0 ? nStates : 1]();
  atol = new double[nStates > 0 ? nStates : 1]();
  jroot = new int[nZeroCrossings > 0 ? nZeroCrossings : 1]();
  iwork = new int[liw]();
  rwork = new double[lrw]();
}

DASRTSolver::~DASRTSolver() {
  delete[] rwork;
  delete[] iwork;
  delete[] jroot;
  delete[] atol;
  delete[] rtol;
}

// Forgets the whole integration history, so the next solve has to be a start and not a
// continuation. Tolerances are rebuilt from the options, which also undoes an absolute tolerance
// raised by continueWithDASSL.
int32_t DASRTSolver::init() {
  DATA* data = globalData;
  setUpAbsTolerance(opts->tolerance, atol);
  for (int32_t i = 0; i < data->nStates; ++i) rtol[i] = opts->tolerance;
  memset(info, 0, sizeof(info));
  memset(iwork, 0, sizeof(int) * liw);
  memset(rwork, 0, sizeof(double) * lrw);
  // INFO(2) = 1 tells DASSL that rtol and atol are arrays with one entry per state and not single
  // numbers.
  INFO(info, 2) = 1;
  if (hasAnalyticODEJacobian == 1) {
    // INFO(5) = 1 makes DASSL call jac for the iteration matrix. With 0 it uses numerical
    // differences, and jac is only a valid pointer to pass along.
    INFO(info, 5) = 1;
    jac = analyticJacobian;
  } else {
    jac = dummyJacobianDASSL;
  }
  if (opts->autoInterpolationPoints) {
    // INFO(3) makes ddasrt_ return after each internal step, and INFO(8) makes it take its first
    // step size from RWORK(3). An interval from 0 to 2 gives 2e-6; a stop time before the start
    // time gives the fallback.
    INFO(info, 3) = 1;
    INFO(info, 8) = 1;
    RWORK(rwork, 3) = isFiniteEndTime(opts)
                          ? fabs(opts->stopTime - opts->startTime) * kInitialStepFraction
                          : kInitialStepFallback;
    // The first step must not exceed the largest step allowed, which is set separately below.
    if (opts->maxStepSize > 0.0) RWORK(rwork, 3) = fmin(RWORK(rwork, 3), opts->maxStepSize);
    oskm_log_msg_fmt(data->callbacks, LOG_NORMAL, SUBSYS_GENERAL, MSG_INITIAL_STEP,
                     RWORK(rwork, 3));
  }
  if (opts->maxStepSize > 0.0) {
    // INFO(7) = 1 announces a largest step size in RWORK(2). Without a positive option, solve sets
    // both on each call.
    INFO(info, 7) = 1;
    RWORK(rwork, 2) = opts->maxStepSize;
  }
  if (data->nSensitivityParameters > 0) {
    oskm_log_msg_fmt(data->callbacks, LOG_WARNING, SUBSYS_GENERAL, MSG_NO_SENSITIVITIES,
                     data->nSensitivityParameters);
    // The count is cleared in the shared record, so code that reads it later sees no sensitivity
    // parameters and another init does not warn again.
    data->nSensitivityParameters = 0;
  }
  return 0;
}

void DASRTSolver::postInitialize() {}

int32_t DASRTSolver::solve(double tout, SOLVERCALL call, double tstop,
                           SimulationExitCodes* exitCode) {
  DATA* data = globalData;
  // INFO(1) = 0 starts a new problem and 1 resumes the stored history. It is rewritten on each
  // call, so the value continueWithDASSL leaves behind lasts only until here, and the caller has
  // to pass CONTINUE_CALL to resume.
  INFO(info, 1) = call == CONTINUE_CALL ? 1 : 0;
  // Without a configured limit the step may span the rest of the way to tstop: at time 0.2 with
  // tstop 1.0 the limit is 0.8. It is computed again on each call because time has moved on. The
  // negated comparison also sends a NaN option here.
  if (!(opts->maxStepSize > 0.0)) {
    INFO(info, 7) = 1;
    RWORK(rwork, 2) = tstop - data->time;
  }
  // INFO(4) = 1 with tstop in RWORK(1) forbids evaluating the equations beyond tstop, as needed
  // when the model changes there.
  INFO(info, 4) = 1;
  RWORK(rwork, 1) = tstop;

  // The names of all NaN entries are gathered first, so that one log entry lists every one of them
  // before the exception ends the call.
  std::string invalid;
  for (int32_t i = 0; i < data->nStates; ++i) {
    if (isnan(data->states[i])) {
      if (!invalid.empty()) invalid += ", ";
      invalid += data->state_names[i];
    }
    if (isnan(data->derivatives[i])) {
      if (!invalid.empty()) invalid += ", ";
      invalid += data->derivative_names[i];
    }
  }
  if (!invalid.empty()) {
    oskm_log_msg_fmt(data->callbacks, LOG_ERROR, SUBSYS_GENERAL, MSG_INVALID_START,
                     invalid.c_str());
    throw TerminateSimulationException(data->time, MSG_INVALID_START_EXCEPTION,
                                       SIM_EXIT_INTERNAL_ERROR);
  }

  // ddasrt_ takes its arguments by address, so the counts and tout are passed as local copies that
  // it cannot change in the record or the caller.
  int32_t neq = data->nStates;
  double toutCopy = tout;
  int32_t ng = data->nZeroCrossings;
  int32_t idid = 0;
  // Time, states and derivatives are the record's own, so the result needs no copying back.
  // functionDAE_res relies on data->derivatives being the YPRIME array.
  ddasrt_(functionDAE_res, &neq, &data->time, data->states, data->derivatives, &toutCopy, info,
          rtol, atol, &idid, rwork, &lrw, iwork, &liw, data->algebraics, &ipar, jac,
          function_zeroCrossing, &ng, jroot);

  // Checked before the status is judged, because a NaN turns even a successful status into a
  // failure.
  const bool valid =
      !anyNaN(data->states, data->nStates) && !anyNaN(data->derivatives, data->nStates);
  storeSolverStat();
  const SimulationExitCodes code = continueWithDASSL(&idid, valid);
  if (code != SIM_EXIT_NORMAL) {
    *exitCode = code;
    return SOLVE_FAILURE;
  }
  *exitCode = SIM_EXIT_SOLVER_FAILURE;
  // *exitCode already holds SIM_EXIT_SOLVER_FAILURE at this point, for the successful results too,
  // so it has a meaning only together with SOLVE_FAILURE.
  switch (idid) {
    case IDID_INTERMEDIATE_STEP:
      return SOLVE_CONTINUE;
    case IDID_REACHED_TSTOP:
    case IDID_REACHED_TOUT:
      return SOLVE_REACHED;
    case IDID_ROOT_FOUND:
      return SOLVE_ROOT;
    default:
      return SOLVE_FAILURE;
  }
}

void DASRTSolver::getRootInfo(std::vector<bool>* roots) {
  // Entries are assigned by index, so *roots must already have at least nZeroCrossings elements.
  for (int32_t i = 0; i < globalData->nZeroCrossings; ++i) (*roots)[i] = jroot[i] != 0;
}

bool DASRTSolver::usesStepSizeControl() { return true; }

SimulationExitCodes DASRTSolver::continueWithDASSL(int* idid, bool valid) {
  SimulationExitCodes result = SIM_EXIT_NORMAL;
  bool countedTooMuchWork = false;
  // Continuing makes the call count as a taken step; the next call resumes the history.
  auto continueIntegration = [&]() {
    // After an interrupted call DASSL requires the caller to set INFO(1) to 1 as its consent to go
    // on.
    INFO(info, 1) = 1;
    *idid = IDID_INTERMEDIATE_STEP;
  };
  switch (*idid) {
    case IDID_INTERMEDIATE_STEP:
    case IDID_REACHED_TSTOP:
    case IDID_REACHED_TOUT:
    case IDID_ROOT_FOUND:
      break;
    case IDID_TOO_MUCH_WORK:
      if (opts->maxSteps <= 0) {
        continueIntegration();
      } else if (static_cast<int64_t>(tooMuchWorkCounter) * kStepsPerTooMuchWork < opts->maxSteps) {
        // With maxSteps 1200 the counter values 0, 1 and 2 stand for 0, 500 and 1000 steps and let
        // the integration go on; at 3, which is 1500 steps, the next report fails.
        ++tooMuchWorkCounter;
        countedTooMuchWork = true;
        continueIntegration();
      } else {
        logError(MSG_TOO_MUCH_WORK, opts->maxSteps);
        result = SIM_EXIT_SOLVER_FAILURE;
      }
      break;
    case IDID_TOO_STRINGENT:
      logError(MSG_TOO_STRINGENT);
      result = SIM_EXIT_SOLVER_SETTINGS;
      break;
    case IDID_ZERO_WEIGHT:
      if (atolZeroIterations <= kMaxAtolZeroIterations) {
        // Every component gets the new tolerance, not just the one that was zero, and keeps it
        // until the next init.
        for (int32_t i = 0; i < globalData->nStates; ++i) atol[i] = kAtolAfterZero;
        ++atolZeroIterations;
        continueIntegration();
      } else {
        logError(MSG_ATOL_ZERO);
        result = SIM_EXIT_SOLVER_SETTINGS;
      }
      break;
    case IDID_ERROR_TEST_FAILED:
      logError(MSG_ERROR_TEST);
      result = SIM_EXIT_SOLVER_FAILURE;
      break;
    case IDID_CORRECTOR_FAILED:
      logError(MSG_CORRECTOR);
      result = SIM_EXIT_SOLVER_FAILURE;
      break;
    case IDID_SINGULAR_MATRIX:
      logError(MSG_SINGULAR);
      result = SIM_EXIT_SINGULAR_ITERATION_MATRIX;
      break;
    case IDID_CORRECTOR_AND_ERROR:
      logError(MSG_CORRECTOR_AND_ERROR_TEST);
      result = SIM_EXIT_SOLVER_FAILURE;
      break;
    case IDID_RESIDUAL_FAILED:
    case IDID_RESIDUAL_STOP:
      // IDID_RESIDUAL_STOP: the residual asked to stop after a non-recoverable model error;
      // retrying the same step could never succeed, so it fails like IDID_RESIDUAL_FAILED.
      logError(MSG_MODEL_ERROR);
      // The exit code comes from the model's own error code, which the residual left set.
      result = modelErrorCodeToExitCode_not_Normal(modelErrorCode);
      break;
    case IDID_INITIAL_YPRIME_FAILED:
      logError(MSG_INITIAL_DERIVATIVES);
      result = SIM_EXIT_SOLVER_FAILURE;
      break;
    case IDID_ILLEGAL_INPUT:
      logError(MSG_CANNOT_RECOVER);
      result = SIM_EXIT_SOLVER_FAILURE;
      break;
    default:  // -4, -5, 0 and any other value
      logError(MSG_UNKNOWN, *idid);
      result = SIM_EXIT_SOLVER_FAILURE;
      break;
  }
  // Runs only when no failure was logged above, so a call reports a single reason.
  if (result == SIM_EXIT_NORMAL && !valid) {
    logError(MSG_INVALID_RESULT);
    result = SIM_EXIT_SOLVER_FAILURE;
  }
  // Only consecutive reports add up: any other status, or a report without a step limit, starts
  // the count again.
  if (!countedTooMuchWork) tooMuchWorkCounter = 0;
  return result;
}

void DASRTSolver::storeSolverStat() {
  DATA* data = globalData;
  // RWORK(7) holds the size of the last successful step.
  const double lastStep = RWORK(rwork, 7);
  data->largestStepSize = fmax(data->largestStepSize, lastStep);
  data->smallestStepSize = fmin(data->smallestStepSize, lastStep);
}

DASRTWorkCounts DASRTSolver::workCounts() const {
  // Read straight from the work array, so the zeroing in init clears these counts as well.
  return {iwork[11 - 1], iwork[12 - 1], iwork[13 - 1], iwork[16 - 1]};
}

// Lends DASSL's y, the scratch array and *t to the record, lets functionODE compute f there, and
// subtracts y'. The Restore object puts the record's own pointers and time back on every way out.
int functionDAE_res(double* t, double* y, double* yprime, double* delta, int* ires, double*, int*) {
  // The derivatives are evaluated into one scratch array of the process, grown to the
  // largest state count seen, instead of an allocation per evaluation.
  static std::vector<double> scratchStore;
  DATA* data = globalData;
  const int32_t n = data->nStates;
  double* const savedStates = data->states;
  double* const savedDerivatives = data->derivatives;
  const double savedTime = data->time;
  // The buffer is static and shared by all solvers, so two residual evaluations must not overlap.
  if (n > 0 && scratchStore.size() < static_cast<size_t>(n)) {
    scratchStore.resize(static_cast<size_t>(n));
  }
  double* const scratch = n > 0 ? scratchStore.data() : nullptr;
  // Starting from the current derivatives gives a residual of 0 for an entry that functionODE does
  // not write.
  if (n > 0) memcpy(scratch, savedDerivatives, sizeof(double) * n);
  data->states = y;
  data->derivatives = scratch;
  data->time = *t;
  // Restore the record even when an assertion of the model throws.
  struct Restore {
    DATA* data;
    double* states;
    double* derivatives;
    double time;
    ~Restore() {
      data->states = states;
      data->derivatives = derivatives;
      data->time = time;
    }
  } restore{data, savedStates, savedDerivatives, savedTime};
  functionODE();
  // The record's derivative array stands in for yprime, so both must be the same array, as they
  // are in the call made by solve.
  for (int32_t i = 0; i < n; ++i) delta[i] = scratch[i] - savedDerivatives[i];
  (void)yprime;
  // -1 lets DASSL retry with a smaller step, while -2 makes it return to the caller. Without an
  // error *ires keeps its value.
  if (modelErrorCode != MODEL_ERROR_NONE && ires != nullptr) {
    *ires = recoverableModelError(modelErrorCode) ? -1 : -2;
  }
  return 0;
}

int analyticJacobian(double* t, double* y, double* yprime, double* pd, double* cj, double*, int*) {
  DATA* data = globalData;
  double* const savedStates = data->states;
  double* const savedDerivatives = data->derivatives;
  const double savedTime = data->time;
  data->states = y;
  data->derivatives = yprime;
  data->time = *t;
  jacODE(pd, dasrtBandedPlacer, kJacobianFlag);
  const int32_t n = data->nStates;
  for (int32_t i = 0; i < n; ++i) pd[i * (n + 1)] -= *cj;
  data->states = savedStates;
  data->derivatives = savedDerivatives;
  data->time = savedTime;
  return 0;
}

int dummyJacobianDASSL(double*, double*, double*, double*, double*, double*, int*) { return 0; }

int dasrtBandedPlacer(void* matrix, int row, int column, double value) {
  const int32_t n = globalData->nStates;
  // With 3 states, row 2 and column 3 give index 2 + 2 * 3 - 1 = 7, the second element of the
  // third column.
  static_cast<double*>(matrix)[row + (column - 1) * n - 1] = value;
  return 0;
}
