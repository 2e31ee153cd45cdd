/* Model evaluation error codes: the process-wide code, its texts and its classification. */
#ifndef OSKM_ERROR_CODES_H
#define OSKM_ERROR_CODES_H

#include <stdint.h>

/* Error of a model evaluation. The underlying type is fixed so that any 32-bit value
 * can be held and classified. */
enum ModelErrorCode : uint32_t {
  MODEL_ERROR_NONE = 0,
  MODEL_ERROR_NONLINEAR_SYSTEM = 1,
  MODEL_ERROR_LINEAR_SYSTEM = 2,
  MODEL_ERROR_DIVISION_BY_ZERO = 3,
  MODEL_ERROR_INVALID_DOMAIN = 4,
  MODEL_ERROR_INTERNAL = 5,
  MODEL_ERROR_MEMORY_ALLOCATION = 6
};

/* Result of the last model evaluation: cleared by every generated equation function at
 * its start, set when a guard or an equation system fails. 0 at load. */
extern ModelErrorCode modelErrorCode;

/* Constant text of a code: the texts of 1 to 6, "Unknown error" for every other value
 * (0 included). */
const char* modelErrorCodeToStr(ModelErrorCode code);

/* 1 for codes 0 to 4 (the computation may be tried again), 0 otherwise. */
int recoverableModelError(ModelErrorCode code);

/* 1 for codes 5 and 6 (the computation must stop), 0 otherwise. */
int irrecoverableModelError(ModelErrorCode code);

#endif
