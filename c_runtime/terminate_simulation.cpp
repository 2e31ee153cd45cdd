/* The termination exception. */
#include "c_runtime/terminate_simulation.h"

// Builds the termination exception in its variants and throws it from two free functions. Neither
// function returns: control leaves by unwinding to whichever caller catches the class.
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
  // `message` must point to a terminated string, not be null. The exception owns a copy, so the
  // caller's buffer may disappear during unwinding.
  throw TerminateSimulationException(std::string(message), code);
}
