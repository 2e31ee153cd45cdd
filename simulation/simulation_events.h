/* Event handling: event data, pre and backup values, zero crossings, event iteration.
 * Time events, sampling and delays are in time_events.h, the event operators in
 * event_operators.h. */
#ifndef SIMULATION_EVENTS_H
#define SIMULATION_EVENTS_H

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <vector>

#include "c_runtime/modelica_types.h"
#include "c_runtime/oskm_global.h"
#include "simulation/simulation_data.h"

/* Contents:
 *   1. Event data block and its lifecycle
 *   2. Pre, backup and last-event values
 *   3. Zero crossings and hysteresis
 *   4. Event iteration
 *
 * Unless stated otherwise, every function compares values with the tolerant
 * comparisons of the event module, whose epsilon is the comparisonEpsilon of
 * the experiment record of the record that globalData points to, even when
 * the function is handed another record. */

/* ---- 1. Event data block ------------------------------------------------ */

/* The copies event handling compares against, for one model instance; hung
 * on DATA::eventData and owned by that record. */
struct EventData {
  double* preStates;             /* [nStates] values before the current event */
  double* preDerivatives;        /* [nStates] */
  double* preAlgebraics;         /* [nAlgebraics] */
  double* backupStates;          /* [nStates] values before an event or re-evaluation */
  double* backupDerivatives;     /* [nStates] */
  double* backupAlgebraics;      /* [nAlgebraics] */
  double* zeroCrossings;         /* [nZeroCrossings] current zero-crossing values */
  double* zeroCrossingsPrevious; /* [nZeroCrossings] values at the previous check */
  int64_t odeEvaluation;         /* set by the generated functionODE outside initialization */

  /* Algebraics by class, filled from algebraics_var_attr (constant data of the model) at
   * the first check after the block is created or reset, so that the checks and copies
   * visit only the variables of their class. */
  bool classesFilled;
  int32_t nWatched;        /* discrete or input */
  int32_t* watched;        /* [nAlgebraics] */
  int32_t nInputs;         /* input */
  int32_t* inputs;         /* [nAlgebraics] */
  int32_t nDiscrete;       /* discrete */
  int32_t* discrete;       /* [nAlgebraics] */
  int32_t nContinuousRuns; /* runs [begin, end) of consecutive non-discrete algebraics */
  int32_t* continuousRuns; /* [nAlgebraics + 1] pairs */
  /* Scratch of the event iteration, kept from one iteration to the next. */
  uint8_t* changeCounters; /* [nAlgebraics] changes per variable in this iteration */
  uint8_t* notConverged;   /* [nEquationSystemsOde] blocks that failed in some pass */
};

/* Allocates the block, its eight value arrays and its class lists and scratch, stores it
 * in data->eventData and resets it. Returns 0, or SIM_EXIT_OUT_OF_MEMORY (102) after logging
 * "Could not allocate memory for global event data structures." (then
 * nothing stays allocated and eventData is unchanged). */
int initializeEventData(DATA* data);

/* Sets the eight arrays to 0.0, empties the process-wide time-event queue and
 * removes all discrete delays, whichever instance scheduled them. */
void resetEventData(DATA* data);

/* Frees the arrays and the block and sets data->eventData to null; nothing
 * when there is no block. */
void deinitializeEventData(DATA* data);

/* Orders indices by ascending absolute value of the doubles they refer to. */
struct index_cmp {
  const double* v;
  explicit index_cmp(const double* values) : v(values) {}
  bool operator()(uint64_t i, uint64_t j) const;
};

/* ---- 2. Pre, backup and last-event values ------------------------------
 * "Differs" means not Equal within the tolerance. Algebraic variables are
 * discrete when VAR_ATTR_DISCRETE (8) is set in algebraics_var_attr, inputs
 * when VAR_ATTR_INPUT (32) is set, watched when either is set. */

/* pre := current values of all states, derivatives and algebraics. */
void savePreAllVariables(DATA* data);
/* pre := current values of states, derivatives and continuous algebraics. */
void savePreContinuousVariables(DATA* data);
/* Logs discrete changes at debug level (exact comparison), then as savePreAllVariables. */
void saveall(DATA* data);
/* True at the first state, derivative or algebraic that differs from its pre value. */
bool checkPreAllVariables(DATA* data);
/* Counts and logs changes of watched variables against their pre values.
 * changeCounters holds one byte per algebraic (owned by the caller); from the
 * sixth change of a variable on, *unstable is set instead of reporting the
 * change. True when at least one change was reported. */
