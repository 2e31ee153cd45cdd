/* The step test model of step_test_model.h: every function and datum the engine takes from a
 * model. */
#include "support/step_test_model.h"

#include <math.h>

#include "c_runtime/memory_pool.h"
#include "c_runtime/oskm_error_codes.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_data.h"
#include "simulation/simulation_error_codes.h"
#include "simulation/simulation_events.h"
#include "support/model_record.h"
#include "simulation/time_events.h"

namespace step_model {
// Each call of functionODE and functionDAE_output reads the scenario from here and writes its
// records here, so a test must choose the scenario with reset before the model is built.
State state;
void reset(Scenario scenario) {
  // Assigning a fresh State empties the vectors, zeroes the call count and puts queuedTime back to
  // -1, the mark for "nothing queued yet".
  state = State();
  state.scenario = scenario;
}
}  // namespace step_model

using namespace step_model;

namespace {

// Must match function_zeroCrossing, which writes gout[0] and no further entry, and crossing, which
// uses offset 0.
constexpr int32_t kZeroCrossings = 1;

// The order of the rows fixes the indices used by the equations: a[0] is u, a[1] is y, a[2] is
// flag and p[0] is level. Moving a row also shifts the value references listed in the header.
TestModelTables tables({
    /* states: x[0] starts as the scenario asks */ {{"x[0]", 1.0}, {"x[1]", 0.0}},
    /* algebraics */
    {{"u", 0.0, VAR_ATTR_INPUT},
     {"y", 0.0},
     {"flag", 0.0, VAR_ATTR_DISCRETE | VAR_ATTR_DISCRETE_TYPE, 0}},
    /* parameters */ {{"level", 0.5}},
    /* inputs */ {{"u", 0.0}},
    /* outputs */ {{"y", 0.0}},
    kZeroCrossings});

/* Pool memory each equation function takes; like generated code it is released only on
 * the normal way out. */
constexpr size_t kPoolReals = 8;

// True for the evaluations made while integrating. The two RESIDUAL scenarios use it so that
// initialization and event evaluations still succeed.
bool betweenEvents(const DATA* d) { return !d->atEvent && !d->initialization; }


/* The crossing's relation difference a - b, as generated code forms it: scaled, with the
 * hysteresis offset subtracted, the offset recomputed while the engine asks for it. */
double crossing(DATA* d, double a, double b, bool strict) {
  // The offset has to be refreshed before the return line reads it, otherwise the difference would
  // be formed with the previous offset.
  if (d->updatingZeroCrossingEps) updateSingleZeroCrossingEps(d, 0, strict, a - b);
  return scaledDiff(d, a, b) - d->zeroCrossingEps[0];
}

}  // namespace

extern "C" {
const char* model_name = "StepTestModel";
const char* model_dir = ".";
const int hasAnalyticODEJacobian = 0;
const int overDeterminedInitialization = 0;
DATA* localData = nullptr;

void setLocalData(void* data) { localData = static_cast<DATA*>(data); }

DATA* initializeDataStruc(DATA_FLAGS flags) {
  // Scenarios that climb towards a level or an event time start at 0; decay and the bounce start
  // at 1, the bounce thus falling from height 1.
  const double x0Start = (state.scenario == THRESHOLD || state.scenario == EVENT_FAILS ||
                    state.scenario == TIME_EVENT || state.scenario == INPUT_RATE ||
                    state.scenario == QUEUES_TIME_EVENT || state.scenario == TERMINATES_AT_EVENT)
                       ? 0.0
                       : 1.0;
  // The table outlives a single record, so the start is written on each construction and before
  // the build; otherwise the value of the previous scenario would remain.
  tables.setStateStart(0, x0Start);
  return buildModelRecord(flags, tables);
}

void deInitializeDataStruc(DATA* data, DATA_FLAGS flags) { freeDataMembers(data, flags); }
}  // extern "C"

const char* modelErrorSource = nullptr;

