/* Parameter and variable binding of AscentPilot: derived parameters and state start values. */
#ifndef ASCENT_FMU_BIND_H
#define ASCENT_FMU_BIND_H

/* Evaluates the 26 binding equations of the derived parameters (limits, gains, time
 * constants, launch-force heights) in order, each where parameters_bound_equation is 1,
 * on the record that localData designates; with bindStates non-zero also sets the two
 * states to their start parameters (where states_bound_equation is 1). Clears
 * modelErrorCode first; a zero Nd sets it to 3 (the time constant becomes 1.0).
 * Returns 0. */
int bound_parameters(int bindStates);

/* The model has no bound variables: clears modelErrorCode; returns 0. */
int bound_variables(void);

#endif
