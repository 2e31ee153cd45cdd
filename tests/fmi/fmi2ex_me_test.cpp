/* Tests of the Model Exchange runtime functions over the hand-written test model. */
#include <math.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "c_runtime/memory_pool.h"
#include "c_runtime/oskm_error_codes.h"
#include "fmi/fmi_export_cs.h"
#include "fmi/fmi_export_me.h"
#include "fmi/fmi_export_util.h"
#include "fmi_fixture.h"

namespace {

using test_model::switches;

/* 2^32 + 2: the count 2 in its low 32 bits. */
constexpr size_t COUNT_BEYOND_32_BITS = (size_t{1} << 32) + 2;
// Fills output arrays before a call. The tests compare it exactly, which works because an
// untouched element still holds the very same bits.
constexpr double UNWRITTEN = -99.0;

// Tests that only move data use create(); those that need derivatives or a completed step use
// createEvaluating(). Both can return null, so each test asserts the pointer before it uses it.
class ModelExchangeTest : public FmiTest {
 protected:
  /* A co-simulation instance made by the runtime function, freed by the fixture. */
  FMUInstance* create(int loggingOn = fmi2True) {
    fmi2Component c = oskFmiInstantiateModel("unit", fmi2CoSimulation, "{guid}", "",
                                             &recorder.functions, fmi2False, loggingOn);
    // Registering the handle here is what hands it to the fixture for freeing. A failed
    // instantiation leaves nothing to register.
    if (c != nullptr) instances.push_back(c);
    // Drops whatever instantiation logged, so that a test can compare its entries from index 0.
    recorder.entries.clear();
    return instance(c);
  }

  /* An instance that the evaluation gate lets evaluate as a Model Exchange instance would. */
  FMUInstance* createEvaluating(uint32_t state = FMU_STATE_CONTINUOUS_TIME_MODE) {
    FMUInstance* c = create();
    if (c != nullptr) {
      // create() makes a co-simulation instance, so type and state are overwritten afterwards.
      // Only these two fields change; the data, the pool and the logger are those of the
      // co-simulation instance.
      c->fmuType = fmi2ModelExchange;
      c->state = state;
    }
    return c;
  }

