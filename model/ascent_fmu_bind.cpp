/* AscentPilot parameter binding: bound_parameters and bound_variables. */
#include "c_runtime/memory_pool.h"
#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_global.h"
#include "model/ascent_fmu_forms.h"
#include "simulation/model_interface.h"

using namespace ascent_model;

namespace {

/* 2^-53: a derivative block with a smaller gain has a zero gain. */
constexpr double ZERO_GAIN = 1.1102230246251565e-16;
constexpr double MIN_TIME_CONSTANT = 1e-14;

/* p[flag] := 1.0 when |p[gain]| < 2^-53, else 0.0; the relation is evaluated even when
 * the parameter is not bound. */
void bindZeroGain(DATA* data, size_t flag, size_t gainIndex) {
  double* const P = data->parameters;
  const double absK = absValue(P[gainIndex]);
  const bool zero = relation(data, [&] { return lessThanExact(absK, ZERO_GAIN); });
  if (globalData->parameters_bound_equation[flag]) P[flag] = zero ? 1.0 : 0.0;
}

/* p[T] := max(p[n] / p[d], 1e-14) with the guarded division. The quotient is evaluated
 * before the bound test and again when it is the result, so a zero denominator queues
 * its message twice. */
void bindTimeConstant(DATA* data, size_t T, size_t n, size_t d, const char* nText,
                      const char* dText) {
  double* const P = data->parameters;
  const double quotient = division_wrapper(&P[n], nText, &P[d], dText, 0);
  if (globalData->parameters_bound_equation[T]) {
    P[T] = quotient > MIN_TIME_CONSTANT ? division_wrapper(&P[n], nText, &P[d], dText, 0)
                                        : MIN_TIME_CONSTANT;
  }
}

#include "model/ascent_fmu_bind_rows.inc"

/* The states start at the controllers' x_start parameters. */
constexpr size_t CONTROLLER_X_START = 17, FORWARD_X_START = 55;

}  // namespace

int bound_parameters(int bindStates) {
  DATA* const data = localData;
  const memory_state_t mark = get_memory_state();
  modelErrorCode = MODEL_ERROR_NONE;
  bindParameterRows(data);
  if (bindStates) {
    const uint8_t* const bound = globalData->states_bound_equation;
    if (bound[0]) data->states[0] = data->parameters[CONTROLLER_X_START];
    if (bound[1]) data->states[1] = data->parameters[FORWARD_X_START];
  }
  restore_memory_state(mark);
  return 0;
}

int bound_variables(void) {
  const memory_state_t mark = get_memory_state();
  modelErrorCode = MODEL_ERROR_NONE;
  restore_memory_state(mark);
  return 0;
}
