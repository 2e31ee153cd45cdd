/* Tests of event data, pre and backup values, zero crossings and the event iteration. */
#include "simulation/simulation_events.h"

#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include "c_runtime/oskm_error_codes.h"
#include "event_fixture.h"
#include "simulation/simulation_events_impl.h"
#include "simulation/time_events.h"

namespace {

// Drives the event handling of small simulation records by writing values straight into them and
// comparing arrays, return values and logged texts. An EventRecord is built from its numbers of
// states, algebraics and zero crossings, in some tests also of equation blocks; `r->` reaches the
// record and `r.events()` its event block. Functions hooked into the global testModel play the
// model's equations and are called back by the code under test. Pre values feed the change checks,
// these checks and the zero crossings decide on further passes, and backup values tell whether an
// iteration moved a derivative. modelErrorCode is global too, so tests that set it put it back.
const uint32_t kDiscrete = 8;
// Both constants are bits of a variable's attribute word and may be or-ed, as for an input that is
// also discrete. An attribute word of 0 leaves a plain continuous variable.
const uint32_t kInput = 32;
const double kNaN = NAN;

/* ---- Event data ---------------------------------------------------------- */

TEST(EventData, EmptyModelCreatesBlockAndChecksFindNothing) {
  // With all three counts at zero the checks have no element to visit. The event block must exist
  // all the same, and the checks must accept an empty exclusion list and a null `found` output.
  EventRecord r(0, 0, 0);
  ASSERT_NE(nullptr, r.events());
  EXPECT_FALSE(checkPreAllVariables(r.get()));
  EXPECT_FALSE(checkDiscreteInputVariables(r.get()));
  EXPECT_FALSE(checkBackupStatesAndDerivatives(r.get()));
  EXPECT_FALSE(checkNewEventsZC(r.get(), {}, nullptr));
  bool stable = false;
  EXPECT_FALSE(EventIteration(r.get(), {}, EVENT_ITERATION_UNTIL_STABLE, &stable));
  EXPECT_TRUE(stable);
}

TEST(EventData, ResetZeroesArraysAndEmptiesQueueAndDelaysOfEveryInstance) {
  // addTimeEvent and delayDiscreteInit take no record, so the time event queue and delayHandler
  // are shared between records. Creating `r` empties them, which is why they are filled a second
  // time before the reset under test; otherwise the assertions would hold without resetEventData
  // doing anything.
  EventRecord other(1, 1, 1);
  addTimeEvent(2.0);
  delayDiscreteInit(3, 1.0);
  EventRecord r(1, 1, 1);  // creation resets as well; fill again
  addTimeEvent(2.0);
  delayDiscreteInit(3, 1.0);
  r.events()->preStates[0] = 4.0;
  r.events()->zeroCrossingsPrevious[0] = -1.0;

  resetEventData(r.get());

  EXPECT_EQ(0.0, r.events()->preStates[0]);
  EXPECT_EQ(0.0, r.events()->zeroCrossingsPrevious[0]);
  EXPECT_TRUE(timeEventQueueEmpty());
  EXPECT_EQ(0u, delayHandler.size());
}

TEST(EventData, DeinitializeReleasesAndForgetsTheBlock) {
  EventRecord r(2, 2, 2);
  deinitializeEventData(r.get());
  EXPECT_EQ(nullptr, r.events());
  // The pointer is already null here, so the second call must be a no-op. EventRecord objects may
  // therefore be deinitialized by hand before they go out of scope.
  deinitializeEventData(r.get());  // nothing left to free
}

TEST(EventData, IndexCmpSortsByAbsoluteValue) {
  const double v[] = {-3.0, 1.0, 2.0, -0.5};
  std::vector<uint64_t> idx = {0, 1, 2, 3};
  // The comparator orders indices and leaves `v` untouched. The magnitudes are 3, 1, 2 and 0.5, so
  // index 3 comes first and index 0 last; ordering by signed value would give 0, 3, 1, 2 instead.
  std::sort(idx.begin(), idx.end(), index_cmp(v));
  EXPECT_EQ((std::vector<uint64_t>{3, 1, 2, 0}), idx);
}

/* ---- Pre and backup values ----------------------------------------------- */

TEST(PreValues, ContinuousSaveKeepsDiscretePreValues) {
  EventRecord r(1, 2, 0);
  r.attributes[1] = kDiscrete;
  r->states[0] = 1.0;
  r->derivatives[0] = 2.0;
  r->algebraics[0] = 3.0;
  r->algebraics[1] = 4.0;
  savePreContinuousVariables(r.get());
  EXPECT_EQ(1.0, r.events()->preStates[0]);
  EXPECT_EQ(2.0, r.events()->preDerivatives[0]);
  EXPECT_EQ(3.0, r.events()->preAlgebraics[0]);
  // Variable 1 is discrete, so its pre value still has the 0.0 from creation although the current
  // value is 4.0. Only savePreAllVariables moves it, which keeps a discrete change visible to the
  // checks after a continuous save.
  EXPECT_EQ(0.0, r.events()->preAlgebraics[1]);
  savePreAllVariables(r.get());
  EXPECT_EQ(4.0, r.events()->preAlgebraics[1]);
}

TEST(PreValues, ChangesWithinToleranceCountAsUnchanged) {
  EventRecord r(1, 1, 0);
  // Both bits are set so that the one variable is watched by checkDiscreteInputVariables as well
  // as by checkPreAllVariables.
  r.attributes[0] = kDiscrete | kInput;
  r->states[0] = 1.0;
  r->algebraics[0] = 1.0;
  savePreAllVariables(r.get());
  // 1 + 2^-52 is the next double above 1.0, so an exact comparison would see a change here. The
  // checks must ignore such rounding noise, while the 1e-9 written further down is large enough to
  // count.
  r->states[0] = 1.0 + 0x1p-52;
  r->algebraics[0] = 1.0 + 0x1p-52;
  EXPECT_FALSE(checkPreAllVariables(r.get()));
  EXPECT_FALSE(checkDiscreteInputVariables(r.get()));
  r->states[0] = 1.0 + 1e-9;
  EXPECT_TRUE(checkPreAllVariables(r.get()));
}

TEST(PreValues, InputChecksLogEveryChangedVariableOfTheirClass) {
  setSubsysVerbosities(LOG_VERBOSE, SUBSYS_EVENT);
  EventRecord r(0, 3, 0);
  r.attributes = {kDiscrete, kInput, 0};
  r->algebraics[0] = 1.0;
  r->algebraics[1] = 2.0;
  r->algebraics[2] = 3.0;  // continuous: never watched
  // Nothing has been saved since creation, so the pre values are 0.0 and all three variables
  // differ from them. Two lines are expected because the check goes on after its first hit instead
  // of returning at once.
  EXPECT_TRUE(checkDiscreteInputVariables(r.get()));
  EXPECT_EQ((std::vector<std::string>{formatted(MSG_INPUT_CHANGE, "a0", 0.0, 1.0),
                                      formatted(MSG_INPUT_CHANGE, "a1", 0.0, 2.0)}),
            r.texts());
  r.log.clear();
  // The narrower check skips a0, which is discrete but no input. The first check did not update
  // the pre values, so a1 is reported again with the same old value 0.0.
  EXPECT_TRUE(checkInputVariables(r.get()));
  EXPECT_EQ((std::vector<std::string>{formatted(MSG_INPUT_CHANGE, "a1", 0.0, 2.0)}), r.texts());
}

TEST(PreValues, SixthChangeOfAVariableSetsUnstableInsteadOfReporting) {
  setSubsysVerbosities(LOG_VERBOSE, SUBSYS_EVENT);
  EventRecord r(0, 1, 0);
  r.attributes[0] = kDiscrete;
  // One counter per watched variable, owned by the caller and carried from pass to pass. It has to
  // start at zero, since the limit is counted from there.
  uint8_t counters[1] = {0};
  bool unstable = false;
  for (int pass = 1; pass <= 6; ++pass) {
    // Each pass writes a new value, and savePreAllVariables then makes it the reference, so every
    // pass holds exactly one change: 0 to 1, 1 to 2, and so on. Without that save the old value in
    // the log would stay 0.
    r->algebraics[0] = pass;
    r.log.clear();
    const bool changed = checkPreDiscreteAndInputVariables(r.get(), counters, &unstable);
    savePreAllVariables(r.get());
    // Changes one to five are reported and logged. With the sixth the variable counts as
    // oscillating: the flag is set, the return value is false and no line is written, so a caller
    // has to look at the flag as well as at the result.
    if (pass <= 5) {
      EXPECT_TRUE(changed) << pass;
      EXPECT_FALSE(unstable) << pass;
      EXPECT_EQ(1, r.count(formatted(MSG_DISCRETE_CHANGE, "a0", pass - 1.0, 1.0 * pass))) << pass;
    } else {
      EXPECT_FALSE(changed);
      EXPECT_TRUE(unstable);
      EXPECT_TRUE(r.log.empty());
    }
  }
}

TEST(BackupValues, ChangedDerivativeAloneLogsOneLine) {
  setSubsysVerbosities(LOG_VERBOSE, SUBSYS_EVENT);
  EventRecord r(2, 0, 0);
  r->states[0] = 1.0;
  // The change sits in the derivative of the second state, so the logged name must come out as
  // der(x1). This catches a mix-up of states with derivatives as well as a wrong index.
  r->derivatives[1] = 2.0;
  saveBackupStatesAndDerivatives(r.get());
  EXPECT_FALSE(checkBackupStatesAndDerivatives(r.get()));
  r->derivatives[1] = 3.0;
  EXPECT_TRUE(checkBackupStatesAndDerivatives(r.get()));
  EXPECT_EQ((std::vector<std::string>{formatted(MSG_STATE_CHANGE, "der(x1)", 2.0, 3.0)}),
            r.texts());
}

TEST(BackupValues, RestoreReturnsContinuousValuesOnly) {
  EventRecord r(1, 2, 0);
  r.attributes[1] = kDiscrete;
  r->states[0] = 1.0;
  r->derivatives[0] = 2.0;
  r->algebraics[0] = 3.0;
  r->algebraics[1] = 4.0;
  saveBackupStatesDerivativesAndAlgebraics(r.get());
  // All four values are overwritten, so whatever returns to its old value must have come from the
  // backup. The discrete algebraic keeps 9.0, because a restore must not undo what the events have
  // decided.
  r->states[0] = r->derivatives[0] = r->algebraics[0] = r->algebraics[1] = 9.0;
  restoreBackupStatesDerivativesAndAlgebraics(r.get());
  EXPECT_EQ(1.0, r->states[0]);
  EXPECT_EQ(2.0, r->derivatives[0]);
  EXPECT_EQ(3.0, r->algebraics[0]);
  EXPECT_EQ(9.0, r->algebraics[1]);
  // The discrete backup is a separate copy taken from the current value. It stores the 9.0 that
  // survived the restore, not the 4.0 from before.
  saveBackupDiscreteVariables(r.get());
  EXPECT_EQ(9.0, r.events()->backupAlgebraics[1]);
}

/* The class copies over layouts of algebraics, one letter per variable: 'c' continuous,
 * 'i' continuous input, 'd' discrete (Boolean or Integer, as the model marks them). The copies
 * go by runs of consecutive continuous variables, so each layout puts a run boundary somewhere
 * else: at the first or last index, or between two runs. */
class PreAndBackupByClass : public ::testing::TestWithParam<const char*> {
 protected:
  static uint32_t attributeOf(char c) {
    // Discrete variables carry both the discrete bit and the type bit here, while an input carries
    // neither. Inputs therefore belong to the continuous runs, as `expected` assumes by testing
    // for 'd' alone.
    if (c == 'd') return VAR_ATTR_DISCRETE | VAR_ATTR_DISCRETE_TYPE;
    return c == 'i' ? static_cast<uint32_t>(VAR_ATTR_INPUT) : 0u;
  }
  /* Per variable: `source` where `selected` holds, `kept` elsewhere. */
  static std::vector<double> expected(const std::string& layout, bool discrete,
                                      const std::vector<double>& source,
                                      const std::vector<double>& kept) {
    std::vector<double> out(layout.size());
    for (size_t i = 0; i < layout.size(); ++i) {
      // The index is selected when being discrete matches the flag. For "ccdd" with discrete =
      // false, source 100, 101, 102, 103 and kept -100, -99, -98, -97, the result is 100, 101,
      // -98, -97; with discrete = true it is -100, -99, 102, 103.
      out[i] = (layout[i] == 'd') == discrete ? source[i] : kept[i];
    }
    return out;
  }
  // Gives n consecutive numbers from `base`. The bases used below, 100, -100 and 200, lie far
  // enough apart for these short layouts that no number occurs in two of the vectors.
  static std::vector<double> values(double base, size_t n) {
    std::vector<double> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = base + static_cast<double>(i);
    return v;
  }
};

TEST_P(PreAndBackupByClass, ContinuousCopiesTakeEveryContinuousValueAndNoDiscreteOne) {
  const std::string layout = GetParam();
  const int n = static_cast<int>(layout.size());
  const size_t count = layout.size();
  EventRecord r(1, n, 0);
  for (int i = 0; i < n; ++i) r.attributes[i] = attributeOf(layout[i]);
  EventData* ed = r.events();
  // These helpers read the arrays anew at each call, so every comparison sees the state after the
  // latest copy. Comparing whole vectors also shows elements that were written although they
  // should have been left alone.
  auto algebraics = [&] { return std::vector<double>(r->algebraics, r->algebraics + n); };
  auto pre = [&] { return std::vector<double>(ed->preAlgebraics, ed->preAlgebraics + n); };
  auto backup = [&] { return std::vector<double>(ed->backupAlgebraics, ed->backupAlgebraics + n); };
  auto set = [&](double* dst, const std::vector<double>& v) { std::copy(v.begin(), v.end(), dst); };
  // Every value distinct, so a value copied to or from a wrong index shows.
  const std::vector<double> current = values(100.0, count), staleSaved = values(-100.0, count),
                            changed = values(200.0, count);

  set(r->algebraics, current);
  set(ed->preAlgebraics, staleSaved);
  savePreContinuousVariables(r.get());
  EXPECT_EQ(expected(layout, false, current, staleSaved), pre()) << "savePreContinuousVariables";

  set(ed->backupAlgebraics, staleSaved);
  // States are copied without regard to the layout, so one state is enough to show that the same
  // call still saves them next to the algebraics.
  r->states[0] = 1.0;
  saveBackupStatesDerivativesAndAlgebraics(r.get());
  EXPECT_EQ(expected(layout, false, current, staleSaved), backup())
      << "saveBackupStatesDerivativesAndAlgebraics";
  EXPECT_EQ(1.0, ed->backupStates[0]);

  // The backup now holds `current` at continuous and `staleSaved` at discrete indices; the
  // restore brings back the first and leaves the discrete values as they are now.
  set(r->algebraics, changed);
  // For "cdc" the backup holds 100, -99, 102 and the current values are 200, 201, 202, so the
  // restore must give 100, 201, 102. A -99 in the result would mean that a stale discrete backup
  // was brought back.
  restoreBackupStatesDerivativesAndAlgebraics(r.get());
  EXPECT_EQ(expected(layout, false, current, changed), algebraics())
      << "restoreBackupStatesDerivativesAndAlgebraics";

  // The discrete copy is the complement: every discrete value, no continuous one.
  set(r->algebraics, changed);
  set(ed->backupAlgebraics, staleSaved);
  saveBackupDiscreteVariables(r.get());
  EXPECT_EQ(expected(layout, true, changed, staleSaved), backup()) << "saveBackupDiscreteVariables";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PreAndBackupByClass,
    ::testing::Values("c", "d", "cccc", "dddd",
                      "ccdcc",               // starts and ends with a continuous run
                      "dccdcc",              // starts discrete, ends continuous
                      "ccdd", "dcdccd",      // ends discrete
                      "cdcdc",               // runs of one between discrete ones
                      "ccdccdcciiiiiii",     // the model's shape: seven inputs last
                      "ccdccdcciiiiiiid"));  // the same closed by a discrete one

TEST(BackupValues, CheckAllComparesEveryArray) {
  EventRecord r(1, 1, 0);
  r->algebraics[0] = 1.0;
  saveBackupAllVariables(r.get());
  EXPECT_FALSE(checkBackupAllVariables(r.get()));
  // Only the algebraic changes while the state and derivative stay equal, so a check that stopped
  // after the first two arrays would miss it.
  r->algebraics[0] = 2.0;
  EXPECT_TRUE(checkBackupAllVariables(r.get()));
}

TEST(PreValues, SaveallLogsDiscreteChangesExactly) {
  setSubsysVerbosities(LOG_DEBUG, SUBSYS_EVENT);
  EventRecord r(0, 2, 0);
  r.attributes = {kDiscrete, 0};
  r->algebraics[0] = 0x1p-60;  // within tolerance of 0, still logged
  r->algebraics[1] = 5.0;      // continuous: not logged
  saveall(r.get());
  // Unlike the tolerance-based checks, saveall compares exactly, so even 2^-60 against 0 is
  // logged. The message takes the current value first and the pre value second, the reverse of
  // MSG_DISCRETE_CHANGE. The continuous variable gets no line, but its pre value is still updated.
  EXPECT_EQ(
      (std::vector<std::string>{MSG_SAVEALL, formatted(MSG_SAVE_DISCRETE, "a0", 0x1p-60, 0.0)}),
      r.texts());
  EXPECT_EQ(5.0, r.events()->preAlgebraics[1]);
}

// The last-event arrays belong to the record itself, not to the event block, and the time is
// stored together with them, so the four values describe one instant.
TEST(PreValues, StoreLastEventCopiesValuesAndTime) {
  EventRecord r(1, 1, 0);
  r->states[0] = 1.0;
  r->derivatives[0] = 2.0;
  r->algebraics[0] = 3.0;
  r->time = 4.5;
  storeLastEvent(r.get());
  EXPECT_EQ(1.0, r->lastEventStates[0]);
  EXPECT_EQ(2.0, r->lastEventDerivatives[0]);
  EXPECT_EQ(3.0, r->lastEventAlgebraics[0]);
  EXPECT_EQ(4.5, r->lastEventTime);
}

/* updateParametersAndDiscreteVariables: one row per failing equation function. */
struct UpdateFailureCase {
  const char* name;
  // Pointer to the testModel member that should fail. One test body can thus install its failing
  // function in whichever slot the row names.
  std::function<int()> EventsTestModel::*hook;
  bool failByCode;  // leave modelErrorCode instead of returning non-zero
};

void PrintTo(const UpdateFailureCase& c, std::ostream* os) { *os << c.name; }

class UpdateParameters : public ::testing::TestWithParam<UpdateFailureCase> {};

TEST_P(UpdateParameters, FailingFunctionIsNamedAndNothingIsRestored) {
  EventRecord r(1, 1, 0);
  r->states[0] = 1.0;
  const UpdateFailureCase& c = GetParam();
  const bool byCode = c.failByCode;
  // The default ODE changes a state and succeeds. It is installed before the failing hook because
  // the "functionODE" row replaces it; in the opposite order that row would lose its failure.
  testModel.ode = [&] {
    r->states[0] = 7.0;
    return 0;
  };
  // A model function can fail in two ways: by a non-zero return, or by returning 0 with
  // modelErrorCode set. Both must end with the function's name in modelErrorSource. `byCode` is
  // captured by value, so the hook does not depend on the parameter object.
  testModel.*c.hook = [byCode] {
    if (byCode) {
      modelErrorCode = MODEL_ERROR_DIVISION_BY_ZERO;
      return 0;
    }
    return 1;
  };
  updateParametersAndDiscreteVariables(r.get());
  ASSERT_NE(nullptr, modelErrorSource);
  EXPECT_STREQ(c.name, modelErrorSource);
  // The error code is global and would otherwise still be set when the next test runs its
  // equations.
  modelErrorCode = MODEL_ERROR_NONE;
}

INSTANTIATE_TEST_SUITE_P(
    EachFunction, UpdateParameters,
    ::testing::Values(
        UpdateFailureCase{"bound_parameters(0)", &EventsTestModel::boundParameters, false},
        UpdateFailureCase{"bound_variables()", &EventsTestModel::boundVariables, true},
        UpdateFailureCase{"initial_function()", &EventsTestModel::initial, false},
        UpdateFailureCase{"functionODE", &EventsTestModel::ode, true},
        UpdateFailureCase{"functionDAE_output", &EventsTestModel::output, false},
        UpdateFailureCase{"functionDAE_output2", &EventsTestModel::output2, true}));

TEST(UpdateParametersAndDiscreteVariables, SuccessRestoresContinuousValuesKeepsDiscrete) {
  EventRecord r(1, 2, 0);
  r.attributes[1] = kDiscrete;
  r->states[0] = 1.0;
  r->algebraics[0] = 2.0;
  r->algebraics[1] = 3.0;
  testModel.ode = [&] {
    // The flag must be up while the equations run and down again after the call, so model code can
    // tell this evaluation from an ordinary one.
    EXPECT_EQ(1u, r->updatingParameters);
    // The equations overwrite everything with 8.0. Afterwards the state and the continuous
    // algebraic are back at 1.0 and 2.0, while the discrete one keeps 8.0: the call is meant to
    // renew discrete values without moving the continuous solution.
    r->states[0] = r->algebraics[0] = r->algebraics[1] = 8.0;
    return 0;
  };
  updateParametersAndDiscreteVariables(r.get());
  EXPECT_EQ(nullptr, modelErrorSource);
  EXPECT_EQ(0u, r->updatingParameters);
  EXPECT_EQ(1.0, r->states[0]);
  EXPECT_EQ(2.0, r->algebraics[0]);
  EXPECT_EQ(8.0, r->algebraics[1]);
}

/* ---- Zero crossings ------------------------------------------------------ */

struct CrossingCase {
  double previous;
  double current;
  bool excluded;
  bool found;
};

void PrintTo(const CrossingCase& c, std::ostream* os) {
  *os << c.previous << " -> " << c.current << (c.excluded ? " excluded" : "");
}

class CheckNewEventsZC : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(CheckNewEventsZC, StrictSignChangeOfIncludedCrossingIsNew) {
  setSubsysVerbosities(LOG_VERBOSE, SUBSYS_EVENT);
  const CrossingCase& c = GetParam();
  EventRecord r(0, 0, 2);
  r.events()->zeroCrossingsPrevious[1] = c.previous;
  testModel.zeroCrossing = [&](double* g) {
    // Crossing 0 goes from its initial 0.0 to 1.0. Leaving zero is no strict sign change, so it
    // stays unmarked and its stale `true` in `found` must be cleared.
    g[0] = 1.0;
    g[1] = c.current;
  };
  std::vector<bool> found = {true, false};  // stale bits are cleared
  EXPECT_EQ(c.found, checkNewEventsZC(r.get(), {false, c.excluded}, &found));
  EXPECT_EQ((std::vector<bool>{false, c.found}), found);
  EXPECT_EQ(c.found ? 1 : 0, r.count(formatted(MSG_NEW_ZERO_CROSSING, 1, "u > uMax")));
  // The reference moves on in every case, excluded or not.
  EXPECT_TRUE(memcmp(&c.current, &r.events()->zeroCrossingsPrevious[1], sizeof(double)) == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckNewEventsZC,
    ::testing::Values(CrossingCase{1.0, -1.0, false, true}, CrossingCase{-1.0, 2.0, false, true},
                      CrossingCase{1.0, 0.0, false, false},   // reaching exactly 0
                      CrossingCase{0.0, -1.0, false, false},  // leaving exactly 0
                      CrossingCase{1.0, -1.0, true, false},   // excluded
                      CrossingCase{1.0, kNaN, false, false}, CrossingCase{1.0, 2.0, false, false}));

// Traces 1 to 0 to -1. The first call finds no strict sign change and moves the reference to 0;
// the second compares -1 with that 0 and again finds none. A crossing that lands exactly on zero
// is therefore not reported by this check at all.
TEST(CheckNewEventsZC, ValueRestingAtZeroCrossesUnseen) {
  EventRecord r(0, 0, 1);
  r.events()->zeroCrossingsPrevious[0] = 1.0;
  double next = 0.0;
  testModel.zeroCrossing = [&](double* g) { g[0] = next; };
  EXPECT_FALSE(checkNewEventsZC(r.get(), {false}, nullptr));
  next = -1.0;
  EXPECT_FALSE(checkNewEventsZC(r.get(), {false}, nullptr));
}

struct HysteresisCase {
  bool strict;
  double d;
  double offset;  // in units of the zero-crossing epsilon
};

void PrintTo(const HysteresisCase& c, std::ostream* os) {
  *os << (c.strict ? "a < b" : "a <= b") << " at d = " << c.d;
}

class UpdateSingleZeroCrossingEps : public ::testing::TestWithParam<HysteresisCase> {};

// `d` is the difference a - b, and the offset is +1e-10 while the relation holds, otherwise
// -1e-10. The two relations differ only at d = 0, where a <= b holds and a < b does not. With NaN
// neither holds, so both give the negative offset.
TEST_P(UpdateSingleZeroCrossingEps, OffsetIsPositiveWhileRelationHolds) {
  EventRecord r(0, 0, 2);
  const HysteresisCase& c = GetParam();
  updateSingleZeroCrossingEps(r.get(), 1, c.strict, c.d);
  EXPECT_EQ(c.offset * 1e-10, r->zeroCrossingEps[1]);
  EXPECT_EQ(0.0, r->zeroCrossingEps[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpdateSingleZeroCrossingEps,
    ::testing::Values(HysteresisCase{true, -1.0, 1.0}, HysteresisCase{true, 0.0, -1.0},
                      HysteresisCase{true, 1.0, -1.0}, HysteresisCase{true, kNaN, -1.0},
                      HysteresisCase{false, -1.0, 1.0}, HysteresisCase{false, 0.0, 1.0},
                      HysteresisCase{false, 1.0, -1.0}, HysteresisCase{false, kNaN, -1.0}));

struct ScaledDiffCase {
  double a, b, expected;
};

void PrintTo(const ScaledDiffCase& c, std::ostream* os) { *os << "(" << c.a << ", " << c.b << ")"; }

class ScaledDiff : public ::testing::TestWithParam<ScaledDiffCase> {};

// The mean of the floored magnitudes is the scale: for (-4, 4) it is 4, so -8 becomes -2, and for
// (0.1, 0.2) both are raised to 0.5, giving -0.2. With a zero operand nothing is scaled: (0,
// 3e-10) has d = -3e-10 and moves to -4e-10, while 5e-11 lies below one eps and stays as it is. At
// exactly 1e-10 the shift already applies.
TEST_P(ScaledDiff, MatchesHandDerivedValue) {
  EventRecord r(0, 0, 0);
  const ScaledDiffCase& c = GetParam();
  EXPECT_DOUBLE_EQ(c.expected, scaledDiff(r.get(), c.a, c.b));
}

// Non-zero operands: d / mean(max(|a|, .5), max(|b|, .5)); a zero operand:
// d moved one eps (1e-10) away from zero once |d| >= eps.
INSTANTIATE_TEST_SUITE_P(
    Table, ScaledDiff,
    ::testing::Values(ScaledDiffCase{2.0, 1.0, 1.0 / 1.5}, ScaledDiffCase{1.0, 2.0, -1.0 / 1.5},
                      ScaledDiffCase{0.1, 0.2, -0.1 / 0.5}, ScaledDiffCase{-4.0, 4.0, -2.0},
                      ScaledDiffCase{0.0, 3e-10, -4e-10}, ScaledDiffCase{0.0, 5e-11, -5e-11},
                      ScaledDiffCase{3e-10, 0.0, 4e-10}, ScaledDiffCase{0.0, 1e-10, -2e-10},
                      ScaledDiffCase{0.0, 0.0, 0.0}));

TEST(UpdateZeroCrossingEps, EvaluatesCrossingsWithUpdateFlagSet) {
  EventRecord r(0, 0, 1);
  testModel.zeroCrossing = [&](double* g) {
    EXPECT_EQ(1u, r->updatingZeroCrossingEps);
    // As the generated code does: a < b with a - b = 0 does not hold.
    updateSingleZeroCrossingEps(r.get(), 0, true, 0.0);
    // The offset has to be set before it is read. scaledDiff(1, 1) is 0, so the crossing becomes 0
    // - (-1e-10) = 1e-10; read too early, the offset would still be 0 and the crossing would rest
    // on zero.
    g[0] = scaledDiff(r.get(), 1.0, 1.0) - r->zeroCrossingEps[0];
  };
  updateZeroCrossingEps(r.get());
  EXPECT_EQ(0u, r->updatingZeroCrossingEps);
  EXPECT_EQ(-1e-10, r->zeroCrossingEps[0]);
  EXPECT_EQ(1e-10, r.events()->zeroCrossings[0]);
}

TEST(LogZeroCrossings, NothingWithoutMarkedCrossing) {
  setSubsysVerbosities(LOG_DEBUG, SUBSYS_EVENT);
  EventRecord r(0, 0, 2);
  oskm_log_zero_crossings(r.get(), {false, false});
  EXPECT_TRUE(r.log.empty());
}

TEST(LogZeroCrossings, VerboseListsMarkedCrossings) {
  setSubsysVerbosities(LOG_VERBOSE, SUBSYS_EVENT);
  EventRecord r(0, 0, 3);
  r->time = 1.25;
  // Crossing 0 is unmarked and must not appear, but the others keep their own numbers 1 and 2
  // rather than being counted from zero.
  oskm_log_zero_crossings(r.get(), {false, true, true});
  EXPECT_EQ((std::vector<std::string>{formatted(MSG_ZC_TRIGGERED, 1.25),
                                      formatted(MSG_ZC_ENTRY, "u > uMax", 1, ""),
                                      formatted(MSG_ZC_ENTRY, "v > vMax", 2, "")}),
            r.texts());
}

TEST(LogZeroCrossings, DebugAddsHysteresis) {
  setSubsysVerbosities(LOG_DEBUG, SUBSYS_EVENT);
  EventRecord r(0, 0, 1);
  r->zeroCrossingEps[0] = -1e-10;
  oskm_log_zero_crossings(r.get(), {true});
  // The header line comes first and the entry second, and the assertion on the size guards the
  // access to log[1]. The long number is the stored double nearest to 1e-10, printed with 18
  // significant digits.
  ASSERT_EQ(2u, r.log.size());
  EXPECT_EQ("u < uMin (no. 0) [hysteresis = -1.00000000000000004e-10]", r.log[1].text);
}

TEST(LogZeroCrossings, SilentBelowVerbose) {
  // No verbosity is raised here, so a marked crossing alone must not produce output.
  EventRecord r(0, 0, 1);
  oskm_log_zero_crossings(r.get(), {true});
  EXPECT_TRUE(r.log.empty());
}

// The first relation switches once x[0] exceeds 1. The second passes x[1] through unchanged, so a
// NaN can reach the comparison.
void stepRelation(const double* x, double* relations) {
  relations[0] = x[0] > 1.0 ? 1.0 : 0.0;
  relations[1] = x[1];
}

TEST(ChangedRelation, EvaluatesRelationsAtScaledTrialPoint) {
  const double x0[] = {0.0, 2.0};
  const std::vector<double> dx = {4.0, 0.0};
  const double reference[] = {0.0, 2.0};
  std::vector<double> trial(2), values(2);
  // The trial point is x0 + h * dx. With h = 0.25 it is 0 + 0.25 * 4 = 1, and 1 > 1 is false, so
  // the relation still equals its reference 0. With h = 0.5 it is 2 and the relation flips to 1.
  EXPECT_FALSE(changedRelation(0.25, stepRelation, x0, dx, reference, trial, values));
  EXPECT_EQ((std::vector<double>{1.0, 2.0}), trial);
  EXPECT_TRUE(changedRelation(0.5, stepRelation, x0, dx, reference, trial, values));
  const double nanReference[] = {0.0, kNaN};
  const double x1[] = {0.0, kNaN};
  // With h = 0 the trial point is x1 itself, and the first relation is unchanged. The result is
  // true only because NaN never compares equal, not even to a NaN reference.
  EXPECT_TRUE(changedRelation(0.0, stepRelation, x1, dx, nanReference, trial, values));
}

/* ---- Event iteration ----------------------------------------------------- */

class EventIterationTest : public ::testing::Test {
 protected:
  // Zero-crossing and change messages come from the event subsystem, those about mixed equation
  // blocks from the nonlinear one, so both are raised to let the tests count them.
  void SetUp() override { setSubsysVerbosities(LOG_DEBUG, SUBSYS_EVENT | SUBSYS_NONLIN_SYS); }
};

TEST_F(EventIterationTest, DiscreteVariableFlippingEveryPassEndsUnstableAfterPassSeven) {
  EventRecord r(0, 1, 0);
  r.attributes[0] = kDiscrete;
  r->time = 2.5;
  int passes = 0;
  testModel.ode = [&] {
    // The model is evaluated once more after the last pass with eventMode no longer 1. Counting
    // only in event mode leaves that evaluation out of `passes`.
    if (r->eventMode == 1) ++passes;
    r->algebraics[0] = 1.0 - r->algebraics[0];
    return 0;
  };
  bool stable = true;
  EXPECT_FALSE(EventIteration(r.get(), {}, EVENT_ITERATION_UNTIL_STABLE, &stable));
  EXPECT_FALSE(stable);
  EXPECT_EQ(7, passes);
  // Passes 1 to 5 through the change, pass 6 (even) through the unstable flag.
  EXPECT_EQ(6, r.count(MSG_ITER_AGAIN));
  EXPECT_EQ(1, r.count(MSG_ITER_NO_NEW));
  // The value alternates between 0 and 1, so changes are logged in both directions and the two
  // counts are added. The total is five because the sixth change sets the unstable flag instead of
  // being logged.
  EXPECT_EQ(5, r.count(formatted(MSG_DISCRETE_CHANGE, "a0", 0.0, 1.0)) +
                   r.count(formatted(MSG_DISCRETE_CHANGE, "a0", 1.0, 0.0)));
  EXPECT_EQ(1, r.count(formatted(MSG_ITER_UNSTABLE, 2.5)));
  EXPECT_EQ(0u, r->eventMode);
  EXPECT_EQ(0u, r->discreteEvaluation);
}

TEST_F(EventIterationTest, EveryIterationCountsChangesFromZero) {
  // Seven event iterations on one record, each changing the discrete variable once (in its
  // first pass) and settling in the second. The sixth change within one iteration marks it
  // unstable; seven changes spread over seven iterations must not.
  EventRecord r(0, 1, 0);
  r.attributes[0] = kDiscrete;
  // Declared outside the loop because the hook reads it by reference. In iteration 3, say, the
  // first pass changes 2 to 3 and the second writes 3 again, so it finds nothing new and the
  // iteration settles.
  int iteration = 0;
  testModel.ode = [&] {
    if (r->eventMode == 1) r->algebraics[0] = iteration;
    return 0;
  };
  for (iteration = 1; iteration <= 7; ++iteration) {
    r->time = iteration;
    r.log.clear();
    bool stable = false;
    EventIteration(r.get(), {}, EVENT_ITERATION_UNTIL_STABLE, &stable);
    EXPECT_TRUE(stable) << "iteration " << iteration;
    EXPECT_EQ(0, r.count(formatted(MSG_ITER_UNSTABLE, 1.0 * iteration))) << iteration;
    EXPECT_EQ(1, r.count(formatted(MSG_DISCRETE_CHANGE, "a0", iteration - 1.0, 1.0 * iteration)))
        << iteration;
    EXPECT_EQ(1, r.count(MSG_ITER_AGAIN)) << iteration;
    EXPECT_EQ(1, r.count(MSG_ITER_NO_NEW)) << iteration;
  }
}

struct ToggleCase {
  int nZeroCrossings;
  bool excluded;
  int expectedPasses;
};

void PrintTo(const ToggleCase& c, std::ostream* os) {
  *os << "n = " << c.nZeroCrossings << (c.excluded ? ", excluded" : "");
}

class EventIterationToggle : public ::testing::TestWithParam<ToggleCase> {};

// A crossing that keeps toggling is cut off by the pass limit, not by the unstable flag, so
// `stable` is still true. With n = 4, passes 1 to 3 each request another one and pass 4 ends the
// iteration. With n = 1 no repeat is granted, and an excluded crossing requests none at any n.
TEST_P(EventIterationToggle, CrossingTogglingEveryPassRequestsAtMostNMinusOnePasses) {
  setSubsysVerbosities(LOG_VERBOSE, SUBSYS_EVENT);
  const ToggleCase& c = GetParam();
  EventRecord r(0, 0, c.nZeroCrossings);
  for (int i = 0; i < c.nZeroCrossings; ++i) r.events()->zeroCrossingsPrevious[i] = 1.0;
  double sign = 1.0;
  testModel.zeroCrossing = [&](double* g) {
    // The sign flips at each evaluation. The first gives -1 against the reference 1, and since the
    // reference follows each check, the next evaluation crosses again.
    sign = -sign;
    g[0] = sign;
    for (int i = 1; i < c.nZeroCrossings; ++i) g[i] = 1.0;
  };
  std::vector<bool> roots(c.nZeroCrossings, false);
  roots[0] = c.excluded;
  bool stable = false;
  EXPECT_FALSE(EventIteration(r.get(), roots, EVENT_ITERATION_UNTIL_STABLE, &stable));
  EXPECT_TRUE(stable);
  EXPECT_EQ(c.expectedPasses + 1, testModel.odeCalls);  // passes and the evaluation after them
  EXPECT_EQ(c.expectedPasses - 1, r.count(MSG_ITER_AGAIN));
  EXPECT_EQ(1, r.count(MSG_ITER_NO_NEW));
}

INSTANTIATE_TEST_SUITE_P(Table, EventIterationToggle,
                         ::testing::Values(ToggleCase{4, false, 4}, ToggleCase{1, false, 1},
                                           ToggleCase{4, true, 1}));

TEST_F(EventIterationTest, SinglePassStopsDespiteChange) {
  EventRecord r(0, 1, 0);
  r.attributes[0] = kInput;
  // The input changes at each evaluation, so the iteration would go on if allowed. In single-pass
  // mode the request is still logged, but no second pass follows: the two ODE calls are the pass
  // and the closing evaluation, and MSG_ITER_NO_NEW does not appear.
  testModel.ode = [&] {
    r->algebraics[0] += 1.0;
    return 0;
  };
  bool stable = false;
  EventIteration(r.get(), {}, EVENT_ITERATION_SINGLE_PASS, &stable);
  EXPECT_TRUE(stable);
  EXPECT_EQ(2, testModel.odeCalls);
  EXPECT_EQ(1, r.count(MSG_ITER_AGAIN));
  EXPECT_EQ(0, r.count(MSG_ITER_NO_NEW));
}

TEST_F(EventIterationTest, ReportsChangedDerivativeAndLeavesPreEqualCurrent) {
  EventRecord r(1, 1, 0);
  r->derivatives[0] = 1.0;
  r->time = 3.0;
  testModel.ode = [&] {
    EXPECT_EQ(1u, r->discreteEvaluation);
    r->derivatives[0] = 2.0;
    r->algebraics[0] = 5.0;
    return 0;
  };
  bool stable = false;
  // The return value tells whether the continuous solution was disturbed, here by the derivative
  // going from 1 to 2, and is separate from `stable`. On return the pre values equal the current
  // ones, so a following check starts without leftover differences.
  EXPECT_TRUE(EventIteration(r.get(), {}, EVENT_ITERATION_UNTIL_STABLE, &stable));
  EXPECT_TRUE(stable);
  EXPECT_EQ(1, r.count(formatted(MSG_STATE_CHANGE, "der(x0)", 1.0, 2.0)));
  EXPECT_EQ(1, r.count(MSG_ITER_RESTART));
  EXPECT_EQ(1, r.count(formatted(MSG_ITER_START, 3.0)));
  EXPECT_EQ(1, r.count(formatted(MSG_ITER_FINISHED, 3.0)));
  EXPECT_EQ(2.0, r.events()->preDerivatives[0]);
  EXPECT_EQ(5.0, r.events()->preAlgebraics[0]);
}

TEST_F(EventIterationTest, NoChangeReportsNoRestart) {
  EventRecord r(1, 0, 0);
  // The `stable` output is optional; a null pointer must be accepted.
  EXPECT_FALSE(EventIteration(r.get(), {}, EVENT_ITERATION_UNTIL_STABLE, nullptr));
  EXPECT_EQ(1, r.count(MSG_ITER_NO_RESTART));
}

struct IterationFailureCase {
  const char* name;
  std::function<int()> EventsTestModel::*hook;
  // Number of the hook's call, counted from 1, on which it sets the error code. The ODE row uses
  // 2, so the failure comes after a first pass that went through.
  int failingCall;
};

void PrintTo(const IterationFailureCase& c, std::ostream* os) { *os << c.name; }

class EventIterationFailure : public ::testing::TestWithParam<IterationFailureCase> {};

TEST_P(EventIterationFailure, FailingEquationIsNamedAndFlagsCleared) {
  const IterationFailureCase& c = GetParam();
  EventRecord r(0, 1, 0);
  r.attributes[0] = kDiscrete;
  int calls = 0;
  testModel.ode = [&] {
    r->algebraics[0] += 1.0;  // keeps the iteration going
    return 0;
  };
  // The installed function is copied and captured by value, because the next statement overwrites
  // its slot. Calling through the slot instead would make the hook call itself without end. The
  // copy is empty when nothing was installed, hence the test before the call.
  std::function<int()> previous = testModel.*c.hook;
  testModel.*c.hook = [&, previous] {
    if (previous) previous();
    // The hook still returns 0, so the failure is visible only through modelErrorCode. The
    // iteration must look at that code after an equation call and leave with both flags cleared.
    if (++calls == c.failingCall) modelErrorCode = MODEL_ERROR_LINEAR_SYSTEM;
    return 0;
  };
  bool stable = true;
  EXPECT_FALSE(EventIteration(r.get(), {}, EVENT_ITERATION_UNTIL_STABLE, &stable));
  ASSERT_NE(nullptr, modelErrorSource);
  EXPECT_STREQ(c.name, modelErrorSource);
  EXPECT_EQ(0u, r->eventMode);
  EXPECT_EQ(0u, r->discreteEvaluation);
  modelErrorCode = MODEL_ERROR_NONE;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EventIterationFailure,
    ::testing::Values(IterationFailureCase{"functionODE", &EventsTestModel::ode, 2},
                      IterationFailureCase{"functionDAE_output", &EventsTestModel::output, 1},
                      IterationFailureCase{"functionDAE_output2", &EventsTestModel::output2, 1}));

TEST_F(EventIterationTest, SuccessClearsStaleFailureSource) {
  EventRecord r(0, 0, 0);
  // A name left from an earlier failure must not survive a successful iteration, or a caller
  // testing modelErrorSource would take the success for a failure.
  modelErrorSource = "functionODE";
  bool stable = false;
  EventIteration(r.get(), {}, EVENT_ITERATION_UNTIL_STABLE, &stable);
  EXPECT_EQ(nullptr, modelErrorSource);
}

TEST_F(EventIterationTest, ExceptionFromModelLeavesEventModeOff) {
  EventRecord r(0, 0, 0);
  // The exception passes straight through EventIteration, so the flags can only be back at 0 if
  // they are reset during unwinding as well as on normal return.
  testModel.ode = []() -> int { throw 7; };
  EXPECT_THROW(EventIteration(r.get(), {}, EVENT_ITERATION_UNTIL_STABLE, nullptr), int);
  EXPECT_EQ(0u, r->eventMode);
  EXPECT_EQ(0u, r->discreteEvaluation);
}

TEST_F(EventIterationTest, BlockThatConvergedEventuallyIsReportedOnceInItsIterationOnly) {
  EventRecord r(0, 1, 0, 3);
  r.attributes[0] = kDiscrete;
  r->time = 1.5;
  int pass = 0;
  testModel.ode = [&] {
    ++pass;
    // Only the first pass marks the block, and the change of a0 makes a second pass necessary.
    // Because the block failed once but not in the last pass, the "eventually" message is due and
    // the failure message is not.
    if (pass == 1) {
      r->equationSystemsOde[2].flags = 2;  // block 2 fails in the first pass only
      r->algebraics[0] = 1.0;              // and a change asks for a second pass
    }
    return 0;
  };
  EventIteration(r.get(), {}, EVENT_ITERATION_UNTIL_STABLE, nullptr);
  const std::string eventually = formatted(MSG_ITER_MIXED_EVENTUALLY, "ode", (size_t)2, 1.5);
  EXPECT_EQ(1, r.count(eventually));
  for (const auto& e : r.log) {
    if (e.text == eventually) {
      EXPECT_EQ(SUBSYS_NONLIN_SYS, e.subsys);
    }
  }
  EXPECT_EQ(0, r.count(formatted(MSG_ITER_MIXED_FAILED, "ode", (size_t)2, 1.5)));

  // A second event iteration on the same record, again two passes, in which no block fails:
  // the block that failed in the first one is not reported again.
  r->time = 2.5;
  r.log.clear();
  pass = 0;
  testModel.ode = [&] {
    // The first iteration left a0 at 1.0, so writing 2.0 is a real change and again forces two
    // passes. Memory of failed blocks must not carry over from one iteration to the next.
    if (++pass == 1) r->algebraics[0] = 2.0;
    return 0;
  };
  EventIteration(r.get(), {}, EVENT_ITERATION_UNTIL_STABLE, nullptr);
  EXPECT_EQ(1, r.count(MSG_ITER_AGAIN));
  EXPECT_EQ(0, r.count(formatted(MSG_ITER_MIXED_EVENTUALLY, "ode", (size_t)2, 2.5)));
  for (const auto& e : r.log) EXPECT_NE(SUBSYS_NONLIN_SYS, e.subsys) << e.text;
}

TEST_F(EventIterationTest, BlockFailingInLastPassIsWarnedWhenMixedSystemFailed) {
  EventRecord r(0, 0, 0, 2);
  r->time = 1.5;
  testModel.ode = [&] {
    // Nothing changes, so the first pass is also the last. The block is flagged in it and
    // mixedSystemFailed is set, which turns the report into the failure message instead of the
    // "eventually" one.
    if (r->eventMode == 1) {
      r->equationSystemsOde[1].flags = 2;
      r->mixedSystemFailed = 1;
    }
    return 0;
  };
  EventIteration(r.get(), {}, EVENT_ITERATION_UNTIL_STABLE, nullptr);
  EXPECT_EQ(1, r.count(formatted(MSG_ITER_MIXED_FAILED, "ode", (size_t)1, 1.5)));
  EXPECT_EQ(0, r.count(formatted(MSG_ITER_MIXED_EVENTUALLY, "ode", (size_t)1, 1.5)));
}

}  // namespace
