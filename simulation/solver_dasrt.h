/* DASRTSolver: the variable-step integrator over the DASRT routine ddasrt_, with its
 * residual, Jacobian and continuation rules. */
#ifndef SOLVER_DASRT_H
#define SOLVER_DASRT_H

#include <stdint.h>

#include <vector>

#include "simulation/solver_interface.h"

/* Jacobian callback in DASSL's reference-argument convention. */
typedef int (*dasrt_jacobian_fn)(double* t, double* y, double* yprime, double* pd, double* cj,
                                 double* rpar, int* ipar);

/* The integrator's work since its last start or restart, which sets every count to 0. */
struct DASRTWorkCounts {
  int32_t steps;         /* IWORK(11) */
  int32_t residuals;     /* IWORK(12): residual evaluations */
  int32_t jacobians;     /* IWORK(13): iteration-matrix evaluations */
  int32_t rootFunctions; /* IWORK(16): root-function evaluations */
};

/* Integrates f(t, y) - y' = 0 of the record globalData points to, with the model's zero
 * crossings as root functions. Sized from that record at construction. */
class DASRTSolver : public SolverInterface {
 public:
  explicit DASRTSolver(const SIM_OPTIONS& options);
  ~DASRTSolver() override;

  /* Resets tolerances, DASSL options and work arrays from the options; returns 0. */
  int32_t init() override;
  void postInitialize() override;
  /* One ddasrt_ call towards tout, never past tstop. Returns SOLVE_CONTINUE, SOLVE_REACHED,
   * SOLVE_ROOT or SOLVE_FAILURE (then *exitCode says why, after a log entry). Throws
   * TerminateSimulationException (101) when a state or derivative is NaN before the
   * call. */
  int32_t solve(double tout, SOLVERCALL call, double tstop, SimulationExitCodes* exitCode) override;
  /* Entry i := (JROOT(i) != 0). */
  void getRootInfo(std::vector<bool>* roots) override;
  bool usesStepSizeControl() override;

  /* Status handling of one call: 0 when the call counts as successful (it may turn *idid
   * into 1 and set INFO(1) to continue the integration), else the exit code, after a log
   * entry. valid: no state or derivative is NaN after the call. */
  SimulationExitCodes continueWithDASSL(int* idid, bool valid);
  /* Largest and smallest step size of the record from RWORK(7). */
  void storeSolverStat();
  DASRTWorkCounts workCounts() const;

 private:
  int ipar;
  int liw;
  int lrw;
  int info[15];
  double* rtol;
  double* atol;
  int* jroot;
  int* iwork;
  double* rwork;
  dasrt_jacobian_fn jac;
};

/* Continuation counters shared by every DASRTSolver of the process: consecutive
 * too-much-work continuations, and resets of the absolute tolerances (never set back). */
extern uint64_t tooMuchWorkCounter;
extern uint64_t atolZeroIterations;

/* DELTA := f(T, Y) - YPRIME; IRES := -1 (recoverable) or -2 after a model error.
 * Returns 0. */
int functionDAE_res(double* t, double* y, double* yprime, double* delta, int* ires, double* rpar,
                    int* ipar);
/* PD := df/dy - CJ * I through the model's jacODE. Returns 0. */
int analyticJacobian(double* t, double* y, double* yprime, double* pd, double* cj, double* rpar,
                     int* ipar);
/* Does nothing (DASSL then differentiates numerically). Returns 0. */
int dummyJacobianDASSL(double* t, double* y, double* yprime, double* pd, double* cj, double* rpar,
                       int* ipar);
/* Stores value at 1-based (row, column) of the column-major nStates x nStates matrix.
 * Returns 0. */
int dasrtBandedPlacer(void* matrix, int row, int column, double value);

#endif
