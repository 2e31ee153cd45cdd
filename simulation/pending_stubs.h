/* Stand-ins for engine parts that later work builds; delete each when its real one lands. */
#ifndef PENDING_STUBS_H
#define PENDING_STUBS_H

#include <stdint.h>

#include <vector>

#include "simulation/simulation_data.h"
#include "simulation/simulation_options.h"
#include "simulation/solver_interface.h"

/* ---- Least-squares initialization (replaced by its own module) ---- */
/* initializeOverDetermined, declared in simulation_init.h: stand-in returns 0 */

/* ---- Solver data (replaced by the co-simulation step) ----
 * stand-in: an integrator whose init succeeds and that cannot step. */
class SolverData {
 public:
  SolverData(bool hasStates, uint64_t nZeroCrossings);
  SolverData(const SolverData&) = delete;
  SolverData& operator=(const SolverData&) = delete;
  ~SolverData();

  SIM_OPTIONS simOptions;
  SolverInterface* solver;
  SolverInterface::SOLVERCALL solverCall;
  double tStop;
  std::vector<bool> rootsFound;
  std::vector<bool> excludedRoots;
};

#endif
