/* Event data with pre and backup values, zero crossings with hysteresis, event iteration. */
/* Contents: event data lifecycle; pre and backup values; parameter update;
 * zero crossings; event iteration. */
#include "simulation/simulation_events.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_log_minimal.h"
#include "simulation/simulation_error_codes.h"
#include "simulation/simulation_events_impl.h"
#include "simulation/time_events.h"

namespace {

/* A block of n doubles; at least one so that an empty block is told apart
 * from a failed allocation. */
double* allocDoubles(int32_t n) {
  return static_cast<double*>(calloc(n > 0 ? static_cast<size_t>(n) : 1, sizeof(double)));
}

/* Frees the event data with every array it holds; null arrays and a null record are skipped. */
void freeEventData(EventData* ed) {
  if (ed == nullptr) return;
  free(ed->preStates);
  free(ed->preDerivatives);
  free(ed->preAlgebraics);
  free(ed->backupStates);
  free(ed->backupDerivatives);
  free(ed->backupAlgebraics);
  free(ed->zeroCrossings);
  free(ed->zeroCrossingsPrevious);
  free(ed->watched);
  free(ed->inputs);
  free(ed->discrete);
  free(ed->continuousRuns);
  free(ed->changeCounters);
  free(ed->notConverged);
  free(ed);
}

/* A block of n elements of type T, zeroed; at least one, as allocDoubles. */
template <typename T>
T* allocZeroed(int64_t n) {
  return static_cast<T*>(calloc(n > 0 ? static_cast<size_t>(n) : 1, sizeof(T)));
}

/* Fills the class lists of the event data from the attribute table, once after creation
 * or reset. */
void fillClasses(const DATA* data) {
  EventData* ed = data->eventData;
  if (ed->classesFilled) return;
  ed->nWatched = ed->nInputs = ed->nDiscrete = ed->nContinuousRuns = 0;
  bool inRun = false;
  for (int32_t i = 0; i < data->nAlgebraics; ++i) {
    const uint32_t attr = data->algebraics_var_attr[i];
    if ((attr & kAttrWatched) != 0) ed->watched[ed->nWatched++] = i;
    if ((attr & kAttrInput) != 0) ed->inputs[ed->nInputs++] = i;
    const bool discrete = (attr & kAttrDiscrete) != 0;
    if (discrete) ed->discrete[ed->nDiscrete++] = i;
    if (!discrete && !inRun) ed->continuousRuns[2 * ed->nContinuousRuns] = i;
    if (discrete && inRun) ed->continuousRuns[2 * ed->nContinuousRuns++ + 1] = i;
    inRun = !discrete;
  }
  if (inRun) ed->continuousRuns[2 * ed->nContinuousRuns++ + 1] = data->nAlgebraics;
  ed->classesFilled = true;
}

void fill(double* dst, int32_t n, double value) {
  for (int32_t i = 0; i < n; ++i) dst[i] = value;
}

void copy(double* dst, const double* src, int32_t n) {
  if (n > 0) memcpy(dst, src, sizeof(double) * static_cast<size_t>(n));
}

/* Copies the algebraics whose discrete attribute equals `discrete`. */
void copyAlgebraics(const DATA* data, double* dst, const double* src, bool discrete) {
  fillClasses(data);
  const EventData* ed = data->eventData;
  if (discrete) {
    for (int32_t k = 0; k < ed->nDiscrete; ++k) dst[ed->discrete[k]] = src[ed->discrete[k]];
    return;
  }
  for (int32_t r = 0; r < ed->nContinuousRuns; ++r) {
    const int32_t begin = ed->continuousRuns[2 * r], end = ed->continuousRuns[2 * r + 1];
    copy(dst + begin, src + begin, end - begin);
  }
}

bool differs(double a, double b) { return NotEqual(a, b); }

/* Copies states, derivatives and algebraics into one set of saved arrays. */
void copyCurrentValues(const DATA* data, double* states, double* derivatives, double* algebraics) {
  copy(states, data->states, data->nStates);
  copy(derivatives, data->derivatives, data->nStates);
  copy(algebraics, data->algebraics, data->nAlgebraics);
}

/* Whether any state, derivative or algebraic differs from one set of saved arrays. */
bool differsFromSaved(const DATA* data, const double* states, const double* derivatives,
                      const double* algebraics) {
  for (int32_t i = 0; i < data->nStates; ++i) {
    if (differs(data->states[i], states[i])) return true;
    if (differs(data->derivatives[i], derivatives[i])) return true;
  }
  for (int32_t i = 0; i < data->nAlgebraics; ++i) {
    if (differs(data->algebraics[i], algebraics[i])) return true;
  }
  return false;
}

/* The log filter for a message of the event subsystem, tested where a message that every
 * event writes is made, before its arguments are passed on. */
inline bool eventLogPasses(debug_log_level_t level) {
  return oskm_log_passes(level, SUBSYS_EVENT) != 0;
}

/* An equation function fails when it returns non-zero or leaves a model error. */
bool failed(int result) { return result != 0 || modelErrorCode != MODEL_ERROR_NONE; }

/* Logs every algebraic of the class (a list of indices) that differs from its pre value. */
bool checkAlgebraicsAgainstPre(DATA* data, const int32_t* indices, int32_t n) {
  const EventData* ed = data->eventData;
  bool changed = false;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t i = indices[k];
    if (differs(data->algebraics[i], ed->preAlgebraics[i])) {
      oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_EVENT, MSG_INPUT_CHANGE,
                       data->algvars_names[i], ed->preAlgebraics[i], data->algebraics[i]);
      changed = true;
    }
  }
  return changed;
}

