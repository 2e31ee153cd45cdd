/* Tests of setup, initialization mode, status queries and unsupported exports. */
#include <string.h>

#include <functional>
#include <string>
#include <tuple>

#include "c_runtime/memory_pool.h"
#include "fmi/fmi_export_util.h"
#include "fmi/solver_data.h"
#include "fmi_fixture.h"

namespace {

/* ---- Experiment setup ---- */

using SetupExperimentTest = FmiTest;

// The tolerance 0.5 comes with its flag false, so it must reach neither the experiment nor the
// solver: the checks expect 0.0 in the one and 1e-6 in the other. The start time 2.0 also becomes
// the current model time.
TEST_F(SetupExperimentTest, WithoutToleranceKeepsTheExperimentTolerance) {
  fmi2Component c = instantiate();
  ASSERT_NE(nullptr, c);
  EXPECT_EQ(fmi2OK, fmi2SetupExperiment(c, fmi2False, 0.5, 2.0, fmi2False, 3.0));
  const DATA* data = instance(c)->data;
  EXPECT_EQ(2.0, data->time);
  EXPECT_EQ(0u, data->experiment->toleranceDefined);
  EXPECT_EQ(0.0, data->experiment->tolerance);
  EXPECT_EQ(2.0, data->experiment->startTime);
  EXPECT_EQ(0u, data->experiment->stopTimeDefined);
  EXPECT_EQ(3.0, data->experiment->stopTime);  // stored whether defined or not
  EXPECT_EQ(1e-6, instance(c)->solverData->simOptions.tolerance);
  EXPECT_EQ(SolverInterface::FIRST_CALL, instance(c)->solverData->solverCall);
}

// With the flag true, 1e-4 has to arrive in two places, the experiment record and the solver
// options. Checking only one would miss a setup that leaves the integration at its old tolerance.
TEST_F(SetupExperimentTest, WithToleranceStoresItInBoth) {
  fmi2Component c = instantiate();
  ASSERT_NE(nullptr, c);
  EXPECT_EQ(fmi2OK, fmi2SetupExperiment(c, fmi2True, 1e-4, 0.0, fmi2True, 5.0));
  EXPECT_EQ(1u, instance(c)->data->experiment->toleranceDefined);
  EXPECT_EQ(1e-4, instance(c)->data->experiment->tolerance);
  EXPECT_EQ(1u, instance(c)->data->experiment->stopTimeDefined);
  EXPECT_EQ(1e-4, instance(c)->solverData->simOptions.tolerance);
}

/* ---- Initialization mode ---- */

using InitializationModeTest = FmiTest;

TEST_F(InitializationModeTest, EnterBindsParametersAndSetsTheMode) {
  fmi2Component c = instantiate();
  ASSERT_NE(nullptr, c);
  // A value that differs from the start value, so the check on START_X0 proves that entering the
  // mode writes the states and does not just find them already right.
  instance(c)->data->states[0] = 9.0;
  EXPECT_EQ(fmi2OK, fmi2EnterInitializationMode(c));
  EXPECT_EQ(FMU_STATE_INITIALIZATION_MODE, instance(c)->state);
  EXPECT_EQ(1u, instance(c)->data->initialization);
  EXPECT_EQ(test_model::START_X0, instance(c)->data->states[0]);
  // An exact count: instantiation must not construct the external objects already, and entering
  // the mode must do it once.
  EXPECT_EQ(1, test_model::calls.constructExternalObjects);
}

TEST_F(InitializationModeTest, AssertionWhileEnteringIsAnError) {
  fmi2Component c = instantiate();
  ASSERT_NE(nullptr, c);
  // The switch is set only after instantiation, so the assertion can come only from the call under
  // test. The pool snapshot is also taken here, because memory that instantiation keeps is not
  // part of the comparison.
  test_model::switches.assertInBoundParameters = true;
  const memory_state_t before = get_memory_state();
  EXPECT_EQ(fmi2Error, fmi2EnterInitializationMode(c));
  // A failed entry must leave the instance where it was: still instantiated, with the
  // initialization flag cleared again.
  EXPECT_EQ(FMU_STATE_INSTANTIATED, instance(c)->state);
  EXPECT_EQ(0u, instance(c)->data->initialization);
  ASSERT_EQ(1u, recorder.entries.size());
  EXPECT_EQ(fmi2Error, recorder.entries[0].status);
  EXPECT_EQ("logStatusError", recorder.entries[0].category);
  EXPECT_EQ("[ASSERT]: test assertion", recorder.entries[0].text);
  // The pool memory that the assertion left taken is given back.
  const memory_state_t after = get_memory_state();
  EXPECT_EQ(0, memcmp(&before, &after, sizeof before));
}

// An exception that is not a model assertion takes the same way out, with fmi2Error and the pool
// restored, but its text is logged as it is, without the "[ASSERT]: " prefix of the test above.
TEST_F(InitializationModeTest, ForeignExceptionBecomesAnErrorWithItsText) {
  fmi2Component c = instantiate();
  ASSERT_NE(nullptr, c);
  test_model::switches.foreignExceptionInBoundParameters = true;
  const memory_state_t before = get_memory_state();
  EXPECT_EQ(fmi2Error, fmi2EnterInitializationMode(c));
  ASSERT_EQ(1u, recorder.entries.size());
  EXPECT_EQ(fmi2Error, recorder.entries[0].status);
  EXPECT_EQ("foreign failure", recorder.entries[0].text);
  const memory_state_t after = get_memory_state();
  EXPECT_EQ(0, memcmp(&before, &after, sizeof before));
}

TEST_F(InitializationModeTest, ExitCompletesTheStep) {
  fmi2Component c = instantiate();
  ASSERT_NE(nullptr, c);
  ASSERT_EQ(fmi2OK, fmi2SetupExperiment(c, fmi2False, 0.0, 0.0, fmi2False, 1.0));
  ASSERT_EQ(fmi2OK, fmi2EnterInitializationMode(c));
  // Raised by hand so that the later check for 0 shows that leaving the mode clears it. Setup and
  // entry come first and are asserted, since the exit is tested from initialization mode.
  instance(c)->fmuEventData->exitFlag = 1;
  EXPECT_EQ(fmi2OK, fmi2ExitInitializationMode(c));
  EXPECT_EQ(FMU_STATE_STEP_COMPLETE, instance(c)->state);
  EXPECT_EQ(0, instance(c)->fmuEventData->exitFlag);
  EXPECT_EQ(0u, instance(c)->data->initialization);
}

/* ---- Status queries ---- */

enum class Query { Status, Real, Integer, Boolean, String };

// One row of the table: a query function, the kind it is asked for, and the expected outcome. The
// status alone does not settle the other two fields, since a Discard may or may not be logged.
struct StatusQueryCase {
  Query query;
  // A plain int, so that a row can hold 4, one past the last name in KIND_NAMES, besides 0 to 3.
  int kind;
  fmi2Status status;
  bool logged;   // the invalid-request entry
  bool written;  // the out argument
};

/* The five queries with a sentinel in the out argument; returns the status and whether
 * the sentinel was overwritten. */
fmi2Status runQuery(fmi2Component c, Query query, int kind, bool* written) {
  const fmi2StatusKind s = static_cast<fmi2StatusKind>(kind);
  switch (query) {
    case Query::Status: {
      // The answer expected here is fmi2OK, so fmi2Pending can serve as the mark of an untouched
      // argument.
      fmi2Status v = fmi2Pending;
      const fmi2Status r = fmi2GetStatus(c, s, &v);
      *written = v != fmi2Pending;
      if (*written) {
        // The value is checked inside this function because the caller sees only the flag, not the
        // typed result. A refused query skips the check.
        EXPECT_EQ(fmi2OK, v);
      }
      return r;
    }
    case Query::Real: {
      fmi2Real v = -123.0;
      const fmi2Status r = fmi2GetRealStatus(c, s, &v);
      *written = v != -123.0;
      if (*written) {
        // The answer is the model time, which AnswersOrRefuses sets to 0.75 before the query. That
        // number is exact in binary, so plain equality holds.
        EXPECT_EQ(0.75, v);
      }
      return r;
    }
    case Query::Integer: {
      // No value is checked after this query, because no row of the table expects
      // fmi2GetIntegerStatus to write one.
      fmi2Integer v = -123;
      const fmi2Status r = fmi2GetIntegerStatus(c, s, &v);
      *written = v != -123;
      return r;
    }
    case Query::Boolean: {
      // Neither fmi2True nor fmi2False, so either answer would show as written.
      fmi2Boolean v = -123;
      const fmi2Status r = fmi2GetBooleanStatus(c, s, &v);
      *written = v != -123;
      if (*written) {
        EXPECT_EQ(fmi2False, v);
      }
      return r;
    }
    case Query::String: {
      fmi2String v = "sentinel";
      // The comparison below is between pointers, not texts: a new string counts as written even
      // if it had the same characters.
      const fmi2String sentinel = v;
      const fmi2Status r = fmi2GetStringStatus(c, s, &v);
      *written = v != sentinel;
      return r;
    }
  }
  // Reached only for a value outside the enum. No row expects fmi2Fatal, so such a query would
  // fail the status check.
  return fmi2Fatal;
}

// These names go into the expected log text as well as the test names, so they must match the
// exported functions letter for letter.
const char* queryName(Query query) {
  switch (query) {
    case Query::Status:
      return "fmi2GetStatus";
    case Query::Real:
      return "fmi2GetRealStatus";
    case Query::Integer:
      return "fmi2GetIntegerStatus";
    case Query::Boolean:
      return "fmi2GetBooleanStatus";
    case Query::String:
      return "fmi2GetStringStatus";
  }
  return "";
}

// Indexed by the kind, in the order 0 to 3. A row with kind 4 must therefore have logged set to
// false, or the expected message would be built from beyond the end of the array.
const char* const KIND_NAMES[] = {"fmi2DoStepStatus", "fmi2PendingStatus", "fmi2LastSuccessfulTime",
                                  "fmi2Terminated"};

/* How the environment asked for logging before the query. The invalid-request entry is an
 * Error of a call that returns Discard: it is shown only in debug mode (logging switched on
 * by the last call that set it) and only when its category "logStatusError" is enabled. */
struct LoggingWay {
  // Becomes the end of the test name, so it must be unique and made of letters and digits only.
  const char* name;
  fmi2Boolean loggingOn;      // at instantiation
  const char* debugCategory;  // if not null, then fmi2SetDebugLogging(true, {this})
  bool showsTheInvalidRequest;
};

// The last two ways start from the opposite logging flag to show that the later call decides.
// OnForErrors is instantiated with logging off and still shows the entry; OnForEvents is
// instantiated with it on and hides the entry, because only "logEvents" is enabled.
const LoggingWay LOGGING_WAYS[] = {
    // Errors stay enabled with logging off, but this one belongs to a Discard.
    {"Off", fmi2False, nullptr, false},
    {"On", fmi2True, nullptr, true},
    {"OnForErrors", fmi2False, "logStatusError", true},
    {"OnForEvents", fmi2True, "logEvents", false},
};

// GoogleTest finds PrintTo through the namespace of its argument, so both overloads must stay in
// the same namespace as their types. Without them a failure would print the parameter as raw
// bytes.
void PrintTo(const LoggingWay& w, std::ostream* os) { *os << "logging " << w.name; }

void PrintTo(const StatusQueryCase& c, std::ostream* os) {
  *os << queryName(c.query) << " kind " << c.kind;
}

// Each parameter pairs one table row with one way of logging: 25 rows times 4 ways make 100 tests.
class StatusQueryTest
    : public FmiTest,
      public ::testing::WithParamInterface<std::tuple<StatusQueryCase, LoggingWay>> {};

TEST_P(StatusQueryTest, AnswersOrRefuses) {
  const StatusQueryCase& p = std::get<0>(GetParam());
  const LoggingWay& way = std::get<1>(GetParam());
  fmi2Component c = instantiate(way.loggingOn);
  ASSERT_NE(nullptr, c);
  if (way.debugCategory != nullptr) {
    // The address of the single category serves as an array of length 1.
    ASSERT_EQ(fmi2OK, fmi2SetDebugLogging(c, fmi2True, 1, &way.debugCategory));
  }
  // Instantiation and the logging call may have left entries of their own; only those of the query
  // are to be counted.
  recorder.entries.clear();
  instance(c)->data->time = 0.75;
  bool written = false;
  EXPECT_EQ(p.status, runQuery(c, p.query, p.kind, &written));
  EXPECT_EQ(p.written, written);
  // An entry needs both conditions. Kind 1 asked of fmi2GetStatus is logged under "On" but stays
  // silent under "Off", while kind 4 is silent under all four ways.
  if (!p.logged || !way.showsTheInvalidRequest) {
    EXPECT_TRUE(recorder.entries.empty());
    return;
  }
  ASSERT_EQ(1u, recorder.entries.size());
  EXPECT_EQ(fmi2Error, recorder.entries[0].status);
  EXPECT_EQ("logStatusError", recorder.entries[0].category);
  // For kind 2 and Query::Status this gives "Invalid status request of fmi2LastSuccessfulTime to
  // fmi2GetStatus."
  EXPECT_EQ(std::string("Invalid status request of ") + KIND_NAMES[p.kind] + " to " +
                queryName(p.query) + ".",
            recorder.entries[0].text);
}

constexpr fmi2Status OK = fmi2OK, DISCARD = fmi2Discard;

// Three rows are answered: kind 0 by fmi2GetStatus, kind 2 by fmi2GetRealStatus and kind 3 by
// fmi2GetBooleanStatus. The others are Discard. Kind 4 is refused without an entry by all five
// functions, and so is kind 1 by fmi2GetStringStatus.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusQueryTest,
    ::testing::Combine(::testing::Values(StatusQueryCase{Query::Status, 0, OK, false, true},
                                         StatusQueryCase{Query::Status, 1, DISCARD, true, false},
                                         StatusQueryCase{Query::Status, 2, DISCARD, true, false},
                                         StatusQueryCase{Query::Status, 3, DISCARD, true, false},
                                         StatusQueryCase{Query::Status, 4, DISCARD, false, false},
                                         StatusQueryCase{Query::Real, 0, DISCARD, true, false},
                                         StatusQueryCase{Query::Real, 1, DISCARD, true, false},
                                         StatusQueryCase{Query::Real, 2, OK, false, true},
                                         StatusQueryCase{Query::Real, 3, DISCARD, true, false},
                                         StatusQueryCase{Query::Real, 4, DISCARD, false, false},
                                         StatusQueryCase{Query::Integer, 0, DISCARD, true, false},
                                         StatusQueryCase{Query::Integer, 1, DISCARD, true, false},
                                         StatusQueryCase{Query::Integer, 2, DISCARD, true, false},
                                         StatusQueryCase{Query::Integer, 3, DISCARD, true, false},
                                         StatusQueryCase{Query::Integer, 4, DISCARD, false, false},
                                         StatusQueryCase{Query::Boolean, 0, DISCARD, true, false},
                                         StatusQueryCase{Query::Boolean, 1, DISCARD, true, false},
                                         StatusQueryCase{Query::Boolean, 2, DISCARD, true, false},
                                         StatusQueryCase{Query::Boolean, 3, OK, false, true},
                                         StatusQueryCase{Query::Boolean, 4, DISCARD, false, false},
                                         StatusQueryCase{Query::String, 0, DISCARD, true, false},
                                         StatusQueryCase{Query::String, 1, DISCARD, false, false},
                                         StatusQueryCase{Query::String, 2, DISCARD, true, false},
                                         StatusQueryCase{Query::String, 3, DISCARD, true, false},
                                         StatusQueryCase{Query::String, 4, DISCARD, false, false}),
                       ::testing::ValuesIn(LOGGING_WAYS)),
    [](const ::testing::TestParamInfo<std::tuple<StatusQueryCase, LoggingWay>>& info) {
      // Builds names such as fmi2GetStatusKind0LoggingOff. GoogleTest requires them to be unique
      // within the suite, which is why kind and logging way both take part.
      const StatusQueryCase& p = std::get<0>(info.param);
      return std::string(queryName(p.query)) + "Kind" + std::to_string(p.kind) + "Logging" +
             std::get<1>(info.param).name;
    });

