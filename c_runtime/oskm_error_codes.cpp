/* Model evaluation error codes: texts and classification. */
#include "c_runtime/oskm_error_codes.h"

namespace {
constexpr const char* MSG_UNKNOWN_ERROR = "Unknown error";
// Indexed directly by the code value, so the order must follow the enum; a new code needs its text
// at its own position.
constexpr const char* MODEL_ERROR_TEXTS[] = {
    MSG_UNKNOWN_ERROR,  // MODEL_ERROR_NONE has no text of its own
    "Failed to solve nonlinear system",
    "Failed to solve linear system",
    "Division by zero error",
    "Invalid domain error",
    "Internal error",
    "Memory allocation failure",
};
constexpr uint32_t MODEL_ERROR_COUNT = sizeof(MODEL_ERROR_TEXTS) / sizeof(MODEL_ERROR_TEXTS[0]);
}  // namespace

ModelErrorCode modelErrorCode = MODEL_ERROR_NONE;

const char* modelErrorCodeToStr(ModelErrorCode code) {
  // The underlying type is unsigned, so one upper bound is enough: 7 equals the count and gets the
  // fallback.
  return code < MODEL_ERROR_COUNT ? MODEL_ERROR_TEXTS[code] : MSG_UNKNOWN_ERROR;
}

int recoverableModelError(ModelErrorCode code) {
  // Relies on the numeric order of the enum. Values from 7 up are neither recoverable nor
  // irrecoverable.
  return code <= MODEL_ERROR_INVALID_DOMAIN ? 1 : 0;
}

int irrecoverableModelError(ModelErrorCode code) {
  return (code == MODEL_ERROR_INTERNAL || code == MODEL_ERROR_MEMORY_ALLOCATION) ? 1 : 0;
}
