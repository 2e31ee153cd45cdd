/* Tests of FMI logging: the runtime's binding, the layer's own messages and the export guard. */
#include "fmi/fmi_export_util.h"

#include <string>

#include "c_runtime/oskm_log_minimal.h"
#include "fmi_fixture.h"

namespace {

/* ---- Runtime messages through the instance's binding ---- */

struct RuntimeMessageCase {
  debug_log_level_t level;
  debug_subsys_t subsys;
  fmi2Status status;
  const char* category;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of its type. Without it a failing case would be shown as raw bytes.
void PrintTo(const RuntimeMessageCase& c, std::ostream* os) {
  *os << "level " << c.level << " subsystem " << c.subsys;
}

class RuntimeBindingTest : public FmiTest,
                           public ::testing::WithParamInterface<RuntimeMessageCase> {};

TEST_P(RuntimeBindingTest, MapsLevelAndSubsystemWhateverTheMask) {
  const RuntimeMessageCase& p = GetParam();
  fmi2Component c = instantiate(fmi2False);
  ASSERT_NE(nullptr, c);
  // Clearing the mask here means that the single entry expected below can have reached the
  // recorder only by bypassing the category filter.
  ASSERT_EQ(fmi2OK, fmi2SetDebugLogging(c, fmi2False, 0, nullptr));  // mask 0
  // The binding does not consult the mask.
  setSubsysVerbosities(LOG_DEBUG, 0xfff);
  // Formatting turns %d into 5 and %% into a lone %, so the finished text contains "%s". The
  // recorder formats whatever format string it receives; handing it this text as the format would
  // make it fetch an argument that nobody passed.
  oskm_log_msg_fmt(instance(c)->callbacks, p.level, p.subsys, "value %d%%s", 5);
  ASSERT_EQ(1u, recorder.entries.size());
  const FmiLogEntry& e = recorder.entries[0];
  EXPECT_EQ(&recorder, e.environment);
  EXPECT_EQ("unit", e.instanceName);
  EXPECT_EQ(p.status, e.status);
  EXPECT_EQ(p.category, e.category);
  EXPECT_EQ("value 5%s", e.text);  // passed as plain text
}

// The error and warning rows carry their own status and the other levels become fmi2OK. Categories
// are not one per subsystem: the initialization and general rows both end in logInfo.
INSTANTIATE_TEST_SUITE_P(
    Table, RuntimeBindingTest,
    ::testing::Values(RuntimeMessageCase{LOG_ERROR, SUBSYS_ASSERT, fmi2Error, "logStatusError"},
                      RuntimeMessageCase{LOG_WARNING, SUBSYS_INIT, fmi2Warning, "logInfo"},
                      RuntimeMessageCase{LOG_VERBOSE, SUBSYS_EVENT, fmi2OK, "logEvents"},
                      RuntimeMessageCase{LOG_NORMAL, SUBSYS_NONLIN_SYS, fmi2OK,
                                         "logNonlinearSystems"},
                      RuntimeMessageCase{LOG_DEBUG, SUBSYS_DSS, fmi2OK, "logDynamicStateSelection"},
                      RuntimeMessageCase{LOG_MINIMAL, SUBSYS_GENERAL, fmi2OK, "logInfo"}));

/* ---- The layer's own messages ---- */

using LayerMessageTest = FmiTest;

TEST_F(LayerMessageTest, LogStatusFollowsTheCategoryOfItsStatus) {
  fmi2Component c = instantiate(fmi2False);
  ASSERT_NE(nullptr, c);
  FMUInstance* i = instance(c);
  // With this single bit set, the mask drops the Error and OK messages below and passes the
  // Discard one. Errors get no exemption from the mask.
  i->logCategories = logStatusDiscard;
  logStatus(i, fmi2Error, "not %s", "passed");
  logStatus(i, fmi2OK, "never passed");
  logStatus(i, fmi2Discard, "passed %d", 1);
  ASSERT_EQ(1u, recorder.entries.size());
  EXPECT_EQ(fmi2Discard, recorder.entries[0].status);
  EXPECT_EQ("logStatusDiscard", recorder.entries[0].category);
  EXPECT_EQ("passed 1", recorder.entries[0].text);
}

TEST_F(LayerMessageTest, LongTextsAreCutAt1023Characters) {
  fmi2Component c = instantiate();
  ASSERT_NE(nullptr, c);
  // The text goes through a "%s" format, so the cut applies to the formatted result: 2000
  // characters go in and the first 1023 come out.
  logStatus(instance(c), fmi2Error, "%s", std::string(2000, 'a').c_str());
  ASSERT_EQ(1u, recorder.entries.size());
  EXPECT_EQ(std::string(1023, 'a'), recorder.entries[0].text);
}

TEST_F(LayerMessageTest, ExitExceptionsGetAnAssertPrefixOnlyForAssertions) {
  fmi2Component c = instantiate();
  ASSERT_NE(nullptr, c);
  // The status handed in comes back unchanged and also picks the log category. The trailing % must
  // survive, so the message cannot be used as a format string.
  EXPECT_EQ(fmi2Discard, handleSimulationExitException(instance(c), fmi2Discard, SIM_EXIT_ASSERT,
                                                       "limit 100%", "fmiGetReal"));
  EXPECT_EQ(fmi2Error, handleSimulationExitException(instance(c), fmi2Error,
                                                     SIM_EXIT_INITIALIZATION, "init", "x"));
  ASSERT_EQ(2u, recorder.entries.size());
  EXPECT_EQ("[ASSERT]: limit 100%", recorder.entries[0].text);
  EXPECT_EQ("logStatusDiscard", recorder.entries[0].category);
  EXPECT_EQ("init", recorder.entries[1].text);
}

TEST(LogCategoryNames, NonBitValuesHaveNoName) {
  EXPECT_STREQ("logSingularSystems", logCategoryStr(logSingularLinearSystems));
  // Neither 0 (no bit) nor 3 (two bits) is a single category, and both yield an empty string
  // rather than null. The status 9 below lies outside fmi2Status and falls back to the fatal
  // category.
  EXPECT_STREQ("", logCategoryStr(0));
  EXPECT_STREQ("", logCategoryStr(3));
  EXPECT_EQ(static_cast<uint32_t>(logStatusFatal),
            fmiStatusToLogCategory(static_cast<fmi2Status>(9)));
}

}  // namespace
