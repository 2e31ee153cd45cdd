/* Mapping of model error codes to exit codes; the exit codes and the termination exception
 * themselves are the runtime's (c_runtime/terminate_simulation.h). */
#ifndef SIMULATION_ERROR_CODES_H
#define SIMULATION_ERROR_CODES_H

#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/terminate_simulation.h"

/* 0 -> 0, 1 -> 40, 2 -> 41, 3 -> 42, 4 -> 43, 5 -> 101, 6 -> 102; any other value -> 101. */
SimulationExitCodes modelErrorCodeToExitCode(ModelErrorCode code);

/* As modelErrorCodeToExitCode, except that MODEL_ERROR_NONE gives SIM_EXIT_INTERNAL_ERROR:
 * for places where an error was signalled but the code may still be 0. */
SimulationExitCodes modelErrorCodeToExitCode_not_Normal(ModelErrorCode code);

#endif