void evaluateZeroCrossings(DATA* data, double* out) {
  function_zeroCrossing(&data->nStates, &data->time, data->states, &data->nZeroCrossings, out,
                        nullptr, nullptr);
}

}  // namespace

/* ---- Event data lifecycle ------------------------------------------------ */

int initializeEventData(DATA* data) {
  EventData* ed = static_cast<EventData*>(calloc(1, sizeof(EventData)));
  if (ed != nullptr) {
    ed->zeroCrossings = allocDoubles(data->nZeroCrossings);
    ed->zeroCrossingsPrevious = allocDoubles(data->nZeroCrossings);
    ed->preStates = allocDoubles(data->nStates);
    ed->preDerivatives = allocDoubles(data->nStates);
    ed->preAlgebraics = allocDoubles(data->nAlgebraics);
    ed->backupStates = allocDoubles(data->nStates);
    ed->backupDerivatives = allocDoubles(data->nStates);
    ed->backupAlgebraics = allocDoubles(data->nAlgebraics);
    ed->watched = allocZeroed<int32_t>(data->nAlgebraics);
    ed->inputs = allocZeroed<int32_t>(data->nAlgebraics);
    ed->discrete = allocZeroed<int32_t>(data->nAlgebraics);
    ed->continuousRuns = allocZeroed<int32_t>(static_cast<int64_t>(data->nAlgebraics) + 1);
    ed->changeCounters = allocZeroed<uint8_t>(data->nAlgebraics);
    ed->notConverged = allocZeroed<uint8_t>(static_cast<int64_t>(data->nEquationSystemsOde));
  }
  if (ed == nullptr || !ed->zeroCrossings || !ed->zeroCrossingsPrevious || !ed->preStates ||
      !ed->preDerivatives || !ed->preAlgebraics || !ed->backupStates || !ed->backupDerivatives ||
      !ed->backupAlgebraics || !ed->watched || !ed->inputs || !ed->discrete ||
      !ed->continuousRuns || !ed->changeCounters || !ed->notConverged) {
    oskm_log_msg_fmt(data->callbacks, LOG_ERROR, SUBSYS_EVENT, MSG_EVENT_DATA_ALLOC);
    freeEventData(ed);
    return SIM_EXIT_OUT_OF_MEMORY;
  }
  data->eventData = ed;
  resetEventData(data);
  return 0;
}

