/* Tests of the solver options: defaults, end-time test and method names. */
#include "simulation/simulation_options.h"

#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <string>

#include "simulation/simulation_data.h"

// The experiment's first two numbers, 5.0 and 7.0, differ from the expected start 0.0 and stop
// 1.0, so copying them would fail the test. Its last three numbers must come back unchanged in the
// three epsilon and residual fields.
TEST(SimOptions, DefaultsTakeOnlyTheEpsilonsFromTheExperiment) {
  ExperimentInfo experiment{5.0, 7.0, 1, 1e-3, 1, 3e-10, 4e-12, 1e-15};
  DATA data;
  memset(&data, 0, sizeof(data));
  data.experiment = &experiment;
  SIM_OPTIONS options;
  // Fills every byte with ones, so a double that the call leaves unset reads as NaN and an integer
  // as nonzero. Neither can pass for a default of zero.
  memset(&options, 0xff, sizeof(options));
  initializeSimOptionsFromModel(&data, &options);
  EXPECT_EQ(options.solverMethod, SOLVER_DASSL);
  EXPECT_EQ(options.startTime, 0.0);
  EXPECT_EQ(options.stopTime, 1.0);
  EXPECT_EQ(options.tolerance, 0.0);
  EXPECT_EQ(options.maxStepSize, 0.0);
  EXPECT_EQ(options.maxSteps, 0);
  EXPECT_EQ(options.autoInterpolationPoints, 0);
  EXPECT_EQ(options.outputInterval, 0.0);
  EXPECT_EQ(options.zeroCrossingBisection, 1);
  EXPECT_EQ(options.zeroCrossingEpsilon, 3e-10);
  EXPECT_EQ(options.residualTolerance, 4e-12);
  EXPECT_EQ(options.comparisonEpsilon, 1e-15);
  EXPECT_STREQ(options.reservedOptionM, "");
}

// An end equal to the start counts as finite; an end before the start or a NaN does not. NaN fails
// every ordered comparison, so a check of the form stop >= start gives 0 for it, while !(stop <
// start) would give 1.
TEST(SimOptions, FiniteEndTime) {
  SIM_OPTIONS options{};
  struct Case {
    double start, stop;
    int finite;
  };
  const Case cases[] = {{0.0, 0.0, 1}, {0.0, 1.0, 1}, {0.0, -1.0, 0}, {0.0, NAN, 0}};
  for (const Case& c : cases) {
    options.startTime = c.start;
    options.stopTime = c.stop;
    EXPECT_EQ(isFiniteEndTime(&options), c.finite) << c.start << " " << c.stop;
  }
}

// Two separate flags are needed because a method may be neither kind, as the kinsol row shows.
struct MethodRow {
  const char* name;
  SolverMethod method;
  bool fixed;
  bool variable;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MethodRow.
void PrintTo(const MethodRow& row, std::ostream* out) { *out << row.name; }

class SolverMethodNames : public ::testing::TestWithParam<MethodRow> {};

TEST_P(SolverMethodNames, ParseIgnoringCasePrintAndClassify) {
  const MethodRow& row = GetParam();
  std::string upper = row.name;
  for (char& c : upper) c = static_cast<char>(toupper(c));
  std::string mixed = row.name;
  mixed[0] = static_cast<char>(toupper(mixed[0]));
  for (const std::string& text : {std::string(row.name), upper, mixed}) {
    // Starts from a method other than the expected one, so a parser that returns true without
    // writing its output is caught. The kinsol row needs a different start value for the same
    // reason.
    SolverMethod parsed = SOLVER_KINSOL;
    if (row.method == SOLVER_KINSOL) parsed = SOLVER_DASSL;
    EXPECT_TRUE(stringToSolverMethod(text.c_str(), &parsed)) << text;
    EXPECT_EQ(parsed, row.method) << text;
  }
  EXPECT_STREQ(solverMethodStr(row.method), row.name);
  EXPECT_EQ(isFixedStepSolver(row.method), row.fixed);
  EXPECT_EQ(isVariableStepSolver(row.method), row.variable);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SolverMethodNames,
    ::testing::Values(MethodRow{"dassl", SOLVER_DASSL, false, true},
                      MethodRow{"explicit-euler", SOLVER_EXPLICIT_EULER, true, false},
                      MethodRow{"heuns-method", SOLVER_HEUNS_METHOD, true, false},
                      MethodRow{"rk4", SOLVER_RK4, true, false},
                      MethodRow{"cvodes", SOLVER_CVODES, false, true},
                      MethodRow{"lsodar", SOLVER_LSODAR, false, true},
                      MethodRow{"kinsol", SOLVER_KINSOL, false, false}));

// The whole text must match: "rk" is only a prefix of "rk4", "rk45" runs past it, and "dassl " has
// a trailing blank. A rejected text leaves the caller's value as it was.
TEST(SolverMethodNames, RejectsOtherTextsAndLeavesTheOutput) {
  for (const char* text : {"", "rk", "rk45", "dassl ", "euler", "explicit"}) {
    SolverMethod method = SOLVER_LSODAR;
    EXPECT_FALSE(stringToSolverMethod(text, &method)) << text;
    EXPECT_EQ(method, SOLVER_LSODAR);
  }
}

// Both classifiers must answer false here, so neither can be written as the negation of the other.
TEST(SolverMethodNames, NumbersBeyondTheTableAreNeitherKind) {
  for (uint32_t m : {7u, 8u, 1000u}) {
    EXPECT_FALSE(isFixedStepSolver(static_cast<SolverMethod>(m)));
    EXPECT_FALSE(isVariableStepSolver(static_cast<SolverMethod>(m)));
  }
}
