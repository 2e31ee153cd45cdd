/* Tests of instantiation, freeing, reset, termination and debug logging through the exports. */
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "c_runtime/memory_pool.h"
#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log_minimal.h"
#include "fmi/fmi_export_cs.h"
#include "fmi/fmi_export_util.h"
#include "fmi_fixture.h"
#include "simulation/model_interface.h"
#include "support/std_capture.h"

namespace {

using InstantiateTest = FmiTest;

/* ---- Instantiation ---- */

class InstantiateByType : public FmiTest, public ::testing::WithParamInterface<int> {};

// Drives the type argument through valid and invalid values. The model is exported for
// co-simulation, so any other value tried here must give a null component and exactly one fatal
// entry.
TEST_P(InstantiateByType, OnlyCoSimulationGivesAnInstance) {
  const int type = GetParam();
  fmi2Component c = fmi2Instantiate("unit", static_cast<fmi2Type>(type), "{guid}", "",
                                    &recorder.functions, fmi2False, fmi2True);
  // Handed to the fixture's list before the checks, because a failing ASSERT returns at once and
  // an instance given for a wrong type would otherwise go unrecorded.
  if (c != nullptr) instances.push_back(c);
  if (type == fmi2CoSimulation) {
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(FMU_STATE_INSTANTIATED, instance(c)->state);
    EXPECT_EQ(static_cast<uint32_t>(fmi2CoSimulation), instance(c)->fmuType);
    EXPECT_TRUE(recorder.entries.empty());
    return;
  }
  // The refusal text names ModelExchange whatever the refused value was: 2, -1 and 1000 get the
  // same words as 0. The entry carries the instance name from the arguments, although no instance
  // exists.
  EXPECT_EQ(nullptr, c);
  ASSERT_EQ(1u, recorder.entries.size());
  const FmiLogEntry& e = recorder.entries[0];
  EXPECT_EQ(&recorder, e.environment);
  EXPECT_EQ("unit", e.instanceName);
  EXPECT_EQ(fmi2Fatal, e.status);
  EXPECT_EQ("ERROR", e.category);
  EXPECT_EQ(
      "Failed to instantiate FMU for ModelExchange, model was exported as a CoSimulation FMU.",
      e.text);
}

// In FMI 2.0, 0 is fmi2ModelExchange and 1 is fmi2CoSimulation; the other three values match no
// enumerator.
INSTANTIATE_TEST_SUITE_P(Types, InstantiateByType, ::testing::Values(0, 1, 2, -1, 1000));

TEST_F(InstantiateTest, SetsTheProcessWidePointersAndCopiesTheTexts) {
  const std::string name = "unit";
  fmi2Component c = instantiate();
  ASSERT_NE(nullptr, c);
  FMUInstance* i = instance(c);
  // The runtime reaches the model through these two globals, so both must point at the record of
  // the newest instance.
  EXPECT_EQ(i->data, localData);
  EXPECT_EQ(i->data, globalData);
  EXPECT_STREQ("unit", i->instanceName);
  EXPECT_STREQ("{guid}", i->guid);
  EXPECT_STREQ("file:///resources", i->resourceLocation);
  EXPECT_EQ(recorder.functions.logger, i->functions.logger);
  EXPECT_EQ(recorder.functions.componentEnvironment, i->functions.componentEnvironment);
  // The runtime logs through the callbacks of the data record, and userData leads from there back
  // to the instance with its logger and name. CallbackRecordTest follows this chain with a real
  // message.
  EXPECT_EQ(i->callbacks, i->data->callbacks);
  EXPECT_EQ(i, i->callbacks->userData);
  EXPECT_EQ(0, i->derivativesUpToDate);
  EXPECT_EQ(0, i->outputsUpToDate);
  ASSERT_NE(nullptr, i->fmuEventData);
  EXPECT_EQ(1, i->fmuEventData->completedStepFlag);
  EXPECT_NE(nullptr, i->fmuEventData->eventIndicators);
  EXPECT_NE(nullptr, i->solverData);
}

// With logging on, the mask 0x7ef holds bits 0 to 10 except 16, the bit of "logDebug". That
// category therefore has to be asked for by name, as TerminateTest shows.
TEST_F(InstantiateTest, CategoryMaskFollowsTheLoggingSwitch) {
  EXPECT_EQ(0x7efu, instance(instantiate(fmi2True))->logCategories);
  // With logging off, errors are still told: "logStatusError" | "logStatusFatal".
  EXPECT_EQ(256u | 512u, instance(instantiate(fmi2False))->logCategories);
  // The switch alone raises no verbosity.
  for (uint32_t v : subsysVerbosities) EXPECT_EQ(0u, v);
}

// A null name, GUID or resource location does not fail the instantiation, and code that later
// reads these fields has to expect null.
TEST_F(InstantiateTest, NullTextsAreStoredAsNull) {
  fmi2Component c = fmi2Instantiate(nullptr, fmi2CoSimulation, nullptr, nullptr,
                                    &recorder.functions, fmi2False, fmi2True);
  ASSERT_NE(nullptr, c);
  instances.push_back(c);
  EXPECT_EQ(nullptr, instance(c)->instanceName);
  EXPECT_EQ(nullptr, instance(c)->guid);
  EXPECT_EQ(nullptr, instance(c)->resourceLocation);
}

// Without a record there is no logger to report to, so the null result is the only sign of
// failure. The ModelExchange call checks that the type refusal, which normally logs, copes with
// this too.
TEST_F(InstantiateTest, WithoutCallbackRecordGivesNoInstance) {
  EXPECT_EQ(nullptr,
            fmi2Instantiate("unit", fmi2CoSimulation, "", "", nullptr, fmi2False, fmi2True));
  EXPECT_EQ(nullptr,
            fmi2Instantiate("unit", fmi2ModelExchange, "", "", nullptr, fmi2False, fmi2True));
}

// Takes paths that would normally log, so a missing check for a null logger would show as a crash.
TEST_F(InstantiateTest, WithoutLoggerWorksAndLogsNothing) {
  recorder.functions.logger = nullptr;
  fmi2Component c = instantiate();
  ASSERT_NE(nullptr, c);
  // "logDebug" is switched on because fmi2Terminate writes its entry only in that category;
  // without it the call below would not come near the logger.
  const fmi2String names[] = {"logDebug"};
  EXPECT_EQ(fmi2OK, fmi2SetDebugLogging(c, fmi2True, 1, names));
  EXPECT_EQ(fmi2OK, fmi2Terminate(c));
  EXPECT_EQ(fmi2Discard, fmi2GetIntegerStatus(c, fmi2DoStepStatus, nullptr));
  EXPECT_EQ(nullptr, fmi2Instantiate("unit", fmi2ModelExchange, "", "", &recorder.functions,
                                     fmi2False, fmi2True));
  EXPECT_TRUE(recorder.entries.empty());
}

// A failed instantiation must not disturb an instance that already exists.
TEST_F(InstantiateTest, FailedModelObjectIsReportedAndLeavesNoPointer) {
  fmi2Component first = instantiate();
  ASSERT_NE(nullptr, first);
  // Set only after the first instance has been made, so that just the second construction fails.
  test_model::switches.failConstruction = true;
  EXPECT_EQ(nullptr, instantiate());
  ASSERT_EQ(1u, recorder.entries.size());
  EXPECT_EQ(fmi2Fatal, recorder.entries[0].status);
  EXPECT_EQ("ERROR", recorder.entries[0].category);
  EXPECT_EQ(MSG_INSTANTIATION_FAILED, recorder.entries[0].text);
  // Nothing new was set: the first instance is still the active one.
  EXPECT_EQ(instance(first)->data, localData);
}

// The exports are a C interface, so an exception thrown while the model object is built has to be
// caught inside fmi2Instantiate and turned into a null result with the same entry as an ordinary
// failure.
TEST_F(InstantiateTest, ExceptionDuringCreationIsReportedAndCrossesNoBoundary) {
  test_model::switches.foreignExceptionInConstruction = true;
  EXPECT_EQ(nullptr, instantiate());
  ASSERT_EQ(1u, recorder.entries.size());
  EXPECT_EQ(fmi2Fatal, recorder.entries[0].status);
  EXPECT_EQ("ERROR", recorder.entries[0].category);
  EXPECT_EQ(MSG_INSTANTIATION_FAILED, recorder.entries[0].text);
}

TEST_F(InstantiateTest, StringStartValueThatDoesNotFitFailsTheInstantiation) {
  test_model::switches.labelStart = std::string(3000, 'x');
  // The detailed message goes to standard error and not to the environment's logger, which
  // receives only the general failure text. Capturing has to begin before the instantiation.
  StdCapture capture;
  EXPECT_EQ(nullptr, instantiate());
  capture.finish();
  EXPECT_NE(std::string::npos,
            capture.err().find("String parameter value exceeds maximum string length (3000): "))
      << capture.err();
  ASSERT_EQ(1u, recorder.entries.size());
  EXPECT_EQ(MSG_INSTANTIATION_FAILED, recorder.entries[0].text);
  // This test makes no earlier instance, so after the failure no pointer may be left to a
  // half-built record.
  EXPECT_EQ(nullptr, localData);
}

// Compares the state of the memory pools before and after 1000 full cycles. Each cycle enters
// initialization mode before freeing, so that what setup and initialization take from the pools is
// covered as well as the instantiation.
TEST_F(InstantiateTest, ThousandCyclesLeaveThePoolsWhereTheyWere) {
  const memory_state_t before = get_memory_state();
  for (int i = 0; i < 1000; ++i) {
    fmi2Component c = fmi2Instantiate("unit", fmi2CoSimulation, "{guid}", "", &recorder.functions,
                                      fmi2False, fmi2True);
    ASSERT_NE(nullptr, c);
    ASSERT_EQ(fmi2OK, fmi2SetupExperiment(c, fmi2False, 0.0, 0.0, fmi2False, 1.0));
    ASSERT_EQ(fmi2OK, fmi2EnterInitializationMode(c));
    fmi2FreeInstance(c);
  }
  const memory_state_t after = get_memory_state();
  EXPECT_EQ(0, memcmp(&before, &after, sizeof before));
  // The heap is checked by the leak checker of the sanitizer build at exit.
}

/* ---- The callback record ---- */

/* What the environment does with its callback record once fmi2Instantiate has returned;
 * `other` is a second environment that must never be called. */
struct RecordAfterwards {
  // Serves both as the suffix of the test name and as the text that PrintTo writes.
  const char* name;
  // Takes the owning pointer by reference, so that a case can either change the record in place or
  // destroy it.
  void (*act)(std::unique_ptr<fmi2CallbackFunctions>& record, std::vector<LogEntry>* other);
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter;
// otherwise it would fall back to dumping the bytes of the struct.
void PrintTo(const RecordAfterwards& r, std::ostream* os) { *os << r.name; }

class CallbackRecordTest : public FmiTest,
                           public ::testing::WithParamInterface<RecordAfterwards> {};

// The instance has to keep its own copy of the logger and environment, since the importer may
// change or release the record as soon as fmi2Instantiate returns.
TEST_P(CallbackRecordTest, LoggerAndEnvironmentOfTheInstantiationStayInUse) {
  // Allocated separately from the recorder, so that a case can spoil or release it while the
  // recorder stays intact to receive the messages.
  auto record = std::make_unique<fmi2CallbackFunctions>(recorder.functions);
  fmi2Component c =
      fmi2Instantiate("unit", fmi2CoSimulation, "{guid}", "", record.get(), fmi2False, fmi2True);
  ASSERT_NE(nullptr, c);
  instances.push_back(c);
  std::vector<LogEntry> other;
  GetParam().act(record, &other);

  // Both roads to the environment: a message of the layer and one of the runtime.
  const fmi2ValueReference invalid = 999;
  double value = 0.0;
  EXPECT_EQ(fmi2Error, fmi2GetReal(c, &invalid, 1, &value));
  oskm_log_msg_fmt(instance(c)->callbacks, LOG_WARNING, SUBSYS_INIT, "runtime %d", 1);
  // One entry per road, in the order of the calls: the refused reference first, then the runtime's
  // warning. Both must carry the original environment and instance name.
  ASSERT_EQ(2u, recorder.entries.size());
  for (const FmiLogEntry& e : recorder.entries) {
    EXPECT_EQ(&recorder, e.environment);
    EXPECT_EQ("unit", e.instanceName);
  }
  EXPECT_EQ("fmiGetReal: Called with invalid value reference 999", recorder.entries[0].text);
  EXPECT_EQ("runtime 1", recorder.entries[1].text);
  EXPECT_TRUE(other.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Environments, CallbackRecordTest,
    ::testing::Values(
        // The importer reuses its record for another logger and environment.
        RecordAfterwards{
            "Reused",
            [](std::unique_ptr<fmi2CallbackFunctions>& record, std::vector<LogEntry>* other) {
              // From here on, a logger call made through the importer's record would land in
              // `other`, which the test expects to stay empty.
              record->logger = recordLogEntry;
              record->componentEnvironment = other;
            }},
        // The record was a local of the importer: its storage is overwritten and released.
        RecordAfterwards{
            "OutOfScope",
            [](std::unique_ptr<fmi2CallbackFunctions>& record, std::vector<LogEntry>*) {
              // Overwritten before the release because freed storage often keeps its old contents,
              // and a stale pointer into it could then still appear to work.
              memset(record.get(), 0xa5, sizeof *record);
              record.reset();
            }}),
    [](const ::testing::TestParamInfo<RecordAfterwards>& info) {
      return std::string(info.param.name);
    });

/* ---- Freeing ---- */

using FreeInstanceTest = FmiTest;

// Passes if the call simply returns; there is no state to compare.
TEST_F(FreeInstanceTest, NullDoesNothing) { fmi2FreeInstance(nullptr); }

TEST_F(FreeInstanceTest, ClearsTheProcessWidePointersOfItsRecord) {
  fmi2Component c = instantiate();
  ASSERT_NE(nullptr, c);
  release(c);
  EXPECT_EQ(nullptr, localData);
  EXPECT_EQ(nullptr, globalData);
}

/* ---- Superseded instances ---- */

using SupersededInstanceTest = FmiTest;

// Only the instance whose record the process-wide pointers name may be used. Making a second one
// supersedes the first, whose calls are then refused with an error entry but which can still be
// freed.
TEST_F(SupersededInstanceTest, IsRefusedAndStillFreed) {
  fmi2Component old = instantiate();
  fmi2Component current = instantiate();
  ASSERT_NE(nullptr, old);
  ASSERT_NE(nullptr, current);
  // A braced list is evaluated from left to right, so the calls run in this order and leave one
  // entry each, four in all.
  const fmi2Status statuses[] = {
      fmi2SetupExperiment(old, fmi2False, 0.0, 0.0, fmi2False, 1.0),
      fmi2EnterInitializationMode(old),
      fmi2ExitInitializationMode(old),
      fmi2Reset(old),
  };
  for (fmi2Status s : statuses) EXPECT_EQ(fmi2Error, s);
  ASSERT_EQ(4u, recorder.entries.size());
  for (const FmiLogEntry& e : recorder.entries) {
    EXPECT_EQ(fmi2Error, e.status);
    EXPECT_EQ("logStatusError", e.category);
    EXPECT_EQ(MSG_INACTIVE_INSTANCE, e.text);
  }
  EXPECT_EQ(FMU_STATE_INSTANTIATED, instance(old)->state);
  // The refused fmi2EnterInitializationMode must return before it reaches the model, which would
  // otherwise have raised this counter.
  EXPECT_EQ(0, test_model::calls.boundParameters);

  // Freeing clears the process-wide pointers only if they name the freed instance's own record.
  // Clearing them here would leave the newer instance unusable.
  release(old);
  // The newer instance stays active and works.
  EXPECT_EQ(instance(current)->data, localData);
  EXPECT_EQ(instance(current)->data, globalData);
  EXPECT_EQ(fmi2OK, fmi2SetupExperiment(current, fmi2False, 0.0, 0.0, fmi2False, 1.0));
  EXPECT_EQ(fmi2OK, fmi2EnterInitializationMode(current));
}

/* ---- Reset and termination ---- */

using ResetTest = FmiTest;

TEST_F(ResetTest, ReturnsToTheInstantiatedState) {
  fmi2Component c = instantiate();
  ASSERT_NE(nullptr, c);
  FMUInstance* i = instance(c);
  ASSERT_EQ(fmi2OK, fmi2SetupExperiment(c, fmi2True, 1e-4, 0.25, fmi2False, 1.0));
  ASSERT_EQ(fmi2OK, fmi2EnterInitializationMode(c));
  ASSERT_EQ(fmi2OK, fmi2ExitInitializationMode(c));
  // One value of each array and each flag is moved away from what reset should give, so that a
  // part left out of the reset shows up below. States and parameters go back to their start
  // values, algebraics and inputs to 0.
  i->data->states[0] = 7.0;
  i->data->parameters[0] = 3.0;
  i->data->algebraics[0] = 2.0;
  i->data->inputs[0] = 2.0;
  i->derivativesUpToDate = 1;
  i->outputsUpToDate = 1;
  i->fmuEventData->completedStepFlag = 0;

  EXPECT_EQ(fmi2OK, fmi2Reset(c));
  EXPECT_EQ(FMU_STATE_INSTANTIATED, i->state);
  EXPECT_EQ(test_model::START_X0, i->data->states[0]);
  EXPECT_EQ(test_model::START_K, i->data->parameters[0]);
  EXPECT_EQ(0.0, i->data->algebraics[0]);
  EXPECT_EQ(0.0, i->data->inputs[0]);
  EXPECT_EQ(0, i->derivativesUpToDate);
  EXPECT_EQ(0, i->outputsUpToDate);
  EXPECT_EQ(1, i->fmuEventData->completedStepFlag);
  // Time and experiment stay until the next setup.
  EXPECT_EQ(0.25, i->data->time);
  EXPECT_EQ(1e-4, i->data->experiment->tolerance);
}

using TerminateTest = FmiTest;

// Even with logging on, the default mask lacks the "logDebug" bit, so the first termination is
// silent. The second, on an instance already terminated, still returns fmi2OK and now writes its
// entry.
TEST_F(TerminateTest, LogsOnlyWithLogDebug) {
  fmi2Component c = instantiate(fmi2True);
  ASSERT_NE(nullptr, c);
  EXPECT_EQ(fmi2OK, fmi2Terminate(c));
  EXPECT_EQ(FMU_STATE_TERMINATED, instance(c)->state);
  EXPECT_TRUE(recorder.entries.empty());

  const fmi2String names[] = {"logDebug"};
  ASSERT_EQ(fmi2OK, fmi2SetDebugLogging(c, fmi2True, 1, names));
  EXPECT_EQ(fmi2OK, fmi2Terminate(c));
  ASSERT_EQ(1u, recorder.entries.size());
  EXPECT_EQ(fmi2OK, recorder.entries[0].status);
  EXPECT_EQ("logDebug", recorder.entries[0].category);
  EXPECT_EQ("fmiTerminate.", recorder.entries[0].text);
}

/* ---- Debug logging ---- */

struct DebugLoggingCase {
  const char* label;
  fmi2Boolean loggingOn;
  std::vector<const char*> names;
  // The complete value expected in logCategories after the call, not just the bits added by it.
  uint32_t mask;
  uint32_t raisedSubsystems;  // subsystems whose verbosity becomes `verbosity`
  uint32_t verbosity;
  fmi2Status status;
};

void PrintTo(const DebugLoggingCase& c, std::ostream* os) { *os << c.label; }

/* The verbosities are process-wide and nothing in the library lowers them: each test
 * starts from the table as the library is loaded. */
class DebugLoggingFixture : public FmiTest {
 protected:
  // The base set-up runs first, so the table is cleared last and a verbosity raised by an earlier
  // test cannot reach this one.
  void SetUp() override {
    FmiTest::SetUp();
    for (uint32_t& v : subsysVerbosities) v = 0;
  }
};

class DebugLoggingTest : public DebugLoggingFixture,
                         public ::testing::WithParamInterface<DebugLoggingCase> {};

TEST_P(DebugLoggingTest, SetsMaskVerbositiesAndStatus) {
  const DebugLoggingCase& p = GetParam();
  fmi2Component c = instantiate();
  ASSERT_NE(nullptr, c);
  // For a case without names the count is 0 and data() may be null, so the export must not read
  // the array then.
  const fmi2Status status = fmi2SetDebugLogging(c, p.loggingOn, p.names.size(), p.names.data());
  EXPECT_EQ(p.status, status);
  // The call replaces the mask of the instantiation instead of adding to it: "OffNoNames" expects
  // 0, although even an instance made with logging off starts with 256 | 512.
  EXPECT_EQ(p.mask, instance(c)->logCategories);
  for (int slot = 0; slot < SUBSYS_COUNT; ++slot) {
    // Bit number `slot` of raisedSubsystems belongs to entry `slot` of the table. Slots without a
    // bit must still be 0, which catches a subsystem raised by mistake.
    const uint32_t expected = (p.raisedSubsystems >> slot) & 1u ? p.verbosity : 0u;
    EXPECT_EQ(expected, subsysVerbosities[slot]) << "slot " << slot;
  }
}

// The subsystems raised whenever logging is switched on with at least one name, whichever names
// these are; even a list holding only an unknown name raises them. Switching on without names
// raises none.
const uint32_t BASE = SUBSYS_GENERAL | SUBSYS_MESSAGE | SUBSYS_TERMINATE | SUBSYS_ASSERT;

// A non-empty list puts 32 into the mask, even with logging off, when the names are not examined.
// An unknown name gives fmi2Warning but does not stop the known ones: {"logDebug", "logevents"}
// still yields 32 | 16. Without a level name the verbosity is LOG_NORMAL, and "logLevelDebug"
// holds even when "logLevelVerbose" follows it. "logAll" widens only the mask, to 0x7ef, and
// raises no subsystem beyond BASE.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebugLoggingTest,
    ::testing::Values(
        DebugLoggingCase{"OnNoNames", fmi2True, {}, 0x7ef, 0, 0, fmi2OK},
        DebugLoggingCase{"OffNoNames", fmi2False, {}, 0, 0, 0, fmi2OK},
        DebugLoggingCase{
            "OffNamesNotExamined", fmi2False, {"logEvents", "bogus"}, 32, 0, 0, fmi2OK},
        DebugLoggingCase{"EventsAtDebug",
                         fmi2True,
                         {"logEvents", "logLevelDebug"},
                         32 | 1,
                         BASE | SUBSYS_EVENT,
                         LOG_DEBUG,
                         fmi2OK},
        DebugLoggingCase{
            "AllRaisesNoExtraSubsystem", fmi2True, {"logAll"}, 0x7ef, BASE, LOG_NORMAL, fmi2OK},
        DebugLoggingCase{"SingularLinearSystems",
                         fmi2True,
                         {"logSingularLinearSystems"},
                         32 | 2,
                         BASE,
                         LOG_NORMAL,
                         fmi2OK},
        DebugLoggingCase{"SingularSystemsIsUnknown",
                         fmi2True,
                         {"logSingularSystems"},
                         32,
                         BASE,
                         LOG_NORMAL,
                         fmi2Warning},
        DebugLoggingCase{"SystemsVerbose",
                         fmi2True,
                         {"logNonlinearSystems", "logDynamicStateSelection", "logLevelVerbose"},
                         32 | 4 | 8,
                         BASE | SUBSYS_NONLIN_SYS | SUBSYS_DSS,
                         LOG_VERBOSE,
                         fmi2OK},
        DebugLoggingCase{"DebugLevelWinsOverVerbose",
                         fmi2True,
                         {"logLevelDebug", "logLevelVerbose"},
                         32,
                         BASE,
                         LOG_DEBUG,
                         fmi2OK},
        DebugLoggingCase{"UnknownAndCaseSensitive",
                         fmi2True,
                         {"logDebug", "logevents"},
                         32 | 16,
                         BASE,
                         LOG_NORMAL,
                         fmi2Warning},
        DebugLoggingCase{"StatusCategories",
                         fmi2True,
                         {"logStatusWarning", "logStatusDiscard", "logStatusError",
                          "logStatusFatal", "logStatusPending", "logInfo"},
                         32 | 64 | 128 | 256 | 512 | 1024,
                         BASE,
                         LOG_NORMAL,
                         fmi2OK}),
    [](const ::testing::TestParamInfo<DebugLoggingCase>& info) { return info.param.label; });

using DebugLoggingSequenceTest = DebugLoggingFixture;

// Two calls in a row treat their results differently: the mask is replaced, while verbosities can
// only rise.
TEST_F(DebugLoggingSequenceTest, ALaterCallLowersNoVerbosity) {
  fmi2Component c = instantiate();
  ASSERT_NE(nullptr, c);
  const fmi2String first[] = {"logEvents", "logLevelDebug"};
  ASSERT_EQ(fmi2OK, fmi2SetDebugLogging(c, fmi2True, 2, first));
  const fmi2String second[] = {"logNonlinearSystems"};
  ASSERT_EQ(fmi2OK, fmi2SetDebugLogging(c, fmi2True, 1, second));
  // The bit 1 that "logEvents" set in the first call is gone; only 32 and the 4 of
  // "logNonlinearSystems" remain.
  EXPECT_EQ(32u | 4u, instance(c)->logCategories);
  for (int slot = 0; slot < SUBSYS_COUNT; ++slot) {
    const uint32_t bit = 1u << slot;
    uint32_t expected = 0;
    // The second call names no level and so asks for LOG_NORMAL, but the BASE subsystems keep
    // LOG_DEBUG from the first call. The event subsystem keeps it too, although its category is no
    // longer in the mask.
    if (bit & (BASE | SUBSYS_EVENT)) expected = LOG_DEBUG;
    // Raised for the first time by the second call, so it gets that call's level and not the
    // earlier LOG_DEBUG.
    if (bit == SUBSYS_NONLIN_SYS) expected = LOG_NORMAL;
    EXPECT_EQ(expected, subsysVerbosities[slot]) << "slot " << slot;
  }
}

}  // namespace