int bound_parameters(int bindStates) {
  modelErrorCode = MODEL_ERROR_NONE;
  // With bindStates zero the current states are kept.
  if (bindStates) {
    localData->states[0] = localData->states_start[0];
    localData->states[1] = localData->states_start[1];
  }
  return 0;
}

int bound_variables() {
  modelErrorCode = MODEL_ERROR_NONE;
  return 0;
}

int initial_function() {
  modelErrorCode = MODEL_ERROR_NONE;
  return 0;
}

int initial_residual() {
  modelErrorCode = MODEL_ERROR_NONE;
  return 0;
}

int functionODE() {
  // Taken before the allocation, so that restoring it at the end gives back those reals too.
  const memory_state_t mark = get_memory_state();
  real_alloc(kPoolReals);
  // Cleared first; the scenario checks after the switch may set a new code, which then belongs to
  // this evaluation alone.
  modelErrorCode = MODEL_ERROR_NONE;
  DATA* d = localData;
  ++state.odeCalls;
  ++d->nFunctionODECalls;
  const double* x = d->states;
  double* dx = d->derivatives;
  // Default for x[1]: it stays constant unless BOUNCE overwrites the derivative below.
  dx[1] = 0.0;
  switch (state.scenario) {
    case TIME_EVENT:
      // The solution is piecewise linear: at t = 0.5, x[0] = 0.3 * 1 + 0.2 * 2 = 0.7.
      dx[0] = lessThanTime(EVENT_TIME) ? 1.0 : 2.0;
      break;
    case THRESHOLD:
    case EVENT_FAILS:
      dx[0] = 1.0;
      break;
    case QUEUES_TIME_EVENT:
      dx[0] = 1.0;
      // The time test leaves out event evaluations at the start time 0.
      if (d->atEvent && d->time > 0.0) {
        // One event may evaluate the equations several times at the same time; comparing with the
        // last entry records it once.
        if (state.eventTimes.empty() || state.eventTimes.back() != d->time)
          state.eventTimes.push_back(d->time);
        // The first event past the level queues a time event and changes nothing else.
        if (state.queuedTime < 0.0 && x[0] >= d->parameters[0]) {
          // With slope 1 from 0 and the default level 0.5, the crossing falls near t = 0.5 and the
          // queued event near 0.57. A nonnegative queuedTime then blocks a second one.
          state.queuedTime = d->time + QUEUE_DELAY;
          addTimeEvent(state.queuedTime);
        }
      }
      break;
    case TERMINATES_AT_EVENT:
      // The relation only queues EVENT_TIME: the rate is u on both sides.
      dx[0] = lessThanTime(EVENT_TIME) ? d->algebraics[0] : d->algebraics[0];
      break;
    case BOUNCE:
      // Reinitialization at the impact: only at an event, once per impact.
      if (d->atEvent && x[0] <= 1e-6 && x[1] < 0.0) {
        // Falling from height 1 gives an impact speed of sqrt(2 * 9.81), about 4.43, and a rebound
        // of about 3.54. The new velocity is positive, so a repeated evaluation at the same event
        // fails the x[1] < 0 test and does not reverse it again.
        d->states[1] = -E * x[1];
        state.impactTimes.push_back(d->time);
      }
      // Read after the reinitialization: x points to the same array as d->states, so the rebound
      // velocity is already used here.
      dx[0] = x[1];
      dx[1] = -G;
      break;
    case INPUT_RATE:
      dx[0] = d->algebraics[0];
      break;
    default:
      dx[0] = -x[0];
      break;
  }
  // An evaluation at time 0 still succeeds; the failure begins with the first later one between
  // events.
  if (state.scenario == RESIDUAL_FATAL && betweenEvents(d) && d->time > 0.0) {
    modelErrorCode = MODEL_ERROR_INTERNAL;
  }
  // The comparison is strict, so an evaluation at exactly 0.25 passes. The derivatives have
  // already been written when the code is set.
  if (state.scenario == RESIDUAL_ERROR && betweenEvents(d) && d->time > FAIL_TIME) {
    modelErrorCode = MODEL_ERROR_DIVISION_BY_ZERO;
  }
  if (state.scenario == EVENT_FAILS && d->atEvent && d->time > FAIL_TIME) {
    modelErrorCode = MODEL_ERROR_DIVISION_BY_ZERO;
  }
  // Needs checkAssertions, so evaluations with assertions off run past FAIL_TIME unharmed. The
  // throw bypasses the restore below and leaves the pool reals taken.
  if (state.scenario == ASSERTS && d->checkAssertions && d->time >= FAIL_TIME) {
    throw TerminateSimulationException(d->time, "x[0] went below its limit", SIM_EXIT_ASSERT);
  }
  restore_memory_state(mark);
  return 0;
}