  /* Texts of the entries logged with the given status. */
  std::vector<std::string> texts(fmi2Status status) const {
    // Keeps the order of logging and leaves out entries of other statuses, so a comparison with a
    // whole vector checks text, order and number at once.
    std::vector<std::string> found;
    for (const FmiLogEntry& e : recorder.entries) {
      if (e.status == status) found.push_back(e.text);
    }
    return found;
  }
};

/* ---- Time and states ---- */

TEST_F(ModelExchangeTest, StatesGoInAndOutAndMakeDerivedValuesStale) {
  FMUInstance* c = create();
  ASSERT_NE(nullptr, c);
  // Both flags are raised by hand, as if the values had just been computed. Without this a flag
  // that was 0 from the start would pass the checks below.
  c->derivativesUpToDate = 1;
  c->outputsUpToDate = 1;
  const double x[2] = {0.25, 0.75};
  EXPECT_EQ(fmi2OK, oskFmiSetContinuousStates(c, x, 2));
  EXPECT_EQ(0, c->derivativesUpToDate);
  EXPECT_EQ(0, c->outputsUpToDate);

  // Reading back two different numbers shows that the order of the states is kept in both
  // directions.
  double out[2] = {UNWRITTEN, UNWRITTEN};
  EXPECT_EQ(fmi2OK, oskFmiGetContinuousStates(c, out, 2));
  EXPECT_EQ(0.25, out[0]);
  EXPECT_EQ(0.75, out[1]);
}

TEST_F(ModelExchangeTest, SetTimeMakesDerivedValuesStale) {
  FMUInstance* c = create();
  ASSERT_NE(nullptr, c);
  c->derivativesUpToDate = 1;
  c->outputsUpToDate = 1;
  // The time is an input of the equations just as the states are, so a new one has to clear both
  // flags too.
  EXPECT_EQ(fmi2OK, oskFmiSetTime(c, 0.125));
  EXPECT_EQ(0.125, c->data->time);
  EXPECT_EQ(0, c->derivativesUpToDate);
  EXPECT_EQ(0, c->outputsUpToDate);
}

TEST_F(ModelExchangeTest, NominalValuesOfTheModelAndStateReferences) {
  FMUInstance* c = create();
  ASSERT_NE(nullptr, c);
  double nominal[2] = {UNWRITTEN, UNWRITTEN};
  EXPECT_EQ(fmi2OK, oskFmiGetNominalContinuousStates(c, nominal, 2));
  EXPECT_EQ(1.0, nominal[0]);
  EXPECT_EQ(1.0, nominal[1]);

  // The number 77 is not a reference expected here; the two states must come out as references 0
  // and 1, in the order of the state vector.
  fmi2ValueReference vr[2] = {77, 77};
  EXPECT_EQ(fmi2OK, oskFmiGetStateValueReferences(c, vr, 2));
  EXPECT_EQ(0u, vr[0]);
  EXPECT_EQ(1u, vr[1]);
}

TEST_F(ModelExchangeTest, NominalZeroReadsAsOne) {
  FMUInstance* c = create();
  ASSERT_NE(nullptr, c);
  const double nominalTable[2] = {0.0, 2.5};
  const double* modelTable = c->data->states_nominal;
  // The instance is pointed at a local table for the one call. The pointer must be put back before
  // the test ends, because the array dies with this function while the instance lives on until the
  // fixture frees it.
  c->data->states_nominal = nominalTable;
  double nominal[2] = {UNWRITTEN, UNWRITTEN};
  EXPECT_EQ(fmi2OK, oskFmiGetNominalContinuousStates(c, nominal, 2));
  c->data->states_nominal = modelTable;
  // The 0.0 in the table is replaced by 1.0, while the 2.5 beside it passes through unchanged.
  EXPECT_EQ(1.0, nominal[0]);
  EXPECT_EQ(2.5, nominal[1]);
}

/* ---- Derivatives ---- */

/* der(x[0]) = -k x[0] with k = 1; der(x[1]) is 2 from time 0.3 on, but between events the
 * time relation compares the time of the last event (0), so only at an event does the new
 * time count. */
struct DerivativeCase {
  double time;
  // Nonzero makes the test run in event mode, where the time relation is taken anew.
  uint8_t atEvent;
  double expectedClockRate;
};

class DerivativeTest : public ModelExchangeTest,
                       public ::testing::WithParamInterface<DerivativeCase> {};

TEST_P(DerivativeTest, FollowTimeAndStates) {
  const DerivativeCase& k = GetParam();
  // The mode of the instance and the atEvent flag of the model data are separate fields; the test
  // sets both from the same case so that they agree.
  FMUInstance* c =
      createEvaluating(k.atEvent ? FMU_STATE_EVENT_MODE : FMU_STATE_CONTINUOUS_TIME_MODE);
  ASSERT_NE(nullptr, c);
  c->data->atEvent = k.atEvent;
  const double x[2] = {0.8, 0.1};
  // Time and states go in before the derivatives are read. Setting them marks the derivatives
  // stale, which makes the read evaluate the equations with these inputs.
  ASSERT_EQ(fmi2OK, oskFmiSetTime(c, k.time));
  ASSERT_EQ(fmi2OK, oskFmiSetContinuousStates(c, x, 2));
  double der[2] = {UNWRITTEN, UNWRITTEN};
  EXPECT_EQ(fmi2OK, oskFmiGetDerivatives(c, der, 2));
  EXPECT_EQ(-0.8, der[0]);
  EXPECT_EQ(k.expectedClockRate, der[1]);
  EXPECT_EQ(1, c->derivativesUpToDate);
  EXPECT_EQ(0, c->outputsUpToDate);  // derivatives only
}

// At 0.1 the threshold 0.3 is not reached, so the rate is 1. At 0.5 between events the relation
// still compares time 0 and the rate stays 1. At 0.5 with atEvent set it compares 0.5 and the rate
// becomes 2.
INSTANTIATE_TEST_SUITE_P(TimesAndModes, DerivativeTest,
                         ::testing::Values(DerivativeCase{0.1, 0, 1.0}, DerivativeCase{0.5, 0, 1.0},
                                           DerivativeCase{0.5, 1, 2.0}));

TEST_F(ModelExchangeTest, DerivativesUpToDateAreNotEvaluatedAgain) {
  FMUInstance* c = createEvaluating();
  ASSERT_NE(nullptr, c);
  double der[2];
  ASSERT_EQ(fmi2OK, oskFmiGetDerivatives(c, der, 2));
  // Counted after the first read, which had to evaluate. The second read must leave the count
  // alone, since neither time nor states have changed in between.
  const int calls = test_model::calls.functionODE;
  EXPECT_EQ(fmi2OK, oskFmiGetDerivatives(c, der, 2));
  EXPECT_EQ(calls, test_model::calls.functionODE);
}

TEST_F(ModelExchangeTest, FailedDerivativeEvaluationIsDiscard) {
  FMUInstance* c = createEvaluating();
  ASSERT_NE(nullptr, c);
  // Makes the equation function report an error code rather than raise an assertion; the assertion
  // has its own test further down.
  switches.odeError = MODEL_ERROR_DIVISION_BY_ZERO;
  double der[2] = {UNWRITTEN, UNWRITTEN};
  EXPECT_EQ(fmi2Discard, oskFmiGetDerivatives(c, der, 2));
  EXPECT_EQ(UNWRITTEN, der[0]);
  // The flag has to stay 0, or the next read would hand out the values of a failed evaluation as
  // current.
  EXPECT_EQ(0, c->derivativesUpToDate);
  EXPECT_EQ(std::vector<std::string>{std::string("fmiGetDerivatives: ") +
                                     modelErrorCodeToStr(MODEL_ERROR_DIVISION_BY_ZERO)},
            texts(fmi2Discard));
}

/* ---- Event indicators ---- */

TEST_F(ModelExchangeTest, EventIndicatorsAreTheCrossingFunctions) {
  // The plain co-simulation instance is enough here: unlike the derivative tests, this one does
  // not change the type or the state.
  FMUInstance* c = create();
  ASSERT_NE(nullptr, c);
  const double x[2] = {0.8, 0.2};
  ASSERT_EQ(fmi2OK, oskFmiSetContinuousStates(c, x, 2));
  const double* eps = c->data->zeroCrossingEps;
  // Crossing 0 is x[1] - level (level 0.5), crossing 1 is x[0] - 0.5, each less its offset.
  const double expected[2] = {(0.2 - 0.5) - eps[0], (0.8 - 0.5) - eps[1]};
  double indicators[2] = {UNWRITTEN, UNWRITTEN};
  EXPECT_EQ(fmi2OK, oskFmiGetEventIndicators(c, indicators, 2));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(expected[i], indicators[i]) << "crossing " << i;
    // The result has to land in the instance's own event data as well as in the caller's array.
    EXPECT_EQ(expected[i], c->fmuEventData->eventIndicators[i]) << "crossing " << i;
  }
}