using StatusQueryKindTest = FmiTest;

TEST_F(StatusQueryKindTest, NegativeKindTakesTheOtherValuePath) {
  fmi2Component c = instantiate();
  ASSERT_NE(nullptr, c);
  fmi2Status v = fmi2Pending;
  // A signed test of the upper bound alone would let -1 through. It must end like kind 4 in the
  // table: Discard, argument untouched, no entry.
  EXPECT_EQ(fmi2Discard, fmi2GetStatus(c, static_cast<fmi2StatusKind>(-1), &v));
  EXPECT_EQ(fmi2Pending, v);
  EXPECT_TRUE(recorder.entries.empty());
}

/* ---- Functions without a task ---- */

using UnsupportedTest = FmiTest;

TEST_F(UnsupportedTest, ReturnErrorUntouchedAndSilent) {
  fmi2Component c = instantiate();
  ASSERT_NE(nullptr, c);
  // Any recognisable non-null address will do as a state handle. It is compared at the end to show
  // that no call replaced or cleared it.
  fmi2FMUstate state = &recorder;
  size_t size = 77;
  fmi2Byte bytes[4] = {1, 2, 3, 4};
  const fmi2ValueReference vr[] = {0};
  const fmi2Real known[] = {1.0};
  fmi2Real unknown[] = {5.0};
  EXPECT_EQ(fmi2Error, fmi2GetFMUstate(c, &state));
  EXPECT_EQ(fmi2Error, fmi2SetFMUstate(c, state));
  EXPECT_EQ(fmi2Error, fmi2FreeFMUstate(c, &state));
  EXPECT_EQ(fmi2Error, fmi2SerializedFMUstateSize(c, state, &size));
  EXPECT_EQ(fmi2Error, fmi2SerializeFMUstate(c, state, bytes, sizeof bytes));
  EXPECT_EQ(fmi2Error, fmi2DeSerializeFMUstate(c, bytes, sizeof bytes, &state));
  // The one reference and the seed 1.0 are well formed, so the refusal is not owed to bad
  // arguments; the 5.0 in the result array has to survive.
  EXPECT_EQ(fmi2Error, fmi2GetDirectionalDerivative(c, vr, 1, vr, 1, known, unknown));
  EXPECT_EQ(&recorder, state);
  EXPECT_EQ(77u, size);
  EXPECT_EQ(1, bytes[0]);
  EXPECT_EQ(5.0, unknown[0]);
  EXPECT_TRUE(recorder.entries.empty());
}

TEST_F(UnsupportedTest, InquiryAndCancelStep) {
  // Version and platform are asked before an instance exists, since neither function takes one.
  EXPECT_STREQ("2.0", fmi2GetVersion());
  EXPECT_STREQ("default", fmi2GetTypesPlatform());
  fmi2Component c = instantiate();
  ASSERT_NE(nullptr, c);
  // Unlike the functions in the test above, this one returns OK on an instance although no step is
  // running. Only the null handle makes it an error.
  EXPECT_EQ(fmi2OK, fmi2CancelStep(c));
  EXPECT_EQ(fmi2Error, fmi2CancelStep(nullptr));
}

}  // namespace
