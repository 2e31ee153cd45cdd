/* FMI 2.0 Model Exchange runtime functions: time, states, derivatives, event indicators,
 * the completed integrator step, and the helpers around them. */
#include <stdio.h>
#include <string.h>

#include <string>

#include "fmi/fmi_export_cs.h"
#include "fmi/fmi_export_me.h"
#include "fmi/fmi_export_util.h"
#include "fmi/fmi_step.h"
#include "fmi/fmi_values.h"
#include "simulation/common_utils.h"
#include "simulation/model_interface.h"
#include "simulation/oskm.h"

/* Contents:
 *   messages
 *   time and states
 *   evaluations
 *   helpers */

const char* const MSG_INVALID_NUMBER_OF_STATES =
    "%s: Invalid number of states, got %zu and expected %d.";
const char* const MSG_INVALID_NUMBER_OF_ZERO_CROSSINGS =
    "fmiGetEventIndicators: Invalid number of zero crossings, got %zu and expected %d.";
const char* const MSG_STEP_EVENT_DETECTED = "Step event detected at %f";
const char* const MSG_FUNCTION_TRACE = "%s at %f";

const char* const NAME_SET_CONTINUOUS_STATES = "fmiSetContinuousStates";
const char* const NAME_GET_DERIVATIVES = "fmiGetDerivatives";
const char* const NAME_GET_CONTINUOUS_STATES = "fmiGetContinuousStates";
const char* const NAME_GET_NOMINAL_CONTINUOUS_STATES = "fmiGetNominalContinuousStates";
const char* const NAME_GET_STATE_VALUE_REFERENCES = "fmiGetStateValueReferences";
const char* const NAME_GET_EVENT_INDICATORS = "fmiGetEventIndicators";

namespace {

/* Category of the trace messages towards the environment. */
const char* const CATEGORY_DEBUG = "logDebug";

FMUInstance* instanceOf(fmi2Component handle) { return static_cast<FMUInstance*>(handle); }

// Only clears the two flags and evaluates nothing, so several setters in a row do not run the
// model. oskFmiGetDerivatives goes through evaluateModelIfAllowed before it copies, so it does not
// hand out values that belong to an older time or state.
void markStale(FMUInstance* c) {
  c->derivativesUpToDate = 0;
  c->outputsUpToDate = 0;
}

/* Copies n doubles; n = 0 touches neither pointer, which may then be null. */
void copyValues(double* to, const double* from, size_t n) {
  // Passing a null pointer to memcpy is undefined even for zero bytes, hence the test. The two
  // ranges must not overlap.
  if (n != 0) memcpy(to, from, n * sizeof(double));
}

/* A count matches a record count only at its full width: 2^32 + 2 is not 2. */
bool countMatches(size_t given, int32_t expected) {
  // The sign test has to come first: the cast would turn an expected count of -1 into the largest
  // size_t, which a given count could equal.
  return expected >= 0 && given == static_cast<size_t>(expected);
}

/* The instance behind the handle when nx is its number of states, else null (the mismatch
 * logged): the entry of the functions that move one value per state. */
FMUInstance* withStateCount(fmi2Component handle, const char* functionName, size_t nx) {
  // Without an instance there is no logger to report to, so a null handle is refused silently.
  // Callers turn both kinds of null result into fmi2Error.
  if (handle == nullptr) return nullptr;
  FMUInstance* c = instanceOf(handle);
  return checkCorrectNumberOfStates(c, functionName, nx) == fmi2OK ? c : nullptr;
}

}  // namespace

/* ---- Time and states ---- */

fmi2Status oskFmiSetTime(fmi2Component handle, double time) {
  if (handle == nullptr) return fmi2Error;
  FMUInstance* c = instanceOf(handle);
  c->data->time = time;
  markStale(c);
  return fmi2OK;
}

fmi2Status oskFmiSetContinuousStates(fmi2Component handle, const double x[], size_t nx) {
  FMUInstance* c = withStateCount(handle, NAME_SET_CONTINUOUS_STATES, nx);
  if (c == nullptr) return fmi2Error;
  copyValues(c->data->states, x, nx);
  markStale(c);
  return fmi2OK;
}