/* An assertion raised while the model evaluates is Discard, and the scratch memory that the
 * failed equation function kept is given back. */
struct AssertionCase {
  // Pairs a switch of the test model with the call that runs into it. The switch is held as a
  // pointer to member, so one test body can raise a different assertion in each case.
  const char* name;
  bool test_model::Switches::*assertion;
  std::function<fmi2Status(FMUInstance*, double*)> call;
};

class AssertionDuringEvaluationTest : public ModelExchangeTest,
                                      public ::testing::WithParamInterface<AssertionCase> {};

TEST_P(AssertionDuringEvaluationTest, IsDiscardAndLeavesNoPoolMemory) {
  FMUInstance* c = createEvaluating();
  ASSERT_NE(nullptr, c);
  // The member access binds tighter than the .* operator, so the pointer to member is fetched from
  // the parameter first and then applied to the switches.
  switches.*GetParam().assertion = true;
  // Taken after creation, so that only memory used by the failing evaluation can make a
  // difference. Just the position in the buffer of reals is compared here.
  const memory_state_t before = get_memory_state();
  double values[2] = {UNWRITTEN, UNWRITTEN};
  EXPECT_EQ(fmi2Discard, GetParam().call(c, values));
  EXPECT_EQ(before.real_buffer_ptr, get_memory_state().real_buffer_ptr);
  // No partial result may reach the caller when the evaluation is broken off.
  EXPECT_EQ(UNWRITTEN, values[0]);
  EXPECT_EQ(std::vector<std::string>{"[ASSERT]: test assertion"}, texts(fmi2Discard));
}