int functionDAE_output() {
  modelErrorCode = MODEL_ERROR_NONE;
  DATA* d = localData;
  double* a = d->algebraics;
  a[1] = d->states[0];
  // Between events the discrete flag keeps its last value, even if x[0] has already passed the
  // level.
  if ((state.scenario == THRESHOLD || state.scenario == EVENT_FAILS) &&
      (d->atEvent || d->initialization)) {
    const double flag = d->states[0] >= d->parameters[0] ? 1.0 : 0.0;
    // a[2] still holds the old value here, so just the change to 1 is recorded; this test must
    // stay ahead of the assignment.
    if (flag == 1.0 && a[2] != 1.0) state.switchTimes.push_back(d->time);
    a[2] = flag;
  }
  if (state.scenario == TERMINATES && d->time >= FAIL_TIME) {
    d->terminateRequested = 1;
    d->terminateMessage = "enough";
  }
  // a[0] is the input u: a nonzero input ends the run at whichever event sees it, a zero input at
  // the first event from 0.3 on.
  if (state.scenario == TERMINATES_AT_EVENT && d->atEvent &&
      (a[0] != 0.0 || d->time >= EVENT_TIME)) {
    d->terminateRequested = 1;
    d->terminateMessage = "enough";
  }
  return 0;
}

int functionDAE_output2() {
  modelErrorCode = MODEL_ERROR_NONE;
  return 0;
}

int function_zeroCrossing(int*, double* t, double* y, int*, double* gout, double*, int*) {
  DATA* d = localData;
  // functionODE and crossing work through the record, so it is pointed at the trial time and
  // states for this call and put back before returning.
  const double savedTime = d->time;
  double* const savedStates = d->states;
  d->time = *t;
  d->states = y;
  // Skipped while the offsets are recomputed, which also keeps those calls out of odeCalls.
  if (!d->updatingZeroCrossingEps) functionODE();
  switch (state.scenario) {
    case THRESHOLD:
    case EVENT_FAILS:
    case QUEUES_TIME_EVENT:
      gout[0] = crossing(d, y[0], d->parameters[0], true);  // x0 < level
      break;
    case BOUNCE:
      gout[0] = crossing(d, y[0], 0.0, true);  // height < 0
      break;
    default:
      // A constant positive value has no sign change, so these scenarios never report a crossing.
      gout[0] = 1.0;
      break;
  }
  d->states = savedStates;
  d->time = savedTime;
  return 0;
}

const char* getZeroCrossingExpStr(int index) {
  return index == 0 ? "the crossing" : "Unknown zero crossing";
}

// Places no entries, in keeping with hasAnalyticODEJacobian = 0.
int jacODE(double*, jacobian_placer_fn_t, int) { return 0; }

extern "C" {
void constructExternalObjects(void) {}
void destructExternalObjects(void) {}
void setSampleInfo(void) {}
bool checkForStepEvents(DATA*) { return false; }
int handleStepEvents(DATA*) { return 0; }
int input_function(void) { return 0; }
int output_function(void) {
  // Copies y as last computed, so functionDAE_output has to run first for a current output.
  localData->outputs[0] = localData->algebraics[1];
  return 0;
}
void resolveModelicaURIDomain(const char*) {
  throw TerminateSimulationException("no resources", SIM_EXIT_INTERNAL_ERROR);
}
int enterSandboxMode(void) { return 0; }
}  // extern "C"