fmi2Status oskFmiGetContinuousStates(fmi2Component handle, double x[], size_t nx) {
  FMUInstance* c = withStateCount(handle, NAME_GET_CONTINUOUS_STATES, nx);
  if (c == nullptr) return fmi2Error;
  copyValues(x, c->data->states, nx);
  return fmi2OK;
}

fmi2Status oskFmiGetNominalContinuousStates(fmi2Component handle, double x_nominal[], size_t nx) {
  FMUInstance* c = withStateCount(handle, NAME_GET_NOMINAL_CONTINUOUS_STATES, nx);
  if (c == nullptr) return fmi2Error;
  // The record keeps its zeros and only the caller's copy is changed: nominal values 0.0 and 250.0
  // arrive as 1.0 and 250.0. A negative value is passed on as it is.
  const double* nominal = c->data->states_nominal;
  // The model writes 0.0 for a state without a nominal value.
  for (size_t i = 0; i < nx; ++i) x_nominal[i] = nominal[i] == 0.0 ? 1.0 : nominal[i];
  return fmi2OK;
}

fmi2Status oskFmiGetStateValueReferences(fmi2Component handle, fmi2ValueReference vrx[],
                                         size_t nx) {
  FMUInstance* c = withStateCount(handle, NAME_GET_STATE_VALUE_REFERENCES, nx);
  if (c == nullptr) return fmi2Error;
  // The states are the first value references.
  for (size_t i = 0; i < nx; ++i) vrx[i] = static_cast<fmi2ValueReference>(i);
  return fmi2OK;
}

/* ---- Evaluations ---- */

fmi2Status oskFmiGetDerivatives(fmi2Component handle, double derivatives[], size_t nx) {
  if (handle == nullptr) return fmi2Error;
  FMUInstance* c = instanceOf(handle);
  if (requireActiveInstance(c) != fmi2OK) return fmi2Error;
  {
    // The inner block ends the mark's life before the count check and the copy, so pool memory
    // taken by the evaluation is already released when the derivatives are read. They must
    // therefore not live in that memory.
    PoolMark mark;
    if (evaluateModelIfAllowed(c, 0, NAME_GET_DERIVATIVES) != fmi2OK) return fmi2Discard;
  }
  // The count is checked after the evaluation, so a failed evaluation gives Discard whatever nx
  // is, and a wrong nx is reported only once the evaluation has succeeded.
  if (checkCorrectNumberOfStates(c, NAME_GET_DERIVATIVES, nx) != fmi2OK) return fmi2Error;
  copyValues(derivatives, c->data->derivatives, nx);
  return fmi2OK;
}

fmi2Status oskFmiGetEventIndicators(fmi2Component handle, double eventIndicators[], size_t ni) {
  if (handle == nullptr) return fmi2Error;
  FMUInstance* c = instanceOf(handle);
  if (requireActiveInstance(c) != fmi2OK) return fmi2Error;
  DATA* data = c->data;
  // Checked before the evaluation, so a wrong count leaves both the event data and the caller's
  // array untouched.
  if (!countMatches(ni, data->nZeroCrossings)) {
    logStatus(c, fmi2Error, MSG_INVALID_NUMBER_OF_ZERO_CROSSINGS, ni, data->nZeroCrossings);
    return fmi2Error;
  }
  // Declared outside the try block so that it lives through the handler too, and the pool memory
  // is released on both ways out.
  PoolMark mark;
  try {
    // The model function takes the counts and the time by pointer. Local copies keep the data
    // record's own fields out of its reach, while the states array is handed over directly.
    int nStates = data->nStates;
    int nZeroCrossings = data->nZeroCrossings;
    double time = data->time;
    function_zeroCrossing(&nStates, &time, data->states, &nZeroCrossings,
                          c->fmuEventData->eventIndicators, nullptr, nullptr);
  } catch (const TerminateSimulationException& e) {
    return handleSimulationExitException(c, fmi2Discard, e.getTerminateCode(), e.getMessage(),
                                         NAME_GET_EVENT_INDICATORS);
  }
  // The values go through the event data first, so the caller's array is written only after an
  // evaluation that did not throw.
  copyValues(eventIndicators, c->fmuEventData->eventIndicators, ni);
  return fmi2OK;
}

