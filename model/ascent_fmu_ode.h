/* Derivative equations, zero crossings and the small hooks of the AscentPilot simulation equations. */
#ifndef ASCENT_FMU_ODE_H
#define ASCENT_FMU_ODE_H

#include <stdint.h>

/* All functions work on the record that localData designates. */

/* Evaluates the derivative block at the record's time, states and inputs: both state
 * derivatives and the controllers' signals up to the limiter outputs. Sets the event
 * block's odeEvaluation while it runs outside initialization, counts the call in
 * nFunctionODECalls, clears modelErrorCode first. Failures (a zero time constant: 3)
 * travel in modelErrorCode. Returns 0. */
int functionODE(void);

/* The inputs already stand in the algebraics where the environment writes them; returns 0. */
int input_function(void);

/* The model has no analytic Jacobian (hasAnalyticODEJacobian is 0): writes nothing,
 * returns 0. */
int jacODE(double* matrix, int (*placer)(void* matrix, int32_t row, int32_t column, double value),
           int unused);

/* Clears modelErrorCode; returns 0. */
int initialize_blocks_ode(void* unused);

/* DASRT root function: the four zero-crossing values at time *t and states y into gout
 * (the crossing's scaled difference minus its hysteresis offset). Evaluates functionODE
 * first unless updatingZeroCrossingEps is set, in which case it resets every offset
 * instead. The record's states pointer and time are restored afterwards. Only t, y and
 * gout are used; returns 0. */
int function_zeroCrossing(int* neq, double* t, double* y, int* ng, double* gout, double* rpar,
                          int* ipar);

/* Text of zero crossing `index` (0 to 3), "Unknown zero crossing" for any other index. */
const char* getZeroCrossingExpStr(int index);

#endif
