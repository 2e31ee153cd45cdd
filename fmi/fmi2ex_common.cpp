/* FMI 2.0 common functions: inquiry, instantiation, freeing, reset, termination, logging. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log_minimal.h"
#include "fmi/fmi_export_cs.h"
#include "fmi/fmi_export_util.h"
#include "fmi/fmi_impl.h"
#include "fmi/solver_data.h"
#include "simulation/model_interface.h"
#include "simulation/oskm.h"
#include "simulation/simulation_init.h"

/* Contents:
 *   messages
 *   inquiry
 *   instantiation and release
 *   reset and termination
 *   debug logging */

const char* const MSG_WRONG_FMU_TYPE =
    "Failed to instantiate FMU for %s, model was exported as a %s FMU.";
const char* const MSG_TERMINATE = "fmiTerminate.";

namespace {

/* Category names accepted by fmi2SetDebugLogging, with the runtime subsystem each also
 * raises (0: none). The names are compared exactly. */
struct CategoryName {
  const char* name;
  LogCategory category;
  uint32_t subsystems;
};
const CategoryName CATEGORY_NAMES[] = {
    {"logEvents", logEvents, SUBSYS_EVENT},
    {"logSingularLinearSystems", logSingularLinearSystems, 0},
    {"logNonlinearSystems", logNonlinearSystems, SUBSYS_NONLIN_SYS},
    {"logDynamicStateSelection", logDynamicStateSelection, SUBSYS_DSS},
    {"logDebug", logDebug, 0},
    {"logInfo", logInfo, 0},
    {"logStatusWarning", logStatusWarning, 0},
    {"logStatusDiscard", logStatusDiscard, 0},
    {"logStatusError", logStatusError, 0},
    {"logStatusFatal", logStatusFatal, 0},
    {"logStatusPending", logStatusPending, 0},
};

/* Subsystems raised by every non-empty category list with logging on. */
const uint32_t DEFAULT_LOG_SUBSYSTEMS =
    SUBSYS_GENERAL | SUBSYS_MESSAGE | SUBSYS_TERMINATE | SUBSYS_ASSERT;

/* A copy of the text, or null for null; false when the copy could not be made. */
bool copyText(const char* text, char** copy) {
  *copy = text != nullptr ? strdup(text) : nullptr;
  return text == nullptr || *copy != nullptr;
}

/* Releases whatever part of the instance exists, in the order of fmi2FreeInstance, and
 * keeps the process-wide record pointers from naming the released record. */
void releaseInstance(FMUInstance* c) {
  if (c->data != nullptr) {
    DATA* data = c->data;
    const bool wasLocal = localData == data;
    const bool wasGlobal = globalData == data;
    osk_model_destroy(data, DATA_ALL);
    c->data = nullptr;
    if (wasLocal) setLocalData(nullptr);
    if (wasGlobal) setGlobalData(nullptr);
  }
  free(c->instanceName);
  free(c->guid);
  free(c->resourceLocation);
  if (c->fmuEventData != nullptr) {
    free(c->fmuEventData->eventIndicators);
    delete c->fmuEventData;
  }
  solver_data_destroy(c);
  free(c->callbacks);
  free(c);
}

/* Fills the zeroed instance record c: copy of the callback record, logger binding and name,
 * model object, copies of the strings, event data, the process-wide record pointers, logging
 * categories, start values and solver data, in that order. False when a part could not be
 * made (the caller releases c). */
bool buildInstance(FMUInstance* c, fmi2String instanceName, fmi2String fmuGUID,
                   fmi2String fmuResourceLocation, const fmi2CallbackFunctions* functions,
                   int visible, int loggingOn) {
  // The callback record, the binding and the name come first, so that a runtime message
  // during the creation of the model object reaches the environment.
  c->functions = *functions;
  if (!copyText(instanceName, &c->instanceName)) return false;
  c->callbacks = static_cast<oskm_callbacks_t*>(calloc(1, sizeof(oskm_callbacks_t)));
  if (c->callbacks == nullptr) return false;
  c->callbacks->logger = oskm_fmi_logger;
  c->callbacks->userData = c;

  c->data = osk_model_create(DATA_ALL, c->callbacks);
  if (c->data == nullptr) return false;

  if (!copyText(fmuGUID, &c->guid) || !copyText(fmuResourceLocation, &c->resourceLocation)) {
    return false;
  }
  c->visible = static_cast<uint8_t>(visible & 0xff);
  c->logCategories = 0;

  DATA* data = c->data;
  const uint64_t nZeroCrossings = static_cast<uint64_t>(data->nZeroCrossings);
  c->fmuEventData = new FMUEventData(static_cast<uint64_t>(data->nStates), nZeroCrossings);
  c->fmuEventData->completedStepFlag = 1;
  if (nZeroCrossings != 0) {
    c->fmuEventData->eventIndicators =
        static_cast<double*>(malloc(nZeroCrossings * sizeof(double)));
    if (c->fmuEventData->eventIndicators == nullptr) return false;
  }
  c->fmuEventData->spareFlag = 0;
  c->fmuEventData->exitFlag = 0;
  c->fmuEventData->spareValue = 0;

  // The solver constructors size their arrays from globalData.
  setLocalData(data);
  setGlobalData(data);

  c->derivativesUpToDate = 0;
  c->outputsUpToDate = 0;
  oskFmiSetDebugLogging(c, loggingOn, 0, nullptr);
  // Errors are told also with logging off: an importer must learn why a call failed.
  if (!loggingOn) c->logCategories = LOG_CATEGORIES_ERRORS;
  c->stepEventDetected = 0;
  setStartValuesFromModel(data);

  c->fmuType = fmi2CoSimulation;
  solver_data_create(c);
  c->state = FMU_STATE_INSTANTIATED;
  return true;
}

}  // namespace

