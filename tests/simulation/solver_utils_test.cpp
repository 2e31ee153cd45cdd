/* Tests of the solver utilities: tokenizer, steady state and wall clock. */
#include "simulation/solver_utils.h"

#include <float.h>
#include <gtest/gtest.h>
#include <math.h>

#include <string>
#include <vector>

#include "simulation/simulation_events.h"
#include "simulation/time_events.h"
#include "support/ode_test_model.h"

// Runs hand-computed cases through the solver utilities: splitting text, deciding on a steady
// state, reading the clock and choosing the next time to integrate to. nextTStop and addTimeEvent
// take no record, so each test that uses them keeps a TestRecord alive around the calls. endAt
// builds the options, where a stop time of -1 stands for none. A queued event then competes with
// the stop time in nextTStop and with the output grid in newTime.
struct TokenRow {
  const char* text;
  std::vector<std::string> parts;
};

void PrintTo(const TokenRow& row, std::ostream* out) { *out << '"' << row.text << '"'; }

class Tokenize : public ::testing::TestWithParam<TokenRow> {};

TEST_P(Tokenize, SplitsAtCommas) { EXPECT_EQ(tokenize(GetParam().text, ","), GetParam().parts); }

// A trailing comma adds no empty token after "a", yet ",," alone gives three empty ones.
INSTANTIATE_TEST_SUITE_P(Cases, Tokenize,
                         ::testing::Values(TokenRow{"a,b", {"a", "b"}}, TokenRow{",a", {"", "a"}},
                                           TokenRow{"a,", {"a"}},
                                           TokenRow{"a,,b", {"a", "", "", "b"}},
                                           TokenRow{",,", {"", "", ""}}, TokenRow{"", {}},
                                           TokenRow{"abc", {"abc"}}));

// The second argument is a set of characters, each of which splits, not one separator string.
TEST(Tokenize, AnyDelimiterCharacterSplits) {
  EXPECT_EQ(tokenize("a b;c", " ;"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(SteadyStateChecker, ThresholdsFollowTheNominalValues) {
  // Thresholds 1e-3 (nominal 0), 1e-2 (nominal 10): derivatives just inside pass.
  const double nominal[] = {0.0, 10.0};
  SteadyStateChecker checker(1e-3, 2, nominal);
  const double inside[] = {0.9e-3, 0.9e-2};
  const double outside[] = {1.1e-3, 0.0};
  // Four passes in a row are needed, so the first three still answer false.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(checker.checkForSteadyState(inside));
  // One derivative over its threshold, 1.1e-3 against 1e-3, fails the whole check and restarts the
  // count of four.
  EXPECT_FALSE(checker.checkForSteadyState(outside));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(checker.checkForSteadyState(inside)) << i;
  EXPECT_FALSE(checker.reachedSteadyState());
  EXPECT_TRUE(checker.checkForSteadyState(inside));
  EXPECT_TRUE(checker.reachedSteadyState());
}

TEST(SteadyStateChecker, NegativeNominalFailsEveryCheckButNaN) {
  const double nominal[] = {-10.0};
  SteadyStateChecker checker(1e-3, 1, nominal);
  const double zero[] = {0.0};
  const double nan[] = {NAN};
  // With a nominal value of -10 even a zero derivative fails, while four NaN checks in a row reach
  // the steady state.
  EXPECT_FALSE(checker.checkForSteadyState(zero));
  for (int i = 0; i < 3; ++i) checker.checkForSteadyState(nan);
  EXPECT_TRUE(checker.checkForSteadyState(nan));
}

TEST(GetTime, AdvancesInMilliseconds) {
  const int32_t before = get_Time();
  const int32_t after = get_Time();
  // The difference is taken in 64 bits because subtracting two int32_t values could overflow.
  EXPECT_GE(static_cast<int64_t>(after) - before, 0);
  EXPECT_LT(static_cast<int64_t>(after) - before, 1000);
}

namespace {
SIM_OPTIONS endAt(double stop) {
  SIM_OPTIONS options{};
  options.startTime = 0.0;
  options.stopTime = stop;
  options.comparisonEpsilon = DBL_EPSILON;
  return options;
}
}  // namespace

TEST(NextTStop, EmptyQueueGivesTheStopTime) {
  TestRecord record(1, 0, nullptr, nullptr);
  EXPECT_EQ(nextTStop(0.3, endAt(1.0)), 1.0);
  EXPECT_EQ(nextTStop(0.3, endAt(-1.0)), DBL_MAX);
}

TEST(NextTStop, QueuedEventBeforeTheStopTime) {
  TestRecord record(1, 0, nullptr, nullptr);
  addTimeEvent(0.5);
  EXPECT_EQ(nextTStop(0.3, endAt(1.0)), 0.5);
  // At 0.7 the event at 0.5 is already past, so the current time comes back.
  EXPECT_EQ(nextTStop(0.7, endAt(1.0)), 0.7);
  EXPECT_EQ(nextTStop(0.3, endAt(-1.0)), 0.5);
}

TEST(NextTStop, QueuedEventAfterTheStopTime) {
  TestRecord record(1, 0, nullptr, nullptr);
  addTimeEvent(2.0);
  EXPECT_EQ(nextTStop(0.3, endAt(1.0)), 1.0);
}

TEST(NewTime, NextGridPointOrEarlierTimeEvent) {
  TestRecord record(1, 0, nullptr, nullptr);
  record.data()->time = 0.25;
  SIM_OPTIONS options = endAt(1.0);
  options.outputInterval = 0.1;
  double grid = 0.0;
  EXPECT_NEAR(newTime(0.25, &grid, record.data(), options), 0.3, 1e-15);
  EXPECT_NEAR(grid, 0.3, 1e-15);
  addTimeEvent(0.28);
  // The event at 0.28 precedes the grid point 0.3 and is returned, but grid still receives 0.3.
  EXPECT_EQ(newTime(0.25, &grid, record.data(), options), 0.28);
  EXPECT_NEAR(grid, 0.3, 1e-15);
}

TEST(NewTime, GridPointAboveAQuarterOfTheLargestDouble) {
  // t = 2^1022 = 4 dt with dt = 2^1020, no stop time: the tolerance 4 * 2^-52 * t = 2^972 is
  // finite, so the next grid point is 5 dt, exactly 5 * 2^1020. t * 4 alone would be 2^1024,
  // beyond the largest double.
  TestRecord record(1, 0, nullptr, nullptr);
  const double dt = ldexp(1.0, 1020), t = 4.0 * dt;
  record.data()->time = t;
  SIM_OPTIONS options = endAt(-1.0);
  options.outputInterval = dt;
  double grid = 0.0;
  EXPECT_EQ(newTime(t, &grid, record.data(), options), 5.0 * dt);
  EXPECT_EQ(grid, 5.0 * dt);
}

TEST(NewTime, StopTimeEndsTheGrid) {
  TestRecord record(1, 0, nullptr, nullptr);
  record.data()->time = 0.95;
  SIM_OPTIONS options = endAt(1.0);
  options.outputInterval = 0.1;
  double grid = 0.0;
  // From 0.95 the next grid point, 10 * 0.1, falls on the stop time, and both results must be
  // exactly 1.0.
  EXPECT_EQ(newTime(0.95, &grid, record.data(), options), 1.0);
  EXPECT_EQ(grid, 1.0);
}
