/* Shared members of SolverInterface: absolute tolerances, the zero-crossing pre-scan and the
 * model value backup it works on. */
#include "simulation/solver_interface.h"

#include <math.h>
#include <string.h>

#include "c_runtime/oskm_global.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_data.h"

namespace {

// Without a source the new array stays uninitialised, which is how gBefore and gAfter start out:
// their values mean nothing until evaluateZeroCrossings has filled them. A count of zero or less
// gives null, which copyValues skips and delete[] accepts.
double* newCopy(const double* source, int32_t n) {
  if (n <= 0) return nullptr;
  double* copy = new double[n];
  if (source != nullptr) memcpy(copy, source, sizeof(double) * n);
  return copy;
}

void copyValues(double* dest, const double* source, int32_t n) {
  if (n > 0 && dest != nullptr && source != nullptr) memcpy(dest, source, sizeof(double) * n);
}

void evaluateZeroCrossings(DATA* data, double* gout) {
  function_zeroCrossing(nullptr, &data->time, data->states, nullptr, gout, nullptr, nullptr);
}

/* Crossing i changed or touched its sign between before and after (0 counts, NaN never). */
bool anySignChange(const double* before, const double* after, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    // A before value of exactly 0 passes one of the two tests for whatever after value is not NaN,
    // so a pre-scan that starts on a crossing reports a hit at its first sub-step.
    if ((before[i] <= 0.0 && after[i] >= 0.0) || (before[i] >= 0.0 && after[i] <= 0.0)) {
      return true;
    }
  }
  return false;
}

}  // namespace

SolverInterface::SolverInterface(const SIM_OPTIONS& options)
    : preCheckSteps(7), gBefore(nullptr), gAfter(nullptr), opts(&options) {
  const int32_t nZeroCrossings = globalData->nZeroCrossings;
  gBefore = newCopy(nullptr, nZeroCrossings);
  gAfter = newCopy(nullptr, nZeroCrossings);
}

SolverInterface::~SolverInterface() {
  delete[] gBefore;
  delete[] gAfter;
}

void SolverInterface::setUpAbsTolerance(double tol, double* atol) {
  const DATA* data = globalData;
  for (int32_t i = 0; i < data->nStates; ++i) {
    double nominal = 1.0;
    if (data->states_nominal != nullptr && data->states_nominal[i] != 0.0) {
      nominal = data->states_nominal[i];
    }
    // fabs keeps a negative nominal from giving a negative tolerance: -200 with tol 1e-6 gives
    // 2e-4.
    atol[i] = fabs(nominal) * tol;
  }
}

double SolverInterface::preCheckZeroCrossings(double tEnd, double eps) {
  DATA* data = globalData;
  if (data->nZeroCrossings <= 0) return tEnd;
  // DataBackup_ has no field for time, so time is kept here and set back by hand.
  const double savedTime = data->time;
  DataBackup_* backup = createBackup();
  // These values at the start time stay the reference for the whole search: the nested calls
  // compare with them too and do not refill gBefore.
  evaluateZeroCrossings(data, gBefore);
  const double result = preCheckZeroCrossingsIteration(data->time, tEnd, preCheckSteps, eps);
  restoreBackup(backup);
  data->time = savedTime;
  // Must run after states and time are back, so that the derivatives, and then gBefore, are
  // evaluated at the start point and not where the search ended.
  functionODE();
  evaluateZeroCrossings(data, gBefore);
  deleteBackup(backup);
  return result;
}

double SolverInterface::preCheckZeroCrossingsIteration(double t0, double t1, int32_t n,
                                                       double eps) {
  // Ends the recursion: with eps 1e-10, a bracket shorter than 1e-8 is answered with its right
  // end.
  if (100.0 * eps > fabs(t1 - t0)) return t1;
  DATA* data = globalData;
  DataBackup_* backup = createBackup();
  double result = t1;
  double previous = t0;
  for (int32_t k = 0; k < n; ++k) {
    // Single precision on purpose: the sub-steps crowd towards t0 and the last one is t1.
    const float f = expf(4.0f * static_cast<float>(k + 1) / static_cast<float>(n)) / expf(4.0f);
    // With n = 7, t0 = 0 and t1 = 1 the sub-steps end at about 0.032, 0.057, 0.102, 0.180, 0.319,
    // 0.565 and 1.
    const double s = t0 + static_cast<double>(f) * (t1 - t0);
    // Taken before the states move, so that a hit in this sub-step can be undone to the values at
    // previous.
    updateBackup(backup);
    // Explicit Euler from the previous sub-step with the derivatives as they stand.
    const double h = s - previous;
    for (int32_t i = 0; i < data->nStates; ++i) {
      data->states[i] += data->derivatives[i] * h;
    }
    data->time = s;
    evaluateZeroCrossings(data, gAfter);
    if (anySignChange(gBefore, gAfter, data->nZeroCrossings)) {
      restoreBackup(backup);
      data->time = previous;
      // The nested search starts from the values and time just restored, with one sub-step fewer:
      // 7, 6 and so on down to 2. It stays at 2 because a single sub-step would end at s itself,
      // and the bracket would never shrink.
      result = preCheckZeroCrossingsIteration(previous, s, n >= 3 ? n - 1 : n, eps);
      break;
    }
    previous = s;
  }
  deleteBackup(backup);
  return result;
}

DataBackup_* createBackup() {
  const DATA* data = globalData;
  DataBackup_* backup = new DataBackup_;
  backup->states = newCopy(data->states, data->nStates);
  backup->derivatives = newCopy(data->derivatives, data->nStates);
  backup->algebraics = newCopy(data->algebraics, data->nAlgebraics);
  backup->parameters = newCopy(data->parameters, data->nParameters);
  backup->inputs = newCopy(data->inputs, data->nInputs);
  backup->outputs = newCopy(data->outputs, data->nOutputs);
  backup->zeroCrossingEps = newCopy(data->zeroCrossingEps, data->nZeroCrossings);
  return backup;
}

void updateBackup(DataBackup_* backup) {
  const DATA* data = globalData;
  copyValues(backup->states, data->states, data->nStates);
  copyValues(backup->derivatives, data->derivatives, data->nStates);
  copyValues(backup->algebraics, data->algebraics, data->nAlgebraics);
  copyValues(backup->parameters, data->parameters, data->nParameters);
  copyValues(backup->inputs, data->inputs, data->nInputs);
  copyValues(backup->outputs, data->outputs, data->nOutputs);
  copyValues(backup->zeroCrossingEps, data->zeroCrossingEps, data->nZeroCrossings);
}

// The array lengths come from the record globalData points to now, not from the backup, so that
// record must have the same counts as the one the backup was created from.
void restoreBackup(DataBackup_* backup) {
  DATA* data = globalData;
  copyValues(data->states, backup->states, data->nStates);
  copyValues(data->derivatives, backup->derivatives, data->nStates);
  copyValues(data->algebraics, backup->algebraics, data->nAlgebraics);
  copyValues(data->parameters, backup->parameters, data->nParameters);
  copyValues(data->inputs, backup->inputs, data->nInputs);
  copyValues(data->outputs, backup->outputs, data->nOutputs);
  copyValues(data->zeroCrossingEps, backup->zeroCrossingEps, data->nZeroCrossings);
}

void deleteBackup(DataBackup_* backup) {
  if (backup == nullptr) return;
  delete[] backup->states;
  delete[] backup->derivatives;
  delete[] backup->algebraics;
  delete[] backup->parameters;
  delete[] backup->inputs;
  delete[] backup->outputs;
  delete[] backup->zeroCrossingEps;
  delete backup;
}
