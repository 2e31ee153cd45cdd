/* A small hand-written model for engine tests: layout, value references, failure switches. */
#ifndef TESTS_SUPPORT_TEST_MODEL_H
#define TESTS_SUPPORT_TEST_MODEL_H

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "c_runtime/oskm_error_codes.h"
#include "simulation/simulation_error_codes.h"

/* The model (p[0] = k, p[1] = level):
 *   der(x[0]) = -k * x[0]          decay, x[0] starts at 1
 *   der(x[1]) = time >= 0.3 ? 2 : 1  a clock, x[1] starts at 0; the time relation
 *                                  schedules a time event at TIME_EVENT
 *   a[0] = u                       input (VAR_ATTR_INPUT)
 *   a[1] = x[0] + u                output y
 *   a[2] = x[1] >= level           discrete (VAR_ATTR_DISCRETE), 1.0 or 0.0
 * Zero crossings: 0 "x[1] >= level" (x[1] - level), 1 "x[0] <= 0.5" (x[0] - 0.5).
 * One string parameter "label" with start "test". */
namespace test_model {

constexpr int32_t nStates = 2;
constexpr int32_t nAlgebraics = 3;
constexpr int32_t nParameters = 2;
constexpr int32_t nInputs = 1;
constexpr int32_t nOutputs = 1;
constexpr int32_t nZeroCrossings = 2;
constexpr int32_t nStringParameters = 1;

/* Value references: states 0-1, derivatives 2-3, algebraics 4-6, parameters 7-8,
 * string parameter 9. */
constexpr unsigned VR_X0 = 0, VR_X1 = 1, VR_DER_X0 = 2, VR_DER_X1 = 3;
constexpr unsigned VR_U = 4, VR_Y = 5, VR_ABOVE = 6, VR_K = 7, VR_LEVEL = 8, VR_LABEL = 9;

constexpr double START_X0 = 1.0;
constexpr double TIME_EVENT = 0.3;
constexpr double START_K = 1.0;
constexpr double START_LEVEL = 0.5;

/* Like generated code, the equation functions take a pool mark at entry and restore it
 * at their normal exit only: a function that throws leaves POOL_REALS_PER_CALL reals of
 * the real pool taken. */
constexpr size_t POOL_REALS_PER_CALL = 16;

/* Switches that tests set to make the model fail; reset() puts them back. */
struct Switches {
  /* Model error code that functionODE leaves (MODEL_ERROR_NONE: none). */
  ModelErrorCode odeError = MODEL_ERROR_NONE;
  /* Model error code that initial_function leaves (MODEL_ERROR_NONE: none). */
  ModelErrorCode initError = MODEL_ERROR_NONE;
  /* Assertion (TerminateSimulationException, exit code 30, text assertText) raised by
   * bound_parameters, functionODE, functionDAE_output or function_zeroCrossing. */
  bool assertInBoundParameters = false;
  bool assertInOde = false;
  bool assertInOutput = false;
  bool assertInCrossings = false;
  std::string assertText = "test assertion";
  SimulationExitCodes assertCode = SIM_EXIT_ASSERT; /* another code: another end */
  /* bound_parameters throws std::runtime_error(foreignText), an exception foreign to the
   * engine. */
  bool foreignExceptionInBoundParameters = false;
  std::string foreignText = "foreign failure";
  /* checkForStepEvents reports a pending step event. */
  bool stepEvent = false;
  /* functionDAE_output requests termination with terminateText. */
  bool requestTerminate = false;
  std::string terminateText = "test termination";
  /* initializeDataStruc fails as if the record could not be allocated. */
  bool failConstruction = false;
  /* initializeDataStruc throws std::runtime_error(foreignText) instead of building. */
  bool foreignExceptionInConstruction = false;
  /* Start value of the string parameter; a text of 3000 characters or more does not fit. */
  std::string labelStart = "test";
};

extern Switches switches;

/* Calls of the equation functions since the last reset(). */
struct Calls {
  int boundParameters = 0;
  int functionODE = 0;
  int functionDAE_output = 0;
  int constructExternalObjects = 0;
  int checkForStepEvents = 0;
  int handleStepEvents = 0;
};

extern Calls calls;

/* Default switches and zero call counters. */
void reset();

}  // namespace test_model

#endif
