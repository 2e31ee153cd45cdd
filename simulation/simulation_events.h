/* Event handling: event data, zero crossings, event iteration, time events, delays, operators. */
#ifndef SIMULATION_EVENTS_H
#define SIMULATION_EVENTS_H

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <list>
#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "c_runtime/oskm_global.h"
#include "simulation/simulation_data.h"

/* Contents:
 *   1. Event data block and its lifecycle
 *   2. Pre, backup and last-event values
 *   3. Zero crossings and hysteresis
 *   4. Event iteration
 *   5. Time-event queue and time relations
 *   6. Sampling and discrete delays
 *   7. Event operators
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

/* ---- 5. Time-event queue and time relations ---------------------------- */

/* Future event times, each held once; times Equal to a queued neighbour are refused. */
class TimeEventQueue {
 public:
  TimeEventQueue() = default;
  bool empty() const { return events.empty(); }
  /* The smallest queued time; only on a non-empty queue. */
  double top() const { return events.top(); }
  uint64_t size() const { return events.size(); }
  /* Removes the smallest time; nothing when empty. */
  void pop();
  /* Queues t unless one of its two sorted neighbours is Equal to it. */
  void push(double t);
  /* Logs the queued times in ascending order at debug level. */
  void print() const;
  void clear();

 private:
  std::priority_queue<double, std::vector<double>, std::greater<double>> events;
  std::set<double> eventTimes;
};

bool timeEventQueueEmpty();
/* Callers test timeEventQueueEmpty() first. */
double timeEventQueueTop();
/* Removes the smallest time and every further time Equal to it. */
void timeEventQueuePop();
/* Queues t when it lies after the current time. */
void addTimeEvent(double t);
/* Whether the queue is not empty and t is Equal to its smallest time. */
bool isAtNextTimeEvent(const double& t);

/* Relations of the current time with t. At an event they compare the
 * current time as the event mode demands and queue t as a time event;
 * between events they compare lastEventTime and queue nothing. */
modelica_boolean greaterThanTime(double t);
modelica_boolean greaterThanEqualTime(double t);
modelica_boolean lessThanTime(double t);
modelica_boolean lessThanEqualTime(double t);
modelica_boolean EqualTime(double t);
modelica_boolean NotEqualTime(double t);

/* Evaluates functionODE once with time events switched off and leaves the
 * model values as they were. */
void deactivateTimeEvents();

/* ---- 6. Sampling and discrete delays ----------------------------------- */

/* Writes whether the current time is a sample instant of the grid start +
 * k*interval, scheduling the next instant when it is (and the first one
 * during the initialization). index is not read. */
void sample(modelica_boolean* out, double start, double interval, int64_t index);

/* Whether t is a sample instant during event iteration; writes the following
 * instant to *next whenever t is not before start. */
bool triggersThisSample(double t, double start, double interval, double* next);

/* One discrete delay: its current output and the changes still to come. */
class DelayQueue {
 public:
  DelayQueue() = default;
  /* Stores value to appear at time + delay (at once for a delay of 0). */
  void delayStore(double time, double delay, double value);
  /* Releases the changes due at t; returns the output. */
  double delayGet(double t);
  /* The current output. */
  double standardCall() const { return value; }
  /* Removes the pending changes due at t without taking their values. */
  void clearUntilTime(double t);
  /* Time of the first pending change; only when there is one. */
  double nextEventTime() const { return pending.front().first; }
  void delayCallInit(double initialValue) { value = initialValue; }
  bool empty() const { return pending.empty(); }

 private:
  void releaseUntil(double t);

  double value = 0.0;
  std::list<std::pair<double, double>> pending; /* (time, value), ascending time */
};

/* The discrete delays of the process, feeding their next times to a queue.
 * An index that was not set up with delayCallInit since the last clear is
 * ignored by delayStore and read as 0.0. */
class DelayHandler {
 public:
  explicit DelayHandler(TimeEventQueue* eventQueue);
  void delayStore(uint64_t index, double time, double delay, double value);
  /* Pushes the time of the delay's first pending change into the queue. */
  void updateTimeEventQueue(uint64_t index);
  /* With standard set the current output, else the output at t (releasing
   * due changes and queueing the next one). */
  double delayGet(bool standard, uint64_t index, double t);
  /* Makes the delay exist and sets its output. */
  void delayCallInit(uint64_t index, double value);
  /* Removes all delays. */
  void clear() { delays.clear(); }
  uint64_t size() const { return delays.size(); }

 private:
  TimeEventQueue* queue;
  std::vector<DelayQueue> delays;
};

void delayDiscreteInit(uint64_t index, double value);
/* Only during discrete evaluation: stores value after min(delayTime, maxDelay). */
void delayDiscreteStore(uint64_t index, double value, double delayTime, double maxDelay);
/* The delay's output; releases due changes only during discrete evaluation. */
double delayDiscreteGet(uint64_t index);

/* ---- 7. Event operators ------------------------------------------------
 * The event and function forms compute the same values. The integer forms of
 * div, mod and rem raise a Modelica error with SIM_EXIT_DIVISION_BY_ZERO (42)
 * for a divisor of 0; the smallest integer divided by -1 gives the smallest
 * integer (its mod and rem are 0). */

void modelica_event_floor(double* out, double x);
void modelica_event_ceil(double* out, double x);
void modelica_event_integer(double* out, double x);
void modelica_event_integer(modelica_integer* out, double x);
/* a / b truncated toward zero. */
void modelica_event_div(double* out, double a, double b);
void modelica_function_div(double* out, double a, double b);
void modelica_function_div(modelica_integer* out, modelica_integer a, modelica_integer b);
/* a - b*floor(a/b): the sign of b. */
void modelica_function_mod(double* out, double a, double b);
void modelica_function_mod(modelica_integer* out, modelica_integer a, modelica_integer b);
/* a - b*div(a, b): the sign of a. */
void modelica_function_rem(double* out, double a, double b);
void modelica_function_rem(modelica_integer* out, modelica_integer a, modelica_integer b);
modelica_integer modelica_function_integer(double x);
/* During discrete evaluation: current != 0 and pre == 0. */
bool edge(double pre, double current);
/* During discrete evaluation: pre != current (a NaN counts as a change). */
bool change(double pre, double current);

#endif
