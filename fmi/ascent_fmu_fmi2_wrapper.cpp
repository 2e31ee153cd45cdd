/* The 34 exported FMI 2.0 functions, each forwarding to its implementation inside the guard. */
#include "fmi/fmi2_types.h"
#include "fmi/fmi_export_cs.h"
#include "fmi/fmi_export_util.h"
#include "fmi/fmi_step.h"
#include "fmi/fmi_values.h"

/* Contents:
 *   inquiry and logging
 *   lifecycle
 *   values by value reference
 *   unsupported capabilities (FMU state, directional derivatives)
 *   co-simulation */

extern "C" {

/* ---- Inquiry and logging ---- */

const char* fmi2GetTypesPlatform(void) { return oskFmiGetTypesPlatform(); }

// Needs no instance, so it runs outside the guard. The result is a string literal, which the
// caller must not free.
const char* fmi2GetVersion(void) { return oskFmiGetVersion(); }

fmi2Status fmi2SetDebugLogging(fmi2Component c, fmi2Boolean loggingOn, size_t nCategories,
                               const fmi2String categories[]) {
  // With no categories, loggingOn selects all of them or none. With logging on, an unknown or null
  // name gives fmi2Warning but the other names still take effect: {"logEvents", "foo"} leaves
  // logInfo and logEvents set.
  return fmiGuarded(c,
                    [&] { return oskFmiSetDebugLogging(c, loggingOn, nCategories, categories); });
}

/* ---- Lifecycle ---- */

fmi2Component fmi2Instantiate(fmi2String instanceName, fmi2Type fmuType, fmi2String fmuGUID,
                              fmi2String fmuResourceLocation,
                              const fmi2CallbackFunctions* functions, fmi2Boolean visible,
                              fmi2Boolean loggingOn) {
  // No handle exists yet, so this guard takes the callbacks and the name instead. An exception
  // from a half-built instance arrives here only after oskFmiInstantiateModel has released that
  // instance.
  return fmiGuardedInstantiate(functions, instanceName, [&] {
    // Null `functions` or a type other than fmi2CoSimulation yields a null handle.
    return oskFmiInstantiateModel(instanceName, fmuType, fmuGUID, fmuResourceLocation, functions,
                                  visible, loggingOn);
  });
}

void fmi2FreeInstance(fmi2Component c) {
  // There is no status to return, and the guard is not given c because the record is freed inside
  // the call. A null c is ignored; any other handle is dangling afterwards.
  fmiGuardedRelease([&] { oskFmiFreeModelInstance(c); });
}

fmi2Status fmi2SetupExperiment(fmi2Component c, fmi2Boolean toleranceDefined, fmi2Real tolerance,
                               fmi2Real startTime, fmi2Boolean stopTimeDefined, fmi2Real stopTime) {
  return fmiGuarded(c, [&] {
    // The two flags travel with their values: by the standard, tolerance and stopTime mean
    // something only when their flag is true.
    return oskFmi2SetupExperiment(c, toleranceDefined, tolerance, startTime, stopTimeDefined,
                                  stopTime);
  });
}

fmi2Status fmi2EnterInitializationMode(fmi2Component c) {
  return fmiGuarded(c, [&] { return oskFmi2EnterInitializationMode(c); });
}

fmi2Status fmi2ExitInitializationMode(fmi2Component c) {
  return fmiGuarded(c, [&] { return oskFmi2ExitInitializationMode(c); });
}

fmi2Status fmi2Terminate(fmi2Component c) {
  // Marks the instance terminated but frees nothing, so fmi2FreeInstance is still due.
  return fmiGuarded(c, [&] { return oskFmiTerminate(c); });
}

fmi2Status fmi2Reset(fmi2Component c) {
  // The handle stays valid and the state goes back to instantiated, so setup and initialization
  // have to be run again before stepping.
  return fmiGuarded(c, [&] { return oskFmiReset(c); });
}

/* ---- Values by value reference ---- */

fmi2Status fmi2GetReal(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                       fmi2Real value[]) {
  // __func__ must be taken here: inside the lambda it would name the lambda's call operator
  // instead of fmi2GetReal. This guard also receives both arrays and their count, not just the
  // handle.
  return fmiGuardedValues(c, __func__, vr, value, nvr,
                          [&] { return oskFmiGetReal(c, vr, nvr, value); });
}

fmi2Status fmi2GetInteger(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                          fmi2Integer value[]) {
  return fmiGuardedValues(c, __func__, vr, value, nvr,
                          [&] { return oskFmiGetInteger(c, vr, nvr, value); });
}

fmi2Status fmi2GetBoolean(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                          fmi2Boolean value[]) {
  // fmi2Boolean and fmi2Integer are both int, so the compiler would not notice a call forwarded to
  // the integer getter by mistake.
  return fmiGuardedValues(c, __func__, vr, value, nvr,
                          [&] { return oskFmiGetBoolean(c, vr, nvr, value); });
}

fmi2Status fmi2GetString(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                         fmi2String value[]) {
  // Fills value with pointers, not text. By the standard the strings belong to the FMU, so a
  // caller copies what it wants to keep beyond its next call.
  return fmiGuardedValues(c, __func__, vr, value, nvr,
                          [&] { return oskFmiGetString(c, vr, nvr, value); });
}

fmi2Status fmi2SetReal(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                       const fmi2Real value[]) {
  // Same guard as the getters, with the data flowing inwards: value is const and vr[i] names the
  // variable that takes value[i].
  return fmiGuardedValues(c, __func__, vr, value, nvr,
                          [&] { return oskFmiSetReal(c, vr, nvr, value); });
}

fmi2Status fmi2SetInteger(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                          const fmi2Integer value[]) {
  return fmiGuardedValues(c, __func__, vr, value, nvr,
                          [&] { return oskFmiSetInteger(c, vr, nvr, value); });
}

fmi2Status fmi2SetBoolean(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                          const fmi2Boolean value[]) {
  return fmiGuardedValues(c, __func__, vr, value, nvr,
                          [&] { return oskFmiSetBoolean(c, vr, nvr, value); });
}

fmi2Status fmi2SetString(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                         const fmi2String value[]) {
  // By the standard the strings stay the caller's, who may release them after the call.
  return fmiGuardedValues(c, __func__, vr, value, nvr,
                          [&] { return oskFmiSetString(c, vr, nvr, value); });
}

/* ---- Unsupported capabilities: Error at once, nothing read, written or logged ---- */

fmi2Status fmi2GetFMUstate(fmi2Component, fmi2FMUstate*) { return fmi2Error; }

fmi2Status fmi2SetFMUstate(fmi2Component, fmi2FMUstate) { return fmi2Error; }

// fmi2GetFMUstate never hands out a state, so there is none to release here.
fmi2Status fmi2FreeFMUstate(fmi2Component, fmi2FMUstate*) { return fmi2Error; }

// The size is left unwritten, so a caller must look at the status before allocating a buffer from
// it.
fmi2Status fmi2SerializedFMUstateSize(fmi2Component, fmi2FMUstate, size_t*) { return fmi2Error; }

fmi2Status fmi2SerializeFMUstate(fmi2Component, fmi2FMUstate, fmi2Byte[], size_t) {
  return fmi2Error;
}

fmi2Status fmi2DeSerializeFMUstate(fmi2Component, const fmi2Byte[], size_t, fmi2FMUstate*) {
  return fmi2Error;
}

// dvUnknown keeps its previous contents, which must not be taken for derivatives.
fmi2Status fmi2GetDirectionalDerivative(fmi2Component, const fmi2ValueReference[], size_t,
                                        const fmi2ValueReference[], size_t, const fmi2Real[],
                                        fmi2Real[]) {
  return fmi2Error;
}

/* ---- Co-simulation ---- */

fmi2Status fmi2SetRealInputDerivatives(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                       const fmi2Integer order[], const fmi2Real value[]) {
  // Uses the plain guard, which sees only c; the arrays and nvr go to the implementation as
  // passed. order[i] is the derivative order for vr[i], 1 being the first time derivative.
  return fmiGuarded(c, [&] { return oskFmi2SetRealInputDerivatives(c, vr, nvr, order, value); });
}

fmi2Status fmi2GetRealOutputDerivatives(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                        const fmi2Integer order[], fmi2Real value[]) {
  return fmiGuarded(c, [&] { return oskFmi2GetRealOutputDerivatives(c, vr, nvr, order, value); });
}

fmi2Status fmi2DoStep(fmi2Component c, fmi2Real currentCommunicationPoint,
                      fmi2Real communicationStepSize,
                      fmi2Boolean noSetFMUStatePriorToCurrentPoint) {
  return fmiGuarded(c, [&] {
    // The step runs from the communication point over the step size: 0.5 and 0.1 ask for an
    // advance to 0.6. The last flag concerns restoring earlier states, which fmi2SetFMUstate here
    // always refuses.
    return oskFmi2DoStep(c, currentCommunicationPoint, communicationStepSize,
                         noSetFMUStatePriorToCurrentPoint);
  });
}

fmi2Status fmi2CancelStep(fmi2Component c) {
  // By the standard this is meant for a step that returned fmi2Pending.
  return fmiGuarded(c, [&] { return oskFmi2CancelStep(c); });
}

fmi2Status fmi2GetStatus(fmi2Component c, const fmi2StatusKind s, fmi2Status* value) {
  // Two statuses are involved: the returned one tells whether the query worked, *value holds the
  // answer.
  return fmiGuarded(c, [&] { return oskFmi2GetStatus(c, s, value); });
}

fmi2Status fmi2GetRealStatus(fmi2Component c, const fmi2StatusKind s, fmi2Real* value) {
  // The standard pairs this query with fmi2LastSuccessfulTime.
  return fmiGuarded(c, [&] { return oskFmi2GetRealStatus(c, s, value); });
}

fmi2Status fmi2GetIntegerStatus(fmi2Component c, const fmi2StatusKind s, fmi2Integer* value) {
  // None of the four listed kinds has an integer answer in the standard.
  return fmiGuarded(c, [&] { return oskFmi2GetIntegerStatus(c, s, value); });
}

fmi2Status fmi2GetBooleanStatus(fmi2Component c, const fmi2StatusKind s, fmi2Boolean* value) {
  // The standard pairs this query with fmi2Terminated.
  return fmiGuarded(c, [&] { return oskFmi2GetBooleanStatus(c, s, value); });
}

fmi2Status fmi2GetStringStatus(fmi2Component c, const fmi2StatusKind s, fmi2String* value) {
  // The standard pairs this query with fmi2PendingStatus.
  return fmiGuarded(c, [&] { return oskFmi2GetStringStatus(c, s, value); });
}

}  // extern "C"
