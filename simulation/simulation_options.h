/* Solver options: the SIM_OPTIONS record, its defaults and the table of integration methods. */
#ifndef SIMULATION_OPTIONS_H
#define SIMULATION_OPTIONS_H

#include <stdint.h>

struct DATA;

/* Integration methods. Only 0 to 3 have an integrator in this runtime; the others are
 * only parsed and printed. */
enum SolverMethod : uint32_t {
  SOLVER_DASSL = 0,
  SOLVER_EXPLICIT_EULER = 1,
  SOLVER_HEUNS_METHOD = 2,
  SOLVER_RK4 = 3,
  SOLVER_CVODES = 4,
  SOLVER_LSODAR = 5,
  SOLVER_KINSOL = 6
};

/* Settings of the integrators; a plain record embedded in SolverData. The reserved
 * fields are kept for other drivers of the runtime and are not read here. */
struct SIM_OPTIONS {
  uint32_t solverMethod; /* SolverMethod; not read (the integrator follows the model) */
  int32_t reservedOptionA;
  double startTime;      /* start of the simulation interval */
  double stopTime;       /* end of the simulation interval */
  double outputInterval; /* distance of output points (newTime) */
  uint64_t reservedOptionB;
  int32_t autoInterpolationPoints; /* DASRT returns after every internal step */
  double tolerance;                /* relative tolerance of DASRT, factor of its absolute ones */
  int32_t reservedOptionC;
  double reservedOptionD;
  double reservedOptionE;
  double reservedOptionF;
  int32_t reservedOptionG;
  int32_t reservedOptionH;
  int32_t reservedOptionI;
  double reservedOptionJ;
  double maxStepSize;         /* largest DASRT step; <= 0: none */
  double zeroCrossingEpsilon; /* fixed-step bisection stops at 100 times this width */
  double residualTolerance;
  int32_t maxSteps; /* limit of DASRT too-much-work continuations; <= 0: none */
  int32_t reservedOptionK;
  uint64_t reservedOptionL;
  double comparisonEpsilon; /* relative epsilon of the time comparisons */
  const char* reservedOptionM;
  int32_t zeroCrossingBisection; /* the fixed-step integrator bisects to a crossing */
  int32_t reservedOptionN;
  int32_t reservedOptionO;
};

/* Resets every field to its default (method "dassl", start 0, stop 1.0, tolerance 0, no
 * step limits, bisection on) and copies the three epsilons from data->experiment. */
void initializeSimOptionsFromModel(DATA* data, SIM_OPTIONS* options);

/* 1 when stopTime >= startTime, else 0 (a NaN gives 0). */
int isFiniteEndTime(const SIM_OPTIONS* options);

/* Looks the name up ignoring case. True and *method written on a match; false and
 * *method untouched otherwise. */
bool stringToSolverMethod(const char* name, SolverMethod* method);

/* Name of a method of the table; "unknown" for any other number. */
const char* solverMethodStr(SolverMethod method);

/* Euler, Heun and RK4. */
bool isFixedStepSolver(SolverMethod method);

/* DASSL, CVODES and LSODAR. */
bool isVariableStepSolver(SolverMethod method);

#endif
