// Value access by value reference and the lazy evaluation, over the hand-written test model.
#include "fmi/fmi_values.h"

#include <gtest/gtest.h>
#include <math.h>
#include <stdint.h>

#include <string>

#include "c_runtime/oskm_log_minimal.h"
#include "fmi/fmi_export_util.h"
#include "fmi/fmi_fixture.h"
#include "simulation/simulation_init.h"
#include "support/formatted.h"

namespace {

using namespace test_model;

// Adds the steps shared by the tests below to FmiTest. The tests observe lazy evaluation through
// the counters in calls, so they compare how often the model's functions ran as well as the values
// returned.
class ValueAccess : public FmiTest {
 protected:
  /* An instance in initialization mode; no evaluation has run yet. */
  fmi2Component enterInitialization() {
    fmi2Component c = instantiate();
    // EXPECT is used in these helpers because the ASSERT macros return without a value and do not
    // compile in a function that returns one. A failure here is reported, but the test carries on.
    EXPECT_EQ(fmi2SetupExperiment(c, fmi2False, 0.0, 0.0, fmi2False, 1.0), fmi2OK);
    EXPECT_EQ(fmi2EnterInitializationMode(c), fmi2OK);
    return c;
  }

  double getReal(fmi2Component c, fmi2ValueReference vr) {
    // NaN compares unequal to everything, so a get that leaves its output unwritten cannot match
    // an expected value by accident.
    double v = NAN;
    EXPECT_EQ(fmi2GetReal(c, &vr, 1, &v), fmi2OK);
    return v;
  }

