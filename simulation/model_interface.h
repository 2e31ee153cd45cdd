/* The model contract: everything the engine takes from a model by name.
 * A model binds at link time: it defines these functions and data with these names and
 * linkage, and the engine calls them. A new test model starts from tests/support/test_model.cpp.
 *
 * Every function below works on the record that localData designates; failures travel in
 * modelErrorCode, assertions and other ends of the simulation as
 * TerminateSimulationException. */
#ifndef MODEL_INTERFACE_H
#define MODEL_INTERFACE_H

#include "c_runtime/ascent_export.h"
#include "simulation/simulation_data.h"

/* Result of the equation functions and of handleStepEvents: they always return it. */
enum { MODEL_EQUATIONS_DONE = 0 };

extern "C" {

/* ---- Constants (exported data) ---- */

/* The model identifier string; DATA keeps a pointer to it. */
ASCENT_EXPORT extern const char* model_name;
/* The directory the model was exported from; nothing reads it. */
ASCENT_EXPORT extern const char* model_dir;
/* Non-zero when jacODE supplies the DAE integrator's iteration matrix. */
ASCENT_EXPORT extern const int hasAnalyticODEJacobian;
/* Non-zero when the least-squares initialization runs after initial_function. */
ASCENT_EXPORT extern const int overDeterminedInitialization;

/* ---- The record ---- */

/* The record all model code works on: the newest instance's record. */
extern DATA* localData;

/* Stores data (a DATA*) in localData; nothing else. */
void setLocalData(void* data);

/* Allocates and fills the model's record: counts, table pointers, arrays selected by flags
 * (through allocateDataMembers); points localData at it. Returns the record, or null when
 * anything could not be allocated (nothing is left allocated then). Called only by
 * osk_model_create. */
DATA* initializeDataStruc(DATA_FLAGS flags);

/* Releases the record's arrays through freeDataMembers with the same flags; the record, its
 * sub-records and its table pointers stay. */
void deInitializeDataStruc(DATA* data, DATA_FLAGS flags);

}  // extern "C"

/* Stores value at the 1-based (row, column) of an iteration matrix; returns 0. */
typedef int (*jacobian_placer_fn_t)(void* matrix, int row, int column, double value);

/* ---- Equations (each returns MODEL_EQUATIONS_DONE) ---- */
int bound_parameters(int bindStates); /* derived parameters; with bindStates the state starts */
int bound_variables();
int initial_function();   /* initial equations */
int initial_residual();   /* residuals of the least-squares initialization */
int functionODE();        /* derivatives */
int functionDAE_output(); /* remaining algebraic variables and outputs */
int functionDAE_output2();
/* Root function in the DAE integrator's calling style: gout receives the crossing values
 * at time *t and states y; only t, y and gout are used. */
int function_zeroCrossing(int* neq, double* t, double* y, int* ng, double* gout, double* rpar,
                          int* ipar);
const char* getZeroCrossingExpStr(int index); /* text of a crossing, for log messages */
int jacODE(double* matrix, jacobian_placer_fn_t placer, int flag);

/* Name of the equation function that failed during event iteration. */
extern const char* modelErrorSource;

/* ---- Hooks ---- */
extern "C" {
void constructExternalObjects(void); /* before the initialization */
void destructExternalObjects(void);  /* with the group arrays */
void setSampleInfo(void);
bool checkForStepEvents(DATA* data); /* a step event is pending */
int handleStepEvents(DATA* data);    /* MODEL_EQUATIONS_DONE */
int input_function(void);
int output_function(void); /* output variables -> DATA::outputs */
[[noreturn]] void resolveModelicaURIDomain(const char* uri);
int enterSandboxMode(void);
}  // extern "C"

#endif
