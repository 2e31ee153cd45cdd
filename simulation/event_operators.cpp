/* Modelica event operators: floor, ceil, integer, div, mod, rem, edge and change. */
#include "simulation/event_operators.h"

#include <math.h>
#include <stdint.h>

#include "c_runtime/ModelicaUtilities.h"
#include "c_runtime/oskm_global.h"
#include "c_runtime/terminate_simulation.h"
#include "simulation/simulation_data.h"

namespace {

/* Integer division by 0 would trap; it ends the simulation as a Modelica error instead. */
void requireNonZeroDivisor(const char* op, modelica_integer a, modelica_integer b) {
  if (b == 0) {
    ModelicaFormatErrorWithExitCode(SIM_EXIT_DIVISION_BY_ZERO, MSG_INTEGER_DIVISION_BY_ZERO, op,
                                    static_cast<long long>(a));
  }
}

double truncatedQuotient(double a, double b) {
  const double q = a / b;
  return q < 0.0 ? ceil(q) : floor(q);
}

}  // namespace

void modelica_event_floor(double* out, double x) { *out = floor(x); }

void modelica_event_ceil(double* out, double x) { *out = ceil(x); }

void modelica_event_integer(double* out, double x) { *out = floor(x); }

void modelica_event_integer(modelica_integer* out, double x) {
  *out = static_cast<modelica_integer>(floor(x));
}

void modelica_event_div(double* out, double a, double b) { *out = truncatedQuotient(a, b); }

void modelica_function_div(double* out, double a, double b) { *out = truncatedQuotient(a, b); }

void modelica_function_div(modelica_integer* out, modelica_integer a, modelica_integer b) {
  requireNonZeroDivisor("div", a, b);
  // C++ division truncates toward zero; INT64_MIN / -1 would overflow (and trap).
  *out = (b == -1) ? static_cast<modelica_integer>(0 - static_cast<uint64_t>(a)) : a / b;
}

void modelica_function_mod(double* out, double a, double b) { *out = a - b * floor(a / b); }

void modelica_function_mod(modelica_integer* out, modelica_integer a, modelica_integer b) {
  requireNonZeroDivisor("mod", a, b);
  if (b == -1) {  // every integer is a multiple of -1; a % -1 traps for INT64_MIN
    *out = 0;
    return;
  }
  modelica_integer r = a % b;
  // Round the quotient toward minus infinity: the remainder takes the sign of b.
  if (r != 0 && ((r < 0) != (b < 0))) r += b;
  *out = r;
}

void modelica_function_rem(double* out, double a, double b) {
  *out = a - b * truncatedQuotient(a, b);
}

void modelica_function_rem(modelica_integer* out, modelica_integer a, modelica_integer b) {
  requireNonZeroDivisor("rem", a, b);
  *out = (b == -1) ? 0 : a % b;
}

modelica_integer modelica_function_integer(double x) {
  return static_cast<modelica_integer>(floor(x));
}

bool edge(double pre, double current) {
  return globalData->discreteEvaluation && current != 0.0 && pre == 0.0;
}

bool change(double pre, double current) { return globalData->discreteEvaluation && pre != current; }
