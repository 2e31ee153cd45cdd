/* The model of least_squares_model.h: every function and datum the engine takes from a
 * model. */
#include "least_squares_model.h"

#include <memory>

#include "c_runtime/terminate_simulation.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_allocation.h"
#include "simulation/simulation_data.h"
#include "simulation/simulation_error_codes.h"
#include "support/model_record.h"

namespace least_squares_model {
// Provides a two-state model with three initial residuals, steered by switches that a test sets
// beforehand. Creating a record copies start values, target and fixed flags into new tables, and
// the equations then work on the record behind localData. The evaluation counter links the
// residuals to the assertion switch in functionODE.
Switches switches;
int evaluations = 0;
void reset() {
  switches = Switches();
  evaluations = 0;
}
}  // namespace least_squares_model

using namespace least_squares_model;

namespace {

/* Built from the switches with each record; one record at a time. */
std::unique_ptr<TestModelTables> tables;

// The switches are read when a record is created, so changing start, target or the fixed flags
// afterwards does not alter an existing record.
TestModelDescription description() {
  TestModelDescription d;
  d.states = {{"x0", switches.start[0], 0, switches.statesFixed[0]},
              {"x1", switches.start[1], 0, switches.statesFixed[1]}};
  d.parameters = {{"p0", switches.target, 0, switches.parametersFixed[0], "target of r2"},
                  {"p1", 0.0, 0, switches.parametersFixed[1], "unused"}};
  d.nInitialResiduals = nInitialResiduals;
  return d;
}

}  // namespace

/* ---- Constants and the record pointer ---- */

extern "C" {
const char* model_name = "LeastSquaresModel";
const char* model_dir = ".";
const int hasAnalyticODEJacobian = 0;
const int overDeterminedInitialization = 1;
DATA* localData = nullptr;

// The equations below read and write through this pointer without a check, so it must be set
// before they run.
void setLocalData(void* data) { localData = static_cast<DATA*>(data); }
DATA* initializeDataStruc(DATA_FLAGS flags) {
  tables = std::make_unique<TestModelTables>(description());
  return buildModelRecord(flags, *tables);
}
void deInitializeDataStruc(DATA* data, DATA_FLAGS flags) { freeDataMembers(data, flags); }
}  // extern "C"

const char* modelErrorSource = nullptr;

/* ---- Equations ---- */

int bound_parameters(int) { return 0; }
int bound_variables() { return 0; }
int initial_function() { return 0; }

// At the default start (0, 0) with target 3 the residuals are -1, -2 and -3. The target is read
// from the record, so freeing p0 lets a search shift the third residual.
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
  // The counter holds the residual calls already made, so the switch names the coming one: with 3,
  // the throw happens once two calls are done. The sum is at least 1, so 0 never matches.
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
// This hook throws instead of returning, so a resource lookup ends with an internal error code.
void resolveModelicaURIDomain(const char*) {
  throw TerminateSimulationException("no resources in the test model", SIM_EXIT_INTERNAL_ERROR);
}
int enterSandboxMode(void) { return 0; }
}  // extern "C"