void resetEventData(DATA* data) {
  EventData* ed = data->eventData;
  fill(ed->preStates, data->nStates, 0.0);
  fill(ed->preDerivatives, data->nStates, 0.0);
  fill(ed->preAlgebraics, data->nAlgebraics, 0.0);
  fill(ed->backupStates, data->nStates, 0.0);
  fill(ed->backupDerivatives, data->nStates, 0.0);
  fill(ed->backupAlgebraics, data->nAlgebraics, 0.0);
  fill(ed->zeroCrossings, data->nZeroCrossings, 0.0);
  fill(ed->zeroCrossingsPrevious, data->nZeroCrossings, 0.0);
  ed->classesFilled = false;
  timeEventQueue.clear();
  delayHandler.clear();
}

void deinitializeEventData(DATA* data) {
  freeEventData(data->eventData);
  data->eventData = nullptr;
}

bool index_cmp::operator()(uint64_t i, uint64_t j) const { return fabs(v[i]) < fabs(v[j]); }

/* ---- Pre and backup values ----------------------------------------------- */

void savePreAllVariables(DATA* data) {
  EventData* ed = data->eventData;
  copyCurrentValues(data, ed->preStates, ed->preDerivatives, ed->preAlgebraics);
}

void savePreContinuousVariables(DATA* data) {
  EventData* ed = data->eventData;
  copy(ed->preStates, data->states, data->nStates);
  copy(ed->preDerivatives, data->derivatives, data->nStates);
  copyAlgebraics(data, ed->preAlgebraics, data->algebraics, false);
}

void saveall(DATA* data) {
  const EventData* ed = data->eventData;
  if (eventLogPasses(LOG_DEBUG)) {
    oskm_log_msg_fmt(data->callbacks, LOG_DEBUG, SUBSYS_EVENT, MSG_SAVEALL);
    fillClasses(data);
    for (int32_t k = 0; k < ed->nDiscrete; ++k) {
      const int32_t i = ed->discrete[k];
      // Exact comparison on purpose: the log shows every bit that changed.
      if (!(data->algebraics[i] == ed->preAlgebraics[i])) {
        oskm_log_msg_fmt(data->callbacks, LOG_DEBUG, SUBSYS_EVENT, MSG_SAVE_DISCRETE,
                         data->algvars_names[i], data->algebraics[i], ed->preAlgebraics[i]);
      }
    }
  }
  savePreAllVariables(data);
}

bool checkPreAllVariables(DATA* data) {
  const EventData* ed = data->eventData;
  return differsFromSaved(data, ed->preStates, ed->preDerivatives, ed->preAlgebraics);
}

bool checkPreDiscreteAndInputVariables(DATA* data, uint8_t* changeCounters, bool* unstable) {
  fillClasses(data);
  const EventData* ed = data->eventData;
  bool changed = false;
  for (int32_t k = 0; k < ed->nWatched; ++k) {
    const int32_t i = ed->watched[k];
    if (!differs(data->algebraics[i], ed->preAlgebraics[i])) continue;
    ++changeCounters[i];
    if (changeCounters[i] <= 5) {
      oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_EVENT, MSG_DISCRETE_CHANGE,
                       data->algvars_names[i], ed->preAlgebraics[i], data->algebraics[i]);
      changed = true;
    } else {
      // A variable that keeps changing no longer drives the iteration; it marks it unstable.
      *unstable = true;
    }
  }
  return changed;
}

bool checkDiscreteInputVariables(DATA* data) {
  fillClasses(data);
  return checkAlgebraicsAgainstPre(data, data->eventData->watched, data->eventData->nWatched);
}

bool checkInputVariables(DATA* data) {
  fillClasses(data);
  return checkAlgebraicsAgainstPre(data, data->eventData->inputs, data->eventData->nInputs);
}

void saveBackupAllVariables(DATA* data) {
  EventData* ed = data->eventData;
  copyCurrentValues(data, ed->backupStates, ed->backupDerivatives, ed->backupAlgebraics);
}

bool checkBackupAllVariables(DATA* data) {
  const EventData* ed = data->eventData;
  return differsFromSaved(data, ed->backupStates, ed->backupDerivatives, ed->backupAlgebraics);
}

void saveBackupStatesAndDerivatives(DATA* data) {
  EventData* ed = data->eventData;
  copy(ed->backupStates, data->states, data->nStates);
  copy(ed->backupDerivatives, data->derivatives, data->nStates);
}

