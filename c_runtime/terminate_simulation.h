/* Exit codes of a simulation and the one exception that ends a simulation. The runtime
 * raises it from its Modelica error functions, so it lives at the runtime's level. */
#ifndef TERMINATE_SIMULATION_H
#define TERMINATE_SIMULATION_H

#include <stdint.h>

#include <string>

/* Exit code of a simulation; also the exit status where the runtime ends the process. */
enum SimulationExitCodes : int32_t {
  SIM_EXIT_NORMAL = 0,
  SIM_EXIT_SOLVER_SETTINGS = 12,
  SIM_EXIT_ASSERT = 30,
  SIM_EXIT_NONLINEAR_SYSTEM = 40,
  SIM_EXIT_LINEAR_SYSTEM = 41,
  SIM_EXIT_DIVISION_BY_ZERO = 42,
  SIM_EXIT_INVALID_DOMAIN = 43,
  SIM_EXIT_INITIALIZATION = 44,
  SIM_EXIT_SINGULAR_ITERATION_MATRIX = 45,
  SIM_EXIT_MODELICA_ERROR = 99,
  SIM_EXIT_SOLVER_FAILURE = 100,
  SIM_EXIT_INTERNAL_ERROR = 101,
  SIM_EXIT_OUT_OF_MEMORY = 102
};

/* Ends a simulation: thrown by value, caught by reference to this class. Deliberately
 * not derived from std::exception, so no catch of a standard exception swallows it. */
class TerminateSimulationException {
 public:
  /* time 0.0 */
  TerminateSimulationException(const std::string& message, SimulationExitCodes code);
  TerminateSimulationException(double time, const std::string& message, SimulationExitCodes code);
  /* time 0.0, empty message */
  explicit TerminateSimulationException(SimulationExitCodes code);
  virtual ~TerminateSimulationException();

  SimulationExitCodes getTerminateCode() const { return code; }
  const std::string& getMessage() const { return message; }

 private:
  double time;  // simulation time of the failure; kept for completeness, nothing reads it
  std::string message;
  SimulationExitCodes code;
};

/* Throws the exception built from the code alone. */
[[noreturn]] void terminate_simulation(SimulationExitCodes code);

/* Throws the exception with a copy of `message` (time 0.0). */
[[noreturn]] void terminate_simulation_message(SimulationExitCodes code, const char* message);

#endif
