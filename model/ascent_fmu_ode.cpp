/* AscentPilot simulation equations: functionODE, zero crossings and the guarded division. */
#include "c_runtime/memory_pool.h"
#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_log.h"
#include "model/ascent_fmu_forms.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_events.h"

// Takes the two expression texts first, then the numerator and the denominator; the arguments of
// the log call must keep this order.
#define MSG_DIVISION_BY_ZERO "Division by zero, (%s)/(%s) evaluates to %G / %.16E."
#define MSG_UNKNOWN_ZERO_CROSSING "Unknown zero crossing"

using namespace ascent_model;

namespace {

#include "model/ascent_fmu_ode_blocks.inc"

constexpr int N_ZERO_CROSSINGS = 4;
// Stops the build when a crossing is added to or removed from the table without adapting the
// count, which bounds both the root loop and the text lookup.
static_assert(sizeof(zeroCrossingDefs) / sizeof(zeroCrossingDefs[0]) == N_ZERO_CROSSINGS,
              "zero-crossing table");

/* Scaled difference of a crossing; while the hysteresis is being reset it first sets the
 * crossing's offset from a - b. */
double diffBaseZC(DATA* data, size_t index, bool strict, double a, double b) {
  if (data->updatingZeroCrossingEps) updateSingleZeroCrossingEps(data, index, strict, a - b);
  return scaledDiff(data, a, b);
}

}  // namespace

// Divides, but on a zero denominator (also -0.0) logs both texts, sets modelErrorCode and returns
// 1.0, so the equations run on with a finite number. For example 6/4 gives 1.5, while 6/0 gives
// 1.0 plus the error code.
double division_wrapper(const double* numerator, const char* numeratorText,
                        const double* denominator, const char* denominatorText, int) {
  if (*denominator == 0.0) {
    oskm_log_queue_append_fmt(localData->logQueue->queue, LOG_ERROR, SUBSYS_GENERAL,
                              MSG_DIVISION_BY_ZERO, numeratorText, denominatorText, *numerator,
                              *denominator);
    modelErrorCode = MODEL_ERROR_DIVISION_BY_ZERO;
    return 1.0;
  }
  return *numerator / *denominator;
}

int functionODE(void) {
  DATA* const data = localData;
  // Pool mark: scratch strings taken during the evaluation are released at the end by going back
  // to it.
  const memory_state_t mark = get_memory_state();
  data->eventData->odeEvaluation = data->initialization ? 0 : 1;
  data->nFunctionODECalls++;
  // Cleared before the equations run, so a code found after the return stems from this evaluation.
  // The result of chunkFunction_8 is not looked at.
  modelErrorCode = MODEL_ERROR_NONE;
  input_function();
  chunkFunction_8(data);
  restore_memory_state(mark);
  data->eventData->odeEvaluation = 0;
  return 0;
}

/* The model has no analytic Jacobian (hasAnalyticODEJacobian is 0). */
int jacODE(double*, jacobian_placer_fn_t, int) { return 0; }

/* Clears modelErrorCode; nothing calls it. */

int initialize_blocks_ode(void*) {
  modelErrorCode = MODEL_ERROR_NONE;
  return 0;
}

int function_zeroCrossing(int*, double* t, double* y, int*, double* gout, double*, int*) {
  DATA* const data = localData;
  const memory_state_t mark = get_memory_state();
  const double time = data->time;
  double* const states = data->states;
  // The solver's vector is put in place of the record's states without copying, so the equations
  // read y directly; the old pointer is saved above and must be put back.
  data->states = y;
  data->time = *t;
  // Has to run before the loop, which reads its operands from the record. Derivatives and
  // algebraics computed for y stay in the record afterwards; just the states pointer and time are
  // restored.
  if (!data->updatingZeroCrossingEps) functionODE();
  for (int i = 0; i < N_ZERO_CROSSINGS; ++i) {
    const ZeroCrossingDef& zc = zeroCrossingDefs[i];
    gout[i] = diffBaseZC(data, i, true, valueOf(data, zc.first), valueOf(data, zc.second)) -
              data->zeroCrossingEps[i];
  }
  restore_memory_state(mark);
  data->states = states;
  data->time = time;
  return 0;
}

const char* getZeroCrossingExpStr(int index) {
  // Guards the table lookup: -1 and 4 both yield the fixed text.
  if (index < 0 || index >= N_ZERO_CROSSINGS) return MSG_UNKNOWN_ZERO_CROSSING;
  return zeroCrossingDefs[index].text;
}