// Each switch must belong to an equation that its call evaluates. With a wrong pairing the
// assertion would not be raised and the call would not return Discard.
INSTANTIATE_TEST_SUITE_P(
    Evaluations, AssertionDuringEvaluationTest,
    ::testing::Values(
        AssertionCase{"Crossings", &test_model::Switches::assertInCrossings,
                      [](FMUInstance* c, double* v) { return oskFmiGetEventIndicators(c, v, 2); }},
        AssertionCase{"Derivatives", &test_model::Switches::assertInOde,
                      [](FMUInstance* c, double* v) { return oskFmiGetDerivatives(c, v, 2); }}),
    [](const ::testing::TestParamInfo<AssertionCase>& info) { return info.param.name; });

/* ---- Count checks ---- */

/* Each function refuses a count that is not the model's (2 states, 2 crossings) with its
 * message and neither reads nor writes the array. */
struct CountCase {
  // A common signature lets one test body drive all six functions; the lambdas in the table adapt
  // the arguments. The message has to contain "got 3", since the test replaces that part for the
  // second count.
  const char* name;
  const char* message;  // the message for a count of 3
  std::function<fmi2Status(FMUInstance*, double*, size_t)> call;
};

class CountMismatchTest : public ModelExchangeTest,
                          public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountMismatchTest, IsAnErrorWithItsMessage) {
  const CountCase& k = GetParam();
  FMUInstance* c = createEvaluating();
  ASSERT_NE(nullptr, c);
  const double x[2] = {0.8, 0.2};
  // Known states go in with the right count first. The refused calls then offer -99.0 as input, so
  // a wrong write by the setter would show in the last two checks.
  ASSERT_EQ(fmi2OK, oskFmiSetContinuousStates(c, x, 2));

  double values[3] = {UNWRITTEN, UNWRITTEN, UNWRITTEN};
  EXPECT_EQ(fmi2Error, k.call(c, values, 3));
  EXPECT_EQ(std::vector<std::string>{k.message}, texts(fmi2Error));

  // A count that is 2 in its low 32 bits is still wrong and printed in full.
  recorder.entries.clear();
  // The array has only 3 elements, so the call must refuse before it touches any of them. Cut to
  // 32 bits the count would be 2 and would pass for the right one.
  EXPECT_EQ(fmi2Error, k.call(c, values, COUNT_BEYOND_32_BITS));
  std::string full = k.message;
  // Replaces the five characters "got 3" and leaves the rest of the message as it is, so "expected
  // 2" still has to appear.
  full.replace(full.find("got 3"), 5, "got 4294967298");
  EXPECT_EQ(std::vector<std::string>{full}, texts(fmi2Error));

  // No array at all: nothing is read or written.
  EXPECT_EQ(fmi2Error, k.call(c, nullptr, 0));

  // One check after all three calls suffices, since a write by any of them would still be visible.
  for (double v : values) EXPECT_EQ(UNWRITTEN, v);
  EXPECT_EQ(0.8, c->data->states[0]);
  EXPECT_EQ(0.2, c->data->states[1]);
}

// Five functions count states and one counts zero crossings. Both numbers are 2 in the test model,
// so the same wrong counts fit every case, and only the wording of the message differs.
INSTANTIATE_TEST_SUITE_P(
    Functions, CountMismatchTest,
    ::testing::Values(
        CountCase{
            "SetContinuousStates",
            "fmiSetContinuousStates: Invalid number of states, got 3 and expected 2.",
            [](FMUInstance* c, double* v, size_t n) { return oskFmiSetContinuousStates(c, v, n); }},
        CountCase{
            "GetContinuousStates",
            "fmiGetContinuousStates: Invalid number of states, got 3 and expected 2.",
            [](FMUInstance* c, double* v, size_t n) { return oskFmiGetContinuousStates(c, v, n); }},
        CountCase{"GetNominalContinuousStates",
                  "fmiGetNominalContinuousStates: Invalid number of states, got 3 and expected 2.",
                  [](FMUInstance* c, double* v, size_t n) {
                    return oskFmiGetNominalContinuousStates(c, v, n);
                  }},
        CountCase{"GetStateValueReferences",
                  "fmiGetStateValueReferences: Invalid number of states, got 3 and expected 2.",
                  [](FMUInstance* c, double* v, size_t n) {
                    // This function writes integer references, which cannot go into the array of
                    // doubles. It gets its own array of three, and a change there is passed on
                    // through v[0], where the common test looks for writes. A null array is passed
                    // on as null.
                    fmi2ValueReference vr[3] = {77, 77, 77};
                    const fmi2Status status =
                        oskFmiGetStateValueReferences(c, v != nullptr ? vr : nullptr, n);
                    // A written reference shows as a written value.
                    if (v != nullptr && (vr[0] != 77 || vr[1] != 77 || vr[2] != 77)) v[0] = 0.0;
                    return status;
                  }},
        CountCase{
            "GetDerivatives", "fmiGetDerivatives: Invalid number of states, got 3 and expected 2.",
            [](FMUInstance* c, double* v, size_t n) { return oskFmiGetDerivatives(c, v, n); }},
        CountCase{
            "GetEventIndicators",
            "fmiGetEventIndicators: Invalid number of zero crossings, got 3 and expected 2.",
            [](FMUInstance* c, double* v, size_t n) { return oskFmiGetEventIndicators(c, v, n); }}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return info.param.name; });

