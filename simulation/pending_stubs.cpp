/* Stand-in bodies for functions that later work builds; see pending_stubs.h. */
#include "simulation/pending_stubs.h"

#include <string.h>

#include "fmi/fmi_export_cs.h"
#include "fmi/fmi_impl.h"
#include "simulation/oskm.h"

void setStartValuesFromModel(DATA* data) {
  if (data->nStates != 0) memcpy(data->states, data->states_start, data->nStates * sizeof(double));
  if (data->nAlgebraics != 0) {
    memcpy(data->algebraics, data->algebraics_start, data->nAlgebraics * sizeof(double));
  }
  if (data->nParameters != 0) {
    memcpy(data->parameters, data->parameters_start, data->nParameters * sizeof(double));
  }
  if (data->nInputs != 0) memcpy(data->inputs, data->inputs_start, data->nInputs * sizeof(double));
}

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

/* stand-ins of value access: nothing is evaluated, values cannot be read or written yet */
fmi2Status evaluateModelIfAllowed(FMUInstance*, int, const char*) { return fmi2OK; }
fmi2Status oskFmiGetReal(fmi2Component, const fmi2ValueReference[], size_t, fmi2Real[]) {
  return fmi2Error;
}
fmi2Status oskFmiGetInteger(fmi2Component, const fmi2ValueReference[], size_t, fmi2Integer[]) {
  return fmi2Error;
}
fmi2Status oskFmiGetBoolean(fmi2Component, const fmi2ValueReference[], size_t, fmi2Boolean[]) {
  return fmi2Error;
}
fmi2Status oskFmiGetString(fmi2Component, const fmi2ValueReference[], size_t, fmi2String[]) {
  return fmi2Error;
}
fmi2Status oskFmiSetReal(fmi2Component, const fmi2ValueReference[], size_t, const fmi2Real[]) {
  return fmi2Error;
}
fmi2Status oskFmiSetInteger(fmi2Component, const fmi2ValueReference[], size_t,
                            const fmi2Integer[]) {
  return fmi2Error;
}
fmi2Status oskFmiSetBoolean(fmi2Component, const fmi2ValueReference[], size_t,
                            const fmi2Boolean[]) {
  return fmi2Error;
}
fmi2Status oskFmiSetString(fmi2Component, const fmi2ValueReference[], size_t, const fmi2String[]) {
  return fmi2Error;
}
