/* FMI logging (categories, runtime binding, the layer's messages) and the export guard. */
#ifndef FMI_EXPORT_UTIL_H
#define FMI_EXPORT_UTIL_H

#include <stddef.h>
#include <stdint.h>

#include <exception>
#include <string>

#include "c_runtime/memory_pool.h"
#include "c_runtime/oskm_log_minimal.h"
#include "fmi/fmi2_types.h"
#include "fmi/fmi_impl.h"
#include "simulation/simulation_error_codes.h"

/* ---- Messages ---- */
extern const char* const MSG_UNKNOWN_EXCEPTION;      /* "unknown exception" */
extern const char* const MSG_INVALID_STATUS_REQUEST; /* "Invalid status request of %s to %s." */
extern const char* const MSG_ASSERT_FORMAT;          /* "[ASSERT]: %s" */
extern const char* const
    MSG_INVALID_VERBOSITY; /* "Ignored attempt to set invalid log verbosity: %s" */
extern const char* const MSG_INSTANTIATION_FAILED;     /* "Failed to instantiate model" */
extern const char* const CATEGORY_INSTANTIATION_ERROR; /* "ERROR" */
/* "Instance is no longer the active instance of this process." */
extern const char* const MSG_INACTIVE_INSTANCE;
/* Filled with the function's FMI name ("fmi2GetReal", ...) and the number of values. */
#define MSG_NULL_VALUE_ARRAY "%s: null value reference or value array with %zu values."

/* ---- Log categories ----
 * One bit each of FMUInstance::logCategories. */
enum LogCategory : uint32_t {
  logEvents = 1,
  logSingularLinearSystems = 2, /* passed to the environment as "logSingularSystems" */
  logNonlinearSystems = 4,
  logDynamicStateSelection = 8,
  logDebug = 16,
  logInfo = 32,
  logStatusWarning = 64,
  logStatusDiscard = 128,
  logStatusError = 256,
  logStatusFatal = 512,
  logStatusPending = 1024
};

/* Every category but logDebug: the mask of "logAll" and of logging switched on. */
constexpr uint32_t LOG_CATEGORIES_ALL = logEvents | logSingularLinearSystems | logNonlinearSystems |
                                        logDynamicStateSelection | logInfo | logStatusWarning |
                                        logStatusDiscard | logStatusError | logStatusFatal |
                                        logStatusPending;

/* The categories an instance made with logging off starts with: errors are always told. */
constexpr uint32_t LOG_CATEGORIES_ERRORS = logStatusError | logStatusFatal;

/* Name of a category towards the environment; "" for a value that is not one bit. */
const char* logCategoryStr(uint32_t category);
/* Category of a runtime message by its subsystem: event, nonlinear-system and
 * dynamic-state-selection have their own, assert goes to logStatusError, others logInfo. */
LogCategory logSubsysToLogCategory(debug_subsys_t subsys);
/* Status of a runtime message by its level: error -> Error, warning -> Warning, else OK. */
fmi2Status logLevelToStatus(debug_log_level_t level);
/* Category of a layer message by its status; 0 (never logged) for fmi2OK. */
uint32_t fmiStatusToLogCategory(fmi2Status status);

/* ---- Log outputs ---- */

/* The logger function of every instance's binding (userData: the FMUInstance). Passes the
 * runtime's finished text to the environment's logger as the argument of "%s", with the
 * status of its level and the category of its subsystem; the category mask is not
 * consulted. Extra arguments are ignored. */
void oskm_fmi_logger(void* userData, debug_log_level_t level, debug_subsys_t subsys,
                     const char* message, ...);

/* Logs a layer message with `status` when the category of the status is enabled; the text
 * is formatted into MSG_BUFFER_SIZE bytes and passed as the argument of "%s". */