bool checkBackupStatesAndDerivatives(DATA* data) {
  const EventData* ed = data->eventData;
  bool changed = false;
  for (int32_t i = 0; i < data->nStates; ++i) {
    if (differs(data->states[i], ed->backupStates[i])) {
      oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_EVENT, MSG_STATE_CHANGE,
                       data->state_names[i], ed->backupStates[i], data->states[i]);
      changed = true;
    }
    if (differs(data->derivatives[i], ed->backupDerivatives[i])) {
      oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_EVENT, MSG_STATE_CHANGE,
                       data->derivative_names[i], ed->backupDerivatives[i], data->derivatives[i]);
      changed = true;
    }
  }
  return changed;
}

void saveBackupDiscreteVariables(DATA* data) {
  copyAlgebraics(data, data->eventData->backupAlgebraics, data->algebraics, true);
}

void saveBackupStatesDerivativesAndAlgebraics(DATA* data) {
  EventData* ed = data->eventData;
  copyAlgebraics(data, ed->backupAlgebraics, data->algebraics, false);
  copy(ed->backupStates, data->states, data->nStates);
  copy(ed->backupDerivatives, data->derivatives, data->nStates);
}

void restoreBackupStatesDerivativesAndAlgebraics(DATA* data) {
  const EventData* ed = data->eventData;
  copyAlgebraics(data, data->algebraics, ed->backupAlgebraics, false);
  copy(data->states, ed->backupStates, data->nStates);
  copy(data->derivatives, ed->backupDerivatives, data->nStates);
}

void storeLastEvent(DATA* data) {
  copyCurrentValues(data, data->lastEventStates, data->lastEventDerivatives,
                    data->lastEventAlgebraics);
  data->lastEventTime = data->time;
}

void updateParametersAndDiscreteVariables(DATA* data) {
  saveBackupStatesDerivativesAndAlgebraics(data);
  if (failed(bound_parameters(0))) {
    modelErrorSource = "bound_parameters(0)";
    return;
  }
  if (failed(bound_variables())) {
    modelErrorSource = "bound_variables()";
    return;
  }
  if (failed(initial_function())) {
    modelErrorSource = "initial_function()";
    return;
  }
  data->updatingParameters = 1;
  if (failed(functionODE())) {
    modelErrorSource = "functionODE";
    return;
  }
  if (failed(functionDAE_output())) {
    modelErrorSource = "functionDAE_output";
    return;
  }
  if (failed(functionDAE_output2())) {
    modelErrorSource = "functionDAE_output2";
    return;
  }
  data->updatingParameters = 0;
  // Continuous values return to where they were; parameters and discrete
  // variables keep their re-evaluated values.
  restoreBackupStatesDerivativesAndAlgebraics(data);
}

/* ---- Zero crossings ------------------------------------------------------ */

bool checkNewEventsZC(DATA* data, const std::vector<bool>& excluded, std::vector<bool>* found) {
  EventData* ed = data->eventData;
  if (found != nullptr) std::fill(found->begin(), found->end(), false);
  evaluateZeroCrossings(data, ed->zeroCrossings);
  bool any = false;
  for (int32_t i = 0; i < data->nZeroCrossings; ++i) {
    const size_t k = static_cast<size_t>(i);
    const bool isExcluded = k < excluded.size() && excluded[k];
    // Strict: a value that reaches exactly 0 (or a NaN) is no crossing.
    if (ed->zeroCrossings[i] * ed->zeroCrossingsPrevious[i] < 0.0 && !isExcluded) {
      oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_EVENT, MSG_NEW_ZERO_CROSSING, i,
                       getZeroCrossingExpStr(i));
      if (found != nullptr && k < found->size()) (*found)[k] = true;
      any = true;
    }
    ed->zeroCrossingsPrevious[i] = ed->zeroCrossings[i];
  }
  return any;
}

void updateZeroCrossingEps(DATA* data) {
  data->updatingZeroCrossingEps = 1;
  evaluateZeroCrossings(data, data->eventData->zeroCrossings);
  data->updatingZeroCrossingEps = 0;
}

