/* SolverData: the per-instance integrator and the bookkeeping of the communication step. */
#ifndef SOLVER_DATA_H
#define SOLVER_DATA_H

#include <stdint.h>

#include <vector>

#include "simulation/simulation_options.h"
#include "simulation/solver_fixedstep.h"
#include "simulation/solver_interface.h"

struct FMUInstance;

/* Owned by FMUInstance::solverData; built by solver_data_create once the instance's record
 * exists and globalData points to it. */
class SolverData {
 public:
  /* Builds the integrator: a DASRTSolver over simOptions when hasStates, else a
   * FixedStepSolver over eulerUpdate and simOptions; both bit vectors all false.
   * simOptions is filled later, by fmi2SetupExperiment. */
  SolverData(bool hasStates, uint64_t nZeroCrossings);
  SolverData(const SolverData&) = delete;
  SolverData& operator=(const SolverData&) = delete;
  ~SolverData();

  ExplicitEulerStateUpdateFcn eulerUpdate; /* rule of the fixed-step integrator */
  SIM_OPTIONS simOptions;                  /* the integrator keeps a reference to them */
  SolverInterface* solver;                 /* owned */
  SolverInterface::SOLVERCALL solverCall;  /* kind of the next solve */
  double tStop;                            /* stop time handed to the last solve */
  std::vector<bool> rootsFound;            /* crossings found (integrator or step start) */
  std::vector<bool> excludedRoots;         /* crossings the step-start check ignores */
};

/* Stores a new SolverData in c->solverData: a DASRT integrator when the model has states,
 * else a fixed-step one. */
void solver_data_create(FMUInstance* c);
/* Destroys c->solverData when present and nulls it. */
void solver_data_destroy(FMUInstance* c);
/* Clears both root bit vectors. */
void solver_data_reset(FMUInstance* c);

#endif
