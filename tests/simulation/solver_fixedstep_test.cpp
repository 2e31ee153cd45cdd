/* Tests of the fixed-step integrator: the update rules against the exact solution of decay,
 * their orders of accuracy, and the crossing bisection. */
#include "simulation/solver_fixedstep.h"

#include <gtest/gtest.h>
#include <math.h>

#include "simulation/simulation_data.h"
#include "support/ode_test_model.h"

namespace {

void decay(double, const double* x, double* dx) { dx[0] = -x[0]; }
void constantRate(double, const double*, double* dx) { dx[0] = 1.0; }
void crossAtHalf(double, const double* x, double* g) { g[0] = x[0] - 0.5; }
void timeCrossesAtOneThird(double t, const double*, double* g) { g[0] = t - 1.0 / 3.0; }

SIM_OPTIONS defaultOptions() {
  SIM_OPTIONS options{};
  options.zeroCrossingEpsilon = 1e-10;
  options.zeroCrossingBisection = 1;
  return options;
}

void cosine(double t, const double*, double* dx) { dx[0] = cos(t); }

/* Integrates x' = rhs(t, x), x(0) = x0 from t = 0 to t = 1 in n steps and returns the
 * distance of x(1) from `exact`. */
template <typename Rule>
double integrationError(TestRhs rhs, double x0, double exact, int n) {
  TestRecord record(1, 0, rhs, nullptr);
  DATA* data = record.data();
  data->states[0] = x0;
  SIM_OPTIONS options = defaultOptions();
  Rule rule;
  FixedStepSolver solver(&rule, options);
  EXPECT_EQ(solver.init(), 0);
  for (int k = 1; k <= n; ++k) {
    EXPECT_EQ(
        solver.solve(static_cast<double>(k) / n, SolverInterface::CONTINUE_CALL, 1.0, nullptr),
        SolverInterface::SOLVE_REACHED);
  }
  return fabs(data->states[0] - exact);
}

/* A problem x' = rhs(t, x) from x(0) = x0, with its exact value at t = 1. */
struct OrderProblem {
  const char* name;
  TestRhs rhs;
  double x0;
  double exact;
};

/* x' = -x from 1 ends at e^-1; x' = cos t from 0 ends at sin 1. The second right-hand side
 * depends on time only, so a rule that evaluates a stage at the wrong time loses its order
 * there. */
const OrderProblem kOrderProblems[] = {{"decay", decay, 1.0, exp(-1.0)},
                                       {"cosine", cosine, 0.0, sin(1.0)}};

}  // namespace

/* Each rule with its order and its value after one step h = 0.1 of x' = -x from 1
 * (the Taylor polynomial of e^-h of the rule's order). */
struct EulerRow {
  using Rule = ExplicitEulerStateUpdateFcn;
  static constexpr int order = 1;
  static double oneStep(double h) { return 1.0 - h; }
};
struct HeunRow {
  using Rule = HeunStateUpdateFcn;
  static constexpr int order = 2;
  static double oneStep(double h) { return 1.0 - h + h * h / 2.0; }
};
struct RK4Row {
  using Rule = RK4StateUpdateFcn;
  static constexpr int order = 4;
  static double oneStep(double h) {
    return 1.0 - h + h * h / 2.0 - h * h * h / 6.0 + h * h * h * h / 24.0;
  }
};

template <typename Row>
class FixedStepRule : public ::testing::Test {};
using Rows = ::testing::Types<EulerRow, HeunRow, RK4Row>;
TYPED_TEST_SUITE(FixedStepRule, Rows);

TYPED_TEST(FixedStepRule, OneStepOfDecayIsTheTaylorPolynomial) {
  TestRecord record(1, 0, decay, nullptr);
  DATA* data = record.data();
  data->states[0] = 1.0;
  SIM_OPTIONS options = defaultOptions();
  typename TypeParam::Rule rule;
  FixedStepSolver solver(&rule, options);
  ASSERT_EQ(solver.init(), 0);
  EXPECT_EQ(solver.solve(0.1, SolverInterface::FIRST_CALL, 1.0, nullptr),
            SolverInterface::SOLVE_REACHED);
  EXPECT_NEAR(data->states[0], TypeParam::oneStep(0.1), 1e-15);
  EXPECT_EQ(data->time, 0.1);
  EXPECT_EQ(data->derivatives[0], -data->states[0]);
}

TYPED_TEST(FixedStepRule, ErrorShrinksWithTheRulesOrder) {
  for (const OrderProblem& p : kOrderProblems) {
    SCOPED_TRACE(p.name);
    const double coarse = integrationError<typename TypeParam::Rule>(p.rhs, p.x0, p.exact, 16);
    const double fine = integrationError<typename TypeParam::Rule>(p.rhs, p.x0, p.exact, 32);
    EXPECT_NEAR(log2(coarse / fine), TypeParam::order, 0.1);
  }
}

