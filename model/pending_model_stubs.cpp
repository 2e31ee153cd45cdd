/* Stand-ins for AscentPilot functions that later work builds; delete each when it lands. */
#include "simulation/model_interface.h"
#include "simulation/simulation_data.h"

/* Construction (replaced by the model's constructor): no record can be built yet, so
 * fmi2Instantiate reports "Failed to instantiate model". */
extern "C" {
DATA* localData = nullptr;
void setLocalData(void* data) { localData = static_cast<DATA*>(data); }
const int hasAnalyticODEJacobian = 0;
DATA* initializeDataStruc(DATA_FLAGS) { return nullptr; }
void deInitializeDataStruc(DATA* data, DATA_FLAGS flags) { freeDataMembers(data, flags); }

/* Hooks (replaced by the model's hooks): the model has no external objects. */
void constructExternalObjects(void) {}
void destructExternalObjects(void) {}
}  // extern "C"

/* Equations (replaced by the model's equations): never reached without a record. */
int bound_parameters(int) { return 0; }
int functionODE() { return 0; }
int functionDAE_output() { return 0; }
int functionDAE_output2() { return 0; }
int bound_variables() { return 0; }
int initial_function() { return 0; }
int function_zeroCrossing(int*, double*, double*, int*, double*, double*, int*) { return 0; }
const char* getZeroCrossingExpStr(int) { return "Unknown zero crossing"; }
const char* modelErrorSource = nullptr;
int jacODE(double*, jacobian_placer_fn_t, int) { return 0; }
