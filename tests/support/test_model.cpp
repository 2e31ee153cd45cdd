/* The test model of test_model.h: every function and datum the engine takes from a model. */
#include "support/test_model.h"

#include <stdexcept>

#include "c_runtime/memory_pool.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_allocation.h"
#include "simulation/simulation_data.h"
#include "simulation/simulation_error_codes.h"
#include "simulation/simulation_events.h"
#include "simulation/time_events.h"
#include "support/model_record.h"

namespace test_model {
// The functions below look at the switches when they are called, so a test can make a running
// model fail or recover between two calls.
Switches switches;
Calls calls;
void reset() {
  switches = Switches();
  calls = Calls();
}
}  // namespace test_model

using namespace test_model;

namespace {

// Row order is the index order used by the equations and by the value references in the header;
// the crossing and string counts come from the same constants as the text table below.
TestModelTables tables(
    {/* states */ {{"x[0]", START_X0, 0, 1, "decaying state"}, {"x[1]", 0.0, 0, 1, "clock"}},
     /* algebraics */
     {{"u", 0.0, VAR_ATTR_INPUT, 0, "input"},
      {"y", START_X0, 0, 0, "output"},
      {"above", 0.0, VAR_ATTR_DISCRETE | VAR_ATTR_DISCRETE_TYPE, 0, "clock above level", 0.0, 1.0}},
     /* parameters */
     {{"k", START_K, 0, 1, "decay rate", 0.0}, {"level", START_LEVEL, 0, 1, "switching level"}},
     /* inputs */ {{"u", 0.0, 0, 1, "input"}},
     /* outputs */ {{"y", 0.0, 0, 1, "output"}},
     nZeroCrossings,
     nStringParameters});

// Same index as gout in function_zeroCrossing.
const char* const ZERO_CROSSING_TEXTS[nZeroCrossings] = {"x[1] >= level", "x[0] <= 0.5"};

/* The pool mark of a function that may throw: restored only by release(), so an
 * exception leaves the scratch memory taken, as in generated code. */
class ThrowingEntryMark {
 public:
  // The mark precedes the allocation, so release() frees these reals as well.
  ThrowingEntryMark() : mark(get_memory_state()) { real_alloc(POOL_REALS_PER_CALL); }
  void release() { restore_memory_state(mark); }

 private:
  memory_state_t mark;
};

// Stamps the exception with the time of the current record, so setLocalData must have been called
// before.
[[noreturn]] void raiseAssertion() {
  throw TerminateSimulationException(localData->time, switches.assertText, switches.assertCode);
}

}  // namespace

/* ---- Constants and the record pointer ---- */

extern "C" {
const char* model_name = "TestModel";
const char* model_dir = ".";
const int hasAnalyticODEJacobian = 0;
const int overDeterminedInitialization = 0;
DATA* localData = nullptr;

void setLocalData(void* data) { localData = static_cast<DATA*>(data); }

DATA* initializeDataStruc(DATA_FLAGS flags) {
  // Tested first: with both construction switches set, the null return wins over the exception.
  if (switches.failConstruction) return nullptr;
  if (switches.foreignExceptionInConstruction) throw std::runtime_error(switches.foreignText);
  // Written again for each record, so a labelStart changed before construction takes effect.
  tables.setStringParameterStart(0, switches.labelStart.c_str());
  return buildModelRecord(flags, tables);
}

void deInitializeDataStruc(DATA* data, DATA_FLAGS flags) { freeDataMembers(data, flags); }
}  // extern "C"

const char* modelErrorSource = nullptr;

/* ---- Equations ---- */

int bound_parameters(int bindStates) {
  ThrowingEntryMark mark;
  modelErrorCode = MODEL_ERROR_NONE;
  // Counted before the switches are tested, so calls that end in an exception are included.
  ++calls.boundParameters;
  if (switches.assertInBoundParameters) raiseAssertion();
  if (switches.foreignExceptionInBoundParameters) throw std::runtime_error(switches.foreignText);
  if (bindStates) localData->states[0] = START_X0;
  mark.release();
  return 0;
}

int bound_variables() {
  PoolMark mark;
  modelErrorCode = MODEL_ERROR_NONE;
  return 0;
}

int initial_function() {
  PoolMark mark;
  // Unlike its neighbours it does not clear the code but writes the switch, whose default is
  // MODEL_ERROR_NONE.
  modelErrorCode = switches.initError;
  return 0;
}

