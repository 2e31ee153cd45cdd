/* The model object: creation, destruction, reset, event-mode switches, accepted steps. */
#include "simulation/oskm.h"

#include <float.h>
#include <stdlib.h>

#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_log.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_error_codes.h"
#include "simulation/simulation_events.h"
#include "simulation/simulation_init.h"
#include "simulation/time_events.h"

/* Contents:
 *   messages and defaults
 *   osk_model_create, osk_model_destroy, osk_model_reset
 *   osk_model_enter_event_mode, osk_model_enter_continuous_time_mode
 *   osk_model_accepted_step */

const char* const MSG_TIME_EVENT_TRIGGERED = "Time event triggered at %f.";
const char* const MSG_ACCEPTED_STEP_ODE = "%s in functionODE during accepted step.";
const char* const MSG_ACCEPTED_STEP_OUTPUT = "%s in functionDAE_output during accepted step.";
const char* const MSG_ACCEPTED_STEP_OUTPUT2 = "%s in functionDAE_output2 during accepted step.";

namespace {

const ExperimentInfo DEFAULT_EXPERIMENT = {
    0.0,          // startTime
    1.0,          // stopTime
    0,            // stopTimeDefined
    0.0,          // tolerance
    0,            // toleranceDefined
    1e-10,        // zeroCrossingEpsilon
    1e-12,        // residualTolerance
    DBL_EPSILON,  // comparisonEpsilon
};

/* Releases what osk_model_create made before it failed. */
void releasePartialModel(DATA* data, DATA_FLAGS flags) {
  if (data->eventData != nullptr) deinitializeEventData(data);
  if (data->logQueue != nullptr) {
    oskm_log_queue_free(data->logQueue->queue);
    free(data->logQueue);
    data->logQueue = nullptr;
  }
  free(data->experiment);
  data->experiment = nullptr;
  deInitializeDataStruc(data, flags);
  if (localData == data) setLocalData(nullptr);
  free(data);
}

/* The mode flags as a new record has them: no event, no time event fired, not initializing,
 * no event iteration, no discrete evaluation, no hysteresis update, no parameter update, no
 * assertion checks, no failed mixed system and no termination requested. A failed run can
 * leave any of them set: an exception skips the code that would clear them. */
void clearModeFlags(DATA* data) {
  data->initialization = 0;
  data->updatingZeroCrossingEps = 0;
  data->discreteEvaluation = 0;
  data->eventMode = 0;
  data->mixedSystemFailed = 0;
  data->terminateRequested = 0;
  data->terminateMessage = nullptr;
  data->updatingParameters = 0;
  data->checkAssertions = 0;
  data->timeEventFired = 0;
  data->atEvent = 0;
}

bool completeModel(DATA* data) {
  if (initializeEventData(data) != 0) return false;
  data->logQueue = static_cast<LogQueueHolder*>(calloc(1, sizeof(LogQueueHolder)));
  if (data->logQueue == nullptr) return false;
  data->logQueue->queue = oskm_log_queue_init();
  if (data->logQueue->queue == nullptr) return false;
  data->experiment = static_cast<ExperimentInfo*>(malloc(sizeof(ExperimentInfo)));
  if (data->experiment == nullptr) return false;
  *data->experiment = DEFAULT_EXPERIMENT;
  data->reservedFlagH = 0;
  data->reservedFlagI = 0;
  clearModeFlags(data);
  return true;
}

/* One equation function of the accepted step: true when it succeeded, else the failure
 * is logged with its message. */
bool acceptedStepEvaluation(DATA* data, int (*equations)(), const char* failureFormat) {
  const int result = equations();
  if (result == 0 && modelErrorCode == MODEL_ERROR_NONE) return true;
  oskm_log_msg_fmt(data->callbacks, LOG_ERROR, SUBSYS_GENERAL, failureFormat,
                   modelErrorCodeToStr(modelErrorCode));
  return false;
}

}  // namespace

DATA* osk_model_create(DATA_FLAGS flags, const oskm_callbacks_t* callbacks) {
  DATA* data = initializeDataStruc(flags);
  if (data == nullptr) return nullptr;
  data->callbacks = callbacks;
  bool complete = false;
  try {
    complete = completeModel(data);
  } catch (...) {
    releasePartialModel(data, flags);
    throw;
  }
  if (!complete) {
    releasePartialModel(data, flags);
    return nullptr;
  }
  return data;
}

void osk_model_destroy(DATA* data, DATA_FLAGS flags) {
  deinitializeEventData(data);
  free(data->experiment);
  data->experiment = nullptr;
  free(data->extraBlock);
  data->extraBlock = nullptr;
  oskm_log_queue_free(data->logQueue->queue);
  free(data->logQueue);
  data->logQueue = nullptr;
  deInitializeDataStruc(data, flags);
  free(data);
}

void osk_model_reset(DATA* data) {
  setStartValuesFromModel(data);
  resetEventData(data);
  clearModeFlags(data);
  // Messages of a run that failed before an accepted step emptied the queue, and the check
  // point of an evaluation that did not come back, belong to that run.
  oskm_log_queue_clear(data->logQueue->queue);
  // The initialization runs outside event mode, where the time relations compare the last
  // event's time: the previous run's would switch the step sources before their times.
  data->lastEventTime = 0.0;
}

void osk_model_enter_event_mode(DATA* data) {
  if (data->atEvent) return;
  data->atEvent = 1;
  if (isAtNextTimeEvent(data->time)) {
    data->timeEventFired = 1;
    timeEventQueuePop();
    oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_EVENT, MSG_TIME_EVENT_TRIGGERED,
                     data->time);
  }
}

void osk_model_enter_continuous_time_mode(DATA* data) {
  data->initialization = 0;
  updateZeroCrossingEps(data);
  saveall(data);
  storeLastEvent(data);
  data->timeEventFired = 0;
  data->atEvent = 0;
}

int osk_model_accepted_step(DATA* data, int32_t* terminate) {
  // Messages queued by the evaluations since the last accepted step are dropped.
  oskm_log_queue_clear(data->logQueue->queue);
  data->checkAssertions = 1;
  try {
    if (!acceptedStepEvaluation(data, functionODE, MSG_ACCEPTED_STEP_ODE) ||
        !acceptedStepEvaluation(data, functionDAE_output, MSG_ACCEPTED_STEP_OUTPUT) ||
        !acceptedStepEvaluation(data, functionDAE_output2, MSG_ACCEPTED_STEP_OUTPUT2)) {
      data->checkAssertions = 0;
      return ACCEPTED_STEP_FAILED;
    }
  } catch (const TerminateSimulationException& e) {
    *terminate = 0;
    data->checkAssertions = 0;
    if (e.getTerminateCode() == SIM_EXIT_ASSERT) {
      oskm_log_msg_fmt(data->callbacks, LOG_ERROR, SUBSYS_GENERAL, "%s", e.getMessage().c_str());
    }
    return ACCEPTED_STEP_FAILED;
  }
  data->checkAssertions = 0;
  if (data->terminateRequested) {
    *terminate = 1;
    oskm_log_msg_fmt(data->callbacks, LOG_MINIMAL, SUBSYS_TERMINATE, "%s",
                     data->terminateMessage != nullptr ? data->terminateMessage : "");
    return ACCEPTED_STEP_DONE;
  }
  *terminate = 0;
  return ACCEPTED_STEP_DONE;
}