void updateSingleZeroCrossingEps(DATA* data, uint64_t index, bool strict, double d) {
  const double eps = data->experiment->zeroCrossingEpsilon;
  // +eps while the relation holds, so the crossing value sits a full eps on
  // the side of its current truth and cannot fire again at once.
  const bool holds = strict ? (d < 0.0) : (d <= 0.0);
  data->zeroCrossingEps[index] = holds ? eps : -eps;
}

double scaledDiff(const DATA* data, double a, double b) {
  const double d = a - b;
  if (a != 0.0 && b != 0.0) {
    return d / ((std::max(fabs(b), 0.5) + std::max(fabs(a), 0.5)) * 0.5);
  }
  const double eps = data->experiment->zeroCrossingEpsilon;
  if (d <= -eps) return d - eps;
  if (d >= eps) return d + eps;
  return d;
}

void oskm_log_zero_crossings(DATA* data, const std::vector<bool>& crossings) {
  if (!debugActiveSubsys(LOG_VERBOSE, SUBSYS_EVENT)) return;
  const bool withHysteresis = debugActiveSubsys(LOG_DEBUG, SUBSYS_EVENT) != 0;
  bool headed = false;
  for (int32_t i = 0; i < data->nZeroCrossings; ++i) {
    const size_t k = static_cast<size_t>(i);
    if (k >= crossings.size() || !crossings[k]) continue;
    if (!headed) {
      oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_EVENT, MSG_ZC_TRIGGERED, data->time);
      headed = true;
    }
    char suffix[128] = "";
    if (withHysteresis)
      snprintf(suffix, sizeof suffix, MSG_ZC_HYSTERESIS, data->zeroCrossingEps[i]);
    oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_EVENT, MSG_ZC_ENTRY,
                     getZeroCrossingExpStr(i), i, suffix);
  }
}

bool changedRelation(double alpha, RelationFunction relations, const double* x0,
                     const std::vector<double>& dx, const double* reference,
                     std::vector<double>& trial, std::vector<double>& relationValues) {
  std::transform(x0, x0 + trial.size(), dx.begin(), trial.begin(), AddScaled<double>(alpha));
  relations(trial.data(), relationValues.data());
  for (size_t i = 0; i < relationValues.size(); ++i) {
    if (!(relationValues[i] == reference[i])) return true;
  }
  return false;
}

/* ---- Event iteration ----------------------------------------------------- */

namespace {

void clearEquationSystemFlags_ode(DATA* data, unsigned long) {
  for (size_t i = 0; i < data->nEquationSystemsOde; ++i) {
    data->equationSystemsOde[i].flags &= ~kSystemNotConverged;
  }
}

void orEquationSystemFlags_ode(DATA* data, uint8_t* notConverged, unsigned long) {
  for (size_t i = 0; i < data->nEquationSystemsOde; ++i) {
    if (data->equationSystemsOde[i].flags & kSystemNotConverged) notConverged[i] = 1;
  }
}

bool xorEquationSystemFlags_ode(DATA* data, uint8_t* notConverged, unsigned long) {
  bool any = false;
  for (size_t i = 0; i < data->nEquationSystemsOde; ++i) {
    const uint8_t flag = (data->equationSystemsOde[i].flags & kSystemNotConverged) != 0 ? 1 : 0;
    notConverged[i] = notConverged[i] != flag ? 1 : 0;
    any = any || notConverged[i] != 0;
  }
  return any;
}

/* Leaves the record out of event and discrete evaluation however the
 * iteration ends, an exception from the model included. */
struct EventModeGuard {
  DATA* data;
  ~EventModeGuard() {
    data->discreteEvaluation = 0;
    data->eventMode = 0;
  }
};

}  // namespace

