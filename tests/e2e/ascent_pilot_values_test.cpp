// AscentPilot through the exported functions: the first get initializes, failed initializations
// recover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fmi/fmi2_types.h"
#include "model/ascent_fmu_tables.h"
#include "support/fmi_log_entries.h"

namespace {

/* Value references: a[i] is 4 + i, p[i] is 225 + i. */
constexpr fmi2ValueReference VR_X0 = 0, VR_X1 = 1;
constexpr fmi2ValueReference VR_CONTROLLER_LIMITER_U = 4 + 25, VR_GAIN1_U = 4 + 35,
                             VR_GAIN1_Y = 4 + 36, VR_FORWARD_LIMITER_U = 4 + 32,
                             VR_FORWARD_Y = 4 + 34;
constexpr fmi2ValueReference VR_CONTROLLER_YMAX = 225 + 49;
constexpr fmi2ValueReference VR_LAUNCH_Y = 4 + 37;  // launchSwitch.y
constexpr fmi2ValueReference VR_LAUNCH_START_TIME = 225 + 91, VR_LAUNCH_START_VALUE = 225 + 92;

class AscentPilotValues : public ::testing::Test {
 protected:
  void SetUp() override {
    c = fmi2Instantiate("pilot", fmi2CoSimulation, "{guid}", "", &functions, fmi2False, fmi2True);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(fmi2SetupExperiment(c, fmi2False, 0.0, 0.0, fmi2False, 1.0), fmi2OK);
    ASSERT_EQ(fmi2EnterInitializationMode(c), fmi2OK);
  }
  void TearDown() override { fmi2FreeInstance(c); }

  std::vector<LogEntry> entries;
  fmi2CallbackFunctions functions{recordLogEntry, nullptr, nullptr, nullptr, &entries};
  fmi2Component c = nullptr;
};

TEST_F(AscentPilotValues, FirstGetReturnsInitializedValues) {
  const fmi2ValueReference vr[7] = {VR_X0,       VR_X1,      VR_CONTROLLER_LIMITER_U,
                                    VR_GAIN1_U,  VR_GAIN1_Y, VR_FORWARD_LIMITER_U,
                                    VR_FORWARD_Y};
  double v[7] = {};
  ASSERT_EQ(fmi2GetReal(c, vr, 7, v), fmi2OK);
  // The start states come from their start parameters (0); both limiter inputs lie above
  // the limit 1000000, so both homotopy paths end at it.
  const double expected[7] = {0.0, 0.0, 75000000.0, 1000000.0, -1000000.0, 1100000.0, 1000000.0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(v[i], expected[i]) << "reference " << vr[i];
  EXPECT_EQ(fmi2ExitInitializationMode(c), fmi2OK);
}

/* The references end at the last parameter, 343: the first derivative, the last algebraic
 * variable and both ends of the parameters are read; 344 and 2^32 - 1 (read as -1) are
 * refused with the function's message. */
TEST_F(AscentPilotValues, ReferencesCoverStatesToTheLastParameter) {
  const fmi2ValueReference vr[4] = {2, 224, 225, 343};
  double v[4] = {};
  ASSERT_EQ(fmi2GetReal(c, vr, 4, v), fmi2OK);
  EXPECT_EQ(v[1], inputs_start[6]);  // position[3], the last input
  EXPECT_EQ(v[2], parameters_start[0]);
  EXPECT_EQ(v[3], parameters_start[118]);

  const struct {
    fmi2ValueReference vr;
    const char* text;
  } invalid[] = {{344, "fmiGetReal: Called with invalid value reference 344"},
                 {4294967295u, "fmiGetReal: Called with invalid value reference -1"}};
  for (const auto& k : invalid) {
    entries.clear();
    const fmi2ValueReference list[2] = {343, k.vr};
    double got[2] = {0.0, 0.0};
    EXPECT_EQ(fmi2GetReal(c, list, 2, got), fmi2Error);
    EXPECT_EQ(got[0], parameters_start[118]);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].status, fmi2Error);
    EXPECT_EQ(entries[0].category, "logStatusError");
    EXPECT_EQ(entries[0].text, k.text);
  }
}

