/* Runtime functions of the FMI 2.0 Model Exchange interface and the helpers around them. */
#ifndef FMI_EXPORT_ME_H
#define FMI_EXPORT_ME_H

#include <stddef.h>
#include <stdint.h>

#include "fmi/fmi2_types.h"
#include "fmi/fmi_impl.h"

/* This unit exports none of these functions: fmi2Instantiate makes co-simulation instances
 * only. They work on the same instance record, data record and event data as the
 * co-simulation functions. The handle argument c is the FMUInstance pointer; a null handle
 * gives fmi2Error. Counts are compared with the record's counts at their full width, and
 * exactly that many values are copied; a count of 0 with a null array reads and writes
 * nothing. */

/* ---- Messages ---- */
/* Filled with the calling function's name, the count given and nStates. */
extern const char* const MSG_INVALID_NUMBER_OF_STATES;
/* Filled with the count given and nZeroCrossings. */
extern const char* const MSG_INVALID_NUMBER_OF_ZERO_CROSSINGS;
extern const char* const MSG_STEP_EVENT_DETECTED; /* "Step event detected at %f" */
extern const char* const MSG_FUNCTION_TRACE;      /* "%s at %f": function name, time */

/* Names the functions give in their messages. */
extern const char* const NAME_SET_CONTINUOUS_STATES;         /* "fmiSetContinuousStates" */
extern const char* const NAME_GET_DERIVATIVES;               /* "fmiGetDerivatives" */
extern const char* const NAME_GET_CONTINUOUS_STATES;         /* "fmiGetContinuousStates" */
extern const char* const NAME_GET_NOMINAL_CONTINUOUS_STATES; /* "fmiGetNominalContinuousStates" */
extern const char* const NAME_GET_STATE_VALUE_REFERENCES;    /* "fmiGetStateValueReferences" */
extern const char* const NAME_GET_EVENT_INDICATORS;          /* "fmiGetEventIndicators" */

/* ---- Time and states ---- */

/* Sets the record's time; derivatives and outputs become stale. OK. */
fmi2Status oskFmiSetTime(fmi2Component c, double time);
/* Copies nx states into the record; derivatives and outputs become stale. Error (nothing
 * copied) when nx is not nStates. */
fmi2Status oskFmiSetContinuousStates(fmi2Component c, const double x[], size_t nx);
/* Copies the nx states. Error (nothing written) when nx is not nStates. */
fmi2Status oskFmiGetContinuousStates(fmi2Component c, double x[], size_t nx);
/* The nx nominal values of the states, 1.0 where the model gives 0.0. Error when nx is not
 * nStates. */
fmi2Status oskFmiGetNominalContinuousStates(fmi2Component c, double x_nominal[], size_t nx);
/* The value references of the nx states: the i-th is i. Error when nx is not nStates. */
fmi2Status oskFmiGetStateValueReferences(fmi2Component c, fmi2ValueReference vrx[], size_t nx);

/* ---- Evaluations ----
 * These evaluate the model: they refuse an instance that is no longer the active one
 * (fmi2Error, see requireActiveInstance) and release on return the pool memory that the
 * evaluation took, also when it ended in an exception. */

/* Brings the derivatives up to date when the instance's state allows an evaluation and
 * copies the nx derivatives. Discard when the evaluation fails (logged by it), Error when
 * nx is not nStates. */
fmi2Status oskFmiGetDerivatives(fmi2Component c, double derivatives[], size_t nx);
/* Evaluates the zero-crossing functions into the event data and copies the ni values.
 * Error when ni is not nZeroCrossings; Discard (logged) when the model raises
 * TerminateSimulationException. */
fmi2Status oskFmiGetEventIndicators(fmi2Component c, double eventIndicators[], size_t ni);
/* Notification of an accepted integrator step: marks the step complete; with a pending step
 * event sets *enterEventMode and the instance's stepEventDetected ("Step event detected at
 * %f" under logDynamicStateSelection); evaluates the accepted step. Error when that
 * evaluation fails; *terminateSimulation is 1 when the model requested termination. The
 * flag noSetFMUStatePriorToCurrentPoint is not used. */
fmi2Status oskFmiCompletedIntegratorStep(fmi2Component c, int noSetFMUStatePriorToCurrentPoint,
                                         int* enterEventMode, int* terminateSimulation);

/* ---- Helpers ---- */

/* fmi2OK when nx is nStates; otherwise logs MSG_INVALID_NUMBER_OF_STATES with status Error
 * and returns fmi2Error. */
fmi2Status checkCorrectNumberOfStates(FMUInstance* c, const char* functionName, size_t nx);
/* Copies the states into stateBackup and the derivatives into derivativeBackup. */
void fmuBackupStatesAndDerivatives(FMUInstance* c);
/* Whether a state or a derivative differs from its backup (by arrayEqual). */
bool fmuHasStateOrDerivativeChanged(FMUInstance* c);
/* Whether every pair a[i], b[i] is Equal (common_utils.h: within the comparison epsilon of
 * the record that globalData names), compared in index order up to the first unequal pair;
 * true for a length below 1, which reads neither array. */
bool arrayEqual(const double* a, const double* b, int length);
/* Sends "<functionName> at <time>" to the environment's logger with status OK and category
 * "logDebug", whatever the category mask; nothing without a logger. */
void logFunctionTrace(FMUInstance* c, const char* functionName);
/* Whether r addresses a variable: 0 <= r < 2 nStates + nAlgebraics + nParameters +
 * nStringAlgebraics + nStringParameters. */
bool isValidValueReference(fmi2Component c, int32_t r);

#endif
