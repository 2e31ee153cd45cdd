/* The test model of test_model.h: every function and datum the engine takes from a model. */
#include "support/test_model.h"

#include <stdexcept>

#include "c_runtime/memory_pool.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_allocation.h"
#include "simulation/simulation_data.h"
#include "simulation/simulation_error_codes.h"
#include "simulation/simulation_events.h"
#include "support/model_record.h"
#include "simulation/time_events.h"

namespace test_model {
Switches switches;
Calls calls;
void reset() {
  switches = Switches();
  calls = Calls();
}
}  // namespace test_model

using namespace test_model;

namespace {

const char* const STATE_NAMES[nStates] = {"x[0]", "x[1]"};
const char* const DERIVATIVE_NAMES[nStates] = {"der(x[0])", "der(x[1])"};
const char* const ALGVARS_NAMES[nAlgebraics] = {"u", "y", "above"};
const char* const PARAM_NAMES[nParameters] = {"k", "level"};
const char* const INPUT_NAMES[nInputs] = {"u"};
const char* const OUTPUT_NAMES[nOutputs] = {"y"};
const char* const STATE_COMMENTS[nStates] = {"decaying state", "clock"};
const char* const DERIVATIVE_COMMENTS[nStates] = {"", ""};
const char* const ALGVARS_COMMENTS[nAlgebraics] = {"input", "output", "clock above level"};
const char* const PARAM_COMMENTS[nParameters] = {"decay rate", "switching level"};
const char* const INPUT_COMMENTS[nInputs] = {"input"};
const char* const OUTPUT_COMMENTS[nOutputs] = {"output"};

const double STATES_START[nStates] = {START_X0, 0.0};
const double ALGEBRAICS_START[nAlgebraics] = {0.0, START_X0, 0.0};
const double PARAMETERS_START[nParameters] = {START_K, START_LEVEL};
const double INPUTS_START[nInputs] = {0.0};
const double STATES_NOMINAL[nStates] = {1.0, 1.0};
const double STATES_MIN[nStates] = {-1e300, -1e300};
const double STATES_MAX[nStates] = {1e300, 1e300};
const double ALGEBRAICS_MIN[nAlgebraics] = {-1e300, -1e300, 0.0};
const double ALGEBRAICS_MAX[nAlgebraics] = {1e300, 1e300, 1.0};
const double PARAMETERS_MIN[nParameters] = {0.0, -1e300};
const double PARAMETERS_MAX[nParameters] = {1e300, 1e300};
const uint32_t STATES_VAR_ATTR[nStates] = {0, 0};
const uint32_t ALGEBRAICS_VAR_ATTR[nAlgebraics] = {VAR_ATTR_INPUT, 0,
                                                   VAR_ATTR_DISCRETE | VAR_ATTR_DISCRETE_TYPE};
const uint32_t PARAMETERS_VAR_ATTR[nParameters] = {0, 0};
const uint32_t STRING_PARAMETERS_VAR_ATTR[nStringParameters] = {0};
const uint8_t STATES_INIT_FIXED[nStates] = {1, 1};
const uint8_t ALGEBRAICS_INIT_FIXED[nAlgebraics] = {0, 0, 0};
const uint8_t PARAMETERS_INIT_FIXED[nParameters] = {1, 1};
uint8_t STATES_BOUND_EQUATION[nStates] = {0, 0};
uint8_t DERIVATIVES_BOUND_EQUATION[nStates] = {0, 0};
uint8_t ALGEBRAICS_BOUND_EQUATION[nAlgebraics] = {0, 0, 0};
uint8_t PARAMETERS_BOUND_EQUATION[nParameters] = {0, 0};
uint32_t STATES_SAVE_RESULT[nStates] = {1, 1};
uint32_t DERIVATIVES_SAVE_RESULT[nStates] = {1, 1};
uint32_t ALGEBRAICS_SAVE_RESULT[nAlgebraics] = {1, 1, 1};
uint32_t PARAMETERS_SAVE_RESULT[nParameters] = {1, 1};

/* Points at switches.labelStart while a record is built. */
const char* stringParametersStart[nStringParameters] = {nullptr};

const char* const ZERO_CROSSING_TEXTS[nZeroCrossings] = {"x[1] >= level", "x[0] <= 0.5"};

/* The pool mark of a function that may throw: restored only by release(), so an
 * exception leaves the scratch memory taken, as in generated code. */
class ThrowingEntryMark {
 public:
  ThrowingEntryMark() : mark(get_memory_state()) { real_alloc(POOL_REALS_PER_CALL); }
  void release() { restore_memory_state(mark); }