/* Inconsistent limits make the initialization's assertion fire; each failure leaves the
 * scratch strings of the assertion block taken unless the export releases them, so a few
 * hundred failures would exhaust the string pool. */
TEST_F(AscentPilotValues, InconsistentLimitsDiscardAndRecoverRepeatedly) {
  const fmi2ValueReference vr = VR_CONTROLLER_YMAX;
  double yMax = 0.0;
  ASSERT_EQ(fmi2GetReal(c, &vr, 1, &yMax), fmi2OK);
  ASSERT_GT(yMax, 0.0);
  const double inconsistent = -5.0;  // uMax = yMax < uMin = -yMax
  for (int round = 0; round < 300; ++round) {
    entries.clear();
    ASSERT_EQ(fmi2SetReal(c, &vr, 1, &inconsistent), fmi2OK);
    double value = 0.0;
    ASSERT_EQ(fmi2GetReal(c, &vr, 1, &value), fmi2Discard) << "round " << round;
    // Besides the warnings of the linear equations (all inputs are 0), one Discard entry.
    std::vector<LogEntry> discards;
    for (const LogEntry& e : entries)
      if (e.status != fmi2Warning) discards.push_back(e);
    ASSERT_EQ(discards.size(), 1u);
    EXPECT_EQ(discards[0].status, fmi2Discard);
    EXPECT_EQ(discards[0].category, "logStatusDiscard");
    EXPECT_EQ(discards[0].text,
              "[ASSERT]: [init:66] In component: controller.limiter: Limiter: Limits must be "
              "consistent. However, uMax (=-5) < uMin (=5)");
    ASSERT_EQ(fmi2SetReal(c, &vr, 1, &yMax), fmi2OK);
    ASSERT_EQ(fmi2GetReal(c, &vr, 1, &value), fmi2OK) << "round " << round;
  }
  const fmi2ValueReference out = VR_GAIN1_U;
  double gain1u = 0.0;
  ASSERT_EQ(fmi2GetReal(c, &out, 1, &gain1u), fmi2OK);
  EXPECT_EQ(gain1u, yMax);
  EXPECT_EQ(fmi2ExitInitializationMode(c), fmi2OK);
}

/* launchSwitch is a Boolean step: startValue before startTime, its negation from then on. In
 * initialization mode the unit's time is the start time 0. */
struct LaunchCase {
  fmi2Boolean startValue;
  double startTime;
  fmi2Boolean expected;
};

class LaunchSwitch : public AscentPilotValues, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchSwitch, GivesTheStepsValueExactly) {
  const LaunchCase& lc = GetParam();
  ASSERT_EQ(fmi2SetBoolean(c, &VR_LAUNCH_START_VALUE, 1, &lc.startValue), fmi2OK);
  ASSERT_EQ(fmi2SetReal(c, &VR_LAUNCH_START_TIME, 1, &lc.startTime), fmi2OK);
  fmi2Boolean y = -1;
  ASSERT_EQ(fmi2GetBoolean(c, &VR_LAUNCH_Y, 1, &y), fmi2OK);
  EXPECT_EQ(y, lc.expected);
}

INSTANTIATE_TEST_SUITE_P(StartValueAndTime, LaunchSwitch,
                         ::testing::Values(LaunchCase{fmi2True, 1700.0, fmi2True},
                                           LaunchCase{fmi2True, 5.0, fmi2True},
                                           LaunchCase{fmi2False, 1700.0, fmi2False},
                                           LaunchCase{fmi2True, 0.0, fmi2False},
                                           LaunchCase{fmi2False, 0.0, fmi2True}));

}  // namespace