TEST_F(ModelExchangeTest, CountMessageNeedsItsCategory) {
  FMUInstance* c = create();
  ASSERT_NE(nullptr, c);
  // No category is enabled any more, which silences the message. The return value must not depend
  // on that: the wrong count is still an error.
  ASSERT_EQ(fmi2OK, fmi2SetDebugLogging(c, fmi2False, 0, nullptr));  // mask 0
  double x[3];
  EXPECT_EQ(fmi2Error, oskFmiGetContinuousStates(c, x, 3));
  EXPECT_TRUE(recorder.entries.empty());
}

/* ---- Completed integrator step ---- */

TEST_F(ModelExchangeTest, CompletedStepEvaluatesTheAcceptedPoint) {
  FMUInstance* c = createEvaluating();
  ASSERT_NE(nullptr, c);
  // Cleared so that the later check for 1 shows that the call sets it.
  c->fmuEventData->completedStepFlag = 0;
  const double x[2] = {0.5, 0.0};
  ASSERT_EQ(fmi2OK, oskFmiSetContinuousStates(c, x, 2));
  // Neither 0 nor 1, so the zeros expected below must have been written by the call.
  int enterEventMode = 7, terminate = 7;
  EXPECT_EQ(fmi2OK, oskFmiCompletedIntegratorStep(c, fmi2True, &enterEventMode, &terminate));
  EXPECT_EQ(0, enterEventMode);
  EXPECT_EQ(0, terminate);
  EXPECT_EQ(1, c->fmuEventData->completedStepFlag);
  EXPECT_EQ(0, c->stepEventDetected);
  // With x[0] = 0.5 and k = 1 the derivative is -0.5, and with u = 0 the output is 0.5. Seeing
  // both shows that the call evaluates derivatives and outputs, not just one of them.
  EXPECT_EQ(-0.5, c->data->derivatives[0]);
  EXPECT_EQ(0.5, c->data->algebraics[1]);  // y = x[0] + u
  EXPECT_TRUE(recorder.entries.empty());
}

TEST_F(ModelExchangeTest, CompletedStepReportsAStepEvent) {
  FMUInstance* c = createEvaluating();
  ASSERT_NE(nullptr, c);
  // Set directly in the model data, since the time appears in the log entry, printed with six
  // decimals as 0.250000.
  c->data->time = 0.25;
  switches.stepEvent = true;
  int enterEventMode = 0, terminate = 0;
  EXPECT_EQ(fmi2OK, oskFmiCompletedIntegratorStep(c, fmi2True, &enterEventMode, &terminate));
  // The event is reported twice: to the caller through the out argument and on the instance
  // through stepEventDetected.
  EXPECT_EQ(1, enterEventMode);
  EXPECT_EQ(1, c->stepEventDetected);
  ASSERT_EQ(1u, recorder.entries.size());
  EXPECT_EQ(fmi2OK, recorder.entries[0].status);
  EXPECT_EQ("logDynamicStateSelection", recorder.entries[0].category);
  EXPECT_EQ("Step event detected at 0.250000", recorder.entries[0].text);
}

// The two out arguments are independent: a model that asks to terminate sets the second one and
// does not thereby ask for event mode.
TEST_F(ModelExchangeTest, CompletedStepPassesOnATerminateRequest) {
  FMUInstance* c = createEvaluating();
  ASSERT_NE(nullptr, c);
  switches.requestTerminate = true;
  int enterEventMode = 0, terminate = 0;
  EXPECT_EQ(fmi2OK, oskFmiCompletedIntegratorStep(c, fmi2True, &enterEventMode, &terminate));
  EXPECT_EQ(1, terminate);
  EXPECT_EQ(0, enterEventMode);
}

