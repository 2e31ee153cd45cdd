/* FMI 2.0 co-simulation functions: setup, initialization mode, cancel step, status queries. */
#include <math.h>

#include <string>

#include "fmi/fmi_export_cs.h"
#include "fmi/fmi_export_util.h"
#include "fmi/fmi_impl.h"
#include "fmi/fmi_step.h"
#include "fmi/fmi_values.h"
#include "fmi/solver_data.h"
#include "simulation/model_interface.h"
#include "simulation/oskm.h"
#include "simulation/simulation_events.h"

/* Contents:
 *   experiment setup
 *   entering and leaving initialization mode
 *   step cancellation
 *   status queries */

namespace {

/* Tolerance of the solver options when the environment defines none. */
const double DEFAULT_TOLERANCE = 1e-6;

const char* const MSG_INVALID_EXPERIMENT =
    "fmi2SetupExperiment: invalid tolerance (%.17g), start time (%.17g) or stop time (%.17g).";

FMUInstance* instanceOf(fmi2Component handle) { return static_cast<FMUInstance*>(handle); }

}  // namespace

fmi2Status oskFmi2SetupExperiment(fmi2Component handle, int toleranceDefined, double tolerance,
                                  double startTime, int stopTimeDefined, double stopTime) {
  FMUInstance* c = instanceOf(handle);
  if (requireActiveInstance(c) != fmi2OK) return fmi2Error;
  // Infinite error weights or an infinite start put values that are not numbers into the
  // integrator, and a start time that is not a number would let every step end at once.
  // A tolerance of 0 or below is left to the integrator, which refuses it at the first step.
  if ((toleranceDefined && !isfinite(tolerance)) || !isfinite(startTime) ||
      (stopTimeDefined && isnan(stopTime))) {
    logStatus(c, fmi2Error, MSG_INVALID_EXPERIMENT, tolerance, startTime, stopTime);
    return fmi2Error;
  }
  DATA* data = c->data;
  data->time = startTime;
  ExperimentInfo* experiment = data->experiment;
  experiment->toleranceDefined = static_cast<uint32_t>(toleranceDefined);
  if (toleranceDefined) experiment->tolerance = tolerance;
  experiment->startTime = startTime;
  experiment->stopTimeDefined = static_cast<uint32_t>(stopTimeDefined);
  experiment->stopTime = stopTime;

  SolverData* solverData = c->solverData;
  solverData->solverCall = SolverInterface::FIRST_CALL;
  initializeSimOptionsFromModel(data, &solverData->simOptions);
  solverData->simOptions.autoInterpolationPoints = 0;
  solverData->simOptions.tolerance = toleranceDefined ? tolerance : DEFAULT_TOLERANCE;
  solverData->solver->init();  // an unusable setting shows at the first step
  return fmi2OK;
}

fmi2Status oskFmi2EnterInitializationMode(fmi2Component handle) {
  FMUInstance* c = instanceOf(handle);
  if (requireActiveInstance(c) != fmi2OK) return fmi2Error;
  try {
    bound_parameters(1);
    constructExternalObjects();
  } catch (const TerminateSimulationException& e) {
    return handleSimulationExitException(c, fmi2Error, e.getTerminateCode(), e.getMessage(),
                                         "fmi2EnterInitializationMode");
  }
  c->state = FMU_STATE_INITIALIZATION_MODE;
  c->data->initialization = 1;
  return fmi2OK;
}

fmi2Status oskFmi2ExitInitializationMode(fmi2Component handle) {
  FMUInstance* c = instanceOf(handle);
  if (requireActiveInstance(c) != fmi2OK) return fmi2Error;
  // After a failed initialization the unit stays in initialization mode instead of handling
  // an initial event on values that are not consistent. The lazy evaluation tells the
  // failure as a Discard, which is shown only in debug mode: the Error says why.
  std::string cause;
  if (evaluateModelIfAllowed(c, 1, "fmi2ExitInitializationMode", &cause) != fmi2OK) {
    logStatus(c, fmi2Error, MSG_EXIT_INITIALIZATION_FAILED, cause.c_str());
    return fmi2Error;
  }
  try {
    updateZeroCrossingEps(c->data);
    c->fmuEventData->exitFlag = 0;
    if (c->fmuType == fmi2CoSimulation) {
      const fmi2Status status = handleEvent(c);
      if (status != fmi2OK) return status;
      c->state = FMU_STATE_STEP_COMPLETE;
    } else if (c->fmuType == fmi2ModelExchange) {
      c->state = FMU_STATE_EVENT_MODE;
      osk_model_enter_event_mode(c->data);
    }
  } catch (const TerminateSimulationException& e) {
    return handleSimulationExitException(c, fmi2Error, e.getTerminateCode(), e.getMessage(),
                                         "fmi2ExitInitializationMode");
  }
  return fmi2OK;
}

fmi2Status oskFmi2CancelStep(fmi2Component) { return fmi2OK; }

fmi2Status oskFmi2GetStatus(fmi2Component handle, fmi2StatusKind s, fmi2Status* value) {
  FMUInstance* c = instanceOf(handle);
  if (static_cast<int>(s) == fmi2DoStepStatus) {
    // The step always completes inside fmi2DoStep.
    *value = fmi2OK;
    return fmi2OK;
  }
  logInvalidStatusRequest(c, s, "fmi2GetStatus");
  return fmi2Discard;
}

fmi2Status oskFmi2GetRealStatus(fmi2Component handle, fmi2StatusKind s, fmi2Real* value) {
  FMUInstance* c = instanceOf(handle);
  if (static_cast<int>(s) == fmi2LastSuccessfulTime) {
    *value = c->data->time;
    return fmi2OK;
  }
  logInvalidStatusRequest(c, s, "fmi2GetRealStatus");
  return fmi2Discard;
}

fmi2Status oskFmi2GetIntegerStatus(fmi2Component handle, fmi2StatusKind s, fmi2Integer*) {
  logInvalidStatusRequest(instanceOf(handle), s, "fmi2GetIntegerStatus");
  return fmi2Discard;
}

fmi2Status oskFmi2GetBooleanStatus(fmi2Component handle, fmi2StatusKind s, fmi2Boolean* value) {
  FMUInstance* c = instanceOf(handle);
  if (static_cast<int>(s) == fmi2Terminated) {
    *value = c->data->terminateRequested ? fmi2True : fmi2False;
    return fmi2OK;
  }
  logInvalidStatusRequest(c, s, "fmi2GetBooleanStatus");
  return fmi2Discard;
}

fmi2Status oskFmi2GetStringStatus(fmi2Component handle, fmi2StatusKind s, fmi2String*) {
  // A pending-status request is the one request of this function that is not logged.
  if (static_cast<int>(s) != fmi2PendingStatus) {
    logInvalidStatusRequest(instanceOf(handle), s, "fmi2GetStringStatus");
  }
  return fmi2Discard;
}
