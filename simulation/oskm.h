/* The model object over an instance's data record: lifecycle, event modes, accepted steps. */
#ifndef OSKM_H
#define OSKM_H

#include <stdint.h>

#include "c_runtime/oskm_log_minimal.h"
#include "simulation/simulation_data.h"

/* ---- Messages ---- */
extern const char* const MSG_TIME_EVENT_TRIGGERED;  /* "Time event triggered at %f." */
extern const char* const MSG_ACCEPTED_STEP_ODE;     /* "%s in functionODE during accepted step." */
extern const char* const MSG_ACCEPTED_STEP_OUTPUT;  /* "%s in functionDAE_output during ..." */
extern const char* const MSG_ACCEPTED_STEP_OUTPUT2; /* "%s in functionDAE_output2 during ..." */

/* ---- Creation and release ---- */

/* Builds the record through the generated constructor (arrays selected by flags) and
 * completes it with the binding (not owned), the event block, the deferred log queue and
 * the experiment record with its defaults (start 0, stop 1, tolerance undefined, 1e-10,
 * 1e-12, DBL_EPSILON). Returns null when any part cannot be made; everything made is released
 * then, and localData no longer names the released record. An exception from the parts
 * leaves nothing allocated either and is passed on. */
DATA* osk_model_create(DATA_FLAGS flags, const oskm_callbacks_t* callbacks);

/* Releases the event block, the experiment record, extraBlock, the log queue, the arrays
 * (through the generated destructor, with the flags of the creation) and the record. */
void osk_model_destroy(DATA* data, DATA_FLAGS flags);

/* Start values again; event block zeroed, time-event queue and delays emptied; the mode
 * flags, the deferred log queue (without check point) and the last event's time 0 as after
 * creation. */
void osk_model_reset(DATA* data);

/* ---- Event mode ---- */

/* Nothing when already at an event. Otherwise sets atEvent and, at a due time event, sets
 * timeEventFired and removes that entry from the time-event queue. */
void osk_model_enter_event_mode(DATA* data);

/* Leaves initialization and event mode: hysteresis offsets, pre values and last-event
 * copies from the current values; timeEventFired and atEvent cleared. */
void osk_model_enter_continuous_time_mode(DATA* data);

/* Results of osk_model_accepted_step. */
enum { ACCEPTED_STEP_FAILED = 0, ACCEPTED_STEP_DONE = 1 };

/* Evaluates derivatives and outputs at an accepted integrator point with the assertions
 * enabled. Returns ACCEPTED_STEP_DONE on success, with *terminate 1 when the model requested
 * termination (its message logged) and 0 otherwise; returns ACCEPTED_STEP_FAILED on a model
 * error (logged) or a caught
 * TerminateSimulationException (logged only for an assertion), *terminate then being 0 for
 * the exception and unwritten for a model error. */
int osk_model_accepted_step(DATA* data, int32_t* terminate);

#endif
