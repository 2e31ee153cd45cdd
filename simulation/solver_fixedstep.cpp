/* Fixed-step integrator: one step of an explicit rule per call, with bisection of zero
 * crossings. */
#include "simulation/solver_fixedstep.h"

#include <math.h>
#include <string.h>

#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log_minimal.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_data.h"

namespace {

// Advances the model from its current time to tout with one step of an explicit rule. solve keeps
// the start states and derivatives in x0 and k1, the update object computes new states from them,
// and the zero-crossing values at both ends show whether an event lies between. If so, findZC
// repeats the rule from the same start with shorter steps to narrow the event time, and the step
// is redone to end there. init must run before solve because it allocates the arrays they share.
const char* const MSG_NO_AUTO_INTERPOLATION =
    "Fixed step solvers does not support automatic number of interpolation points.";

/* The bisection stops when the bracket is narrower than this many zero-crossing epsilons. */
const double kBisectionWidthFactor = 100.0;

/* Butcher weights of the classical Runge-Kutta rule, as used in its final sum. */
const double kRK4HalfStep = 0.5;
const double kRK4Divisor = 6.0;
const double kHeunWeight = 0.5;

}  // namespace

int32_t FixedStepStateUpdateFcn::init(const SIM_OPTIONS&) { return 0; }

void ExplicitEulerStateUpdateFcn::calculateNewStates(const double&, const double& h,
                                                     const double* x0, const double* k1) {
  DATA* data = globalData;
  for (int32_t i = 0; i < data->nStates; ++i) data->states[i] = k1[i] * h + x0[i];
}

// An Euler step predicts the states at tEnd, and the mean of the two slopes gives the result. For
// x' = x, x0 = 1 and h = 0.1 the prediction is 1.1 and the result 1 + 2.1 * 0.05 = 1.105. The
// derivatives left behind belong to the prediction, so callers run functionODE again.
void HeunStateUpdateFcn::calculateNewStates(const double& tEnd, const double& h, const double* x0,
                                            const double* k1) {
  DATA* data = globalData;
  for (int32_t i = 0; i < data->nStates; ++i) data->states[i] = k1[i] * h + x0[i];
  data->time = tEnd;
  functionODE();
  for (int32_t i = 0; i < data->nStates; ++i) {
    data->states[i] = (k1[i] + data->derivatives[i]) * (h * kHeunWeight) + x0[i];
  }
}

// k2 and k3 are sized here once, so the state count must not grow afterwards.
RK4StateUpdateFcn::RK4StateUpdateFcn() : k2(nullptr), k3(nullptr) {
  const int32_t n = globalData->nStates;
  if (n > 0) {
    k2 = new double[n];
    k3 = new double[n];
  }
}

RK4StateUpdateFcn::~RK4StateUpdateFcn() {
  delete[] k2;
  delete[] k3;
}

void RK4StateUpdateFcn::calculateNewStates(const double& tEnd, const double& h, const double* x0,
                                           const double* k1) {
  DATA* data = globalData;
  const int32_t n = data->nStates;
  const size_t bytes = sizeof(double) * (n > 0 ? n : 0);
  for (int32_t i = 0; i < n; ++i) data->states[i] = h * kRK4HalfStep * k1[i] + x0[i];
  data->time = tEnd - kRK4HalfStep * h;
  functionODE();
  // The slope is copied because the next functionODE overwrites the derivatives. k4 can be read in
  // place, as no evaluation follows it before the sum.
  if (n > 0) memcpy(k2, data->derivatives, bytes);
  for (int32_t i = 0; i < n; ++i) data->states[i] = h * kRK4HalfStep * k2[i] + x0[i];
  data->time = tEnd - kRK4HalfStep * h;
  functionODE();
  if (n > 0) memcpy(k3, data->derivatives, bytes);
  for (int32_t i = 0; i < n; ++i) data->states[i] = h * k3[i] + x0[i];
  data->time = tEnd;
  functionODE();
  const double* k4 = data->derivatives;
  // The grouping of the sum is part of the rule's published form; keep it.
  for (int32_t i = 0; i < n; ++i) {
    data->states[i] =
        ((k3[i] + k3[i]) + ((k2[i] + k2[i]) + k1[i]) + k4[i]) * (h / kRK4Divisor) + x0[i];
  }
}

// Only the address of the options is kept, so the record must outlive the solver.
FixedStepSolver::FixedStepSolver(FixedStepStateUpdateFcn* updateFcn, const SIM_OPTIONS& options)
    : SolverInterface(options),
      updateFcn(updateFcn),
      options(&options),
      gStart(nullptr),
      gEnd(nullptr),
      rootInfo(globalData->nZeroCrossings > 0 ? globalData->nZeroCrossings : 0, false),
      x0(nullptr),
      k1(nullptr) {}

