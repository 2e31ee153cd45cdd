/* Private parts of the event module: the attribute bits it reads and its messages. */
#ifndef SIMULATION_EVENTS_IMPL_H
#define SIMULATION_EVENTS_IMPL_H

#include "c_runtime/oskm_global.h"
#include "simulation/common_utils.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_data.h"
#include "simulation/simulation_events.h"

/* ---- Attribute bits of algebraic variables read here ------------------- */

static constexpr uint32_t kAttrDiscrete = VAR_ATTR_DISCRETE;
static constexpr uint32_t kAttrInput = VAR_ATTR_INPUT;
static constexpr uint32_t kAttrWatched = kAttrDiscrete | kAttrInput; /* watched for events */

/* Flag of EquationSystemInfo::flags marking a block that did not converge. */
static constexpr uint32_t kSystemNotConverged = 2;

/* ---- Messages ----------------------------------------------------------- */

/* Event data, pre and backup values */
#define MSG_EVENT_DATA_ALLOC "Could not allocate memory for global event data structures."
#define MSG_DISCRETE_CHANGE \
  "New event triggered by discrete variable %s. Previous value = %f, new value = %f."
#define MSG_INPUT_CHANGE \
  "New event triggered by input variable %s. Previous value = %f, new value = %f."
#define MSG_STATE_CHANGE "%s %f -> %f"
#define MSG_SAVEALL "saveall"
#define MSG_SAVE_DISCRETE "Saving discrete variable %s = %f, from previous %f."

/* Zero crossings */
#define MSG_NEW_ZERO_CROSSING "New event triggered by zero crossing (#%d): %s"
#define MSG_ZC_TRIGGERED "Zero crossings triggered at time %.17f:"
#define MSG_ZC_ENTRY "%s (no. %d)%s"
#define MSG_ZC_HYSTERESIS " [hysteresis = %.17e]"

/* Event iteration */
#define MSG_ITER_START "Starting event iteration at time %.17f."
#define MSG_ITER_AGAIN "New event iteration triggered."
#define MSG_ITER_NO_NEW "No new events where found."
#define MSG_ITER_MIXED_FAILED \
  "[%s:%zu] Mixed system did not converge during event iteration at time %.17f."
#define MSG_ITER_MIXED_EVENTUALLY                                                                \
  "[%s:%zu] Mixed system displayed local non-convergence during event iteration at time %.17f, " \
  "but converged eventually."
#define MSG_ITER_UNSTABLE "The event solver could not find a stable solution at time %.17f."
#define MSG_ITER_FINISHED "Finished event iteration at time %.17f."
#define MSG_ITER_RESTART "Changes to the states were detected. The simulator will restart."
#define MSG_ITER_NO_RESTART "No changes to the states were detected."

#endif
