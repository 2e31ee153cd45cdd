/* Shared equation forms of AscentPilot: steps, derivative blocks, limiters, linear equations. */
#include "model/ascent_fmu_forms.h"

#include <math.h>

#include <sstream>
#include <string>

#include "c_runtime/memory_pool.h"
#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_log.h"
#include "simulation/simulation_error_codes.h"
#include "simulation/simulation_events.h"
#include "simulation/time_events.h"

/* ---- Messages ---- */
#define MSG_LINEAR_NO_UNIQUE                                                            \
  "[%s:%zu] No unique solution when solving for %s in linear equation %s * %s = %s at " \
  "time %.17f.  Using old value: %f"
#define MSG_LINEAR_VALUE " %s = %f"
#define MSG_LINEAR_INFINITE_DETAIL                                                   \
  "[%s:%zu] Solving for %s in linear equation <a> * %s = <b> at time %.17f failed; " \
  "equation has infinite solution."
#define MSG_LINEAR_A_DETAIL " <a> = %s = %f"
#define MSG_LINEAR_B_DETAIL " <b> = %s = %f"
#define MSG_LINEAR_INFINITE                                                        \
  "[%s:%zu] Solving for %s in linear equation %s * %s = %s at time %.17f failed; " \
  "equation has infinite solution."
#define MSG_LIMITER_HEAD "Limiter: Limits must be consistent. However, uMax (="
#define MSG_LIMITER_MIDDLE ") < uMin (="
#define MSG_LIMITER_TAIL ")"
#define MSG_FORWARD_LIMITER "component: forward_controller.limiter"
#define MSG_CONTROLLER_LIMITER "component: controller.limiter"