const char* oskFmiGetTypesPlatform() { return "default"; }

const char* oskFmiGetVersion() { return "2.0"; }

fmi2Component oskFmiInstantiateModel(fmi2String instanceName, fmi2Type fmuType, fmi2String fmuGUID,
                                     fmi2String fmuResourceLocation,
                                     const fmi2CallbackFunctions* functions, int visible,
                                     int loggingOn) {
  if (functions == nullptr) return nullptr;
  if (static_cast<int>(fmuType) != fmi2CoSimulation) {
    char text[256];
    snprintf(text, sizeof text, MSG_WRONG_FMU_TYPE, fmi2TypeToStr(fmuType), "CoSimulation");
    logToEnvironment(functions, instanceName, fmi2Fatal, CATEGORY_INSTANTIATION_ERROR, text);
    return nullptr;
  }
  FMUInstance* c = static_cast<FMUInstance*>(calloc(1, sizeof(FMUInstance)));
  bool built = false;
  if (c != nullptr) {
    try {
      built = buildInstance(c, instanceName, fmuGUID, fmuResourceLocation, functions, visible,
                            loggingOn);
    } catch (...) {
      releaseInstance(c);
      throw;
    }
  }
  if (!built) {
    if (c != nullptr) releaseInstance(c);
    logToEnvironment(functions, instanceName, fmi2Fatal, CATEGORY_INSTANTIATION_ERROR,
                     MSG_INSTANTIATION_FAILED);
    return nullptr;
  }
  return c;
}

void oskFmiFreeModelInstance(fmi2Component c) {
  if (c == nullptr) return;
  releaseInstance(static_cast<FMUInstance*>(c));
}

fmi2Status oskFmiReset(fmi2Component handle) {
  FMUInstance* c = static_cast<FMUInstance*>(handle);
  if (requireActiveInstance(c) != fmi2OK) return fmi2Error;
  c->fmuEventData->completedStepFlag = 1;
  c->derivativesUpToDate = 0;
  c->outputsUpToDate = 0;
  c->stepEventDetected = 0;
  osk_model_reset(c->data);
  if (c->fmuType == fmi2CoSimulation) solver_data_reset(c);
  c->state = FMU_STATE_INSTANTIATED;
  return fmi2OK;
}

fmi2Status oskFmiTerminate(fmi2Component handle) {
  FMUInstance* c = static_cast<FMUInstance*>(handle);
  c->state = FMU_STATE_TERMINATED;
  logMessage(c, logDebug, "%s", MSG_TERMINATE);
  return fmi2OK;
}

fmi2Status oskFmiSetDebugLogging(fmi2Component handle, int loggingOn, size_t nCategories,
                                 const fmi2String categories[]) {
  FMUInstance* c = static_cast<FMUInstance*>(handle);
  c->loggingOn = loggingOn != 0;
  c->logCategories = logInfo;
  if (nCategories == 0) {
    c->logCategories = loggingOn ? LOG_CATEGORIES_ALL : 0;
    return fmi2OK;
  }
  if (!loggingOn) return fmi2OK;

  debug_log_level_t verbosity = LOG_NORMAL;
  uint32_t subsystems = DEFAULT_LOG_SUBSYSTEMS;
  bool unrecognised = false;
  for (size_t i = 0; i < nCategories; ++i) {
    const char* name = categories != nullptr ? categories[i] : nullptr;
    if (name == nullptr) {
      unrecognised = true;
      continue;
    }
    bool known = false;
    for (const CategoryName& entry : CATEGORY_NAMES) {
      if (strcmp(name, entry.name) == 0) {
        c->logCategories |= entry.category;
        subsystems |= entry.subsystems;
        known = true;
        break;
      }
    }
    if (known) continue;
    if (strcmp(name, "logAll") == 0) {
      c->logCategories |= LOG_CATEGORIES_ALL;
    } else if (strcmp(name, "logLevelVerbose") == 0) {
      if (verbosity < LOG_VERBOSE) verbosity = LOG_VERBOSE;
    } else if (strcmp(name, "logLevelDebug") == 0) {
      if (verbosity < LOG_DEBUG) verbosity = LOG_DEBUG;
    } else {
      unrecognised = true;
    }
  }
  // Verbosities only grow: a subsystem already above the requested verbosity keeps its own.
  uint32_t raised = 0;
  for (int slot = 0; slot < SUBSYS_COUNT; ++slot) {
    const uint32_t bit = 1u << slot;
    if ((subsystems & bit) != 0 && subsysVerbosities[slot] < static_cast<uint32_t>(verbosity)) {
      raised |= bit;
    }
  }
  if (setSubsysVerbosities(verbosity, raised) != VERBOSITY_SET) {
    logMessage(c, logInfo, MSG_INVALID_VERBOSITY, verbosityStr(verbosity));
  }
  return unrecognised ? fmi2Warning : fmi2OK;
}
