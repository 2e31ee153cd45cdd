/* The process-wide limit of absolute-tolerance resets: its own executable, because the
 * counter is never set back. */
#include <gtest/gtest.h>

#include "simulation/solver_dasrt.h"
#include "support/ode_test_model.h"

namespace {
void decay(double, const double* x, double* dx) { dx[0] = -x[0]; }
}  // namespace

TEST(ContinueWithDASSL, ElevenToleranceResetsPerProcess) {
  TestRecord record(1, 0, decay, nullptr);
  SIM_OPTIONS options{};
  options.tolerance = 1e-6;
  for (int k = 0; k < 11; ++k) {
    // A new integrator does not reset the count.
    DASRTSolver solver(options);
    solver.init();
    int idid = -3;
    EXPECT_EQ(solver.continueWithDASSL(&idid, true), SIM_EXIT_NORMAL) << k;
    EXPECT_EQ(idid, 1);
  }
  EXPECT_EQ(atolZeroIterations, 11u);
  DASRTSolver solver(options);
  solver.init();
  int idid = -3;
  EXPECT_EQ(solver.continueWithDASSL(&idid, true), SIM_EXIT_SOLVER_SETTINGS);
  EXPECT_TRUE(record.logged(
      "[DASSL] The local error test cannot be satisfied because an ATOL of zero was specified "
      "for a solution component that is zero. Thus, a pure relative error test is impossible "
      "for this component."));
}
