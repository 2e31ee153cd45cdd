/* FMI logging: categories and their mappings, the runtime binding, the layer's own messages. */
#include "fmi/fmi_export_util.h"

#include <stdarg.h>
#include <stdio.h>

/* Contents:
 *   messages
 *   category, status and subsystem mappings
 *   oskm_fmi_logger, logStatus, logMessage, logToEnvironment
 *   handleSimulationExitException, logInvalidStatusRequest
 *   requireActiveInstance */

const char* const MSG_UNKNOWN_EXCEPTION = "unknown exception";
const char* const MSG_INVALID_STATUS_REQUEST = "Invalid status request of %s to %s.";
const char* const MSG_ASSERT_FORMAT = "[ASSERT]: %s";
const char* const MSG_INVALID_VERBOSITY = "Ignored attempt to set invalid log verbosity: %s";
const char* const MSG_INSTANTIATION_FAILED = "Failed to instantiate model";
// Not one of the texts logCategoryStr returns, so no bit of the category mask stands for it.
const char* const CATEGORY_INSTANTIATION_ERROR = "ERROR";
const char* const MSG_INACTIVE_INSTANCE =
    "Instance is no longer the active instance of this process.";

namespace {

/* Every text reaches the environment's logger as the argument of this message. */
const char* const MSG_FORMAT_TEXT = "%s";

/* The layer formats its own messages into this many bytes; longer texts are cut. */
const size_t LAYER_MESSAGE_SIZE = MSG_BUFFER_SIZE;

// A kind outside the four listed gives null, which logInvalidStatusRequest takes as a sign to log
// nothing.
const char* statusKindStr(fmi2StatusKind kind) {
  switch (static_cast<int>(kind)) {
    case fmi2DoStepStatus:
      return "fmi2DoStepStatus";
    case fmi2PendingStatus:
      return "fmi2PendingStatus";
    case fmi2LastSuccessfulTime:
      return "fmi2LastSuccessfulTime";
    case fmi2Terminated:
      return "fmi2Terminated";
    default:
      return nullptr;
  }
}

void callEnvironment(const fmi2CallbackFunctions* functions, const char* instanceName,
                     fmi2Status status, const char* category, const char* text) {
  // Every message of this layer passes here, so a missing record or logger silently drops the text
  // instead of failing the call.
  if (functions == nullptr || functions->logger == nullptr) return;
  // The text travels as an argument, not as the format, so a percent sign in it, as in "50% done",
  // is not read as a conversion.
  functions->logger(functions->componentEnvironment, instanceName, status, category,
                    MSG_FORMAT_TEXT, text);
}

// Uses up args once; the caller starts and ends the list.
void logFormatted(FMUInstance* c, fmi2Status status, uint32_t category, const char* format,
                  va_list args) {
  char buffer[LAYER_MESSAGE_SIZE];
  // vsnprintf terminates the text within the buffer, so at most LAYER_MESSAGE_SIZE - 1 characters
  // get through.
  vsnprintf(buffer, sizeof buffer, format, args);
  callEnvironment(&c->functions, c->instanceName, status, logCategoryStr(category), buffer);
}

}  // namespace

// Expects exactly one category. A combination of bits or 0 matches no case and gives an empty
// text, not null.
const char* logCategoryStr(uint32_t category) {
  switch (category) {
    case logEvents:
      return "logEvents";
    case logSingularLinearSystems:
      // The text differs from the constant's name: it has no "Linear".
      return "logSingularSystems";
    case logNonlinearSystems:
      return "logNonlinearSystems";
    case logDynamicStateSelection:
      return "logDynamicStateSelection";
    case logDebug:
      return "logDebug";
    case logInfo:
      return "logInfo";
    case logStatusWarning:
      return "logStatusWarning";
    case logStatusDiscard:
      return "logStatusDiscard";
    case logStatusError:
      return "logStatusError";
    case logStatusFatal:
      return "logStatusFatal";
    case logStatusPending:
      return "logStatusPending";
    default:
      return "";
  }
}

