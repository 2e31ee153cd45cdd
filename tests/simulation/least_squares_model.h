/* A small over-determined model for the least-squares initialization: two states, three
 * initial residuals, overDeterminedInitialization = 1.
 *
 *   states x0, x1 (start values the guess), parameters p0 (the target of r2) and p1
 *   (unused by the equations; fixed unless a test frees it)
 *   r0 = x0 - 1,  r1 = x1 - 2,  r2 = x0 + x1 - p0
 *
 * With p0 = 3 the residuals vanish at (1, 2). With p0 = 5 the least squares are at
 * (I + 11')x = (1, 2) + 5 (1, 1), x = (5/3, 8/3), every residual of modulus 2/3 and the sum
 * of squares 4/3. */
#ifndef TESTS_SIMULATION_LEAST_SQUARES_MODEL_H
#define TESTS_SIMULATION_LEAST_SQUARES_MODEL_H

#include <stdint.h>

namespace least_squares_model {

constexpr int32_t nStates = 2;
constexpr int32_t nParameters = 2;
constexpr int32_t nInitialResiduals = 3;

constexpr double CONSISTENT_TARGET = 3.0;
constexpr double INCONSISTENT_TARGET = 5.0;

struct Switches {
  double start[nStates] = {0.0, 0.0};    /* guess values */
  double target = CONSISTENT_TARGET;     /* p0 */
  uint8_t statesFixed[nStates] = {0, 0}; /* states_init_fixed */
  uint8_t parametersFixed[nParameters] = {1, 1};
  /* functionODE throws a TerminateSimulationException (exit code 30) at this call of the
   * residuals (0: never). */
  int assertAtEvaluation = 0;
};

extern Switches switches;

/* Calls of initial_residual (one per objective evaluation) since the last reset(). */
extern int evaluations;

/* Default switches, no evaluations. */
void reset();

}  // namespace least_squares_model

#endif
