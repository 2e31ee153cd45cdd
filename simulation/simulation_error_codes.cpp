/* The mapping from model error codes to exit codes. */
#include "simulation/simulation_error_codes.h"

SimulationExitCodes modelErrorCodeToExitCode(ModelErrorCode code) {
  switch (code) {
    case MODEL_ERROR_NONE:
      return SIM_EXIT_NORMAL;
    case MODEL_ERROR_NONLINEAR_SYSTEM:
      return SIM_EXIT_NONLINEAR_SYSTEM;
    case MODEL_ERROR_LINEAR_SYSTEM:
      return SIM_EXIT_LINEAR_SYSTEM;
    case MODEL_ERROR_DIVISION_BY_ZERO:
      return SIM_EXIT_DIVISION_BY_ZERO;
    case MODEL_ERROR_INVALID_DOMAIN:
      return SIM_EXIT_INVALID_DOMAIN;
    case MODEL_ERROR_INTERNAL:
      return SIM_EXIT_INTERNAL_ERROR;
    case MODEL_ERROR_MEMORY_ALLOCATION:
      return SIM_EXIT_OUT_OF_MEMORY;
  }
  return SIM_EXIT_INTERNAL_ERROR;
}

SimulationExitCodes modelErrorCodeToExitCode_not_Normal(ModelErrorCode code) {
  return code == MODEL_ERROR_NONE ? SIM_EXIT_INTERNAL_ERROR : modelErrorCodeToExitCode(code);
}
