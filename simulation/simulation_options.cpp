/* Solver options: defaults, end-time test and the method name table. */
#include "simulation/simulation_options.h"

#include <strings.h>

#include "simulation/simulation_data.h"

namespace {

// Fills a SIM_OPTIONS record with its defaults and translates integration methods between number
// and name. Both translations index this table by the SolverMethod value, so its order must follow
// the enum: entry 3, "rk4", belongs to SOLVER_RK4. The fixed-step and variable-step tests compare
// enum values instead, and kinsol falls into neither group.
const char* const kSolverMethodNames[] = {"dassl",  "explicit-euler", "heuns-method", "rk4",
                                          "cvodes", "lsodar",         "kinsol"};
const unsigned kSolverMethodCount = sizeof(kSolverMethodNames) / sizeof(kSolverMethodNames[0]);

}  // namespace

void initializeSimOptionsFromModel(DATA* data, SIM_OPTIONS* options) {
  options->solverMethod = SOLVER_DASSL;
  options->reservedOptionA = 1;
  options->startTime = 0.0;
  options->stopTime = 1.0;
  options->outputInterval = 0.0;
  options->reservedOptionB = 0;
  options->autoInterpolationPoints = 0;
  options->tolerance = 0.0;
  options->reservedOptionC = 0;
  options->reservedOptionD = -1.0;
  options->reservedOptionE = -1.0;
  options->reservedOptionF = -1.0;
  options->reservedOptionG = 0;
  options->reservedOptionH = 0;
  options->reservedOptionI = 0;
  options->reservedOptionJ = 1.0;
  options->maxStepSize = 0.0;
  // The epsilons are read through data->experiment, which must therefore be set before this call.
  options->zeroCrossingEpsilon = data->experiment->zeroCrossingEpsilon;
  options->residualTolerance = data->experiment->residualTolerance;
  options->maxSteps = 0;
  options->reservedOptionK = 0;
  options->reservedOptionL = 0;
  options->comparisonEpsilon = data->experiment->comparisonEpsilon;
  options->reservedOptionM = "";
  options->zeroCrossingBisection = 1;
  options->reservedOptionN = -1;
  options->reservedOptionO = 1;
}

int isFiniteEndTime(const SIM_OPTIONS* options) {
  return options->stopTime >= options->startTime ? 1 : 0;
}

bool stringToSolverMethod(const char* name, SolverMethod* method) {
  for (unsigned i = 0; i < kSolverMethodCount; ++i) {
    // "RK4" matches entry 3, so the index itself becomes the method number, SOLVER_RK4.
    if (strcasecmp(name, kSolverMethodNames[i]) == 0) {
      *method = static_cast<SolverMethod>(i);
      return true;
    }
  }
  return false;
}

const char* solverMethodStr(SolverMethod method) {
  // The enum is unsigned, so a negative number converted to it is very large and also ends at
  // "unknown" instead of indexing before the table.
  return method < kSolverMethodCount ? kSolverMethodNames[method] : "unknown";
}

bool isFixedStepSolver(SolverMethod method) {
  return method == SOLVER_EXPLICIT_EULER || method == SOLVER_HEUNS_METHOD || method == SOLVER_RK4;
}

bool isVariableStepSolver(SolverMethod method) {
  return method == SOLVER_DASSL || method == SOLVER_CVODES || method == SOLVER_LSODAR;
}