/* A model error and an assertion in the accepted step's evaluation both fail the step; the
 * assertion's scratch memory is given back. */
TEST_F(ModelExchangeTest, FailedAcceptedStepIsAnError) {
  FMUInstance* c = createEvaluating();
  ASSERT_NE(nullptr, c);
  const memory_state_t before = get_memory_state();
  for (int failure = 0; failure < 2; ++failure) {
    // Reset before the switches are set, so that the second pass fails through the assertion alone
    // and not through the error code left from the first.
    test_model::reset();
    if (failure == 0) switches.odeError = MODEL_ERROR_DIVISION_BY_ZERO;
    if (failure == 1) switches.assertInOutput = true;
    int enterEventMode = 7, terminate = 7;
    EXPECT_EQ(fmi2Error, oskFmiCompletedIntegratorStep(c, fmi2True, &enterEventMode, &terminate))
        << "failure " << failure;
    // The 7 must be replaced even though the step failed, so that the caller does not read a
    // request to terminate out of an old value.
    EXPECT_EQ(0, terminate);
    EXPECT_EQ(before.real_buffer_ptr, get_memory_state().real_buffer_ptr);
  }
}

/* ---- The active instance ---- */

TEST_F(ModelExchangeTest, EvaluationsRefuseAnInactiveInstance) {
  // The order of creation matters: making the second instance takes the active role away from this
  // one, although it is otherwise ready to evaluate.
  FMUInstance* older = createEvaluating();
  ASSERT_NE(nullptr, older);
  ASSERT_NE(nullptr, create());  // the newer one is the active instance
  recorder.entries.clear();
  double values[2] = {UNWRITTEN, UNWRITTEN};
  int enterEventMode = 7, terminate = 7;
  const int odeCalls = test_model::calls.functionODE;
  EXPECT_EQ(fmi2Error, oskFmiGetDerivatives(older, values, 2));
  EXPECT_EQ(fmi2Error, oskFmiGetEventIndicators(older, values, 2));
  EXPECT_EQ(fmi2Error, oskFmiCompletedIntegratorStep(older, fmi2True, &enterEventMode, &terminate));
  EXPECT_EQ(UNWRITTEN, values[0]);
  // A refusal comes before any output is written, so the 7 stays. The failed accepted step above
  // differs, as it does set terminate to 0.
  EXPECT_EQ(7, enterEventMode);
  EXPECT_EQ(odeCalls, test_model::calls.functionODE);
  // One identical entry for each of the three refused calls, and no other error.
  EXPECT_EQ(std::vector<std::string>(3, MSG_INACTIVE_INSTANCE), texts(fmi2Error));
}

// Each call must return before it uses its arrays, which are left without values here. The last
// check answers with false instead of a status.
TEST_F(ModelExchangeTest, NullHandleIsAnError) {
  double v[2];
  fmi2ValueReference vr[2];
  int enterEventMode = 0, terminate = 0;
  EXPECT_EQ(fmi2Error, oskFmiSetTime(nullptr, 1.0));
  EXPECT_EQ(fmi2Error, oskFmiSetContinuousStates(nullptr, v, 2));
  EXPECT_EQ(fmi2Error, oskFmiGetContinuousStates(nullptr, v, 2));
  EXPECT_EQ(fmi2Error, oskFmiGetNominalContinuousStates(nullptr, v, 2));
  EXPECT_EQ(fmi2Error, oskFmiGetStateValueReferences(nullptr, vr, 2));
  EXPECT_EQ(fmi2Error, oskFmiGetDerivatives(nullptr, v, 2));
  EXPECT_EQ(fmi2Error, oskFmiGetEventIndicators(nullptr, v, 2));
  EXPECT_EQ(fmi2Error, oskFmiCompletedIntegratorStep(nullptr, 0, &enterEventMode, &terminate));
  EXPECT_FALSE(isValidValueReference(nullptr, 0));
}

/* ---- Helpers ---- */

