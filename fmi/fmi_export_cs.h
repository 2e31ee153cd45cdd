/* Implementation functions of the FMI 2.0 common and co-simulation exports: inquiry,
 * lifecycle, logging and status queries. Value access is in fmi_values.h, the communication
 * step in fmi_step.h. */
#ifndef FMI_EXPORT_CS_H
#define FMI_EXPORT_CS_H

#include <stddef.h>

#include "fmi/fmi2_types.h"
#include "fmi/fmi_impl.h"

/* ---- Messages ---- */
extern const char* const MSG_WRONG_FMU_TYPE; /* "Failed to instantiate FMU for %s, ..." */
extern const char* const MSG_TERMINATE;      /* "fmiTerminate." */

/* The handle argument c is the FMUInstance pointer. Unless said otherwise a function
 * returns fmi2OK; the exports run them inside fmiGuarded (fmi_export_util.h), which turns
 * an escaping exception into a log entry and fmi2Error. Functions that evaluate the model
 * or touch process-wide state refuse an instance that is no longer active (fmi2Error, see
 * requireActiveInstance). */

/* ---- Inquiry ---- */
const char* oskFmiGetTypesPlatform(); /* "default" */
const char* oskFmiGetVersion();       /* "2.0" */

/* ---- Lifecycle ---- */

/* A new co-simulation instance, or null. Null for a missing callback record (nothing
 * logged), for another type ("Failed to instantiate FMU for %s, model was exported as a %s
 * FMU.", Fatal, "ERROR") and when the model object or any part of the instance cannot be
 * made ("Failed to instantiate model", Fatal, "ERROR"; everything made is released). An
 * exception that escapes leaves nothing allocated and is passed on. The instance keeps a
 * copy of the callback record, which need not outlive the call. With loggingOn 0 the
 * categories "logStatusError" and "logStatusFatal" stay enabled, with non-zero every
 * category but "logDebug". */
fmi2Component oskFmiInstantiateModel(fmi2String instanceName, fmi2Type fmuType, fmi2String fmuGUID,
                                     fmi2String fmuResourceLocation,
                                     const fmi2CallbackFunctions* functions, int visible,
                                     int loggingOn);
/* Releases the instance with everything it owns; null does nothing. Clears localData and
 * globalData when they name its record. */
void oskFmiFreeModelInstance(fmi2Component c);
/* Back to the instantiated state: start values, event data, time events and delays, the
 * solver's root vectors; time, experiment and solver options stay. */
fmi2Status oskFmiReset(fmi2Component c);
fmi2Status oskFmi2SetupExperiment(fmi2Component c, int toleranceDefined, double tolerance,
                                  double startTime, int stopTimeDefined, double stopTime);
/* Error (state unchanged) when the model raises TerminateSimulationException. */
fmi2Status oskFmi2EnterInitializationMode(fmi2Component c);
/* Discard when the model requested termination at the initial event, Error (state
 * unchanged) for TerminateSimulationException. */
fmi2Status oskFmi2ExitInitializationMode(fmi2Component c);
/* State terminated; "fmiTerminate." under logDebug. */
fmi2Status oskFmiTerminate(fmi2Component c);
fmi2Status oskFmi2CancelStep(fmi2Component c); /* OK, nothing to cancel */

/* ---- Logging and status queries ---- */

/* Rebuilds the category mask and raises the runtime's verbosities; Warning when, with
 * logging on, a name is unknown. */
fmi2Status oskFmiSetDebugLogging(fmi2Component c, int loggingOn, size_t nCategories,
                                 const fmi2String categories[]);
/* Each answers its one supported kind with OK; every other request gives Discard and, for
 * the kinds 0 to 3, the "Invalid status request of %s to %s." entry. */
fmi2Status oskFmi2GetStatus(fmi2Component c, fmi2StatusKind s, fmi2Status* value);
fmi2Status oskFmi2GetRealStatus(fmi2Component c, fmi2StatusKind s, fmi2Real* value);
fmi2Status oskFmi2GetIntegerStatus(fmi2Component c, fmi2StatusKind s, fmi2Integer* value);
fmi2Status oskFmi2GetBooleanStatus(fmi2Component c, fmi2StatusKind s, fmi2Boolean* value);
fmi2Status oskFmi2GetStringStatus(fmi2Component c, fmi2StatusKind s, fmi2String* value);

#endif