namespace ascent_model {

namespace {

/* 2^-53: a derivative block with a smaller gain is no derivative block. */
constexpr double ZERO_GAIN = 1.1102230246251565e-16;

/* Parameters of the two limiters. */
constexpr size_t FORWARD_UMAX = 70, FORWARD_UMIN = 71, CONTROLLER_UMAX = 32, CONTROLLER_UMIN = 33;

/* String buffers each limiter assertion uses for its message. */
constexpr size_t BUFFERS_PER_ASSERTION = 6;
// The two limiter checks write to separate halves of the scratch, buffers 0 to 5 and 6 to 11, so
// 12 of the 18 places are needed here.
static_assert(2 * BUFFERS_PER_ASSERTION <= ASSERTION_BUFFERS, "assertion scratch");

// absK is captured as a value, so the result depends on k alone, even when relation() switches the
// record to the last-event copies. A NaN gain compares false and counts as non-zero.
bool zeroGain(DATA* data, double k) {
  const double absK = absValue(k);
  return relation(data, [&] { return lessThanExact(absK, ZERO_GAIN); });
}

/* Throws the assertion when uMax < uMin (a NaN limit fails as well). */
void limiterAssertion(debug_blt_label_t label, size_t index, const char* component, double uMax,
                      double uMin, modelica_string* b) {
  if (uMax >= uMin) return;
  // Each call writes a fresh buffer from earlier ones, so the text grows step by step and b[5]
  // ends up holding all of it.
  modelica_real_to_modelica_string(&b[0], uMax, 0, 1, 6);
  cat_modelica_string(&b[1], MSG_LIMITER_HEAD, b[0]);
  cat_modelica_string(&b[2], b[1], MSG_LIMITER_MIDDLE);
  modelica_real_to_modelica_string(&b[3], uMin, 0, 1, 6);
  cat_modelica_string(&b[4], b[2], b[3]);
  cat_modelica_string(&b[5], b[4], MSG_LIMITER_TAIL);
  std::ostringstream message;
  message << "[" << bltLabelStr(label) << ":" << index << "] "
          << "In " << component << ": " << b[5];
  throw TerminateSimulationException(message.str(), SIM_EXIT_ASSERT);
}

}  // namespace

double step(double offset, double startTime, double height) {
  // With offset 2, startTime 10 and height 3 the result is 2 before time 10 and 5 from then on.
  return offset + (lessThanTime(startTime) ? 0.0 : height);
}

void booleanStep(DATA* data, double* y, double startTime, double startValue) {
  // The return comes before the time relation, so continuous evaluations neither change *y nor
  // evaluate that relation.
  if (!data->discreteEvaluation) return;
  *y = greaterThanEqualTime(startTime) ? (startValue == 0 ? 1.0 : 0.0) : startValue;
}

double derivativeBlockOutput(DATA* data, double k, double u, double x, double T, const char* uText,
                             const char* TText) {
  // Leaving before the division means that a zero T raises no division error while the gain is
  // zero.
  if (zeroGain(data, k)) return 0.0;
  const double difference = u - x;
  // For k = 2, u = 5, x = 3 and T = 0.5 this gives 2 * (2 / 0.5) = 8. With T = 0 the guarded
  // quotient is 1.0, so the output equals k.
  return k * division_wrapper(&difference, uText, &T, TText, 0);
}

double derivativeBlockDerivative(DATA* data, double k, double u, double x, double T,
                                 const char* uText, const char* TText) {
  if (zeroGain(data, k)) return 0.0;
  const double difference = u - x;
  // The gain only decides whether the block is active and does not scale the derivative: k = 2, u
  // = 5, x = 3, T = 0.5 gives 4.
  return division_wrapper(&difference, uText, &T, TText, 0);
}

double limiter(DATA* data, size_t u, double uMax, double uMin) {
  // The lambda must read a[u] through data: relation() swaps that pointer between events, and a
  // value fetched beforehand would bypass the last-event rule. The upper limit is tested first and
  // wins if both relations hold.
  if (relation(data, [&] { return greaterThanExact(data->algebraics[u], uMax); })) return uMax;
  if (relation(data, [&] { return lessThanExact(data->algebraics[u], uMin); })) return uMin;
  // Between events this can lie outside the limits: with uMax 1, a last-event input of 0.9 and a
  // current input of 1.2, the result is 1.2 until the next event.
  return data->algebraics[u];
}

void linearEquation(DATA* data, debug_blt_label_t label, size_t index, double* x, const char* xName,
                    double a, const char* aName, double b, const char* bName) {
  // The test is exact, so a tiny non-zero coefficient still divides.
  if (a != 0.0) {
    *x = b / a;
    return;
  }
  const char* const L = bltLabelStr(label);
  const double t = data->time;
  // The comparison is strict, so |b| equal to the tolerance, or a NaN b, takes the failure path
  // below.
  if (data->experiment->residualTolerance > fabs(b)) {
    /* a = b = 0: every x solves it; keep the old value and warn. */
    oskm_log_msg_fmt(data->callbacks, LOG_WARNING, SUBSYS_LIN_SYS, MSG_LINEAR_NO_UNIQUE, L, index,
                     xName, aName, xName, bName, t, *x);
    oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_LIN_SYS, MSG_LINEAR_VALUE, aName, a);
    oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_LIN_SYS, MSG_LINEAR_VALUE, bName, b);
    return;
  }
  // The details are logged at once, while the error line goes into the deferred queue, where a
  // caller holding a check point can still roll it back.
  oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_LIN_SYS, MSG_LINEAR_INFINITE_DETAIL, L,
                   index, xName, xName, t);
  oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_LIN_SYS, MSG_LINEAR_A_DETAIL, aName, a);
  oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_LIN_SYS, MSG_LINEAR_B_DETAIL, bName, b);
  oskm_log_queue_append_fmt(data->logQueue->queue, LOG_ERROR, SUBSYS_LIN_SYS, MSG_LINEAR_INFINITE,
                            L, index, xName, aName, xName, bName, t);
  // Nothing is thrown or returned, so this code is how a caller learns that *x still has its old
  // value.
  modelErrorCode = MODEL_ERROR_LINEAR_SYSTEM;
}

void allocAssertionBuffers(modelica_string* buffers) {
  for (size_t i = 0; i < ASSERTION_BUFFERS; ++i)
    alloc_modelica_string(&buffers[i], STRING_CHAR_ELEMENTS);
}

void limiterAssertions(DATA* data, debug_blt_label_t label, size_t forwardIndex,
                       size_t controllerIndex, modelica_string* buffers) {
  if (!data->checkAssertions && !data->discreteEvaluation) return;
  const double* const p = data->parameters;
  // The message scratch is taken from the pool only when a check fails (a NaN limit too).
  if (!(p[FORWARD_UMAX] >= p[FORWARD_UMIN]) || !(p[CONTROLLER_UMAX] >= p[CONTROLLER_UMIN])) {
    allocAssertionBuffers(buffers);
  }
  // A failure here throws, so the controller limits are checked only when the forward limits hold.
  limiterAssertion(label, forwardIndex, MSG_FORWARD_LIMITER, p[FORWARD_UMAX], p[FORWARD_UMIN],
                   buffers);
  // When both pairs of limits hold, the buffers were never filled; limiterAssertion then returns
  // before it touches them.
  limiterAssertion(label, controllerIndex, MSG_CONTROLLER_LIMITER, p[CONTROLLER_UMAX],
                   p[CONTROLLER_UMIN], buffers + BUFFERS_PER_ASSERTION);
}

}  // namespace ascent_model