fmi2Status oskFmiCompletedIntegratorStep(fmi2Component handle,
                                         int /*noSetFMUStatePriorToCurrentPoint*/,
                                         int* enterEventMode, int* terminateSimulation) {
  if (handle == nullptr) return fmi2Error;
  FMUInstance* c = instanceOf(handle);
  if (requireActiveInstance(c) != fmi2OK) return fmi2Error;
  DATA* data = c->data;
  PoolMark mark;
  *enterEventMode = 0;
  *terminateSimulation = 0;
  c->fmuEventData->completedStepFlag = 1;
  if (checkForStepEvents(data)) {
    *enterEventMode = 1;
    // Set only when an event is found. Without one, this function leaves an earlier value in
    // place, unlike *enterEventMode, which starts at 0 on each call.
    c->stepEventDetected = 1;
    logMessage(c, logDynamicStateSelection, MSG_STEP_EVENT_DETECTED, data->time);
  }
  // A failed evaluation leaves the flag unwritten.
  int32_t terminate = 0;
  // On failure *enterEventMode may already be 1, while *terminateSimulation is still 0.
  if (osk_model_accepted_step(data, &terminate) != ACCEPTED_STEP_DONE) return fmi2Error;
  if (terminate) *terminateSimulation = 1;
  return fmi2OK;
}

/* ---- Helpers ---- */

fmi2Status checkCorrectNumberOfStates(FMUInstance* c, const char* functionName, size_t nx) {
  const int32_t nStates = c->data->nStates;
  if (countMatches(nx, nStates)) return fmi2OK;
  logStatus(c, fmi2Error, MSG_INVALID_NUMBER_OF_STATES, functionName, nx, nStates);
  return fmi2Error;
}

// Takes the snapshot that fmuHasStateOrDerivativeChanged compares with, so it has to run before
// the change to be detected. nStates must not be negative, because the cast would make it a huge
// count.
void fmuBackupStatesAndDerivatives(FMUInstance* c) {
  const DATA* data = c->data;
  const size_t n = static_cast<size_t>(data->nStates);
  copyValues(c->fmuEventData->stateBackup, data->states, n);
  copyValues(c->fmuEventData->derivativeBackup, data->derivatives, n);
}

bool fmuHasStateOrDerivativeChanged(FMUInstance* c) {
  const DATA* data = c->data;
  const FMUEventData* backup = c->fmuEventData;
  // The derivatives are compared only when all states are equal. Equality has a tolerance, so a
  // change within the epsilon counts as no change.
  return !arrayEqual(data->states, backup->stateBackup, data->nStates) ||
         !arrayEqual(data->derivatives, backup->derivativeBackup, data->nStates);
}

bool arrayEqual(const double* a, const double* b, int length) {
  for (int i = 0; i < length; ++i) {
    if (!Equal(a[i], b[i])) return false;
  }
  return true;
}

void logFunctionTrace(FMUInstance* c, const char* functionName) {
  const double time = c->data->time;
  // The first call only measures, so the text is not cut to a fixed buffer as in logMessage. For
  // the name "f" at time 0.5 the text is "f at 0.500000": size is 13, the string gets 14
  // characters for the terminator, and the final resize drops it again.
  const int size = snprintf(nullptr, 0, MSG_FUNCTION_TRACE, functionName, time);
  // A negative result means formatting failed; cast to size_t it would ask for an enormous string.
  if (size < 0) return;
  std::string text(static_cast<size_t>(size) + 1, '\0');
  snprintf(&text[0], text.size(), MSG_FUNCTION_TRACE, functionName, time);
  text.resize(static_cast<size_t>(size));
  logToEnvironment(&c->functions, c->instanceName, fmi2OK, CATEGORY_DEBUG, text.c_str());
}

bool isValidValueReference(fmi2Component handle, int32_t r) {
  if (handle == nullptr) return false;
  const DATA* d = instanceOf(handle)->data;
  // The first operand is widened so that the doubling and the whole sum run in 64 bits: 1500000000
  // states would already overflow 32 bits when doubled. With 2 states, 3 algebraics, 4 parameters,
  // 1 string algebraic and no string parameter, end is 12 and the references 0 to 11 are valid.
  const int64_t end = 2 * static_cast<int64_t>(d->nStates) + d->nAlgebraics + d->nParameters +
                      d->nStringAlgebraics + d->nStringParameters;
  // References of 2^31 and more read as negative and address nothing.
  return 0 <= r && r < end;
}
