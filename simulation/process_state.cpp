/* The integrator's process-wide counters, and the test-only reset of every process-wide
 * object: the runtime's, the numerical routines' and the engine's. */
#include "c_runtime/process_state.h"

#include <stdint.h>

#include "numerics/numerics.h"
#include "simulation/solver_dasrt.h"
#include "simulation/time_events.h"

/* Defined here rather than beside the integrator, so that the reset links without it. */
uint64_t tooMuchWorkCounter = 0;
uint64_t atolZeroIterations = 0;

void resetProcessStateForTests(void) {
  resetRuntimeStateForTests();
  ierode_ = 0;
  xeruni_ = XerUnits{};
  delayHandler.clear();
  timeEventQueue.clear();
  tooMuchWorkCounter = 0;
  atolZeroIterations = 0;
}
