/* Tests of the shared integrator members: absolute tolerances, the zero-crossing pre-scan and
 * the model value backup. */
#include "simulation/solver_interface.h"

#include <gtest/gtest.h>
#include <math.h>

#include "simulation/simulation_data.h"
#include "support/ode_test_model.h"

namespace {

/* The smallest concrete integrator: the shared members are what is tested. */
class BareSolver : public SolverInterface {
 public:
  // The base class declares these members pure or overridable; the bodies below do no work, so
  // results in the tests come from the shared members.
  explicit BareSolver(const SIM_OPTIONS& options) : SolverInterface(options) {}
  int32_t init() override { return 0; }
  void postInitialize() override {}
  int32_t solve(double, SOLVERCALL, double, SimulationExitCodes*) override { return 4; }
  void getRootInfo(std::vector<bool>*) override {}
  bool usesStepSizeControl() override { return false; }
};

void constantRate(double, const double*, double* dx) { dx[0] = 1.0; }
void crossAtHalf(double, const double* x, double* g) { g[0] = x[0] - 0.5; }

}  // namespace

// Each tolerance is scaled by the magnitude of the nominal value: -2.0 gives 2e-6 and 10.0 gives
// 1e-5. A nominal value of 0.0 leaves 1e-6 unscaled, since a tolerance of zero would ask for a
// purely relative error test.
TEST(SolverInterfaceAbsTolerance, NominalValuesScaleTheTolerance) {
  TestRecord record(3, 0, nullptr, nullptr);
  const double nominal[] = {-2.0, 0.0, 10.0};
  record.data()->states_nominal = nominal;
  SIM_OPTIONS options{};
  BareSolver solver(options);
  double atol[3];
  solver.setUpAbsTolerance(1e-6, atol);
  EXPECT_DOUBLE_EQ(atol[0], 2e-6);
  EXPECT_DOUBLE_EQ(atol[1], 1e-6);
  EXPECT_DOUBLE_EQ(atol[2], 1e-5);

  // Without nominal values the tolerance is used as it is. The changed tolerance of 1e-4 makes
  // sure that results of the first call cannot pass.
  record.data()->states_nominal = nullptr;
  solver.setUpAbsTolerance(1e-4, atol);
  for (double a : atol) EXPECT_EQ(a, 1e-4);
}

// With no crossings there is nothing to look for, so the scan must return the end time without a
// single model evaluation.
TEST(SolverInterfacePreScan, WithoutCrossingsReturnsTheEndUntouched) {
  TestRecord record(1, 0, constantRate, nullptr);
  SIM_OPTIONS options{};
  BareSolver solver(options);
  EXPECT_EQ(solver.preCheckZeroCrossings(2.5, 1e-10), 2.5);
  EXPECT_EQ(testModel.odeCalls, 0);
  EXPECT_EQ(testModel.crossingCalls, 0);
}

TEST(SolverInterfacePreScan, NarrowsToTheCrossingAndRestoresTheModel) {
  // x' = 1 from x(0) = 0 crosses 0.5 at t = 0.5; Euler is exact for a constant rate.
  TestRecord record(1, 1, constantRate, crossAtHalf);
  DATA* data = record.data();
  data->derivatives[0] = 1.0;
  SIM_OPTIONS options{};
  BareSolver solver(options);
  const double eps = 1e-10;
  const double t = solver.preCheckZeroCrossings(1.0, eps);
  // The returned time may lie just after the crossing but not before it, so that the sign change
  // is already visible there. The allowed overshoot is 100 * 1e-10 = 1e-8.
  EXPECT_GE(t, 0.5);
  EXPECT_LE(t - 0.5, 100 * eps);
  // The scan moves the model to trial points. Unless time, states and derivatives are put back,
  // the integrator would start its real step from a trial point.
  EXPECT_EQ(data->time, 0.0);
  EXPECT_EQ(data->states[0], 0.0);
  EXPECT_EQ(data->derivatives[0], 1.0);
}

// The interval of 1e-9 is already narrower than 100 * 1e-10 = 1e-8, so the iteration returns its
// right end without evaluating the crossing functions.
TEST(SolverInterfacePreScan, ShortIntervalEndsAtOnce) {
  TestRecord record(1, 1, constantRate, crossAtHalf);
  SIM_OPTIONS options{};
  BareSolver solver(options);
  EXPECT_EQ(solver.preCheckZeroCrossingsIteration(1.0, 1.0 + 1e-9, 7, 1e-10), 1.0 + 1e-9);
  EXPECT_EQ(testModel.crossingCalls, 0);
}

TEST(DataBackup, RestoresEveryValueArray) {
  TestRecord record(2, 1, nullptr, nullptr);
  DATA* data = record.data();
  // A different value in each array shows up a backup that mixes two arrays.
  data->states[0] = 1.0;
  data->derivatives[1] = 2.0;
  data->algebraics[2] = 3.0;
  data->zeroCrossingEps[0] = 4.0;
  DataBackup_* backup = createBackup();
  data->states[0] = data->derivatives[1] = data->algebraics[2] = data->zeroCrossingEps[0] = -1;
  restoreBackup(backup);
  EXPECT_EQ(data->states[0], 1.0);
  EXPECT_EQ(data->derivatives[1], 2.0);
  EXPECT_EQ(data->algebraics[2], 3.0);
  EXPECT_EQ(data->zeroCrossingEps[0], 4.0);
  data->states[0] = 7.0;
  // Overwrites the existing backup with the current values. A backup can be restored more than
  // once, and it stays allocated until deleteBackup.
  updateBackup(backup);
  data->states[0] = 0.0;
  restoreBackup(backup);
  EXPECT_EQ(data->states[0], 7.0);
  deleteBackup(backup);
}
