/* Output equations of AscentPilot: every algebraic variable that the derivative block leaves, and the alias copies. */
#ifndef ASCENT_FMU_OUTPUT_H
#define ASCENT_FMU_OUTPUT_H

/* Both work on the record that localData designates. */

/* Computes the remaining algebraic variables (normalised vectors, forward limiter output,
 * switches, launch-force steps, sums, outputs y[1..3], control errors), checks the
 * limiter assertions while checkAssertions or discreteEvaluation is set, then writes
 * every alias variable. Expects functionODE to have run at the same time and states.
 * Clears modelErrorCode first; linear-equation failures set it to 2. A failed assertion
 * throws TerminateSimulationException (exit code 30) and leaves the pool mark unreleased.
 * Returns 0. */
int functionDAE_output(void);

/* Second output pass, empty for this model: sets discreteEvaluation to 1 and then to 0
 * (whatever it was before), clears modelErrorCode; returns 0. */
int functionDAE_output2(void);

#endif