void logStatus(FMUInstance* c, fmi2Status status, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

/* Logs a layer message with status OK under `category` when that category is enabled. */
void logMessage(FMUInstance* c, LogCategory category, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

/* Logs the message of a caught TerminateSimulationException with `status` ("[ASSERT]: "
 * in front for SIM_EXIT_ASSERT) and returns `status`. The function name does not appear
 * in the text. */
fmi2Status handleSimulationExitException(FMUInstance* c, fmi2Status status,
                                         SimulationExitCodes code, const std::string& message,
                                         const char* functionName);

/* Logs "Invalid status request of %s to %s." (status Error, shown when logStatusError is
 * enabled) for the kinds 0 to 3, in debug mode only: the query returns Discard. Nothing for
 * any other kind. */
void logInvalidStatusRequest(FMUInstance* c, fmi2StatusKind kind, const char* functionName);

/* Calls the environment's logger of `functions` (when there is one) with the text as the
 * argument of "%s": the road of the messages sent before an instance exists. */
void logToEnvironment(const fmi2CallbackFunctions* functions, const char* instanceName,
                      fmi2Status status, const char* category, const char* text);

/* fmi2OK for an active instance. Otherwise logs "Instance is no longer the active instance
 * of this process." with status Error and returns fmi2Error: every function that would
 * evaluate the model or touch process-wide state refuses to work on another instance's
 * record. */
fmi2Status requireActiveInstance(FMUInstance* c);

/* ---- The guard around every export that takes an instance ----
 * Takes a memory-pool mark (PoolMark) and restores it on every way out, so that an evaluation that
 * ends in an exception cannot keep pool memory; no exception crosses the C boundary: what
 * the body does not catch is logged with status Error (its text, or "unknown exception")
 * and turned into fmi2Error. A null handle gives fmi2Error. */

template <typename Body>
fmi2Status fmiGuarded(fmi2Component c, Body&& body) noexcept {
  if (c == nullptr) return fmi2Error;
  FMUInstance* instance = static_cast<FMUInstance*>(c);
  PoolMark mark;
  try {
    return body();
  } catch (const TerminateSimulationException& e) {
    logStatus(instance, fmi2Error, "%s", e.getMessage().c_str());
  } catch (const std::exception& e) {
    logStatus(instance, fmi2Error, "%s", e.what());
  } catch (...) {
    logStatus(instance, fmi2Error, "%s", MSG_UNKNOWN_EXCEPTION);
  }
  return fmi2Error;
}

/* The guard of the eight get and set functions by value reference: fmiGuarded, with the
 * refusal of a call that names values it gives no arrays for before the body runs (fmi2Error,
 * logged with the function's FMI name fmiName). An empty call may pass null arrays. */
template <typename Body>
fmi2Status fmiGuardedValues(fmi2Component c, const char* fmiName, const void* vr, const void* value,
                            size_t nvr, Body&& body) noexcept {
  return fmiGuarded(c, [&] {
    if (nvr != 0 && (vr == nullptr || value == nullptr)) {
      logStatus(static_cast<FMUInstance*>(c), fmi2Error, MSG_NULL_VALUE_ARRAY, fmiName, nvr);
      return fmi2Error;
    }
    return body();
  });
}

/* The guard of fmi2Instantiate, which has no instance yet: the same pool mark; an escaping
 * exception (the body has released what it made) is logged as "Failed to instantiate
 * model" (Fatal, "ERROR") and gives no instance. */
template <typename Body>
fmi2Component fmiGuardedInstantiate(const fmi2CallbackFunctions* functions, fmi2String instanceName,
                                    Body&& body) noexcept {
  PoolMark mark;
  try {
    return body();
  } catch (...) {
    logToEnvironment(functions, instanceName, fmi2Fatal, CATEGORY_INSTANTIATION_ERROR,
                     MSG_INSTANTIATION_FAILED);
  }
  return nullptr;
}

/* The guard of fmi2FreeInstance: the same pool mark. Releasing throws nothing of its own;
 * should a model hook throw part way, the instance may be half released and cannot be
 * logged through, so the exception is dropped. */
template <typename Body>
void fmiGuardedRelease(Body&& body) noexcept {
  PoolMark mark;
  try {
    body();
  } catch (...) {
  }
}

#endif