bool EventIteration(DATA* data, const std::vector<bool>& integratorRoots, EventIterationType type,
                    bool* stable) {
  // A non-null value after the call tells the caller that this call failed.
  modelErrorSource = nullptr;
  const int32_t n = data->nZeroCrossings;

  saveBackupStatesAndDerivatives(data);
  data->eventMode = 1;
  EventModeGuard guard{data};
  savePreContinuousVariables(data);

  // Scratch of the event data instead of allocations: counters and block flags start at 0.
  EventData* ed = data->eventData;
  uint8_t* const changeCounters = ed->changeCounters;
  if (data->nAlgebraics > 0) memset(changeCounters, 0, static_cast<size_t>(data->nAlgebraics));
  bool unstable = false;
  if (eventLogPasses(LOG_VERBOSE)) {
    oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_EVENT, MSG_ITER_START, data->time);
  }
  uint8_t* const notConverged = ed->notConverged;
  // Without mixed systems no pass can leave a block flag set: their bookkeeping is skipped.
  const bool mixedSystems = !data->noMixedSystems;
  if (mixedSystems && data->nEquationSystemsOde > 0) {
    memset(notConverged, 0, data->nEquationSystemsOde);
  }

  bool again = true;
  for (int32_t k = 1; again; ++k) {
    unstable = false;
    if (mixedSystems) clearEquationSystemFlags_ode(data, 0);
    data->mixedSystemFailed = 0;

    data->discreteEvaluation = 1;
    if (failed(functionODE())) {
      modelErrorSource = "functionODE";
      return false;
    }
    data->discreteEvaluation = 0;
    if (mixedSystems) orEquationSystemFlags_ode(data, notConverged, 0);

    if (checkPreDiscreteAndInputVariables(data, changeCounters, &unstable)) {
      again = true;
    } else if (checkNewEventsZC(data, integratorRoots, nullptr) && k < n) {
      again = true;
    } else if (unstable) {
      // A variable that keeps flipping: give it one more pass on even passes only.
      again = (k % 2 == 0);
    } else {
      again = false;
    }
    savePreAllVariables(data);
    if (eventLogPasses(LOG_VERBOSE)) {
      oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_EVENT,
                       again ? MSG_ITER_AGAIN : MSG_ITER_NO_NEW);
    }
    if (type == EVENT_ITERATION_SINGLE_PASS) break;
  }

  const bool anyEventually = mixedSystems && xorEquationSystemFlags_ode(data, notConverged, 0);
  if (data->mixedSystemFailed) {
    for (size_t i = 0; i < data->nEquationSystemsOde; ++i) {
      if (data->equationSystemsOde[i].flags & kSystemNotConverged) {
        oskm_log_msg_fmt(data->callbacks, LOG_WARNING, SUBSYS_EVENT, MSG_ITER_MIXED_FAILED,
                         bltLabelStr(BLT_ODE), i, data->time);
      }
    }
  }
  if (anyEventually) {
    for (size_t i = 0; i < data->nEquationSystemsOde; ++i) {
      if (notConverged[i]) {
        oskm_log_msg_fmt(data->callbacks, LOG_NORMAL, SUBSYS_NONLIN_SYS, MSG_ITER_MIXED_EVENTUALLY,
                         bltLabelStr(BLT_ODE), i, data->time);
      }
    }
  }
  if (unstable) {
    oskm_log_msg_fmt(data->callbacks, LOG_NORMAL, SUBSYS_EVENT, MSG_ITER_UNSTABLE, data->time);
  }
  if (stable != nullptr) *stable = !unstable;
  if (eventLogPasses(LOG_VERBOSE)) {
    oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_EVENT, MSG_ITER_FINISHED, data->time);
  }

  data->discreteEvaluation = 1;
  data->eventMode = 2;
  if (failed(functionODE())) {
    modelErrorSource = "functionODE";
    return false;
  }
  if (failed(functionDAE_output())) {
    modelErrorSource = "functionDAE_output";
    return false;
  }
  if (failed(functionDAE_output2())) {
    modelErrorSource = "functionDAE_output2";
    return false;
  }
  data->discreteEvaluation = 0;
  data->eventMode = 0;
  saveall(data);
  savePreAllVariables(data);

  const bool changed = checkBackupStatesAndDerivatives(data);
  if (eventLogPasses(LOG_VERBOSE)) {
    oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_EVENT,
                     changed ? MSG_ITER_RESTART : MSG_ITER_NO_RESTART);
  }
  return changed;
}
