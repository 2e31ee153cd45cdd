/* Equation forms, relations, comparators and assertions shared by the AscentPilot blocks. */
#ifndef ASCENT_FMU_FORMS_H
#define ASCENT_FMU_FORMS_H

/* Contents
 *   comparators       EqualExact, lessThanExact, greaterThanExact (private copy per file)
 *   relation          the relation rule: current values at events, last-event values otherwise
 *   division_wrapper  guarded division, kept with the derivative equations
 *   forms             Gain, Add, Add3, Abs, Switch, Step, BooleanStep, derivative block,
 *                     limiter, linear equation
 *   assertions        string scratch of an assertion block, the two limiter assertions
 *   variable refs     VarRef for the generated tables of zero crossings and alias copies
 */

#include <stddef.h>

#include "c_runtime/modelica_string.h"
#include "c_runtime/oskm_log_minimal.h"
#include "simulation/common_utils.h"
#include "simulation/simulation_data.h"

/* ---- Comparators --------------------------------------------------------
 * Static, so every equation file that includes this header has its own copy. */

/* a equals b, or differs from it by less than DBL_EPSILON relative to the larger magnitude. */
static inline bool EqualExact(double a, double b) { return minEps2From(a, b); }
/* a < b and not EqualExact(a, b). */
static inline bool lessThanExact(double a, double b) { return a < b && !EqualExact(a, b); }
/* a > b and not EqualExact(a, b). */
static inline bool greaterThanExact(double a, double b) { return a > b && !EqualExact(a, b); }

/* Guarded division: *numerator / *denominator, or, when *denominator is 0.0 or -0.0,
 * 1.0 with "Division by zero, (%s)/(%s) evaluates to %G / %.16E." queued in the
 * deferred log queue of localData (error, general) and modelErrorCode set to 3.
 * A NaN denominator divides. The int argument is not used (callers pass 0). */
double division_wrapper(const double* numerator, const char* numeratorText,
                        const double* denominator, const char* denominatorText, int unused);

/* Block initialiser of the simulation equations; the argument is ignored. Clears
 * modelErrorCode and returns 0; nothing calls it. */
int initialize_blocks_ode(void* unused);

namespace ascent_model {

/* ---- Relation rule ------------------------------------------------------
 * compare() reads its variable operands through `data` at the time of the call.
 * While atEvent or initialization is set it runs on the current values. Otherwise, for
 * the length of the comparison, the record's states, derivatives and algebraics point
 * at the last-event copies and time is lastEventTime; all four are restored after it.
 * So between events a relation keeps the outcome of the last event. */
template <typename Compare>
bool relation(DATA* data, Compare compare) {
  if (data->atEvent || data->initialization) return compare();
  double* const states = data->states;
  double* const derivatives = data->derivatives;
  double* const algebraics = data->algebraics;
  const double time = data->time;
  data->states = data->lastEventStates;
  data->derivatives = data->lastEventDerivatives;
  data->algebraics = data->lastEventAlgebraics;
  data->time = data->lastEventTime;
  const bool result = compare();
  data->states = states;
  data->derivatives = derivatives;
  data->algebraics = algebraics;
  data->time = time;
  return result;
}

/* ---- Forms ---------------------------------------------------------------- */

inline double gain(double k, double u) { return k * u; }
inline double add(double k1, double u1, double k2, double u2) { return k1 * u1 + k2 * u2; }
/* The grouping k1*u1 + (k2*u2 + k3*u3) is part of the model's numbers. */
inline double add3(double k1, double u1, double k2, double u2, double k3, double u3) {
  return k1 * u1 + (k2 * u2 + k3 * u3);
}
inline double absValue(double u) { return u >= 0 ? u : -u; }
/* u1 when the Boolean u2 is non-zero (a NaN counts as non-zero), else u3. */
inline double switchValue(double u1, double u2, double u3) { return u2 != 0 ? u1 : u3; }

/* offset before startTime, offset + height from it on; the time relation also schedules
 * startTime as a time event. */
double step(double offset, double startTime, double height);

/* Only while discreteEvaluation is set: *y := not startValue once time >= startTime,
 * else startValue. Otherwise *y keeps its value. */
void booleanStep(DATA* data, double* y, double startTime, double startValue);

/* Derivative block with gain k, input u, state x and time constant T; uText and TText
 * name u - x and T in a division-by-zero message. Both give 0 when |k| < 2^-53 (a
 * relation, evaluated anew by each); otherwise the output is k * (u - x) / T and the
 * derivative (u - x) / T, through the guarded division. */
double derivativeBlockOutput(DATA* data, double k, double u, double x, double T, const char* uText,
                             const char* TText);
double derivativeBlockDerivative(DATA* data, double k, double u, double x, double T,
                                 const char* uText, const char* TText);

/* Limiter on the algebraic variable a[u]: uMax when rel(a[u] > uMax), else uMin when
 * rel(a[u] < uMin), else the current a[u]. Between events the branch is the one of the
 * last event, the value inside it follows the current input. */
double limiter(DATA* data, size_t u, double uMax, double uMin);

/* Solves a * x = b for *x. With a == 0 (a NaN is not 0) *x keeps its value: when
 * |b| is below the experiment's residualTolerance a warning is logged; otherwise the
 * failure is queued and modelErrorCode set to 2. label and index name the block. */
void linearEquation(DATA* data, debug_blt_label_t label, size_t index, double* x, const char* xName,
                    double a, const char* aName, double b, const char* bName);

/* ---- Assertions ------------------------------------------------------------ */

/* Number of string buffers an equation block with the limiter assertions takes. */
constexpr size_t ASSERTION_BUFFERS = 18;

/* Takes ASSERTION_BUFFERS strings of STRING_CHAR_ELEMENTS characters from the char pool (released
 * by the caller's pool mark). */
void allocAssertionBuffers(modelica_string* buffers);

/* Only while checkAssertions or discreteEvaluation is set: checks the limits of
 * forward_controller.limiter (uMax p[70] >= uMin p[71]) with index forwardIndex, then
 * those of controller.limiter (p[32] >= p[33]) with index controllerIndex. A failed check
 * throws TerminateSimulationException with exit code 30 and the message
 * "[<label>:<index>] In component: <limiter>: Limiter: Limits must be consistent.
 * However, uMax (=<uMax>) < uMin (=<uMin>)". buffers: ASSERTION_BUFFERS places, filled by
 * allocAssertionBuffers only when a check fails (released by the caller's pool mark). */
void limiterAssertions(DATA* data, debug_blt_label_t label, size_t forwardIndex,
                       size_t controllerIndex, modelica_string* buffers);

/* ---- Variable references of the generated tables ------------------------ */

enum VarKind { VAR_ALGEBRAIC, VAR_PARAMETER };

struct VarRef {
  VarKind kind;
  int index;
};

inline double valueOf(const DATA* data, VarRef ref) {
  return ref.kind == VAR_ALGEBRAIC ? data->algebraics[ref.index] : data->parameters[ref.index];
}

/* One alias copy of the output blocks: a[target] := source. */
struct AliasCopy {
  int target;
  VarRef source;
};

/* One zero crossing: scaledDiff(first, second), positive while its relation is false. */
struct ZeroCrossingDef {
  VarRef first;
  VarRef second;
  const char* text;
};

}  // namespace ascent_model

#endif
