/* Value access by value reference and the lazy evaluation behind the gets. */
#ifndef FMI_FMI_VALUES_H
#define FMI_FMI_VALUES_H

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "fmi/fmi2_types.h"
#include "fmi/fmi_impl.h"

/* ---- Values by value reference ----
 * The handle argument c is the FMUInstance pointer; the exports run these inside fmiGuarded
 * (fmi_export_util.h); the exports refuse null arrays before these run (fmiGuardedValues).
 * A get or set that would evaluate the model refuses an instance that is no longer active
 * (fmi2Error). oskFmiSetReal refuses a call that gives a parameter a
 * value that is not finite (fmi2Error, nothing written). */
fmi2Status oskFmiGetReal(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                         fmi2Real value[]);
fmi2Status oskFmiGetInteger(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                            fmi2Integer value[]);
fmi2Status oskFmiGetBoolean(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                            fmi2Boolean value[]);
fmi2Status oskFmiGetString(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                           fmi2String value[]);
fmi2Status oskFmiSetReal(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                         const fmi2Real value[]);
fmi2Status oskFmiSetInteger(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                            const fmi2Integer value[]);
fmi2Status oskFmiSetBoolean(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                            const fmi2Boolean value[]);
fmi2Status oskFmiSetString(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                           const fmi2String value[]);
/* Brings derived values up to date when the state allows an evaluation; OK or Discard. On
 * Discard a non-null cause gets what failed: the text of the model error, or the message of
 * the exception that ended the evaluation. */
fmi2Status evaluateModelIfAllowed(FMUInstance* c, int outputsWanted, const char* functionName,
                                  std::string* cause = nullptr);

/* ---- Messages ---- */
/* Filled with the calling function's name ("fmiGetReal", ...) and the reference. */
#define MSG_INVALID_VALUE_REFERENCE "%s: Called with invalid value reference %d"
/* Filled with the value and the parameter's name. */
#define MSG_NONFINITE_PARAMETER "fmi2SetReal: value %.17g for parameter %s is not finite."
/* Filled with the calling function's name and the text of the model error code. */
#define MSG_EVALUATION_MODEL_ERROR "%s: %s"
#define MSG_INITIALIZATION_ERROR_HEAD "Error in initialization: "
#define MSG_INITIALIZATION_ERROR_TAIL ". Storing results and exiting."
#define MSG_INITIALIZATION_ERROR "Error in initialization. Storing results and exiting."
/* Filled with the cause that the failed evaluation gave. */
#define MSG_EXIT_INITIALIZATION_FAILED \
  "fmi2ExitInitializationMode: the initial values could not be computed: %s"
/* Filled with the calling function's name and the cause that the failed evaluation gave. */
#define MSG_GET_EVALUATION_FAILED "%s: the values could not be computed: %s"

/* Address of the double that reference r addresses among states, derivatives, algebraic
 * variables and parameters (in that order of ranges), or null. r is read as signed, so a
 * reference of 2^31 or more addresses nothing. */
double* getPtrFromValueReference(fmi2Component c, int32_t r);

/* Whether the instance's state allows a model evaluation: for a co-simulation instance
 * only initialization mode. */
bool isEvaluateModelAllowed(const FMUInstance* c);

/* Puts the instance into FMU_STATE_ERROR. */
void setFMUErrorState(FMUInstance* c);

/* Logs "<functionName>: Called with invalid value reference <r>" with status Error. */
void logInvalidValueReference(fmi2Component c, const char* functionName, int32_t r);

/* Stored double to fmi2Integer: truncated toward zero, saturated at the 32-bit limits,
 * NaN gives 0. */
fmi2Integer realToInteger(double value);
/* Stored double to fmi2Boolean: as realToInteger, except that NaN gives fmi2True. */
fmi2Boolean realToBoolean(double value);

#endif