  // Both the status and the whole text must match exactly; the category is not compared, so tests
  // that care about it look at the entries themselves.
  bool wasLogged(fmi2Status status, const std::string& text) const {
    for (const FmiLogEntry& e : recorder.entries)
      if (e.status == status && e.text == text) return true;
    return false;
  }
};

/* ---- Lazy evaluation ---- */

TEST_F(ValueAccess, FirstGetInInitializationModeInitializesOnce) {
  fmi2Component c = enterInitialization();
  EXPECT_EQ(calls.functionODE, 0);
  // The bound parameters may already have been computed before this point, so the test counts from
  // here instead of from zero.
  const int boundBefore = calls.boundParameters;
  // der(x0) = -k * x0 with the start values k = 1, x0 = 1.
  EXPECT_EQ(getReal(c, VR_DER_X0), -START_K * START_X0);
  EXPECT_EQ(calls.functionODE, 1);
  EXPECT_EQ(calls.functionDAE_output, 1);
  EXPECT_EQ(calls.boundParameters, boundBefore + 1);
  // Nothing was set since the first get, so this one is answered from the values already computed
  // and the counter stays at 1.
  getReal(c, VR_Y);
  EXPECT_EQ(calls.functionODE, 1);
}

TEST_F(ValueAccess, SetInInitializationModeMakesNextGetReinitialize) {
  fmi2Component c = enterInitialization();
  getReal(c, VR_X0);
  const fmi2ValueReference vr = VR_K;
  const double k = 3.0;
  ASSERT_EQ(fmi2SetReal(c, &vr, 1, &k), fmi2OK);
  const int boundBefore = calls.boundParameters;
  EXPECT_EQ(getReal(c, VR_DER_X0), -3.0 * START_X0);
  // One run came from the first get and one from the get after the set. The new k = 3 gives
  // der(x0) = -3 * 1, which shows that the derivative was computed afresh.
  EXPECT_EQ(calls.functionODE, 2);
  EXPECT_EQ(calls.boundParameters, boundBefore + 1);
}

TEST_F(ValueAccess, NoEvaluationOutsideInitializationMode) {
  fmi2Component c = instantiate();
  getReal(c, VR_DER_X0);
  EXPECT_EQ(calls.functionODE, 0);
  ASSERT_EQ(fmi2SetupExperiment(c, fmi2False, 0.0, 0.0, fmi2False, 1.0), fmi2OK);
  ASSERT_EQ(fmi2EnterInitializationMode(c), fmi2OK);
  ASSERT_EQ(fmi2ExitInitializationMode(c), fmi2OK);
  // Leaving initialization mode may evaluate the model itself, so the baseline is taken after it.
  // The set and the two gets that follow must not add to it.
  const int afterExit = calls.functionODE;
  const fmi2ValueReference vr = VR_U;
  const double u = 2.0;
  ASSERT_EQ(fmi2SetReal(c, &vr, 1, &u), fmi2OK);
  // The input as set; the output as the last evaluation left it.
  EXPECT_EQ(getReal(c, VR_U), 2.0);
  EXPECT_EQ(getReal(c, VR_Y), START_X0);
  EXPECT_EQ(calls.functionODE, afterExit);
}

TEST_F(ValueAccess, InitializationLogsStatesAndMakesThemLastEventValues) {
  fmi2Component c = enterInitialization();
  // Lets the initialization messages through at normal level, since the test looks for their text
  // below.
  setSubsysVerbosities(LOG_NORMAL, SUBSYS_INIT);
  getReal(c, VR_X0);
  DATA* data = instance(c)->data;
  EXPECT_TRUE(wasLogged(fmi2OK, "Initialized states to:"));
  // The states as initialized; the derivatives as they stood before the derivative
  // equations ran (0 after instantiation).
  for (int i = 0; i < nStates; ++i) {
    char line[256];
    // The expected line has to match the logged one character for character, including the leading
    // blank and the six decimals of %f.
    snprintf(line, sizeof line, " %s = %f", data->state_names[i], data->states[i]);
    EXPECT_TRUE(wasLogged(fmi2OK, line)) << line;
    snprintf(line, sizeof line, " %s = %f", data->derivative_names[i], 0.0);
    EXPECT_TRUE(wasLogged(fmi2OK, line)) << line;
    EXPECT_EQ(data->lastEventStates[i], data->states[i]);
  }
  EXPECT_EQ(data->discreteEvaluation, 0u);
}

/* ---- Stale marking ---- */

TEST_F(ValueAccess, SetFailingHalfWayWritesLeadingValuesAndKeepsThemCurrent) {
  fmi2Component c = enterInitialization();
  getReal(c, VR_X0);
  // The valid references stand before the invalid 999: values are written in list order until the
  // bad reference is met, so k and the level are already stored when the call returns Error.
  const fmi2ValueReference vr[3] = {VR_K, VR_LEVEL, 999};
  const double v[3] = {5.0, 6.0, 7.0};
  EXPECT_EQ(fmi2SetReal(c, vr, 3, v), fmi2Error);
  EXPECT_TRUE(wasLogged(fmi2Error, formatted(MSG_INVALID_VALUE_REFERENCE, "fmiSetReal", 999)));
  EXPECT_EQ(instance(c)->data->parameters[0], 5.0);
  EXPECT_EQ(instance(c)->data->parameters[1], 6.0);
  // Not marked stale: the next get evaluates nothing.
  getReal(c, VR_K);
  EXPECT_EQ(calls.functionODE, 1);
}

TEST_F(ValueAccess, SetStringWithInvalidReferenceStillMarksStale) {
  fmi2Component c = enterInitialization();
  getReal(c, VR_X0);
  const fmi2ValueReference vr = VR_K;
  const fmi2String text = "x";
  // k is a numeric parameter and therefore no valid string reference. Unlike the failing
  // fmi2SetReal above, this failing set still marks the values stale, so the count goes from 1 to
  // 2.
  EXPECT_EQ(fmi2SetString(c, &vr, 1, &text), fmi2Error);
  getReal(c, VR_X0);
  EXPECT_EQ(calls.functionODE, 2);
}

TEST_F(ValueAccess, EmptyListsMayBeNullPointers) {
  // Traces the stale mark through empty lists: the first get evaluates (1), an empty set marks
  // stale and the next get evaluates again (2), likewise for strings (3). The two sets in a row at
  // the end cost a single evaluation (4).
  fmi2Component c = enterInitialization();
  EXPECT_EQ(fmi2GetReal(c, nullptr, 0, nullptr), fmi2OK);
  EXPECT_EQ(calls.functionODE, 1);
  EXPECT_EQ(fmi2SetReal(c, nullptr, 0, nullptr), fmi2OK);
  EXPECT_EQ(fmi2GetInteger(c, nullptr, 0, nullptr), fmi2OK);
  EXPECT_EQ(calls.functionODE, 2);
  EXPECT_EQ(fmi2SetString(c, nullptr, 0, nullptr), fmi2OK);
  EXPECT_EQ(fmi2GetString(c, nullptr, 0, nullptr), fmi2OK);
  EXPECT_EQ(calls.functionODE, 3);
  EXPECT_EQ(fmi2SetInteger(c, nullptr, 0, nullptr), fmi2OK);
  EXPECT_EQ(fmi2SetBoolean(c, nullptr, 0, nullptr), fmi2OK);
  EXPECT_EQ(fmi2GetBoolean(c, nullptr, 0, nullptr), fmi2OK);
  EXPECT_EQ(calls.functionODE, 4);
}

/* ---- Value-reference layout and invalid references ---- */

TEST_F(ValueAccess, ReferencesAddressTheLayoutInOrder) {
  fmi2Component c = instantiate();
  DATA* data = instance(c)->data;
  EXPECT_EQ(getPtrFromValueReference(c, VR_X1), &data->states[1]);
  EXPECT_EQ(getPtrFromValueReference(c, VR_DER_X0), &data->derivatives[0]);
  EXPECT_EQ(getPtrFromValueReference(c, VR_U), &data->algebraics[0]);
  EXPECT_EQ(getPtrFromValueReference(c, VR_ABOVE), &data->algebraics[2]);
  EXPECT_EQ(getPtrFromValueReference(c, VR_K), &data->parameters[0]);
  EXPECT_EQ(getPtrFromValueReference(c, VR_LEVEL), &data->parameters[1]);
  // The label is a string and has no double to point at, so the lookup gives null just as it does
  // for the negative reference.
  EXPECT_EQ(getPtrFromValueReference(c, VR_LABEL), nullptr);
  EXPECT_EQ(getPtrFromValueReference(c, -1), nullptr);
}

// The name does double duty: it selects the function to call and is the name expected in the error
// message. The printed number is the reference as a signed 32-bit value, so 4294967295 appears as
// -1 and 2147483648 as INT32_MIN.
struct InvalidCase {
  const char* name;
  fmi2ValueReference vr;
  int printed;
};

class InvalidReference : public ValueAccess, public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(InvalidReference, GetsAndSetsReturnErrorWithMessage) {
  const InvalidCase& k = GetParam();
  fmi2Component c = instantiate();
  const std::string name = k.name;
  // The first reference is valid for the numeric functions and the second is the bad one, so the
  // check must reach past the head of the list. The string functions get their own list, headed by
  // the label.
  const fmi2ValueReference vr[2] = {VR_X0, k.vr};
  double reals[2] = {0, 0};
  int ints[2] = {0, 0};
  fmi2String strings[2] = {nullptr, nullptr};
  const fmi2String texts[2] = {"a", "b"};
  const fmi2ValueReference stringVr[2] = {VR_LABEL, k.vr};
  // Starting from OK makes a case whose name matches no branch fail at the status check instead of
  // passing unnoticed.
  fmi2Status status = fmi2OK;
  if (name == "fmiGetReal") status = fmi2GetReal(c, vr, 2, reals);
  if (name == "fmiGetInteger") status = fmi2GetInteger(c, vr, 2, ints);
  if (name == "fmiGetBoolean") status = fmi2GetBoolean(c, vr, 2, ints);
  if (name == "fmiGetString") status = fmi2GetString(c, stringVr, 2, strings);
  if (name == "fmiSetReal") status = fmi2SetReal(c, vr, 2, reals);
  if (name == "fmiSetInteger") status = fmi2SetInteger(c, vr, 2, ints);
  if (name == "fmiSetBoolean") status = fmi2SetBoolean(c, vr, 2, ints);
  if (name == "fmiSetString") status = fmi2SetString(c, stringVr, 2, texts);
  EXPECT_EQ(status, fmi2Error);
  EXPECT_TRUE(wasLogged(fmi2Error, formatted(MSG_INVALID_VALUE_REFERENCE, k.name, k.printed)));
  bool categorized = false;
  for (const FmiLogEntry& e : recorder.entries) categorized |= e.category == "logStatusError";
  EXPECT_TRUE(categorized);
}

// The label's reference is invalid for the numeric functions, while k and x0 are invalid for the
// string functions: a reference has to fit the type of the call as well as the layout.
INSTANTIATE_TEST_SUITE_P(Functions, InvalidReference,
                         ::testing::Values(InvalidCase{"fmiGetReal", VR_LABEL, VR_LABEL},
                                           InvalidCase{"fmiGetReal", 4294967295u, -1},
                                           InvalidCase{"fmiGetInteger", VR_LABEL + 1, VR_LABEL + 1},
                                           InvalidCase{"fmiGetBoolean", 2147483648u, INT32_MIN},
                                           InvalidCase{"fmiGetString", VR_K, VR_K},
                                           InvalidCase{"fmiSetReal", VR_LABEL, VR_LABEL},
                                           InvalidCase{"fmiSetInteger", 100, 100},
                                           InvalidCase{"fmiSetBoolean", VR_LABEL, VR_LABEL},
                                           InvalidCase{"fmiSetString", VR_X0, VR_X0}),
                         [](const ::testing::TestParamInfo<InvalidCase>& info) {
                           // fmiGetReal occurs twice in the table and GoogleTest requires unique
                           // test names, so the index is appended.
                           return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

/* ---- Failures of the lazy evaluation, by failure and by function ---- */

enum class Failure { ModelError, Initialization, Assertion };
enum class Caller { GetReal, GetInteger, GetBoolean, GetString, ExitInitialization };

struct FailureCase {
  Failure failure;
  Caller caller;
};

class EvaluationFailure : public ValueAccess, public ::testing::WithParamInterface<FailureCase> {};

// The result is compared with logged text and also becomes part of the test names, so it must
// consist of letters, digits and underscores.
const char* callerName(Caller caller) {
  switch (caller) {
    case Caller::GetReal:
      return "fmiGetReal";
    case Caller::GetInteger:
      return "fmiGetInteger";
    case Caller::GetBoolean:
      return "fmiGetBoolean";
    case Caller::GetString:
      return "fmiGetString";
    case Caller::ExitInitialization:
      return "fmi2ExitInitializationMode";
  }
  return "";
}

TEST_P(EvaluationFailure, ReportsStatusStateAndTheCause) {
  const FailureCase& k = GetParam();
  // No evaluation has run yet, so the fault switched on next is hit by the very call under test.
  fmi2Component c = enterInitialization();
  switch (k.failure) {
    case Failure::ModelError:
      switches.odeError = MODEL_ERROR_DIVISION_BY_ZERO;
      break;
    case Failure::Initialization:
      switches.initError = MODEL_ERROR_LINEAR_SYSTEM;
      break;
    case Failure::Assertion:
      switches.assertInOde = true;
      break;
  }
  // Drops whatever the setup logged, because the number of entries is checked exactly below.
  recorder.entries.clear();
  fmi2ValueReference vr = VR_X0;
  double real = 0;
  int integer = 0;
  fmi2String text = nullptr;
  fmi2Status status = fmi2OK;
  switch (k.caller) {
    case Caller::GetReal:
      status = fmi2GetReal(c, &vr, 1, &real);
      break;
    case Caller::GetInteger:
      status = fmi2GetInteger(c, &vr, 1, &integer);
      break;
    case Caller::GetBoolean:
      status = fmi2GetBoolean(c, &vr, 1, &integer);
      break;
    case Caller::GetString:
      vr = VR_LABEL;
      status = fmi2GetString(c, &vr, 1, &text);
      break;
    case Caller::ExitInitialization:
      status = fmi2ExitInitializationMode(c);
      break;
  }

  // fmi2GetReal alone reports a failed evaluation as Discard; the other four callers return Error.
  const bool discard = k.caller == Caller::GetReal;
  EXPECT_EQ(status, discard ? fmi2Discard : fmi2Error);
  // The status and the state do not go together: the integer, boolean and string gets put the
  // instance into the error state, whereas a failed exit returns Error but stays in initialization
  // mode and can be tried again.
  const bool errorState = k.caller != Caller::GetReal && k.caller != Caller::ExitInitialization;
  EXPECT_EQ(instance(c)->state,
            errorState ? uint32_t(FMU_STATE_ERROR) : uint32_t(FMU_STATE_INITIALIZATION_MODE));

  // The cause, and the Discard entry of the evaluation that tells it.
  std::string cause, expected;
  // The first entry takes its form from the failure: a model error is prefixed with the caller's
  // name, an initialization failure stands alone and an assertion gets the [ASSERT] tag. The bare
  // cause is kept because the second entry quotes it without these prefixes.
  switch (k.failure) {
    case Failure::ModelError:
      cause = "Division by zero error";
      expected = std::string(callerName(k.caller)) + ": " + cause;
      break;
    case Failure::Initialization:
      cause =
          "Error in initialization: Failed to solve linear system. Storing results and "
          "exiting.";
      expected = cause;
      break;
    case Failure::Assertion:
      cause = switches.assertText;
      expected = "[ASSERT]: " + cause;
      break;
  }
  // Every caller that returns Error adds an Error entry with the cause: leaving
  // initialization mode, and the gets of integers, booleans and strings by their name.
  const bool exit = k.caller == Caller::ExitInitialization;
  // This must be an ASSERT, since the lines below index the entries. Discard leaves the
  // evaluation's own entry; Error adds a second one from the caller.
  ASSERT_EQ(recorder.entries.size(), discard ? 1u : 2u);
  EXPECT_EQ(recorder.entries[0].status, fmi2Discard);
  EXPECT_EQ(recorder.entries[0].category, "logStatusDiscard");
  EXPECT_EQ(recorder.entries[0].text, expected);
  if (!discard) {
    EXPECT_EQ(recorder.entries[1].status, fmi2Error);
    EXPECT_EQ(recorder.entries[1].category, "logStatusError");
    EXPECT_EQ(recorder.entries[1].text,
              exit ? formatted(MSG_EXIT_INITIALIZATION_FAILED, cause.c_str())
                   : formatted(MSG_GET_EVALUATION_FAILED, callerName(k.caller), cause.c_str()));
  }
  // A model error of the derivative equations is consumed by its message.
  if (k.failure == Failure::ModelError) {
    EXPECT_EQ(modelErrorCode, MODEL_ERROR_NONE);
  }
}

// Crosses the 3 failures with the 5 callers, which gives 15 cases. A new enumerator must be added
// to these lists by hand.
std::vector<FailureCase> allFailureCases() {
  std::vector<FailureCase> cases;
  for (Failure f : {Failure::ModelError, Failure::Initialization, Failure::Assertion})
    for (Caller c : {Caller::GetReal, Caller::GetInteger, Caller::GetBoolean, Caller::GetString,
                     Caller::ExitInitialization})
      cases.push_back({f, c});
  return cases;
}

std::string failureCaseName(const ::testing::TestParamInfo<FailureCase>& info) {
  // Indexed by the enumerator's value, so the order must follow Failure, and a new failure needs a
  // name here or the lookup runs past the array.
  const char* failures[] = {"ModelError", "Initialization", "Assertion"};
  return std::string(failures[static_cast<int>(info.param.failure)]) + "_" +
         callerName(info.param.caller);
}

INSTANTIATE_TEST_SUITE_P(ByFunction, EvaluationFailure, ::testing::ValuesIn(allFailureCases()),
                         failureCaseName);

TEST_F(ValueAccess, FailedExitLeavesNoEventHandlingBehind) {
  fmi2Component c = enterInitialization();
  switches.odeError = MODEL_ERROR_DIVISION_BY_ZERO;
  // The counter would show an event handled during the failed exit. It must stay put, so that the
  // second attempt starts from the same point as the first.
  const size_t eventsBefore = instance(c)->data->nEvents;
  EXPECT_EQ(fmi2ExitInitializationMode(c), fmi2Error);
  EXPECT_EQ(instance(c)->data->nEvents, eventsBefore);
  // Mended, the next attempt succeeds.
  switches.odeError = MODEL_ERROR_NONE;
  EXPECT_EQ(fmi2ExitInitializationMode(c), fmi2OK);
  EXPECT_EQ(instance(c)->state, uint32_t(FMU_STATE_STEP_COMPLETE));
}

/* ---- Integer and boolean conversion ---- */

struct ConversionCase {
  // The double as held by the variable; the other two fields are what the integer and boolean gets
  // make of it. The booleans are ints and are not reduced to 0 or 1.
  double stored;
  fmi2Integer integer;
  fmi2Boolean boolean;
};

class Conversion : public ValueAccess, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(Conversion, TruncatesSaturatesAndMapsNaN) {
  const ConversionCase& k = GetParam();
  EXPECT_EQ(realToInteger(k.stored), k.integer);
  EXPECT_EQ(realToBoolean(k.stored), k.boolean);
  // The same through the exported functions (no evaluation in the instantiated state), on
  // an input: a parameter takes only finite values.
  fmi2Component c = instantiate();
  const fmi2ValueReference vr = VR_U;
  ASSERT_EQ(fmi2SetReal(c, &vr, 1, &k.stored), fmi2OK);
  // No case expects 12345, so a get that returns OK without writing its output is caught.
  fmi2Integer i = 12345;
  fmi2Boolean b = 12345;
  EXPECT_EQ(fmi2GetInteger(c, &vr, 1, &i), fmi2OK);
  EXPECT_EQ(fmi2GetBoolean(c, &vr, 1, &b), fmi2OK);
  EXPECT_EQ(i, k.integer);
  EXPECT_EQ(b, k.boolean);
}

// Fractions are cut towards zero: -2.9 gives -2, where rounding down would give -3, and 0.5 counts
// as false. 3e9 exceeds 2147483647 and saturates, as do the infinities. NaN is the one case where
// the two differ: integer 0, but boolean true.
INSTANTIATE_TEST_SUITE_P(Values, Conversion,
                         ::testing::Values(ConversionCase{2.9, 2, 2}, ConversionCase{-2.9, -2, -2},
                                           ConversionCase{0.5, 0, 0},
                                           ConversionCase{3e9, INT32_MAX, INT32_MAX},
                                           ConversionCase{-3e9, INT32_MIN, INT32_MIN},
                                           ConversionCase{INFINITY, INT32_MAX, INT32_MAX},
                                           ConversionCase{-INFINITY, INT32_MIN, INT32_MIN},
                                           ConversionCase{NAN, 0, fmi2True}));

TEST_F(ValueAccess, IntegerSetConvertsToDouble) {
  fmi2Component c = instantiate();
  const fmi2ValueReference vr = VR_LEVEL;
  const fmi2Integer v = -7;
  // All numeric variables are stored as doubles, so the integer set and the boolean set below
  // write to the same parameter and leave -7.0 and then 1.0.
  ASSERT_EQ(fmi2SetInteger(c, &vr, 1, &v), fmi2OK);
  EXPECT_EQ(instance(c)->data->parameters[1], -7.0);
  const fmi2Boolean t = fmi2True;
  ASSERT_EQ(fmi2SetBoolean(c, &vr, 1, &t), fmi2OK);
  EXPECT_EQ(instance(c)->data->parameters[1], 1.0);
}

/* ---- Strings ---- */

TEST_F(ValueAccess, StringParameterSetThenResetRestoresStartValue) {
  fmi2Component c = instantiate();
  const fmi2ValueReference vr = VR_LABEL;
  const std::string longText(5000, 'z');  // longer than any fixed string buffer
  const fmi2String value = longText.c_str();
  ASSERT_EQ(fmi2SetString(c, &vr, 1, &value), fmi2OK);
  fmi2String got = nullptr;
  ASSERT_EQ(fmi2GetString(c, &vr, 1, &got), fmi2OK);
  EXPECT_EQ(std::string(got), longText);
  // Compares the pointers, not the texts: the caller may release its string after the set, so the
  // instance must not hold on to it.
  EXPECT_NE(got, value);  // a copy is stored
  ASSERT_EQ(fmi2Reset(c), fmi2OK);
  // The pointer is fetched again, because a string obtained before the reset must not be used
  // after it.
  ASSERT_EQ(fmi2GetString(c, &vr, 1, &got), fmi2OK);
  EXPECT_EQ(std::string(got), switches.labelStart);
}

TEST_F(ValueAccess, ResetRestoresNumericStartValues) {
  fmi2Component c = enterInitialization();
  const fmi2ValueReference vr[2] = {VR_X0, VR_K};
  const double v[2] = {9.0, 9.0};
  ASSERT_EQ(fmi2SetReal(c, vr, 2, v), fmi2OK);
  ASSERT_EQ(fmi2Reset(c), fmi2OK);
  // Reads the record directly rather than through a get, so the check sees what the reset stored.
  // Both values were 9 before it and differ from the start values.
  EXPECT_EQ(instance(c)->data->states[0], START_X0);
  EXPECT_EQ(instance(c)->data->parameters[0], START_K);
}

}  // namespace

namespace {

/* ---- Superseded instances ---- */

/* A superseded instance may still read values that need no evaluation (they live in its
 * own record); a get that would evaluate is refused, since evaluation works on the
 * process-wide record of the newer instance. */
TEST_F(ValueAccess, SupersededInstanceReadsCurrentValuesButCannotEvaluate) {
  fmi2Component old = enterInitialization();
  const double state = getReal(old, 0);  // initializes; values are now up to date
  // Creating a second instance is what supersedes the first. Both log to the same recorder, and
  // the fixture frees both at the end.
  fmi2Component current = instantiate();
  ASSERT_NE(nullptr, current);
  recorder.entries.clear();

  EXPECT_EQ(state, getReal(old, 0));
  EXPECT_TRUE(recorder.entries.empty());

  const fmi2ValueReference vr = 0;
  const double value = 1.5;
  // The set itself still succeeds, as it writes to the old instance's own record. It is the stale
  // mark it leaves that turns the next get into one that has to evaluate.
  ASSERT_EQ(fmi2OK, fmi2SetReal(old, &vr, 1, &value));  // marks the values stale
  double out = NAN;
  EXPECT_EQ(fmi2Error, fmi2GetReal(old, &vr, 1, &out));
  // The refused get must leave the caller's output untouched, so the initial NaN is still there.
  EXPECT_TRUE(std::isnan(out));
  EXPECT_TRUE(wasLogged(fmi2Error, MSG_INACTIVE_INSTANCE));
}

}  // namespace
