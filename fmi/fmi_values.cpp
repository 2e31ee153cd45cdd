/* Value access by value reference: the eight get and set functions and the lazy evaluation. */
#include "fmi/fmi_values.h"

/* Contents
 *   value-reference layout, conversions
 *   evaluation gate and lazy evaluation
 *   gets
 *   sets */

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "c_runtime/oskm_error_codes.h"
#include "fmi/fmi_export_cs.h"
#include "fmi/fmi_export_util.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_error_codes.h"
#include "simulation/simulation_events.h"
#include "simulation/simulation_init.h"

namespace {

/* Names the functions give in their messages. */
const char* const NAME_GET_REAL = "fmiGetReal";
const char* const NAME_GET_INTEGER = "fmiGetInteger";
const char* const NAME_GET_BOOLEAN = "fmiGetBoolean";
const char* const NAME_GET_STRING = "fmiGetString";
const char* const NAME_SET_REAL = "fmiSetReal";
const char* const NAME_SET_INTEGER = "fmiSetInteger";
const char* const NAME_SET_BOOLEAN = "fmiSetBoolean";
const char* const NAME_SET_STRING = "fmiSetString";

/* States a Model Exchange record may be evaluated in: initialization, event and
 * continuous-time mode, terminated, error. */
constexpr uint32_t ME_EVALUATION_STATES = FMU_STATE_INITIALIZATION_MODE | FMU_STATE_EVENT_MODE |
                                          FMU_STATE_CONTINUOUS_TIME_MODE | FMU_STATE_TERMINATED |
                                          FMU_STATE_ERROR;

FMUInstance* instanceOf(fmi2Component handle) { return static_cast<FMUInstance*>(handle); }

/* Entry of a string reference: string parameters first, then string algebraics; null when
 * r is in neither range. */
char** stringEntry(FMUInstance* c, int32_t r) {
  const DATA* d = c->data;
  const int32_t algebraicsBegin = 2 * d->nStates + d->nAlgebraics + d->nParameters;
  const int32_t parametersBegin = algebraicsBegin + d->nStringAlgebraics;
  if (parametersBegin <= r && r < parametersBegin + d->nStringParameters)
    return &d->stringParameters[r - parametersBegin];
  if (algebraicsBegin <= r && r < algebraicsBegin + d->nStringAlgebraics)
    return &d->stringAlgebraics[r - algebraicsBegin];
  return nullptr;
}

/* Whether a set of reals gives a parameter a value that is not finite; logs the refusal of
 * the first such value. A parameter holds a real number: NaN or infinity would only reach
 * the initialization as an extreme bound it cannot solve. Checked before anything is
 * written, so a refused call changes nothing. */
bool refusesNonFiniteParameter(FMUInstance* c, const fmi2ValueReference vr[], size_t nvr,
                               const fmi2Real value[]) {
  const DATA* d = c->data;
  const int32_t parametersBegin = 2 * d->nStates + d->nAlgebraics;
  for (size_t i = 0; i < nvr; ++i) {
    const int32_t r = static_cast<int32_t>(vr[i]);
    if (r < parametersBegin || r >= parametersBegin + d->nParameters || isfinite(value[i]))
      continue;
    logStatus(c, fmi2Error, MSG_NONFINITE_PARAMETER, value[i], d->param_names[r - parametersBegin]);
    return true;
  }
  return false;
}

void markStale(FMUInstance* c) {
  c->derivativesUpToDate = 0;
  c->outputsUpToDate = 0;
}

/* Truncation toward zero into [INT32_MIN, INT32_MAX]; the caller handles NaN. */
int32_t saturatedTruncation(double value) {
  const double t = trunc(value);
  if (t >= 2147483647.0) return INT32_MAX;
  if (t <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(t);
}

/* Brings the values up to date for a get of integers, booleans or strings: a failure puts
 * the instance into its error state and is logged as an Error with its cause (the lazy
 * evaluation tells it only as a Discard, which is shown only in debug mode). */
bool evaluateForDiscreteGet(FMUInstance* c, const char* functionName) {
  std::string cause;
  if (evaluateModelIfAllowed(c, 1, functionName, &cause) == fmi2OK) return true;
  setFMUErrorState(c);
  logStatus(c, fmi2Error, MSG_GET_EVALUATION_FAILED, functionName, cause.c_str());
  return false;
}

/* The shared body of the three numeric gets. */
template <typename T, typename Convert>
fmi2Status getValues(FMUInstance* c, const fmi2ValueReference vr[], size_t nvr, T value[],
                     const char* functionName, Convert convert) {
  for (size_t i = 0; i < nvr; ++i) {
    const int32_t r = static_cast<int32_t>(vr[i]);
    const double* p = getPtrFromValueReference(c, r);
    if (p == nullptr) {
      logInvalidValueReference(c, functionName, r);
      return fmi2Error;
    }
    value[i] = convert(*p);
  }
  return fmi2OK;
}

/* The shared body of the three numeric sets: the values are stale only when every value
 * was written. */
template <typename T>
fmi2Status setValues(FMUInstance* c, const fmi2ValueReference vr[], size_t nvr, const T value[],
                     const char* functionName) {
  for (size_t i = 0; i < nvr; ++i) {
    const int32_t r = static_cast<int32_t>(vr[i]);
    double* p = getPtrFromValueReference(c, r);
    if (p == nullptr) {
      logInvalidValueReference(c, functionName, r);
      return fmi2Error;
    }
    *p = static_cast<double>(value[i]);
  }
  markStale(c);
  return fmi2OK;
}

/* Parameters, state start values and the initial equations again, with the record's
 * pre values taken first. Throws TerminateSimulationException when the initialization
 * fails. */
void reinitialize(FMUInstance* c) {
  DATA* data = c->data;
  bound_parameters(1);
  bound_variables();
  if (checkForStepEvents(data)) handleStepEvents(data);
  data->eventMode = 1;
  saveall(data);
  if (initialize(data, INIT_METHOD_DEFAULT) != 0) {
    if (modelErrorCode != MODEL_ERROR_NONE) {
      const std::string message = std::string(MSG_INITIALIZATION_ERROR_HEAD) +
                                  modelErrorCodeToStr(modelErrorCode) +
                                  MSG_INITIALIZATION_ERROR_TAIL;
      throw TerminateSimulationException(data->time, message,
                                         modelErrorCodeToExitCode(modelErrorCode));
    }
    throw TerminateSimulationException(data->time, MSG_INITIALIZATION_ERROR,
                                       SIM_EXIT_INITIALIZATION);
  }
  bound_variables();
}

}  // namespace

/* ---- Layout, conversions, messages ---- */

double* getPtrFromValueReference(fmi2Component handle, int32_t r) {
  DATA* d = instanceOf(handle)->data;
  const int32_t nS = d->nStates;
  const int32_t nA = d->nAlgebraics;
  const int32_t nP = d->nParameters;
  if (0 <= r && r < nS) return &d->states[r];
  if (nS <= r && r < 2 * nS) return &d->derivatives[r - nS];
  if (2 * nS <= r && r < 2 * nS + nA) return &d->algebraics[r - 2 * nS];
  if (2 * nS + nA <= r && r < 2 * nS + nA + nP) return &d->parameters[r - 2 * nS - nA];
  return nullptr;
}

fmi2Integer realToInteger(double value) {
  if (isnan(value)) return 0;
  return saturatedTruncation(value);
}

fmi2Boolean realToBoolean(double value) {
  if (isnan(value)) return fmi2True;
  return saturatedTruncation(value);
}

void setFMUErrorState(FMUInstance* c) { c->state = FMU_STATE_ERROR; }

void logInvalidValueReference(fmi2Component handle, const char* functionName, int32_t r) {
  logStatus(instanceOf(handle), fmi2Error, MSG_INVALID_VALUE_REFERENCE, functionName, r);
}

/* ---- Evaluation ---- */

bool isEvaluateModelAllowed(const FMUInstance* c) {
  if (c->fmuType == fmi2CoSimulation) return c->state == FMU_STATE_INITIALIZATION_MODE;
  if (c->fmuType == fmi2ModelExchange) return (c->state & ME_EVALUATION_STATES) != 0;
  return true;
}

/* A get evaluates the model, and so touches process-wide state, only when evaluation is
 * allowed and some derived values are stale; other gets only read the instance's record. */
static bool wouldEvaluateModel(const FMUInstance* c) {
  return isEvaluateModelAllowed(c) && (!c->derivativesUpToDate || !c->outputsUpToDate);
}

fmi2Status evaluateModelIfAllowed(FMUInstance* c, int outputsWanted, const char* functionName,
                                  std::string* cause) {
  if (!isEvaluateModelAllowed(c)) return fmi2OK;
  try {
    if (c->state == FMU_STATE_INITIALIZATION_MODE &&
        (!c->derivativesUpToDate || !c->outputsUpToDate))
      reinitialize(c);
    if (!c->derivativesUpToDate) {
      functionODE();
      if (modelErrorCode != MODEL_ERROR_NONE) {
        const char* const text = modelErrorCodeToStr(modelErrorCode);
        logStatus(c, fmi2Discard, MSG_EVALUATION_MODEL_ERROR, functionName, text);
        if (cause != nullptr) *cause = text;
        modelErrorCode = MODEL_ERROR_NONE;
        return fmi2Discard;
      }
      c->derivativesUpToDate = 1;
    }
    if (outputsWanted && !c->outputsUpToDate) {
      functionDAE_output();
      functionDAE_output2();
      c->outputsUpToDate = 1;
    }
  } catch (const TerminateSimulationException& e) {
    if (cause != nullptr) *cause = e.getMessage();
    return handleSimulationExitException(c, fmi2Discard, e.getTerminateCode(), e.getMessage(),
                                         functionName);
  }
  return fmi2OK;
}

/* ---- Gets ---- */

fmi2Status oskFmiGetReal(fmi2Component handle, const fmi2ValueReference vr[], size_t nvr,
                         fmi2Real value[]) {
  FMUInstance* c = instanceOf(handle);
  if (wouldEvaluateModel(c) && requireActiveInstance(c) != fmi2OK) return fmi2Error;
  if (evaluateModelIfAllowed(c, 1, NAME_GET_REAL) != fmi2OK) return fmi2Discard;
  return getValues(c, vr, nvr, value, NAME_GET_REAL, [](double v) { return v; });
}

fmi2Status oskFmiGetInteger(fmi2Component handle, const fmi2ValueReference vr[], size_t nvr,
                            fmi2Integer value[]) {
  FMUInstance* c = instanceOf(handle);
  if (wouldEvaluateModel(c) && requireActiveInstance(c) != fmi2OK) return fmi2Error;
  if (!evaluateForDiscreteGet(c, NAME_GET_INTEGER)) return fmi2Error;
  return getValues(c, vr, nvr, value, NAME_GET_INTEGER, realToInteger);
}

fmi2Status oskFmiGetBoolean(fmi2Component handle, const fmi2ValueReference vr[], size_t nvr,
                            fmi2Boolean value[]) {
  FMUInstance* c = instanceOf(handle);
  if (wouldEvaluateModel(c) && requireActiveInstance(c) != fmi2OK) return fmi2Error;
  if (!evaluateForDiscreteGet(c, NAME_GET_BOOLEAN)) return fmi2Error;
  return getValues(c, vr, nvr, value, NAME_GET_BOOLEAN, realToBoolean);
}

fmi2Status oskFmiGetString(fmi2Component handle, const fmi2ValueReference vr[], size_t nvr,
                           fmi2String value[]) {
  FMUInstance* c = instanceOf(handle);
  if (wouldEvaluateModel(c) && requireActiveInstance(c) != fmi2OK) return fmi2Error;
  if (!evaluateForDiscreteGet(c, NAME_GET_STRING)) return fmi2Error;
  for (size_t i = 0; i < nvr; ++i) {
    const int32_t r = static_cast<int32_t>(vr[i]);
    char** entry = stringEntry(c, r);
    if (entry == nullptr) {
      logInvalidValueReference(c, NAME_GET_STRING, r);
      return fmi2Error;
    }
    value[i] = *entry;
  }
  return fmi2OK;
}

/* ---- Sets ---- */

fmi2Status oskFmiSetReal(fmi2Component handle, const fmi2ValueReference vr[], size_t nvr,
                         const fmi2Real value[]) {
  FMUInstance* c = instanceOf(handle);
  if (refusesNonFiniteParameter(c, vr, nvr, value)) return fmi2Error;
  return setValues(c, vr, nvr, value, NAME_SET_REAL);
}

fmi2Status oskFmiSetInteger(fmi2Component handle, const fmi2ValueReference vr[], size_t nvr,
                            const fmi2Integer value[]) {
  return setValues(instanceOf(handle), vr, nvr, value, NAME_SET_INTEGER);
}

fmi2Status oskFmiSetBoolean(fmi2Component handle, const fmi2ValueReference vr[], size_t nvr,
                            const fmi2Boolean value[]) {
  return setValues(instanceOf(handle), vr, nvr, value, NAME_SET_BOOLEAN);
}

fmi2Status oskFmiSetString(fmi2Component handle, const fmi2ValueReference vr[], size_t nvr,
                           const fmi2String value[]) {
  FMUInstance* c = instanceOf(handle);
  markStale(c);
  for (size_t i = 0; i < nvr; ++i) {
    const int32_t r = static_cast<int32_t>(vr[i]);
    char** entry = stringEntry(c, r);
    if (entry == nullptr) {
      logInvalidValueReference(c, NAME_SET_STRING, r);
      return fmi2Error;
    }
    free(*entry);
    *entry = strdup(value[i]);
  }
  return fmi2OK;
}