TEST(ExplicitEuler, StepFromGivenSlope) {
  TestRecord record(1, 0, nullptr, nullptr);
  ExplicitEulerStateUpdateFcn rule;
  const double x0 = 1.0, k1 = -2.0;
  record.data()->time = 3.0;
  rule.calculateNewStates(3.1, 0.1, &x0, &k1);
  EXPECT_DOUBLE_EQ(record.data()->states[0], 0.8);
  EXPECT_EQ(record.data()->time, 3.0);
}

TEST(FixedStepSolver, BisectionEndsJustAfterTheCrossing) {
  // x' = 1 from 0 crosses 0.5 at t = 0.5 inside the step [0, 1].
  TestRecord record(1, 1, constantRate, crossAtHalf);
  SIM_OPTIONS options = defaultOptions();
  ExplicitEulerStateUpdateFcn rule;
  FixedStepSolver solver(&rule, options);
  ASSERT_EQ(solver.init(), 0);
  EXPECT_EQ(solver.solve(1.0, SolverInterface::FIRST_CALL, 1.0, nullptr),
            SolverInterface::SOLVE_ROOT);
  DATA* data = record.data();
  EXPECT_GE(data->time, 0.5);
  EXPECT_LE(data->time - 0.5, 100 * options.zeroCrossingEpsilon);
  EXPECT_DOUBLE_EQ(data->states[0], data->time);
  std::vector<bool> roots(1, false);
  solver.getRootInfo(&roots);
  EXPECT_TRUE(roots[0]);
}

TEST(FixedStepSolver, WithoutBisectionTheCrossingIsReportedAtTheEnd) {
  TestRecord record(1, 1, constantRate, crossAtHalf);
  SIM_OPTIONS options = defaultOptions();
  options.zeroCrossingBisection = 0;
  ExplicitEulerStateUpdateFcn rule;
  FixedStepSolver solver(&rule, options);
  ASSERT_EQ(solver.init(), 0);
  EXPECT_EQ(solver.solve(1.0, SolverInterface::FIRST_CALL, 1.0, nullptr),
            SolverInterface::SOLVE_ROOT);
  EXPECT_EQ(record.data()->time, 1.0);
  EXPECT_EQ(record.data()->states[0], 1.0);
}

TEST(FixedStepSolver, CrossingAtZeroAtTheStartCountsWhateverTheEndSign) {
  TestRecord record(1, 1, constantRate, crossAtHalf);
  record.data()->states[0] = 0.5;
  SIM_OPTIONS options = defaultOptions();
  options.zeroCrossingBisection = 0;
  ExplicitEulerStateUpdateFcn rule;
  FixedStepSolver solver(&rule, options);
  ASSERT_EQ(solver.init(), 0);
  EXPECT_EQ(solver.solve(0.25, SolverInterface::FIRST_CALL, 1.0, nullptr),
            SolverInterface::SOLVE_ROOT);
}

TEST(FixedStepSolver, ModelWithoutStatesOnlyMovesTime) {
  TestRecord record(0, 1, nullptr, timeCrossesAtOneThird);
  SIM_OPTIONS options = defaultOptions();
  ExplicitEulerStateUpdateFcn rule;
  FixedStepSolver solver(&rule, options);
  ASSERT_EQ(solver.init(), 0);
  EXPECT_EQ(solver.solve(0.25, SolverInterface::FIRST_CALL, 1.0, nullptr),
            SolverInterface::SOLVE_REACHED);
  EXPECT_EQ(record.data()->time, 0.25);
  EXPECT_EQ(solver.solve(0.5, SolverInterface::CONTINUE_CALL, 1.0, nullptr),
            SolverInterface::SOLVE_ROOT);
  EXPECT_GE(record.data()->time, 1.0 / 3.0);
  EXPECT_LE(record.data()->time - 1.0 / 3.0, 1e-8);
  EXPECT_FALSE(solver.usesStepSizeControl());
}

TEST(FixedStepSolver, BisectionFarFromZeroEnds) {
  // Near 1e9 neighbouring doubles lie 1.2e-7 apart, wider than the bisection width 1e-8.
  TestRecord record(1, 1, constantRate, crossAtHalf);
  DATA* data = record.data();
  data->time = 1e9;
  data->states[0] = 0.0;
  SIM_OPTIONS options = defaultOptions();
  ExplicitEulerStateUpdateFcn rule;
  FixedStepSolver solver(&rule, options);
  ASSERT_EQ(solver.init(), 0);
  EXPECT_EQ(solver.solve(1e9 + 1.0, SolverInterface::FIRST_CALL, 1.0, nullptr),
            SolverInterface::SOLVE_ROOT);
  EXPECT_GE(data->time, 1e9 + 0.5);
  EXPECT_LE(data->time - (1e9 + 0.5), 2.5e-7);
}

TEST(FixedStepSolver, RefusesAutomaticInterpolationPoints) {
  TestRecord record(1, 1, constantRate, crossAtHalf);
  SIM_OPTIONS options = defaultOptions();
  options.autoInterpolationPoints = 1;
  ExplicitEulerStateUpdateFcn rule;
  FixedStepSolver solver(&rule, options);
  EXPECT_EQ(solver.init(), SIM_EXIT_SOLVER_SETTINGS);
  EXPECT_TRUE(record.logged(
      "Fixed step solvers does not support automatic number of interpolation points."));
}