int initial_residual() {
  PoolMark mark;
  modelErrorCode = MODEL_ERROR_NONE;
  return 0;
}

int functionODE() {
  ThrowingEntryMark mark;
  modelErrorCode = MODEL_ERROR_NONE;
  ++calls.functionODE;
  ++localData->nFunctionODECalls;
  input_function();
  // Thrown before the derivatives are written, so they keep the values of the previous evaluation.
  if (switches.assertInOde) raiseAssertion();
  const double* p = localData->parameters;
  localData->derivatives[0] = -p[0] * localData->states[0];
  // The clock runs at 1 up to 0.3 and at 2 afterwards: it shows 0.3 + 2 * 0.1 = 0.5 at t = 0.4,
  // which is where it reaches the default level.
  localData->derivatives[1] = greaterThanEqualTime(TIME_EVENT) ? 2.0 : 1.0;
  // Set last, so the derivatives are already complete when an error code is reported.
  modelErrorCode = switches.odeError;
  mark.release();
  return 0;
}

int functionDAE_output() {
  ThrowingEntryMark mark;
  modelErrorCode = MODEL_ERROR_NONE;
  ++calls.functionDAE_output;
  if (switches.assertInOutput) raiseAssertion();
  double* a = localData->algebraics;
  // With x[0] = 1 and u = 0.25, y is 1.25.
  a[1] = localData->states[0] + a[0];
  // Recomputed on each call, at events or not; equality counts as above.
  a[2] = localData->states[1] >= localData->parameters[1] ? 1.0 : 0.0;
  if (switches.requestTerminate) {
    localData->terminateRequested = 1;
    localData->terminateMessage = switches.terminateText.c_str();
  }
  mark.release();
  return 0;
}

int functionDAE_output2() {
  PoolMark mark;
  modelErrorCode = MODEL_ERROR_NONE;
  return 0;
}

int function_zeroCrossing(int*, double* t, double* y, int*, double* gout, double*, int*) {
  ThrowingEntryMark mark;
  // Raised before the record is redirected, so this assertion leaves its time and states pointer
  // untouched.
  if (switches.assertInCrossings) raiseAssertion();
  DATA* data = localData;
  const double savedTime = data->time;
  double* savedStates = data->states;
  // functionODE reads time and states from the record, so both are swapped for the trial values
  // and restored once the crossings are formed.
  data->time = *t;
  data->states = y;
  // While the offsets are being updated the equations are not evaluated, and calls.functionODE
  // does not grow.
  if (!data->updatingZeroCrossingEps) functionODE();
  // Positive above the level: with x[1] = 0.7, level 0.5 and a zero offset the result is 0.2.
  gout[0] = (y[1] - data->parameters[1]) - data->zeroCrossingEps[0];
  gout[1] = (y[0] - 0.5) - data->zeroCrossingEps[1];
  data->states = savedStates;
  data->time = savedTime;
  mark.release();
  return 0;
}

const char* getZeroCrossingExpStr(int index) {
  // Negative and too large indices get the fallback text instead of reading outside the table.
  return index >= 0 && index < nZeroCrossings ? ZERO_CROSSING_TEXTS[index]
                                              : "Unknown zero crossing";
}

int jacODE(double*, jacobian_placer_fn_t, int) { return 0; }

/* ---- Hooks ---- */

extern "C" {
void constructExternalObjects(void) { ++calls.constructExternalObjects; }
void destructExternalObjects(void) {}
void setSampleInfo(void) {}
bool checkForStepEvents(DATA*) {
  PoolMark mark;
  ++calls.checkForStepEvents;
  // The switch stays set after handleStepEvents, which merely counts, so each check reports an
  // event until the test clears it.
  return switches.stepEvent;
}
int handleStepEvents(DATA*) {
  PoolMark mark;
  ++calls.handleStepEvents;
  return 0;
}
int input_function(void) { return 0; }
int output_function(void) {
  // Passes on the y that functionDAE_output last stored; it computes nothing itself.
  localData->outputs[0] = localData->algebraics[1];
  return 0;
}
void resolveModelicaURIDomain(const char*) {
  throw TerminateSimulationException("no resources in the test model", SIM_EXIT_INTERNAL_ERROR);
}
int enterSandboxMode(void) { return 0; }
}  // extern "C"
