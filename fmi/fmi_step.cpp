/* The co-simulation step fmi2DoStep with its event handling, and the two real-derivative
 * functions. */
#include "fmi/fmi_step.h"

#include <math.h>

#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log_minimal.h"
#include "fmi/fmi_export_cs.h"
#include "fmi/fmi_export_util.h"
#include "fmi/fmi_impl.h"
#include "fmi/solver_data.h"
#include "simulation/common_utils.h"
#include "simulation/model_interface.h"
#include "simulation/oskm.h"
#include "simulation/simulation_events.h"
#include "simulation/solver_dasrt.h"
#include "simulation/solver_utils.h"
#include "simulation/time_events.h"

/* Contents:
 *   messages
 *   handleEvent
 *   oskFmi2DoStep with nextTime and updateFMUStateFromDoStepStatus
 *   oskFmi2SetRealInputDerivatives, oskFmi2GetRealOutputDerivatives */

namespace {

const char* const MSG_STEP_EVENT = "Handling step event at %.17f.";
const char* const MSG_INVALID_STEP =
    "fmi2DoStep: invalid communication point (%.17g) or step size (%.17g).";
const char* const MSG_POINT_DIFFERS =
    "fmi2DoStep: communication point %.17g differs from the unit's time %.17g.";
const char* const MSG_EVENT_ITERATION_FAILED = "Event iteration failed in %s at time %.17f.";
const char* const FUNCTION_DO_STEP = "fmi2DoStep";

/* A communication point may differ from the unit's time by this much, absolute and relative
 * to the larger magnitude, before the step is refused. */
const double kCommunicationPointTolerance = 1e-5;

/* A communication point that is not the unit's time: beyond both tolerances, or a time
 * that is not a number. */
bool differsFromUnitTime(double t, double time) {
  const double difference = fabs(t - time);
  const double scale = fmax(fabs(t), fabs(time));
  return !(difference <= kCommunicationPointTolerance) &&
         !(difference <= kCommunicationPointTolerance * scale);
}

/* A queued time event ends an integrator call when it lies no more than this many
 * comparison epsilons (relative to the current time) beyond the end. */
const double kTimeEventReach = 4.0;

/* End of the next integrator call: tEnd, or a queued time event after the current time and
 * not beyond tEnd (within the tolerance). */
double nextTime(double tEnd, DATA* data, const SIM_OPTIONS& options) {
  if (timeEventQueueEmpty()) return tEnd;
  const double te = timeEventQueueTop();
  if (te - tEnd <= kTimeEventReach * options.comparisonEpsilon * fabs(data->time) &&
      greaterThan(te, data->time)) {
    return te;
  }
  return tEnd;
}

void updateFMUStateFromDoStepStatus(FMUInstance* c, fmi2Status status) {
  switch (status) {
    case fmi2OK:
    case fmi2Warning:
      c->state = FMU_STATE_STEP_COMPLETE;
      break;
    case fmi2Discard:
      c->state = FMU_STATE_STEP_FAILED;
      break;
    case fmi2Error:
      c->state = FMU_STATE_ERROR;
      break;
    case fmi2Fatal:
      c->state = FMU_STATE_FATAL;
      break;
    default:
      break;
  }
}

/* The state that a status gives, and the status. */
fmi2Status endStep(FMUInstance* c, fmi2Status status) {
  updateFMUStateFromDoStepStatus(c, status);
  return status;
}

/* An integrator call that starts a new integration trusts the derivatives as they stand to
 * match the states and inputs. Values set since the derivatives were last evaluated leave them
 * stale: an input set before the first step (which handles no event for it) would otherwise
 * start the integration from the derivatives of the initialization. A model error of the
 * evaluation is left to the integrator, whose first residual meets it at the same point. */
void evaluateStaleDerivatives(FMUInstance* c) {
  if (c->derivativesUpToDate) return;
  functionODE();
  if (modelErrorCode == MODEL_ERROR_NONE) c->derivativesUpToDate = 1;
}

}  // namespace

fmi2Status handleEvent(FMUInstance* c) {
  DATA* data = c->data;
  SolverData* s = c->solverData;
  osk_model_enter_event_mode(data);
  ++data->nEvents;
  oskm_log_zero_crossings(data, s->rootsFound);
  modelErrorSource = nullptr;
  const bool changed = EventIteration(data, s->rootsFound, EVENT_ITERATION_UNTIL_STABLE, nullptr);
  const char* const failedIn = modelErrorSource;
  // A completed iteration ends with the derivative equations at the current values.
  if (failedIn == nullptr) c->derivativesUpToDate = 1;
  if (s->solverCall == SolverInterface::CONTINUE_CALL) {
    const bool timeEventBeforeStop = !timeEventQueueEmpty() && s->tStop > timeEventQueueTop();
    if (changed || timeEventBeforeStop) s->solverCall = SolverInterface::RESTART_CALL;
  }
  osk_model_enter_continuous_time_mode(data);
  if (failedIn != nullptr) {
    // A failed iteration leaves stale values; continuing would report them as a result.
    logStatus(c, fmi2Error, MSG_EVENT_ITERATION_FAILED, failedIn, data->time);
    return fmi2Error;
  }
  if (data->terminateRequested) {
    oskm_log_msg_fmt(data->callbacks, LOG_MINIMAL, SUBSYS_TERMINATE, "%s", data->terminateMessage);
    return fmi2Discard;
  }
  return fmi2OK;
}