FixedStepSolver::~FixedStepSolver() { releaseArrays(); }

void FixedStepSolver::releaseArrays() {
  delete[] gEnd;
  delete[] gStart;
  delete[] x0;
  delete[] k1;
  // Null pointers let init and the destructor release again without freeing twice.
  gEnd = gStart = x0 = k1 = nullptr;
}

int32_t FixedStepSolver::init() {
  DATA* data = globalData;
  if (options->autoInterpolationPoints) {
    oskm_log_msg_fmt(data->callbacks, LOG_ERROR, SUBSYS_GENERAL, "%s", MSG_NO_AUTO_INTERPOLATION);
    return SIM_EXIT_SOLVER_SETTINGS;
  }
  releaseArrays();
  if (data->nStates > 0) {
    x0 = new double[data->nStates];
    k1 = new double[data->nStates];
  }
  if (data->nZeroCrossings > 0) {
    gEnd = new double[data->nZeroCrossings];
    gStart = new double[data->nZeroCrossings];
    rootInfo.assign(rootInfo.size(), false);
  }
  return updateFcn->init(*options);
}

void FixedStepSolver::postInitialize() {}

void FixedStepSolver::evaluateZeroCrossings(double* gout) {
  DATA* data = globalData;
  function_zeroCrossing(nullptr, &data->time, data->states, nullptr, gout, nullptr, nullptr);
}

int32_t FixedStepSolver::solve(double tout, SOLVERCALL, double, SimulationExitCodes*) {
  DATA* data = globalData;
  const double t0 = data->time;
  const double h = tout - t0;
  const size_t bytes = sizeof(double) * (data->nStates > 0 ? data->nStates : 0);
  // Brings the derivatives up to date with the start point before they are saved as k1.
  functionODE();
  if (data->nStates > 0) {
    memcpy(x0, data->states, bytes);
    memcpy(k1, data->derivatives, bytes);
  }
  const bool hasCrossings = data->nZeroCrossings > 0;
  if (hasCrossings) evaluateZeroCrossings(gStart);

  updateFcn->calculateNewStates(tout, h, x0, k1);
  data->time = tout;
  // The rule leaves derivatives of an earlier stage, so they are evaluated anew for the final
  // states and time.
  functionODE();

  if (hasCrossings) {
    evaluateZeroCrossings(gEnd);
    if (updateRootInfo()) {
      // Without bisection the time stays at tout, and the event is reported at the end of the full
      // step.
      if (options->zeroCrossingBisection) data->time = findZC(t0, t0, tout);
      const double tEnd = data->time;
      const double step = tEnd - t0;
      // The last midpoint tried by findZC may differ from the time it returned, so states,
      // derivatives, crossing values and root flags are all computed again for tEnd.
      updateFcn->calculateNewStates(tEnd, step, x0, k1);
      functionODE();
      evaluateZeroCrossings(gEnd);
      updateRootInfo();
      return SOLVE_ROOT;
    }
  }
  return SOLVE_REACHED;
}

bool FixedStepSolver::updateRootInfo() {
  bool any = false;
  for (size_t i = 0; i < rootInfo.size(); ++i) {
    // Zero belongs to both sides: -1 to 0 counts as a crossing, and so does a start value of 0
    // with any end value except NaN. A NaN at either end gives no crossing.
    const bool crossed =
        (gStart[i] <= 0.0 && gEnd[i] >= 0.0) || (gStart[i] >= 0.0 && gEnd[i] <= 0.0);
    rootInfo[i] = crossed;
    any = any || crossed;
  }
  return any;
}

// Halves the bracket until it is narrow enough, comparing each midpoint with gStart. From 0 to 1
// with a crossing at 0.3, the midpoint 0.5 becomes b and then 0.25 becomes a.
double FixedStepSolver::findZC(double tStart, double a, double b) {
  DATA* data = globalData;
  const double width = kBisectionWidthFactor * options->zeroCrossingEpsilon;
  while (fabs(b - a) > width) {
    const double mid = (a + b) * 0.5;
    // Far from 0 the spacing of doubles can exceed the width: stop once no double lies
    // strictly inside the bracket, or the loop would never end.
    if (!(mid > a && mid < b) && !(mid < a && mid > b)) break;
    const double h = mid - tStart;
    updateFcn->calculateNewStates(mid, h, x0, k1);
    data->time = mid;
    functionODE();
    evaluateZeroCrossings(gEnd);
    if (updateRootInfo()) {
      b = mid;
    } else {
      a = mid;
    }
  }
  // b is the end of the bracket where a crossing was seen, so the step ends on or just after the
  // event and not before it.
  return b;
}

void FixedStepSolver::getRootInfo(std::vector<bool>* roots) { *roots = rootInfo; }

bool FixedStepSolver::usesStepSizeControl() { return false; }
