/* The termination exception and the mapping from model error codes to exit codes. */
#include "simulation/simulation_error_codes.h"

TerminateSimulationException::TerminateSimulationException(const std::string& message,
                                                           SimulationExitCodes code)
    : time(0.0), message(message), code(code) {}

TerminateSimulationException::TerminateSimulationException(double time, const std::string& message,
                                                           SimulationExitCodes code)
    : time(time), message(message), code(code) {}

TerminateSimulationException::TerminateSimulationException(SimulationExitCodes code)
    : time(0.0), message(), code(code) {}

TerminateSimulationException::~TerminateSimulationException() = default;

void terminate_simulation(SimulationExitCodes code) { throw TerminateSimulationException(code); }

void terminate_simulation_message(SimulationExitCodes code, const char* message) {
  throw TerminateSimulationException(std::string(message), code);
}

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
