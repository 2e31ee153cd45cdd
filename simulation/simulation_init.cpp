/* Start values from the generated tables and the initialization of a model instance. */
#include "simulation/simulation_init.h"

#include <stdlib.h>
#include <string.h>

#include "c_runtime/memory_pool.h"
#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_log.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_events.h"

/* ---- Messages ---- */
#define MSG_STRING_PARAMETER_TOO_LONG "String parameter value exceeds maximum string length ("
#define MSG_STRING_PARAMETER_TOO_LONG_END "): "
#define MSG_INITIALIZED_STATES "Initialized states to:"
#define MSG_INITIALIZED_VALUE " %s = %f"

namespace {

/* Length limit of a Modelica string (terminator included). */
constexpr size_t STRING_LIMIT = STRING_CHAR_ELEMENTS;

void copyValues(double* to, const double* from, int32_t n) {
  if (n > 0) memcpy(to, from, static_cast<size_t>(n) * sizeof(double));
}

/* Replaces each entry by a heap copy of its start value; every entry is owned by the heap,
 * so a later set or reset can free it whatever its length. */
void refillStrings(char** entries, const char* const* start, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    free(entries[i]);
    entries[i] = strdup(start[i] != nullptr ? start[i] : "");
  }
}

}  // namespace

void setStartValuesFromModel(DATA* data) {
  copyValues(data->states, data->states_start, data->nStates);
  copyValues(data->algebraics, data->algebraics_start, data->nAlgebraics);
  copyValues(data->parameters, data->parameters_start, data->nParameters);
  copyValues(data->inputs, data->inputs_start, data->nInputs);
  refillStrings(data->stringAlgebraics, data->string_algebraics_start, data->nStringAlgebraics);
  for (int32_t i = 0; i < data->nStringParameters; ++i) {
    const char* value = data->string_parameters_start[i];
    if (value != nullptr && strnlen(value, STRING_LIMIT) >= STRING_LIMIT) {
      oskm_Logger(data->callbacks, LOG_WARNING, SUBSYS_INIT)
          << MSG_STRING_PARAMETER_TOO_LONG << STRING_LIMIT << MSG_STRING_PARAMETER_TOO_LONG_END
          << value;
    }
  }
  refillStrings(data->stringParameters, data->string_parameters_start, data->nStringParameters);
}

int32_t initialize(DATA* data, InitializationMethod method) {
  data->discreteEvaluation = 1;
  int32_t result = initial_function();
  if (overDeterminedInitialization) result = initializeOverDetermined(data, method);
  if (modelErrorCode != MODEL_ERROR_NONE) return INITIALIZE_MODEL_ERROR;

  oskm_log_msg_fmt(data->callbacks, LOG_NORMAL, SUBSYS_INIT, "%s", MSG_INITIALIZED_STATES);
  for (int32_t i = 0; i < data->nStates; ++i) {
    oskm_log_msg_fmt(data->callbacks, LOG_NORMAL, SUBSYS_INIT, MSG_INITIALIZED_VALUE,
                     data->state_names[i], data->states[i]);
    oskm_log_msg_fmt(data->callbacks, LOG_NORMAL, SUBSYS_INIT, MSG_INITIALIZED_VALUE,
                     data->derivative_names[i], data->derivatives[i]);
  }
  data->discreteEvaluation = 0;
  saveall(data);
  storeLastEvent(data);
  return result;
}

int32_t initializeOverDetermined(DATA* data, InitializationMethod) {
  oskm_log_msg_fmt(data->callbacks, LOG_ERROR, SUBSYS_INIT, "%s", MSG_LEAST_SQUARES_UNAVAILABLE);
  return INITIALIZE_LEAST_SQUARES_FAILED;
}
