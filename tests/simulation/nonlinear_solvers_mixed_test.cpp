// Mixed systems: the iteration between continuous solve and relations, and the step search
// back to the first relation change.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "simulation/nonlinear_solvers.h"

namespace {

/* One unknown x and one relation r = (x > threshold). The continuous part puts x at
 * target[r] in one solve and reports the status of statuses[call] (NLS_CONVERGED once the
 * list is used up). */
double threshold = 1.0;
double target[2] = {0.5, 3.0};
std::vector<NonlinearSolverStatus> statuses;
int solveCalls = 0;
int relationCalls = 0;
std::vector<double> solvedWith;  // the relation value of each solve

void relationOf(const double* x, double* r) {
  ++relationCalls;
  r[0] = x[0] > threshold ? 1.0 : 0.0;
}

NonlinearSolverStatus solveContinuous(double* x, const double* r, unsigned long flag) {
  EXPECT_EQ(flag, 1u);
  const size_t call = static_cast<size_t>(solveCalls++);
  solvedWith.push_back(r[0]);
  x[0] = target[r[0] != 0.0 ? 1 : 0];
  return call < statuses.size() ? statuses[call] : NLS_CONVERGED;
}

class MixedSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    threshold = 1.0;
    target[0] = 0.5;
    target[1] = 3.0;
    statuses.clear();
    solveCalls = relationCalls = 0;
    solvedWith.clear();
  }
};

TEST_F(MixedSystem, ConsistentFirstSolveTakesOnePass) {
  double x = 0.0;
  double r = -1.0;
  EXPECT_TRUE(solve_nonlinear_mixed(1, 1, &x, &r, solveContinuous, relationOf));
  EXPECT_EQ(x, 0.5);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(solveCalls, 1);
  EXPECT_EQ(relationCalls, 2);
}

// From x = 0 the solve with r = 0 jumps to 0.5, past the threshold 0.3, which flips r: the step
// search puts x just past 0.3, where r = 1 holds, and the next solve is consistent.
TEST_F(MixedSystem, ChangedRelationLeadsToAnotherPass) {
  threshold = 0.3;
  double x = 0.0;
  double r = 0.0;
  EXPECT_TRUE(solve_nonlinear_mixed(1, 1, &x, &r, solveContinuous, relationOf));
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(r, 1.0);
  EXPECT_EQ(solvedWith, (std::vector<double>{0.0, 1.0}));
}

TEST_F(MixedSystem, SolveAtItsLimitIsNeverAcceptedDirectly) {
  statuses = {NLS_MAX_ITERATIONS};
  double x = 0.0;
  double r = 0.0;
  EXPECT_TRUE(solve_nonlinear_mixed(1, 1, &x, &r, solveContinuous, relationOf));
  EXPECT_EQ(solveCalls, 2);  // the relations did not change, still a second pass
  EXPECT_EQ(x, 0.5);
}

TEST_F(MixedSystem, FailedSolveEndsTheIteration) {
  for (NonlinearSolverStatus failure : {NLS_NO_PROGRESS, NLS_MODEL_ERROR, NLS_FATAL}) {
    SetUp();
    statuses = {failure};
    double x = 0.0;
    double r = 0.0;
    EXPECT_FALSE(solve_nonlinear_mixed(1, 1, &x, &r, solveContinuous, relationOf)) << failure;
    EXPECT_EQ(solveCalls, 1) << failure;
  }
}

// r = 0 sends x to 2, r = 1 sends it to 0: the relations flip at every pass.
TEST_F(MixedSystem, FlippingRelationsGiveUpAfterFiftyPasses) {
  target[0] = 2.0;
  target[1] = 0.0;
  double x = 0.0;
  double r = 0.0;
  EXPECT_FALSE(solve_nonlinear_mixed(1, 1, &x, &r, solveContinuous, relationOf));
  EXPECT_EQ(solveCalls, 50);
}

TEST_F(MixedSystem, NoRelationsAcceptTheFirstConvergedSolve) {
  double x = 0.0;
  double unused = 0.0;  // the continuous part reads it as its relation
  EXPECT_TRUE(solve_nonlinear_mixed(1, 0, &x, &unused, solveContinuous,
                                    [](const double*, double*) { ++relationCalls; }));
  EXPECT_EQ(solveCalls, 1);
  EXPECT_EQ(relationCalls, 2);
}

TEST_F(MixedSystem, NotANumberCountsAsAChange) {
  RelationFunction nanRelation = [](const double* x, double* r) { r[0] = x[0] == 0.0 ? 0.0 : NAN; };
  double x = 0.0;
  double r = 0.0;
  EXPECT_FALSE(solve_nonlinear_mixed(1, 1, &x, &r, solveContinuous, nanRelation));
  EXPECT_EQ(solveCalls, 50);
}

/* ---- Step search --------------------------------------------------------------- */

TEST_F(MixedSystem, StepSearchBisectsToJustPastTheChange) {
  threshold = 0.3;
  const double x0[2] = {0.0, 10.0};
  const double r0[1] = {0.0};
  double x1[2] = {1.0, 20.0};
  determineMixedSystemStep(relationOf, 2, 1, x0, r0, x1);
  // x1 = x0 + hi*(x1 - x0) with hi just above 0.3, at most 1e-5 (of the step) past it.
  EXPECT_GT(x1[0], 0.3);
  EXPECT_LE(x1[0], 0.3 + 1e-5);
  EXPECT_DOUBLE_EQ(x1[1], 10.0 + 10.0 * x1[0]);
  double r[1];
  relationOf(x1, r);
  EXPECT_EQ(r[0], 1.0);
}

TEST_F(MixedSystem, StepSearchReturnsToTheStartWhenItsRelationsDifferThere) {
  const double x0[1] = {0.0};
  const double r0[1] = {1.0};  // relationOf(0) gives 0
  double x1[1] = {5.0};
  determineMixedSystemStep(relationOf, 1, 1, x0, r0, x1);
  EXPECT_EQ(x1[0], 0.0);
}

// With threshold 1 and the step from 0 to 1, the relation changes only past the end of the
// step, which is never tested: x1 stays.
TEST_F(MixedSystem, StepSearchWithoutAChangeLeavesTheEnd) {
  const double x0[1] = {0.0};
  const double r0[1] = {0.0};
  double x1[1] = {1.0};
  determineMixedSystemStep(relationOf, 1, 1, x0, r0, x1);
  EXPECT_EQ(x1[0], 1.0);
  // one evaluation at the start and 17 bisections down to 2^-17 < 1e-5
  EXPECT_EQ(relationCalls, 18);
}

}  // namespace
