/* Initialization of a model instance: start values from the generated tables and the initial
 * equations. */
#ifndef SIMULATION_SIMULATION_INIT_H
#define SIMULATION_SIMULATION_INIT_H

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
 * Not provided: no model of this unit asks for it. A model that does fails its
 * initialization with this error instead of going on with unsolved initial equations. */
#define MSG_LEAST_SQUARES_UNAVAILABLE \
  "Least-squares initialization of over-determined initial systems is not available."

/* Least-squares initialization of an over-determined system: logs
 * MSG_LEAST_SQUARES_UNAVAILABLE (error, init subsystem) and returns
 * INITIALIZE_LEAST_SQUARES_FAILED. */
int32_t initializeOverDetermined(DATA* data, InitializationMethod method);

#endif
