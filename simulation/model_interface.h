/* The functions and data the engine takes from a model by name (generated or test model). */
#ifndef MODEL_INTERFACE_H
#define MODEL_INTERFACE_H

#include "simulation/simulation_data.h"

/* Declared in simulation_data.h beside the record: initializeDataStruc,
 * deInitializeDataStruc, localData, setLocalData and the constants model_name, model_dir,
 * hasAnalyticODEJacobian and overDeterminedInitialization.
 *
 * Every function below works on the record that localData designates; failures travel in
 * modelErrorCode, assertions and other ends of the simulation as
 * TerminateSimulationException. The equation functions return 0. */

/* Stores value at the 1-based (row, column) of an iteration matrix; returns 0. */
typedef int (*jacobian_placer_fn_t)(void* matrix, int row, int column, double value);

/* ---- Equations ---- */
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
int handleStepEvents(DATA* data);
int input_function(void);
int output_function(void); /* output variables -> DATA::outputs */
[[noreturn]] void resolveModelicaURIDomain(const char* uri);
int enterSandboxMode(void);
}  // extern "C"

#endif
