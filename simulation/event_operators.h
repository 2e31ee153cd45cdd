/* Modelica event operators: floor, ceil, integer, div, mod, rem, edge and change. */
#ifndef EVENT_OPERATORS_H
#define EVENT_OPERATORS_H

#include "c_runtime/modelica_types.h"

/* Filled with the operator's name and the dividend. */
#define MSG_INTEGER_DIVISION_BY_ZERO "Integer division by zero in %s(%lld, 0)."

/* The event and function forms compute the same values. The integer forms of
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
