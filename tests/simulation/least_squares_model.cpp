/* The model of least_squares_model.h: every function and datum the engine takes from a
 * model. */
#include "least_squares_model.h"

#include "c_runtime/terminate_simulation.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_allocation.h"
#include "simulation/simulation_data.h"
#include "simulation/simulation_error_codes.h"
#include "support/model_record.h"

namespace least_squares_model {
Switches switches;
int evaluations = 0;
void reset() {
  switches = Switches();
  evaluations = 0;
}
}  // namespace least_squares_model

using namespace least_squares_model;

namespace {

const char* const STATE_NAMES[nStates] = {"x0", "x1"};
const char* const DERIVATIVE_NAMES[nStates] = {"der(x0)", "der(x1)"};
const char* const PARAM_NAMES[nParameters] = {"p0", "p1"};
const char* const STATE_COMMENTS[nStates] = {"", ""};
const char* const PARAM_COMMENTS[nParameters] = {"target of r2", "unused"};
const double STATES_NOMINAL[nStates] = {1.0, 1.0};
const double STATES_MIN[nStates] = {-1e300, -1e300};
const double STATES_MAX[nStates] = {1e300, 1e300};
const double PARAMETERS_MIN[nParameters] = {-1e300, -1e300};
const double PARAMETERS_MAX[nParameters] = {1e300, 1e300};
const uint32_t STATES_VAR_ATTR[nStates] = {0, 0};
const uint32_t PARAMETERS_VAR_ATTR[nParameters] = {0, 0};
uint8_t STATES_BOUND_EQUATION[nStates] = {0, 0};
uint8_t DERIVATIVES_BOUND_EQUATION[nStates] = {0, 0};
uint8_t PARAMETERS_BOUND_EQUATION[nParameters] = {0, 0};
uint32_t STATES_SAVE_RESULT[nStates] = {1, 1};
uint32_t DERIVATIVES_SAVE_RESULT[nStates] = {1, 1};
uint32_t PARAMETERS_SAVE_RESULT[nParameters] = {1, 1};

/* Start values follow the switches when a record is built. */
double parametersStart[nParameters] = {CONSISTENT_TARGET, 0.0};

void fillRecord(DATA* data) {
  data->nStates = nStates;
  data->nParameters = nParameters;
  data->nInitialResiduals = nInitialResiduals;
  data->model_name = model_name;
  data->state_names = STATE_NAMES;
  data->derivative_names = DERIVATIVE_NAMES;
  data->param_names = PARAM_NAMES;
  data->state_comments = STATE_COMMENTS;
  data->derivative_comments = STATE_COMMENTS;
  data->param_comments = PARAM_COMMENTS;
  parametersStart[0] = switches.target;
  data->states_start = switches.start;
  data->parameters_start = parametersStart;
  data->states_nominal = STATES_NOMINAL;
  data->states_min = STATES_MIN;
  data->states_max = STATES_MAX;
  data->parameters_min = PARAMETERS_MIN;
  data->parameters_max = PARAMETERS_MAX;
  data->states_var_attr = STATES_VAR_ATTR;
  data->parameters_var_attr = PARAMETERS_VAR_ATTR;
  data->states_init_fixed = switches.statesFixed;
  data->parameters_init_fixed = switches.parametersFixed;
  data->states_bound_equation = STATES_BOUND_EQUATION;
  data->derivatives_bound_equation = DERIVATIVES_BOUND_EQUATION;
  data->parameters_bound_equation = PARAMETERS_BOUND_EQUATION;
  data->states_save_result = STATES_SAVE_RESULT;
  data->derivatives_save_result = DERIVATIVES_SAVE_RESULT;
  data->parameters_save_result = PARAMETERS_SAVE_RESULT;
}

}  // namespace

/* ---- Constants and the record pointer ---- */

extern "C" {
const char* model_name = "LeastSquaresModel";
const char* model_dir = ".";
const int hasAnalyticODEJacobian = 0;
const int overDeterminedInitialization = 1;
DATA* localData = nullptr;

void setLocalData(void* data) { localData = static_cast<DATA*>(data); }
DATA* initializeDataStruc(DATA_FLAGS flags) { return buildModelRecord(flags, fillRecord); }
void deInitializeDataStruc(DATA* data, DATA_FLAGS flags) { freeDataMembers(data, flags); }
}  // extern "C"

const char* modelErrorSource = nullptr;

/* ---- Equations ---- */

int bound_parameters(int) { return 0; }
int bound_variables() { return 0; }
int initial_function() { return 0; }

int initial_residual() {
  const double* x = localData->states;
  double* r = localData->initialResiduals;
  ++evaluations;
  r[0] = x[0] - 1.0;
  r[1] = x[1] - 2.0;
  r[2] = x[0] + x[1] - localData->parameters[0];
  return 0;
}

int functionODE() {
  if (switches.assertAtEvaluation == evaluations + 1)
    throw TerminateSimulationException(localData->time, "assertion in the search", SIM_EXIT_ASSERT);
  localData->derivatives[0] = -localData->states[0];
  localData->derivatives[1] = -localData->states[1];
  return 0;
}

int functionDAE_output() { return 0; }
int functionDAE_output2() { return 0; }
int function_zeroCrossing(int*, double*, double*, int*, double*, double*, int*) { return 0; }
const char* getZeroCrossingExpStr(int) { return "Unknown zero crossing"; }
int jacODE(double*, jacobian_placer_fn_t, int) { return 0; }

/* ---- Hooks ---- */

extern "C" {
void constructExternalObjects(void) {}
void destructExternalObjects(void) {}
void setSampleInfo(void) {}
bool checkForStepEvents(DATA*) { return false; }
int handleStepEvents(DATA*) { return 0; }
int input_function(void) { return 0; }
int output_function(void) { return 0; }
void resolveModelicaURIDomain(const char*) {
  throw TerminateSimulationException("no resources in the test model", SIM_EXIT_INTERNAL_ERROR);
}
int enterSandboxMode(void) { return 0; }
}  // extern "C"
