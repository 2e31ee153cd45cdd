/* Stand-ins for AscentPilot functions that later work builds; delete each when it lands. */
#include "simulation/model_interface.h"
#include "simulation/simulation_data.h"

/* Equations (replaced by the model's equations): they compute nothing yet. */
int bound_parameters(int) { return 0; }
int functionODE() { return 0; }
int functionDAE_output() { return 0; }
int functionDAE_output2() { return 0; }
int bound_variables() { return 0; }
int initial_function() { return 0; }
int function_zeroCrossing(int*, double*, double*, int*, double*, double*, int*) { return 0; }
const char* getZeroCrossingExpStr(int) { return "Unknown zero crossing"; }
int jacODE(double*, jacobian_placer_fn_t, int) { return 0; }
