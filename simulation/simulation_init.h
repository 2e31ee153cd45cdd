/* Initialization of a model instance: start values from the generated tables and the initial
 * equations. */
#ifndef SIMULATION_SIMULATION_INIT_H
#define SIMULATION_SIMULATION_INIT_H

#include <stddef.h>
#include <stdint.h>

#include "simulation/simulation_data.h"

/* Method of the least-squares initialization of an over-determined system. */
enum InitializationMethod : uint32_t {
  INIT_METHOD_DEFAULT = 0, /* NEWUOA; the value the co-simulation layer passes */
  INIT_METHOD_NEWUOA = 1,
  INIT_METHOD_SIMPLEX = 2
};

/* Copies the start tables into states, algebraics, parameters and inputs, and replaces
 * every string algebraic and string parameter by a heap copy of its start value (the
 * previous text is freed). A string parameter start value of STRING_CHAR_ELEMENTS characters or
 * more is reported with a warning of the init subsystem. Derivatives, outputs, pre values and
 * last-event copies keep their values. */
void setStartValuesFromModel(DATA* data);

/* Results of initialize. */
enum {
  INITIALIZE_DONE = 0,                 /* the equations ran */
  INITIALIZE_MODEL_ERROR = 1,          /* modelErrorCode was set */
  INITIALIZE_LEAST_SQUARES_FAILED = -1 /* the least-squares initialization failed */
};

/* Runs the initial equations (and the least-squares initialization when the model is
 * over-determined) with discreteEvaluation set. Returns INITIALIZE_MODEL_ERROR at once,
 * discreteEvaluation still set, when modelErrorCode is non-zero afterwards; otherwise logs
 * the initialized states, clears discreteEvaluation, makes the values the pre values and
 * the last-event copies, and returns INITIALIZE_DONE, or INITIALIZE_LEAST_SQUARES_FAILED
 * when the least-squares initialization failed. A TerminateSimulationException of the
 * equations passes through. */
int32_t initialize(DATA* data, InitializationMethod method);

/* ---- Least-squares initialization ----
 * For a model whose initial equations are over-determined (overDeterminedInitialization):
 * the states and then the parameters whose start values are not fixed become the free
 * values, and NEWUOA or the Nelder-Mead simplex method minimises the sum of the squared
 * initial residuals over them. Results: INITIALIZE_DONE (0) or
 * INITIALIZE_LEAST_SQUARES_FAILED (-1). Messages go to the init subsystem. */

/* Messages, at their levels. */
#define MSG_INITIAL_RESIDUAL "Initial residual: %f" /* normal */
#define MSG_NOT_CONSISTENT \
  "In initialization. System of initial equations is not consistent." /* error */
#define MSG_LEAST_SQUARE_VALUE "-> Least Square function value: %g"   /* error */
#define MSG_RESIDUAL_VALUE "-> residual[%d] = %g"                     /* error */
#define MSG_GUESS_FULFILLED \
  "Initial equations fulfilled for guess values, no initialization required" /* normal, NEWUOA */
#define MSG_GUESS_FULFILLED_SIMPLEX MSG_GUESS_FULFILLED "."                  /* normal, simplex */
#define MSG_GUESS_RESIDUAL "Initial residual for guess values is %f"         /* normal */
#define MSG_SIMPLEX_MAX_EVALUATIONS \
  "In initialization. Solver iterated %ld times without finding a solution"            /* error */
#define MSG_SIMPLEX_INCONSISTENT "In initialization. Inconsistent initial conditions." /* error */
#define MSG_SIMPLEX_NO_VALUES \
  "In initialization. Number of initial values to calculate < 1."         /* error */
#define MSG_SIMPLEX_NLOOP "In initialization. Internal error, NLOOP < 1." /* error */
#define MSG_SIMPLEX_TOO_MANY_VALUES \
  "In initialization. Number of initial values to calculate > 20." /* error */
#define MSG_FIXED_ATTRIBUTE "Fixed attribute for states:"          /* verbose */
#define MSG_FIXED_STATE "%s (fixed = %s)"                          /* verbose */
#define MSG_NON_FIXED_COUNT "number of non-fixed variables: %d"    /* verbose */
#define MSG_NOTHING_TO_CALCULATE "No initial values to calculate." /* verbose */
#define MSG_UNKNOWN_METHOD "Unknown initialization method: %d"     /* error */

/* Gathers the free values and minimises by `method` (DEFAULT and NEWUOA: NEWUOA, SIMPLEX:
 * Nelder-Mead; any other value: MSG_UNKNOWN_METHOD and a failure). Logs the fixed
 * attributes of the states and the number n of free values (verbose); n = 0 is success
 * without any evaluation. The model is left at the last point evaluated. A
 * TerminateSimulationException of the equations passes through, every array released. */
int32_t initializeOverDetermined(DATA* data, InitializationMethod method);

/* NEWUOA over the *n free values z (guess in, solution out): NPT 2n+1, radius 10 down to
 * 1e-9, at most 50000 evaluations, printing (level 2) when the init subsystem is verbose.
 * Guess values within 1e-9 need no search (MSG_GUESS_FULFILLED). The point found is
 * evaluated once more, which leaves it in the model; the result is reportResidualValue's. */
int32_t newuoa_initialization(DATA* data, int32_t* n, double* z);

/* Length of the work array NEWUOA needs for n free values with NPT = 2n+1:
 * (NPT+13)(NPT+n) + 3n(n+3)/2 doubles. */
size_t newuoaWorkLength(int32_t n);

/* Nelder-Mead over the *n free values z: steps 0.5, at most 500000 evaluations, stopping
 * criterion 1e-6 every 6000 iterations, no surface fit, progress every 100 evaluations when
 * the init subsystem is verbose. Guess values within 1e-9 need no search
 * (MSG_GUESS_FULFILLED_SIMPLEX). A fault of the minimiser is logged (MSG_SIMPLEX_...) and
 * fails; otherwise the result is reportResidualValue's of the minimum found. The model holds
 * the minimiser's last evaluated point. */
int32_t simplex_initialization(DATA* data, int32_t* n, double* z);

/* The objective of both minimisers, on the record globalData names: scatters the free values
 * z into the non-fixed states and then the non-fixed parameters, runs the derivative and
 * output equations (assertions off, checkAssertions 1 afterwards) and the initial
 * residuals, and stores the sum of their squares in *f (0 without residuals). *n is not
 * read. Logs MSG_INITIAL_RESIDUAL. */
void leastSquare(int32_t* n, double* z, double* f);

/* INITIALIZE_DONE when f <= 1e-5; otherwise (a NaN included) logs MSG_NOT_CONSISTENT,
 * MSG_LEAST_SQUARE_VALUE and each residual above 1e-6 in modulus, and fails. */
int32_t reportResidualValue(DATA* data, double f);

#endif
