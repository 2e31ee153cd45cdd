/* Stand-in bodies for functions that later work builds; see pending_stubs.h. */
#include "simulation/pending_stubs.h"

#include <string.h>

#include "fmi/fmi_export_cs.h"
#include "fmi/fmi_impl.h"
#include "simulation/oskm.h"
#include "simulation/simulation_init.h"

int32_t initializeOverDetermined(DATA*, InitializationMethod) { return 0; }

namespace {
class PendingSolver : public SolverInterface {
 public:
  explicit PendingSolver(const SIM_OPTIONS& options) : SolverInterface(options) {}
  int32_t init() override { return 0; }
  void postInitialize() override {}
  int32_t solve(double, SOLVERCALL, double, SimulationExitCodes* exitCode) override {
    *exitCode = SIM_EXIT_SOLVER_FAILURE;
    return SOLVE_FAILURE;
  }
  void getRootInfo(std::vector<bool>*) override {}
  bool usesStepSizeControl() override { return false; }
};
}  // namespace

SolverData::SolverData(bool, uint64_t nZeroCrossings)
    : simOptions(),
      solver(new PendingSolver(simOptions)),
      solverCall(SolverInterface::FIRST_CALL),
      tStop(0.0),
      rootsFound(nZeroCrossings, false),
      excludedRoots(nZeroCrossings, false) {}

SolverData::~SolverData() { delete solver; }

void solver_data_create(FMUInstance* c) {
  c->solverData =
      new SolverData(c->data->nStates >= 1, static_cast<uint64_t>(c->data->nZeroCrossings));
}

void solver_data_destroy(FMUInstance* c) {
  delete c->solverData;
  c->solverData = nullptr;
}

void solver_data_reset(FMUInstance* c) {
  c->solverData->rootsFound.assign(c->solverData->rootsFound.size(), false);
  c->solverData->excludedRoots.assign(c->solverData->excludedRoots.size(), false);
}

/* stand-in: event mode and back without event iteration */
fmi2Status handleEvent(FMUInstance* c) {
  osk_model_enter_event_mode(c->data);
  c->data->nEvents++;
  osk_model_enter_continuous_time_mode(c->data);
  return c->data->terminateRequested ? fmi2Discard : fmi2OK;
}

/* stand-in: the step cannot run yet */
fmi2Status oskFmi2DoStep(fmi2Component, double, double, int) { return fmi2Error; }

fmi2Status oskFmi2SetRealInputDerivatives(fmi2Component, const fmi2ValueReference[], size_t nvr,
                                          const fmi2Integer[], const fmi2Real[]) {
  return nvr != 0 ? fmi2Discard : fmi2OK;
}

fmi2Status oskFmi2GetRealOutputDerivatives(fmi2Component, const fmi2ValueReference[], size_t nvr,
                                           const fmi2Integer[], fmi2Real[]) {
  return nvr != 0 ? fmi2Discard : fmi2OK;
}
