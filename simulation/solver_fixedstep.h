/* Fixed-step integrator FixedStepSolver and its one-step update rules (explicit Euler,
 * Heun, classical Runge-Kutta). */
#ifndef SOLVER_FIXEDSTEP_H
#define SOLVER_FIXEDSTEP_H

#include <stdint.h>

#include <vector>

#include "simulation/solver_interface.h"

/* One-step rule: from the states x0 and derivatives k1 at t0 = tEnd - h, writes the states
 * at tEnd into the record that globalData points to. Rules that need derivatives at new
 * points move the record's time and evaluate functionODE there. */
class FixedStepStateUpdateFcn {
 public:
  virtual ~FixedStepStateUpdateFcn() {}
  virtual void calculateNewStates(const double& tEnd, const double& h, const double* x0,
                                  const double* k1) = 0;
  /* 0 for every rule of the family. */
  virtual int32_t init(const SIM_OPTIONS& options);
};

/* x = x0 + h * k1; time is not touched. */
class ExplicitEulerStateUpdateFcn : public FixedStepStateUpdateFcn {
 public:
  void calculateNewStates(const double& tEnd, const double& h, const double* x0,
                          const double* k1) override;
};

/* Explicit trapezoidal rule; leaves time at tEnd. */
class HeunStateUpdateFcn : public FixedStepStateUpdateFcn {
 public:
  void calculateNewStates(const double& tEnd, const double& h, const double* x0,
                          const double* k1) override;
};

/* Classical fourth-order Runge-Kutta; leaves time at tEnd and the derivatives of the third
 * evaluation. Sized from the record globalData points to at construction. */
class RK4StateUpdateFcn : public FixedStepStateUpdateFcn {
 public:
  RK4StateUpdateFcn();
  RK4StateUpdateFcn(const RK4StateUpdateFcn&) = delete;
  RK4StateUpdateFcn& operator=(const RK4StateUpdateFcn&) = delete;
  ~RK4StateUpdateFcn() override;
  void calculateNewStates(const double& tEnd, const double& h, const double* x0,
                          const double* k1) override;

 private:
  double* k2;
  double* k3;
};

/* Goes from the current time to tout in exactly one step of the rule, compares the zero
 * crossings at both ends, and locates a crossing by bisection of the step. */
class FixedStepSolver : public SolverInterface {
 public:
  /* The rule is not owned and must outlive the integrator. */
  FixedStepSolver(FixedStepStateUpdateFcn* updateFcn, const SIM_OPTIONS& options);
  ~FixedStepSolver() override;

  /* 0, or 12 (SIM_EXIT_SOLVER_SETTINGS) after a log entry when the options ask for
   * automatic interpolation points. Creates (or replaces) the arrays. */
  int32_t init() override;
  void postInitialize() override;
  /* SOLVE_REACHED, or SOLVE_ROOT when a crossing changed sign in the step; call, tstop and
   * exitCode are not used. */
  int32_t solve(double tout, SOLVERCALL call, double tstop, SimulationExitCodes* exitCode) override;
  void getRootInfo(std::vector<bool>* roots) override;
  bool usesStepSizeControl() override;

  /* Compares gStart and gEnd into rootInfo; true when a crossing changed or touched its
   * sign (a NaN never counts). */
  bool updateRootInfo();
  /* Bisection of [a, b] for the first crossing, each trial point one step of the rule from
   * tStart; returns the right end of the last bracket. */
  double findZC(double tStart, double a, double b);

 private:
  void releaseArrays();
  void evaluateZeroCrossings(double* gout);

  FixedStepStateUpdateFcn* updateFcn;
  const SIM_OPTIONS* options;
  double* gStart;
  double* gEnd;
  std::vector<bool> rootInfo;
  double* x0;
  double* k1;
};

#endif