// Several subsystems share logInfo through the default case. Failed assertions are filed under the
// error category, whatever level they were reported with.
LogCategory logSubsysToLogCategory(debug_subsys_t subsys) {
  switch (subsys) {
    case SUBSYS_EVENT:
      return logEvents;
    case SUBSYS_NONLIN_SYS:
      return logNonlinearSystems;
    case SUBSYS_DSS:
      return logDynamicStateSelection;
    case SUBSYS_ASSERT:
      return logStatusError;
    default:
      return logInfo;
  }
}

// Levels other than error and warning become fmi2OK, and no level maps to fmi2Fatal.
fmi2Status logLevelToStatus(debug_log_level_t level) {
  switch (level) {
    case LOG_ERROR:
      return fmi2Error;
    case LOG_WARNING:
      return fmi2Warning;
    default:
      return fmi2OK;
  }
}

uint32_t fmiStatusToLogCategory(fmi2Status status) {
  switch (static_cast<int>(status)) {
    case fmi2OK:
      // With no bit to test against the mask, logStatus drops each message of status fmi2OK;
      // logMessage is the way to log those.
      return 0;
    case fmi2Warning:
      return logStatusWarning;
    case fmi2Discard:
      return logStatusDiscard;
    case fmi2Error:
      return logStatusError;
    case fmi2Fatal:
      return logStatusFatal;
    case fmi2Pending:
      return logStatusPending;
    default:
      // A value outside the enumeration is treated as the most severe status.
      return logStatusFatal;
  }
}

// The variable arguments are not read: message is forwarded as finished text, and conversions in
// it stay as they are. userData must point to an FMUInstance. The instance's category mask is not
// consulted here.
void oskm_fmi_logger(void* userData, debug_log_level_t level, debug_subsys_t subsys,
                     const char* message, ...) {
  const FMUInstance* c = static_cast<const FMUInstance*>(userData);
  callEnvironment(&c->functions, c->instanceName, logLevelToStatus(level),
                  logCategoryStr(logSubsysToLogCategory(subsys)), message);
}

void logStatus(FMUInstance* c, fmi2Status status, const char* format, ...) {
  const uint32_t category = fmiStatusToLogCategory(status);
  // Tested before formatting, so a disabled category costs no text.
  if ((c->logCategories & category) == 0) return;
  va_list args;
  va_start(args, format);
  logFormatted(c, status, category, format, args);
  va_end(args);
}

// The caller picks the category, and the status sent is fmi2OK.
void logMessage(FMUInstance* c, LogCategory category, const char* format, ...) {
  if ((c->logCategories & category) == 0) return;
  va_list args;
  va_start(args, format);
  logFormatted(c, fmi2OK, category, format, args);
  va_end(args);
}

// Takes the callback record and the name instead of an instance, so it can also be used while no
// FMUInstance exists. The category mask plays no part.
void logToEnvironment(const fmi2CallbackFunctions* functions, const char* instanceName,
                      fmi2Status status, const char* category, const char* text) {
  callEnvironment(functions, instanceName, status, category, text);
}

// Returns the status it was given, so a handler can log and return in one statement. The same
// status selects the mask bit: oskFmiGetEventIndicators passes Discard, so its entry needs
// logStatusDiscard enabled.
fmi2Status handleSimulationExitException(FMUInstance* c, fmi2Status status,
                                         SimulationExitCodes code, const std::string& message,
                                         const char* /*functionName*/) {
  if (code == SIM_EXIT_ASSERT) {
    logStatus(c, status, MSG_ASSERT_FORMAT, message.c_str());
  } else {
    logStatus(c, status, "%s", message.c_str());
  }
  return status;
}

void logInvalidStatusRequest(FMUInstance* c, fmi2StatusKind kind, const char* functionName) {
  // The query returns Discard, whose message the environment is shown only in debug mode.
  if (!c->loggingOn) return;
  const char* kindName = statusKindStr(kind);
  if (kindName == nullptr) return;
  // The entry is sent as an Error, so it also needs the logStatusError bit in the mask.
  logStatus(c, fmi2Error, MSG_INVALID_STATUS_REQUEST, kindName, functionName);
}

fmi2Status requireActiveInstance(FMUInstance* c) {
  if (isActiveInstance(c)) return fmi2OK;
  // The refusal does not depend on the entry: fmi2Error is returned even when the mask hides the
  // message.
  logStatus(c, fmi2Error, "%s", MSG_INACTIVE_INSTANCE);
  return fmi2Error;
}