bool checkPreDiscreteAndInputVariables(DATA* data, uint8_t* changeCounters, bool* unstable);
/* True when a watched variable differs from its pre value; logs each one. */
bool checkDiscreteInputVariables(DATA* data);
/* True when an input differs from its pre value; logs each one. */
bool checkInputVariables(DATA* data);
/* backup := current values of all states, derivatives and algebraics. */
void saveBackupAllVariables(DATA* data);
/* True when any state, derivative or algebraic differs from its backup. */
bool checkBackupAllVariables(DATA* data);
/* backup := current states and derivatives. */
void saveBackupStatesAndDerivatives(DATA* data);
/* True when any state or derivative differs from its backup; logs each one. */
bool checkBackupStatesAndDerivatives(DATA* data);
/* backup := current values of the discrete algebraics. */
void saveBackupDiscreteVariables(DATA* data);
/* backup := current continuous algebraics, states and derivatives. */
void saveBackupStatesDerivativesAndAlgebraics(DATA* data);
/* The reverse copy of saveBackupStatesDerivativesAndAlgebraics. */
void restoreBackupStatesDerivativesAndAlgebraics(DATA* data);
/* lastEvent copies := current values; lastEventTime := time. */
void storeLastEvent(DATA* data);
/* Re-evaluates parameters and derived values and restores the continuous
 * values afterwards. A failing equation function ends it with its name in
 * modelErrorSource (which it does not clear on success). */
void updateParametersAndDiscreteVariables(DATA* data);

/* ---- 3. Zero crossings and hysteresis ---------------------------------- */

/* Evaluates the zero crossings and reports a strict sign change against the
 * previous values for each crossing not marked in excluded (missing bits
 * count as clear); marks each new one in *found when given (cleared first)
 * and makes the current values the previous ones. */
bool checkNewEventsZC(DATA* data, const std::vector<bool>& excluded, std::vector<bool>* found);

/* Evaluates the zero crossings with updatingZeroCrossingEps set, which
 * recomputes every hysteresis offset from the current values. */
void updateZeroCrossingEps(DATA* data);

/* Sets zeroCrossingEps[index] to +eps while the relation a < b (strict) or
 * a <= b holds for d = a - b, to -eps otherwise (also for a NaN); eps is the
 * zeroCrossingEpsilon of data's experiment record. */
void updateSingleZeroCrossingEps(DATA* data, uint64_t index, bool strict, double d);

/* a - b relative to the mean of the magnitudes (each at least 0.5); when a or
 * b is exactly 0, a - b pushed one zeroCrossingEpsilon further from zero once
 * it is at least that far away. */
double scaledDiff(const DATA* data, double a, double b);

/* Logs the crossings marked in crossings at verbose level of the event
 * subsystem, with their hysteresis at debug level; nothing when none is marked. */
void oskm_log_zero_crossings(DATA* data, const std::vector<bool>& crossings);

/* Function object a + f*b. */
template <typename T>
struct AddScaled {
  T f;
  explicit AddScaled(T factor) : f(factor) {}
  T operator()(const T& a, const T& b) const { return a + f * b; }
};

/* Writes the relation values that the point x implies. */
typedef void (*RelationFunction)(const double* x, double* relations);

/* trial := x0 + alpha*dx (trial.size() values); evaluates relations at trial
 * into relationValues; true when any differs exactly from reference. */
bool changedRelation(double alpha, RelationFunction relations, const double* x0,
                     const std::vector<double>& dx, const double* reference,
                     std::vector<double>& trial, std::vector<double>& relationValues);

/* ---- 4. Event iteration ------------------------------------------------ */

enum EventIterationType {
  EVENT_ITERATION_UNTIL_STABLE = 0, /* iterate until no watched variable or crossing changes */
  EVENT_ITERATION_SINGLE_PASS = 1   /* exactly one pass */
};

/* Iterates the derivative equations at an event until the discrete state
 * settles, then evaluates the whole model once more. integratorRoots are the
 * crossings the integrator reported (excluded from the search for new ones).
 * Returns true when a state or derivative differs from its value at entry.
 * *stable (when stable is not null) receives whether the iteration ended
 * stable; it is written only when the passes ended normally.
 * modelErrorSource is set to null at entry: a non-null value after the call
 * names the equation function that failed (the result is then false). */
bool EventIteration(DATA* data, const std::vector<bool>& integratorRoots, EventIterationType type,
                    bool* stable);

#endif
