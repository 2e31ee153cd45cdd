/* The Model Exchange runtime functions on AscentPilot: its 2 states and its references. */
#include <gtest/gtest.h>

#include <vector>

#include "fmi/fmi_export_cs.h"
#include "fmi/fmi_export_me.h"
#include "fmi/fmi_impl.h"
#include "support/fmi_log_entries.h"

namespace {

class AscentPilotModelExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    c = static_cast<FMUInstance*>(oskFmiInstantiateModel("pilot", fmi2CoSimulation, "{guid}", "",
                                                         &functions, fmi2False, fmi2True));
    ASSERT_NE(c, nullptr);
    entries.clear();
  }
  void TearDown() override { oskFmiFreeModelInstance(c); }

  std::vector<LogEntry> entries;
  fmi2CallbackFunctions functions{recordLogEntry, nullptr, nullptr, nullptr, &entries};
  FMUInstance* c = nullptr;
};

TEST_F(AscentPilotModelExchange, ThreeStatesForTwoIsAnError) {
  double x[3] = {-1.0, -1.0, -1.0};
  EXPECT_EQ(oskFmiGetContinuousStates(c, x, 3), fmi2Error);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].status, fmi2Error);
  EXPECT_EQ(entries[0].category, "logStatusError");
  EXPECT_EQ(entries[0].text,
            "fmiGetContinuousStates: Invalid number of states, got 3 and expected 2.");
  EXPECT_EQ(x[0], -1.0);
}

/* The model gives no nominal value for its states: every entry of its table is 0.0. */
TEST_F(AscentPilotModelExchange, NominalValuesAreOne) {
  double nominal[2] = {0.0, 0.0};
  EXPECT_EQ(oskFmiGetNominalContinuousStates(c, nominal, 2), fmi2OK);
  EXPECT_EQ(nominal[0], 1.0);
  EXPECT_EQ(nominal[1], 1.0);
}

TEST_F(AscentPilotModelExchange, StateReferencesAreZeroAndOne) {
  fmi2ValueReference vr[2] = {99, 99};
  EXPECT_EQ(oskFmiGetStateValueReferences(c, vr, 2), fmi2OK);
  EXPECT_EQ(vr[0], 0u);
  EXPECT_EQ(vr[1], 1u);
}

/* 2 states, 2 derivatives, 221 algebraic variables, 119 parameters, no strings: the last
 * reference is 343. */
TEST_F(AscentPilotModelExchange, ReferencesEndAtTheLastParameter) {
  EXPECT_TRUE(isValidValueReference(c, 343));
  EXPECT_FALSE(isValidValueReference(c, 344));
}

}  // namespace