fmi2Status oskFmi2DoStep(fmi2Component component, double t, double h, int) {
  FMUInstance* c = static_cast<FMUInstance*>(component);
  if (requireActiveInstance(c) != fmi2OK) return fmi2Error;
  // An infinite step would integrate without end, a NaN or backward one would report
  // success having done nothing.
  if (!isfinite(t) || !isfinite(h) || !isfinite(t + h) || h < 0.0) {
    logStatus(c, fmi2Error, MSG_INVALID_STEP, t, h);
    return fmi2Error;
  }
  DATA* data = c->data;
  // The step goes on from the unit's own time: a point far from it is a mistaken call.
  if (differsFromUnitTime(t, data->time)) {
    logStatus(c, fmi2Error, MSG_POINT_DIFFERS, t, data->time);
    return fmi2Error;
  }
  SolverData* s = c->solverData;
  try {
    if (s->solverCall != SolverInterface::FIRST_CALL) {
      s->excludedRoots.assign(s->excludedRoots.size(), false);
      const bool newCrossing = checkNewEventsZC(data, s->excludedRoots, &s->rootsFound);
      if (s->solverCall == SolverInterface::CONTINUE_CALL &&
          checkBackupStatesAndDerivatives(data)) {
        s->solverCall = SolverInterface::RESTART_CALL;
      }
      const bool inputChanged = checkDiscreteInputVariables(data);
      if (newCrossing || inputChanged) {
        const fmi2Status status = handleEvent(c);
        if (status != fmi2OK) return endStep(c, status);
      }
    }

    const double tEnd = t + h;
    const double comparisonEpsilon = data->experiment->comparisonEpsilon;
    while (tEnd > data->time && !minEpsFrom(tEnd, data->time, comparisonEpsilon)) {
      if (checkForStepEvents(data)) {
        oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_DSS, MSG_STEP_EVENT, data->time);
        ++data->nStepEvents;
        handleStepEvents(data);
        s->solverCall = SolverInterface::RESTART_CALL;
      }
      const double tNext = nextTime(tEnd, data, s->simOptions);
      s->tStop = nextTStop(tNext, s->simOptions);
      if (tNext > s->simOptions.stopTime) s->tStop = tNext;

      if (s->solverCall != SolverInterface::CONTINUE_CALL) evaluateStaleDerivatives(c);
      SimulationExitCodes exitCode = SIM_EXIT_NORMAL;
      const int32_t result = s->solver->solve(tNext, s->solverCall, s->tStop, &exitCode);
      if (result == SolverInterface::SOLVE_FAILURE) return endStep(c, fmi2Error);

      int32_t terminate = 0;
      if (osk_model_accepted_step(data, &terminate) != ACCEPTED_STEP_DONE)
        return endStep(c, fmi2Error);
      if (terminate) return endStep(c, fmi2Discard);

      const bool atTime = isAtNextTimeEvent(data->time);
      const bool atEnd =
          data->time >= s->simOptions.stopTime && isFiniteEndTime(&s->simOptions) != 0;
      s->solverCall = SolverInterface::CONTINUE_CALL;
      if (result == SolverInterface::SOLVE_ROOT || atTime || atEnd) {
        s->solver->getRootInfo(&s->rootsFound);
        const fmi2Status status = handleEvent(c);
        if (status != fmi2OK) return endStep(c, status);
      }
    }

    saveBackupStatesAndDerivatives(data);
    function_zeroCrossing(&data->nStates, &data->time, data->states, &data->nZeroCrossings,
                          data->eventData->zeroCrossingsPrevious, nullptr, nullptr);
  } catch (const TerminateSimulationException& e) {
    return handleSimulationExitException(c, fmi2Error, e.getTerminateCode(), e.getMessage(),
                                         FUNCTION_DO_STEP);
  }
  return endStep(c, fmi2OK);
}

fmi2Status oskFmi2SetRealInputDerivatives(fmi2Component, const fmi2ValueReference[], size_t nvr,
                                          const fmi2Integer[], const fmi2Real[]) {
  return nvr != 0 ? fmi2Discard : fmi2OK;
}

fmi2Status oskFmi2GetRealOutputDerivatives(fmi2Component, const fmi2ValueReference[], size_t nvr,
                                           const fmi2Integer[], fmi2Real[]) {
  return nvr != 0 ? fmi2Discard : fmi2OK;
}