 private:
  memory_state_t mark;
};

[[noreturn]] void raiseAssertion() {
  throw TerminateSimulationException(localData->time, switches.assertText, switches.assertCode);
}

void fillRecord(DATA* data) {
  data->nStates = nStates;
  data->nAlgebraics = nAlgebraics;
  data->nParameters = nParameters;
  data->nInputs = nInputs;
  data->nOutputs = nOutputs;
  data->nZeroCrossings = nZeroCrossings;
  data->nStringParameters = nStringParameters;
  data->nEquationSystemsInit = 1;
  data->nEquationSystemsOde = 1;
  data->model_name = model_name;
  data->state_names = STATE_NAMES;
  data->derivative_names = DERIVATIVE_NAMES;
  data->algvars_names = ALGVARS_NAMES;
  data->param_names = PARAM_NAMES;
  data->input_names = INPUT_NAMES;
  data->output_names = OUTPUT_NAMES;
  data->state_comments = STATE_COMMENTS;
  data->derivative_comments = DERIVATIVE_COMMENTS;
  data->algvars_comments = ALGVARS_COMMENTS;
  data->param_comments = PARAM_COMMENTS;
  data->input_comments = INPUT_COMMENTS;
  data->output_comments = OUTPUT_COMMENTS;
  data->states_start = STATES_START;
  data->algebraics_start = ALGEBRAICS_START;
  data->parameters_start = PARAMETERS_START;
  data->inputs_start = INPUTS_START;
  data->states_nominal = STATES_NOMINAL;
  data->states_min = STATES_MIN;
  data->states_max = STATES_MAX;
  data->algebraics_min = ALGEBRAICS_MIN;
  data->algebraics_max = ALGEBRAICS_MAX;
  data->parameters_min = PARAMETERS_MIN;
  data->parameters_max = PARAMETERS_MAX;
  data->states_var_attr = STATES_VAR_ATTR;
  data->algebraics_var_attr = ALGEBRAICS_VAR_ATTR;
  data->parameters_var_attr = PARAMETERS_VAR_ATTR;
  data->stringParameters_var_attr = STRING_PARAMETERS_VAR_ATTR;
  data->states_init_fixed = STATES_INIT_FIXED;
  data->algebraics_init_fixed = ALGEBRAICS_INIT_FIXED;
  data->parameters_init_fixed = PARAMETERS_INIT_FIXED;
  data->states_bound_equation = STATES_BOUND_EQUATION;
  data->derivatives_bound_equation = DERIVATIVES_BOUND_EQUATION;
  data->algebraics_bound_equation = ALGEBRAICS_BOUND_EQUATION;
  data->parameters_bound_equation = PARAMETERS_BOUND_EQUATION;
  data->states_save_result = STATES_SAVE_RESULT;
  data->derivatives_save_result = DERIVATIVES_SAVE_RESULT;
  data->algebraics_save_result = ALGEBRAICS_SAVE_RESULT;
  data->parameters_save_result = PARAMETERS_SAVE_RESULT;
  stringParametersStart[0] = switches.labelStart.c_str();
  data->string_parameters_start = stringParametersStart;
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
  if (switches.failConstruction) return nullptr;
  if (switches.foreignExceptionInConstruction) throw std::runtime_error(switches.foreignText);
  return buildModelRecord(flags, fillRecord);
}

void deInitializeDataStruc(DATA* data, DATA_FLAGS flags) { freeDataMembers(data, flags); }
}  // extern "C"

const char* modelErrorSource = nullptr;

/* ---- Equations ---- */

int bound_parameters(int bindStates) {
  ThrowingEntryMark mark;
  modelErrorCode = MODEL_ERROR_NONE;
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
  if (switches.assertInOde) raiseAssertion();
  const double* p = localData->parameters;
  localData->derivatives[0] = -p[0] * localData->states[0];
  localData->derivatives[1] = greaterThanEqualTime(TIME_EVENT) ? 2.0 : 1.0;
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
  a[1] = localData->states[0] + a[0];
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
  if (switches.assertInCrossings) raiseAssertion();
  DATA* data = localData;
  const double savedTime = data->time;
  double* savedStates = data->states;
  data->time = *t;
  data->states = y;
  if (!data->updatingZeroCrossingEps) functionODE();
  gout[0] = (y[1] - data->parameters[1]) - data->zeroCrossingEps[0];
  gout[1] = (y[0] - 0.5) - data->zeroCrossingEps[1];
  data->states = savedStates;
  data->time = savedTime;
  mark.release();
  return 0;
}

const char* getZeroCrossingExpStr(int index) {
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
  return switches.stepEvent;
}
int handleStepEvents(DATA*) {
  PoolMark mark;
  return 0;
}
int input_function(void) { return 0; }
int output_function(void) {
  localData->outputs[0] = localData->algebraics[1];
  return 0;
}
void resolveModelicaURIDomain(const char*) {
  throw TerminateSimulationException("no resources in the test model", SIM_EXIT_INTERNAL_ERROR);
}
int enterSandboxMode(void) { return 0; }
}  // extern "C"