TEST_F(ModelExchangeTest, ArrayEqualToleratesRoundingOnly) {
  ASSERT_NE(nullptr, create());
  // The next double above 1.0, a distance of 2^-52, is the smallest upward change that 1.0 can
  // have and must still count as equal.
  const double one = 1.0, nextToOne = nextafter(1.0, 2.0);
  const double zero = 0.0, tiny = 1e-300;
  EXPECT_TRUE(arrayEqual(&one, &nextToOne, 1));
  // 1e-300 lies far above the absolute floor of 2^-1019.
  EXPECT_FALSE(arrayEqual(&zero, &tiny, 1));
  // With a count of 0 there is nothing to compare, so the arrays are equal and null pointers are
  // allowed. A negative count is treated alike, even over values that differ.
  EXPECT_TRUE(arrayEqual(nullptr, nullptr, 0));
  EXPECT_TRUE(arrayEqual(&zero, &tiny, -1));
  const double a[3] = {1.0, 2.0, 3.0}, b[3] = {1.0, 2.5, 3.0};
  // The arrays differ at index 1 only, so a count of 3 finds the difference and a count of 1 stops
  // before it.
  EXPECT_FALSE(arrayEqual(a, b, 3));
  EXPECT_TRUE(arrayEqual(a, b, 1));
}

TEST_F(ModelExchangeTest, BackupDetectsChangedStatesAndDerivatives) {
  FMUInstance* c = create();
  ASSERT_NE(nullptr, c);
  DATA* data = c->data;
  data->states[0] = 0.5;
  data->derivatives[1] = 2.0;
  // States and derivatives are copied together, and the comparison that follows is against this
  // copy. The backup must therefore be taken before the values that are to be judged change.
  fmuBackupStatesAndDerivatives(c);
  EXPECT_EQ(0.5, c->fmuEventData->stateBackup[0]);
  EXPECT_EQ(2.0, c->fmuEventData->derivativeBackup[1]);
  EXPECT_FALSE(fmuHasStateOrDerivativeChanged(c));

  data->states[0] = nextafter(0.5, 1.0);  // within rounding
  EXPECT_FALSE(fmuHasStateOrDerivativeChanged(c));
  data->states[0] = 0.6;
  EXPECT_TRUE(fmuHasStateOrDerivativeChanged(c));
  // The state is put back to the saved 0.5 first, so the change reported next can come only from
  // the derivative, which goes from 2.0 to 1.0.
  data->states[0] = 0.5;
  data->derivatives[1] = 1.0;
  EXPECT_TRUE(fmuHasStateOrDerivativeChanged(c));
}

TEST_F(ModelExchangeTest, FunctionTraceGoesToTheLoggerWhateverTheMask) {
  // Created with logging off, yet the trace entry must arrive: this function does not ask the
  // category mask.
  FMUInstance* c = create(fmi2False);
  ASSERT_NE(nullptr, c);
  c->data->time = 1.5;
  // The name is text, never a format.
  logFunctionTrace(c, "fmi%sTrace");
  ASSERT_EQ(1u, recorder.entries.size());
  EXPECT_EQ(fmi2OK, recorder.entries[0].status);
  EXPECT_EQ("logDebug", recorder.entries[0].category);
  EXPECT_EQ("unit", recorder.entries[0].instanceName);
  EXPECT_EQ("fmi%sTrace at 1.500000", recorder.entries[0].text);
}

TEST_F(ModelExchangeTest, FunctionTraceWithoutLoggerLogsNothing) {
  FMUInstance* c = create();
  ASSERT_NE(nullptr, c);
  // The recorder itself stays in place, so the empty list shows that the missing callback was
  // noticed and the trace dropped.
  c->functions.logger = nullptr;
  logFunctionTrace(c, "fmiSetTime");
  EXPECT_TRUE(recorder.entries.empty());
}

/* The test model has 2 states, 3 algebraic variables, 2 parameters and 1 string
 * parameter: references 0 to 9. */
TEST_F(ModelExchangeTest, ValidValueReferencesEndAfterTheStringParameters) {
  FMUInstance* c = create();
  ASSERT_NE(nullptr, c);
  EXPECT_TRUE(isValidValueReference(c, 0));
  // The 2 derivatives count as well: 2 states, 2 derivatives, 3 algebraic variables, 2 parameters
  // and 1 string make 10 references, so 9 is the last one and 10 the first that is refused.
  EXPECT_TRUE(isValidValueReference(c, 9));
  EXPECT_FALSE(isValidValueReference(c, 10));
  EXPECT_FALSE(isValidValueReference(c, -1));
  // The smallest 32-bit integer has no positive counterpart, so a range check that negated it
  // would overflow. It must be refused just like -1.
  EXPECT_FALSE(isValidValueReference(c, INT32_MIN));
}

}  // namespace
