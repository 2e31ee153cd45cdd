/* SolverData: the integrator of an instance and the bookkeeping of its communication step. */
#include "fmi/solver_data.h"

#include "fmi/fmi_impl.h"
#include "simulation/solver_dasrt.h"

SolverData::SolverData(bool hasStates, uint64_t nZeroCrossings)
    : eulerUpdate(),
      simOptions(),
      solver(nullptr),
      solverCall(SolverInterface::FIRST_CALL),
      tStop(0.0),
      rootsFound(nZeroCrossings, false),
      excludedRoots(nZeroCrossings, false) {
  if (hasStates) {
    solver = new DASRTSolver(simOptions);
  } else {
    solver = new FixedStepSolver(&eulerUpdate, simOptions);
  }
}

// The integrator goes first, while eulerUpdate and simOptions, which it was built on, still exist:
// members are destroyed only after this body.
SolverData::~SolverData() { delete solver; }

void solver_data_create(FMUInstance* c) {
  c->solverData =
      new SolverData(c->data->nStates >= 1, static_cast<uint64_t>(c->data->nZeroCrossings));
}

void solver_data_destroy(FMUInstance* c) {
  delete c->solverData;
  // Nulling the pointer makes a repeated call harmless, as delete ignores null.
  c->solverData = nullptr;
}

void solver_data_reset(FMUInstance* c) {
  SolverData* s = c->solverData;
  // Assigning the vector's own size keeps one bit per zero crossing; solver, solverCall and tStop
  // stay as they are.
  s->rootsFound.assign(s->rootsFound.size(), false);
  s->excludedRoots.assign(s->excludedRoots.size(), false);
}
