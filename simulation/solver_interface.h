/* The integrator interface SolverInterface, its shared members and the model value backup. */
#ifndef SOLVER_INTERFACE_H
#define SOLVER_INTERFACE_H

#include <stdint.h>

#include <vector>

#include "simulation/simulation_error_codes.h"
#include "simulation/simulation_options.h"

/* Abstract integrator. An implementation does one integrator call per solve; the
 * co-simulation step owns the loop and the events. Every member works on the record that
 * globalData points to, so an integrator must be built after globalData is set; its arrays
 * are sized from that record's counts at construction. */
class SolverInterface {
 public:
  /* Kind of an integrator call. */
  enum SOLVERCALL : int32_t {
    FIRST_CALL = 0,    /* after fmi2SetupExperiment: start afresh */
    CONTINUE_CALL = 1, /* after an accepted call: continue the history */
    RESTART_CALL = 2   /* after events or changed states: restart from the current point */
  };

  /* Results of solve. */
  enum SolveResult : int32_t {
    SOLVE_CONTINUE = 1, /* a step was taken, tout not yet reached */
    SOLVE_REACHED = 2,  /* tout reached */
    SOLVE_ROOT = 3,     /* a zero crossing was found */
    SOLVE_FAILURE = 4   /* failure; the exit code says why */
  };

  /* Stores the address of options (which must outlive the integrator) and creates the
   * pre-scan buffers. */
  explicit SolverInterface(const SIM_OPTIONS& options);
  SolverInterface(const SolverInterface&) = delete;
  SolverInterface& operator=(const SolverInterface&) = delete;
  virtual ~SolverInterface();

  /* 0, or the SimulationExitCodes value telling why the integrator cannot run. */
  virtual int32_t init() = 0;
  virtual void postInitialize() = 0;
  /* Advances the states towards tout, never past tstop. Returns a SolveResult; on
   * SOLVE_FAILURE *exitCode says why. */
  virtual int32_t solve(double tout, SOLVERCALL call, double tstop,
                        SimulationExitCodes* exitCode) = 0;
  /* Writes one entry per zero crossing: true for those found by the last solve. The
   * vector must hold nZeroCrossings entries. */
  virtual void getRootInfo(std::vector<bool>* roots) = 0;
  virtual bool usesStepSizeControl() = 0;

  /* atol[i] := |nominal_i| * tol for every state; a missing table or a nominal of exactly
   * 0 counts as 1.0. */
  void setUpAbsTolerance(double tol, double* atol);

  /* End of the first sub-interval of [time, tEnd] in which a zero crossing changes or
   * touches its sign, narrowed down to 100 * eps; tEnd when there is none. The model
   * values and time are restored before it returns. */
  double preCheckZeroCrossings(double tEnd, double eps);

  /* Search of [t0, t1] in n sub-steps crowding towards t0; see preCheckZeroCrossings.
   * Leaves the model values where the search ended. */
  double preCheckZeroCrossingsIteration(double t0, double t1, int32_t n, double eps);

 protected:
  int32_t preCheckSteps; /* sub-steps of the pre-scan: 7 */
  double* gBefore;       /* crossing values at the start of a pre-scan */
  double* gAfter;        /* crossing values at a sub-step of a pre-scan */
  const SIM_OPTIONS* opts;
};

/* Copy of the model values of the record globalData points to. */
struct DataBackup_ {
  double* states;
  double* derivatives;
  double* algebraics;
  double* parameters;
  double* inputs;
  double* outputs;
  double* zeroCrossingEps;
};

/* New backup holding copies of the current values. */
DataBackup_* createBackup();
/* Current values -> backup. */
void updateBackup(DataBackup_* backup);
/* Backup -> current values. */
void restoreBackup(DataBackup_* backup);
/* Releases the arrays and the record; null is ignored. */
void deleteBackup(DataBackup_* backup);

#endif
