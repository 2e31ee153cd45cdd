// Tests of dynamic state selection on hand-built records: selection by table and by
// pivoting, applying and following selections, selection vectors, texts and logs.
#include "simulation/state_selection.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "c_runtime/integer_array.h"
#include "c_runtime/oskm_global.h"
#include "c_runtime/real_array.h"
#include "support/recording_logger.h"
#include "support/std_capture.h"
#include "support/test_model.h"

namespace {

// Drives dynamic state selection through its two stages. The calculate functions, by table or by
// pivoting, only leave a pending result in a set: newSelection is filled and changed becomes 1.
// updateSlackVars later moves that result into selection, builds the 0/1 matrix and logs the
// change, while followDynamicStateSelection hands a pending result on to another set.
// updateSlackVarsOld does both stages in one call. Refused input returns false and leaves the set
// as it was, which the tests see from the filler value 99 still standing in newSelection.
const char* const INVALID_TABLE = "Internal error, invalid table for dynamic state selection.\n";
// Expected when pivoting leaves fewer candidate columns outside the pivots than there are states
// to select.
const char* const NO_COLUMN =
    "Internal error, failed to find column for dynamic state selection.\n";

// A selected state is an index into these names, so {0, 2} is logged as {x, z}. Sets whose
// selection gets logged can have at most four candidates.
const char* const NAMES[] = {"x", "y", "z", "w"};

// Storage of one state set; the record points into it.
struct SetStorage {
  // The parameters hide the members of the same name and are moved from, so the body and the size
  // of newSelection go through this->. Members are initialized in declaration order, which makes
  // selection ready before newSelection takes its size. The filler 99 is no valid candidate index
  // in these tests, so an untouched entry stands out.
  SetStorage(std::vector<unsigned long> candidates, std::vector<unsigned long> selection)
      : candidates(std::move(candidates)),
        selection(std::move(selection)),
        newSelection(this->selection.size(), 99) {
    info.nSelect = this->selection.size();
    info.nCandidates = this->candidates.size();
    info.changed = 0;
    // The cast only drops the constness of the pointer array to fit the field type. NAMES itself
    // is constant, so nothing may write through info.names.
    info.names = const_cast<const char**>(NAMES);
    info.candidates = this->candidates.data();
    info.selection = this->selection.data();
    info.newSelection = newSelection.data();
  }
  std::vector<unsigned long> candidates;
  std::vector<unsigned long> selection;
  std::vector<unsigned long> newSelection;
  // Holds raw pointers into the three vectors above. A copied SetStorage would still point into
  // the vectors of its source, so these objects are kept in place and not copied.
  DSSInfo info{};
};

// A record with state sets, made globalData, logging through a recorder with the
// dynamic-state-selection messages let through.
class StateSelection : public ::testing::Test {
 protected:
  // updateSlackVarsOld, getSlackVars and initializeSlackVariables take no record and depend on the
  // setGlobalData call here. The time 1.5 shows up in the expected log texts, and without the
  // raised verbosity the LOG_VERBOSE entries would not reach the recorder.
  void SetUp() override {
    experiment.startTime = 0.0;
    data.experiment = &experiment;
    data.callbacks = logger.callbacks();
    data.time = 1.5;
    setGlobalData(&data);
    setSubsysVerbosities(LOG_VERBOSE, SUBSYS_DSS);
  }

  // Sets as given; set i is stateSets[i].
  DSSInfo* addSet(std::vector<unsigned long> candidates, std::vector<unsigned long> selection) {
    // Each set lives in its own allocation, so the returned pointer stays valid when further sets
    // are added.
    sets.push_back(std::make_unique<SetStorage>(std::move(candidates), std::move(selection)));
    pointers.push_back(&sets.back()->info);
    // push_back may have moved the pointer array, so its address is handed to the record again
    // after each addition.
    data.stateSets = pointers.data();
    data.nStateSets = static_cast<int32_t>(pointers.size());
    return &sets.back()->info;
  }

  // Copies the first n entries so that a raw array can be compared with a vector.
  static std::vector<unsigned long> read(const unsigned long* v, unsigned long n) {
    return std::vector<unsigned long>(v, v + n);
  }

  // Rows of the table and values, as arrays over test-owned storage.
  const integer_array_t* table(std::vector<std::vector<modelica_integer>> rows) {
    tableSizes[0] = rows.size();
    // The column count comes from the first row, so all rows must have the same length.
    tableSizes[1] = rows.empty() ? 0 : rows[0].size();
    tableData.clear();
    for (const auto& row : rows) tableData.insert(tableData.end(), row.begin(), row.end());
    // There is one table array per fixture: a second call to table() overwrites what an earlier
    // returned pointer refers to.
    integer_array_init(&tableArray, 2, tableSizes, tableData.data());
    return &tableArray;
  }
  // Takes the vector into the fixture so that the numbers outlive the call. As with table(), a
  // later call replaces the earlier values.
  const real_array_t* values(std::vector<double> v) {
    valueData = std::move(v);
    valueSize = valueData.size();
    real_array_init(&valueArray, 1, &valueSize, valueData.data());
    return &valueArray;
  }

  // Gives the elements in storage order, which for a matrix is row after row: {1, 0, 0, 0, 0, 1}
  // with two rows is [1,0,0] and [0,0,1].
  static std::vector<double> elements(const real_array_t* a) {
    const double* d = static_cast<const double*>(a->data);
    return std::vector<double>(d, d + real_array_nr_of_elements(a));
  }

  ExperimentInfo experiment{};
  DATA data{};
  RecordingLogger logger;
  // Owns the sets, while pointers below is the array that the record refers to. The two grow
  // together in addSet.
  std::vector<std::unique_ptr<SetStorage>> sets;
  std::vector<DSSInfo*> pointers;

  // Backing storage is kept in members, not in locals of the helpers, because the arrays are used
  // after table() and values() have returned.
  size_t tableSizes[2] = {0, 0};
  std::vector<modelica_integer> tableData;
  integer_array_t tableArray{};
  size_t valueSize = 0;
  std::vector<double> valueData;
  real_array_t valueArray{};
};

// ---- Selection by table ----

TEST_F(StateSelection, LargestMagnitudeCandidatePicksItsTableRow) {
  // Candidates index values 4, 0, 2; |values[4]| = 5 is the largest, so row 4 is read:
  // {2, 0}, stored ascending.
  DSSInfo* set = addSet({4, 0, 2}, {0, 1});
  const auto* t = table({{0, 1}, {0, 1}, {0, 1}, {0, 1}, {2, 0}});
  StdCapture capture;
  // values[1] and values[3] are 9 and thus larger than 5, but no candidate refers to them, so they
  // must not decide the row.
  EXPECT_TRUE(calculateDynamicStateSelection(&data, 0, values({1, 9, -2, 9, -5}), t));
  EXPECT_EQ(capture.err(), "");
  EXPECT_EQ(set->changed, 1);
  EXPECT_EQ(read(set->newSelection, 2), (std::vector<unsigned long>{0, 2}));
  // The old selection stays in force: the new one is only pending until updateSlackVars applies
  // it, and that is also when it gets logged.
  EXPECT_EQ(read(set->selection, 2), (std::vector<unsigned long>{0, 1}));
  EXPECT_TRUE(logger.entries().empty());
}

TEST_F(StateSelection, SameStatesInAnotherOrderAreUnchanged) {
  // values[2] = 1 is the largest, so row 2 gives {0, 2}. The set holds {2, 0}, the same states, so
  // order must not count as a change and newSelection is not even written.
  DSSInfo* set = addSet({0, 1, 2}, {2, 0});
  EXPECT_FALSE(
      calculateDynamicStateSelection(&data, 0, values({0, 0, 1}), table({{1, 2}, {1, 2}, {0, 2}})));
  EXPECT_EQ(set->changed, 0);
  EXPECT_EQ(read(set->newSelection, 2), (std::vector<unsigned long>{99, 99}));
}

TEST_F(StateSelection, AmongEqualMagnitudesTheLastCandidateWins) {
  // |values[0]| = |values[1]| = 3: the candidate later in candidate order gives the row.
  const auto* t = table({{0, 1}, {1, 2}, {0, 2}});
  DSSInfo* forward = addSet({0, 1, 2}, {0, 1});
  DSSInfo* backward = addSet({1, 0, 2}, {0, 1});
  EXPECT_TRUE(calculateDynamicStateSelection(&data, 0, values({3, -3, 1}), t));
  EXPECT_EQ(read(forward->newSelection, 2), (std::vector<unsigned long>{1, 2}));  // row 1
  // In this set candidate 0 comes after candidate 1, so row 0 is read. It gives {0, 1}, which is
  // already selected, hence no change.
  EXPECT_FALSE(calculateDynamicStateSelection(&data, 1, values({3, -3, 1}), t));  // row 0
  EXPECT_EQ(backward->changed, 0);
}

TEST_F(StateSelection, AmongManyEqualMagnitudesTheLastCandidateWins) {
  // 40 candidates of magnitude 1 in reverse index order: candidate 0 is last and gives
  // row 0, the only row that selects candidate 1. An unstable sort of this many equal
  // elements need not keep it last.
  std::vector<unsigned long> candidates(40);
  std::vector<double> v(40);
  std::vector<std::vector<modelica_integer>> rows(40, std::vector<modelica_integer>{0});
  for (unsigned long i = 0; i < 40; ++i) {
    candidates[i] = 39 - i;
    // Alternating signs make the values tie by magnitude only: a comparison of signed values would
    // separate them.
    v[i] = (i % 2 == 0) ? 1.0 : -1.0;
  }
  // The other 39 rows give {0}, which is the current selection. A change can therefore be reported
  // only if row 0 was the one read.
  rows[0][0] = 1;
  DSSInfo* set = addSet(candidates, {0});
  EXPECT_TRUE(calculateDynamicStateSelection(&data, 0, values(v), table(rows)));
  EXPECT_EQ(read(set->newSelection, 1), (std::vector<unsigned long>{1}));
}

// One faulty input; name becomes the last part of the test name.
struct RefusedTable {
  const char* name;
  std::vector<unsigned long> candidates;
  std::vector<std::vector<modelica_integer>> rows;
};

// Combines the record fixture with a parameter, which WithParamInterface allows for a class that
// already derives from ::testing::Test.
class StateSelectionRefusal : public StateSelection,
                              public ::testing::WithParamInterface<RefusedTable> {};

TEST_P(StateSelectionRefusal, WritesTheLineAndLeavesTheSetUnchanged) {
  // Values {1, 2, 7}: without a fault candidate 2 is the largest and row 2 is read.
  DSSInfo* set = addSet(GetParam().candidates, {0, 1});
  StdCapture capture;
  EXPECT_FALSE(calculateDynamicStateSelection(&data, 0, values({1, 2, 7}), table(GetParam().rows)));
  EXPECT_EQ(capture.err(), INVALID_TABLE);
  EXPECT_EQ(set->changed, 0);
  EXPECT_EQ(read(set->selection, 2), (std::vector<unsigned long>{0, 1}));
  EXPECT_EQ(read(set->newSelection, 2), (std::vector<unsigned long>{99, 99}));
}

// Each case breaks one bound. Candidate 3 has no value among three; row 2 is missing from a table
// of two rows; one column cannot hold two selected states; an entry must lie in 0 to 2 for three
// candidates, so -1 and 3 are out; and {2, 2} names one state twice. In the last three the bad row
// is row 2, the one that the values pick.
INSTANTIATE_TEST_SUITE_P(
    Inputs, StateSelectionRefusal,
    ::testing::Values(
        RefusedTable{"CandidatePastTheValues", {0, 1, 3}, {{0, 2}, {0, 2}, {0, 2}, {0, 2}}},
        RefusedTable{"RowPastTheTable", {0, 1, 2}, {{0, 2}, {0, 2}}},
        RefusedTable{"TableNarrowerThanTheSelection", {0, 1, 2}, {{0}, {0}, {2}}},
        RefusedTable{"NegativeEntry", {0, 1, 2}, {{0, 1}, {0, 1}, {-1, 2}}},
        RefusedTable{"EntryPastTheCandidates", {0, 1, 2}, {{0, 1}, {0, 1}, {0, 3}}},
        RefusedTable{"RepeatedEntry", {0, 1, 2}, {{0, 1}, {0, 1}, {2, 2}}}),
    [](const ::testing::TestParamInfo<RefusedTable>& info) { return info.param.name; });

TEST_F(StateSelection, TableWithoutTwoDimensionsIsRefused) {
  DSSInfo* set = addSet({0, 1, 2}, {0, 1});
  const integer_array_t* t = table({{0, 2}, {0, 2}, {0, 2}});
  // The contents stay valid, and row 2 = {0, 2} would change the selection, so the dimension count
  // alone causes the refusal.
  tableArray.ndims = 1;
  StdCapture capture;
  EXPECT_FALSE(calculateDynamicStateSelection(&data, 0, values({1, 2, 7}), t));
  EXPECT_EQ(capture.err(), INVALID_TABLE);
  EXPECT_EQ(set->changed, 0);
}

// ---- Selection by pivoting ----

TEST_F(StateSelection, PivotingSelectsTheCandidateColumnsLeftOutside) {
  // Rows [[2,0,0,1],[0,1,3,0]], candidate columns 3, 1, 2 (the last k = 3 columns).
  // Step 0 searches column 0 only and keeps 2 at (0,0); the multiplier is 0. Step 1 finds
  // nothing in the leading columns and takes 3 in column 2 (> 1.125 * 1): columns 1 and 2
  // exchange, the column order is 0, 2, 1, 3. Scanning down from position 3: column 3 is
  // list position 0, column 1 list position 1. New selection {0, 1}.
  DSSInfo* set = addSet({0, 1, 2}, {1, 2});
  // The columns are (2,0), (0,1), (0,3) and (1,0), which gives the two rows described above.
  double jacobian[] = {2, 0, 0, 1, 0, 3, 1, 0};  // column by column
  // Maps list position to matrix column. The selection holds list positions, not column numbers:
  // column 3 is reported as 0 and column 1 as 1.
  const unsigned long columns[] = {3, 1, 2};
  StdCapture capture;
  EXPECT_TRUE(calculateDynamicStateSelectionPivot(&data, 0, jacobian, 2, 4, columns, 3));
  EXPECT_EQ(capture.err(), "");
  EXPECT_EQ(set->changed, 1);
  EXPECT_EQ(read(set->newSelection, 2), (std::vector<unsigned long>{0, 1}));

  // Same Jacobian again with {1, 0} selected: the same states, unchanged.
  set->changed = 0;
  // Selected by hand in descending order, without going through updateSlackVars, to show that
  // pivoting also compares the states regardless of their order.
  set->selection[0] = 1;
  set->selection[1] = 0;
  // The first call may have altered its matrix, so the second one gets a fresh array.
  double again[] = {2, 0, 0, 1, 0, 3, 1, 0};
  EXPECT_FALSE(calculateDynamicStateSelectionPivot(&data, 0, again, 2, 4, columns, 3));
  EXPECT_EQ(set->changed, 0);
}

TEST_F(StateSelection, PivotingWithTooFewCandidateColumnsWritesTheMissingColumnLine) {
  // One row [1, 0]: column 0 is the pivot; of the two states only column 1 is a candidate.
  DSSInfo* set = addSet({0, 1}, {0, 1});
  double jacobian[] = {1, 0};
  const unsigned long columns[] = {1};
  StdCapture capture;
  EXPECT_FALSE(calculateDynamicStateSelectionPivot(&data, 0, jacobian, 1, 2, columns, 1));
  EXPECT_EQ(capture.err(), NO_COLUMN);
  EXPECT_EQ(set->changed, 0);
  // Column 1 could have filled one of the two places, but no partial result may be left behind.
  EXPECT_EQ(read(set->newSelection, 2), (std::vector<unsigned long>{99, 99}));
}

TEST_F(StateSelection, PivotingWithMoreCandidateColumnsThanCandidatesIsRefused) {
  // The set has one candidate while two candidate columns are passed, so a list position could
  // reach 1, past the end of the set. This is refused with the same line as a bad table.
  DSSInfo* set = addSet({0}, {0});
  double jacobian[] = {1, 0};
  const unsigned long columns[] = {0, 1};
  StdCapture capture;
  EXPECT_FALSE(calculateDynamicStateSelectionPivot(&data, 0, jacobian, 1, 2, columns, 2));
  EXPECT_EQ(capture.err(), INVALID_TABLE);
  EXPECT_EQ(set->changed, 0);
}

// The point in time at which pivoting fails, and the text then expected on the error stream, empty
// for silence.
struct PivotFailure {
  const char* name;
  double time;
  uint32_t initialization;
  const char* line;
};

class StateSelectionPivotFailure : public StateSelection,
                                   public ::testing::WithParamInterface<PivotFailure> {};

TEST_P(StateSelectionPivotFailure, IsReportedOnlyAfterTheStart) {
  DSSInfo* set = addSet({0, 1}, {0});
  experiment.startTime = 1.0;
  data.time = GetParam().time;
  data.initialization = GetParam().initialization;
  // A row of zeros offers no pivot, so the failure is certain and only its reporting differs
  // between the cases.
  double jacobian[] = {0, 0};
  const unsigned long columns[] = {0, 1};
  StdCapture capture;
  EXPECT_FALSE(calculateDynamicStateSelectionPivot(&data, 0, jacobian, 1, 2, columns, 2));
  EXPECT_EQ(capture.err(), GetParam().line);
  EXPECT_EQ(set->changed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Times, StateSelectionPivotFailure,
    ::testing::Values(
        PivotFailure{"LaterTime", 2.5, 0,
                     "Failed to pivot system for dynamic state selection at time 2.500000.\n"},
        PivotFailure{"StartTime", 1.0, 0, ""}, PivotFailure{"Initialization", 2.5, 1, ""}),
    [](const ::testing::TestParamInfo<PivotFailure>& info) { return info.param.name; });

// ---- Applying and following ----

TEST_F(StateSelection, UpdateSlackVarsAppliesThePendingSelectionOnce) {
  // Fills index 0 so that the set under test has index 1, and a mix-up of the two would show.
  addSet({0, 1, 2}, {0, 1});
  DSSInfo* set = addSet({0, 1, 2}, {0, 1});
  // The pending result is written by hand, which keeps this test independent of the selection by
  // table or pivoting.
  set->changed = 1;
  set->newSelection[0] = 0;
  set->newSelection[1] = 2;
  real_array_t matrix{};
  EXPECT_TRUE(updateSlackVars(&data, 1, &matrix));
  EXPECT_EQ(set->changed, 0);
  EXPECT_EQ(read(set->selection, 2), (std::vector<unsigned long>{0, 2}));
  ASSERT_EQ(matrix.ndims, 2u);
  EXPECT_EQ(matrix.dim_size[0], 2u);
  EXPECT_EQ(matrix.dim_size[1], 3u);
  // Row i has its 1 in the column of the i-th selected state: state 0 gives [1,0,0] and state 2
  // gives [0,0,1].
  EXPECT_EQ(elements(&matrix), (std::vector<double>{1, 0, 0, 0, 0, 1}));
  ASSERT_EQ(logger.entries().size(), 1u);
  EXPECT_EQ(logger.entries()[0].level, LOG_VERBOSE);
  EXPECT_EQ(logger.entries()[0].subsys, SUBSYS_DSS);
  EXPECT_EQ(logger.entries()[0].message,
            "Dynamic state set no. 1 changed to {x, z} at 1.50000000000000000.");

  real_array_t untouched{};
  // changed was cleared by the first call, so there is nothing to apply: the matrix stays
  // unallocated and no second entry is logged.
  EXPECT_FALSE(updateSlackVars(&data, 1, &untouched));
  EXPECT_EQ(untouched.dim_size, nullptr);
  EXPECT_EQ(logger.entries().size(), 1u);
}

TEST_F(StateSelection, UpdateSlackVarsOldAppliesTheTableAtOnce) {
  // Values pick candidate 2, whose row is {2, 1}: selection {1, 2}, matrix rows
  // [0,1,0] and [0,0,1]; the pending fields stay as they were.
  DSSInfo* set = addSet({0, 1, 2}, {0, 1});
  real_array_t matrix{};
  EXPECT_TRUE(updateSlackVarsOld(0, &matrix, values({1, 2, 7}), table({{0, 1}, {0, 1}, {2, 1}})));
  EXPECT_EQ(read(set->selection, 2), (std::vector<unsigned long>{1, 2}));
  EXPECT_EQ(set->changed, 0);
  EXPECT_EQ(read(set->newSelection, 2), (std::vector<unsigned long>{99, 99}));
  EXPECT_EQ(elements(&matrix), (std::vector<double>{0, 1, 0, 0, 0, 1}));
  ASSERT_EQ(logger.entries().size(), 1u);
  EXPECT_EQ(logger.entries()[0].message,
            "Dynamic state set no. 0 changed to {y, z} at 1.50000000000000000.");

  // The same row again: unchanged, nothing built or logged.
  real_array_t untouched{};
  EXPECT_FALSE(
      updateSlackVarsOld(0, &untouched, values({1, 2, 7}), table({{0, 1}, {0, 1}, {1, 2}})));
  EXPECT_EQ(untouched.dim_size, nullptr);
  EXPECT_EQ(logger.entries().size(), 1u);
}

TEST_F(StateSelection, FollowCopiesOnlyAPendingSelection) {
  DSSInfo* followed = addSet({0, 1, 2}, {0, 1});
  DSSInfo* follower = addSet({0, 1, 2}, {0, 1});
  followed->newSelection[0] = 1;
  followed->newSelection[1] = 2;

  // Only the value 1 means pending. Any other nonzero value, here 2, must not be copied either.
  for (int32_t notPending : {0, 2}) {
    followed->changed = notPending;
    followDynamicStateSelection(&data, 0, 1);
    EXPECT_EQ(follower->changed, 0);
    EXPECT_EQ(read(follower->newSelection, 2), (std::vector<unsigned long>{99, 99}));
  }

  followed->changed = 1;
  // The followed set comes first and the follower second. The follower becomes pending too and
  // still needs its own updateSlackVars call to apply the states.
  followDynamicStateSelection(&data, 0, 1);
  EXPECT_EQ(follower->changed, 1);
  EXPECT_EQ(read(follower->newSelection, 2), (std::vector<unsigned long>{1, 2}));
}

TEST_F(StateSelection, GetSlackVarsMarksTheKthSelectedState) {
  addSet({0, 1, 2, 3}, {1, 3});
  real_array_t vector{};
  // k counts from 1: k = 1 reads selection[0] = 1 and marks position 1, and k = 2 marks position
  // 3.
  getSlackVars(&vector, 0, 1);
  EXPECT_EQ(elements(&vector), (std::vector<double>{0, 1, 0, 0}));
  // The same vector is used again, so the mark of the first call must be gone from the result.
  getSlackVars(&vector, 0, 2);
  EXPECT_EQ(elements(&vector), (std::vector<double>{0, 0, 0, 1}));
}

// ---- Contract breaks of the generated code ----

TEST_F(StateSelection, ContractBreaksAreAssertions) {
  addSet({0, 1, 2}, {0, 1});
  addSet({0, 1, 2}, {0});
  real_array_t out{};
  // EXPECT_DEATH runs the call in a child process and looks for the text in its error output. The
  // texts are pieces of the asserted conditions, so renaming a variable there breaks these
  // expectations, and so does building without assertions.
  EXPECT_DEATH(updateSlackVars(&data, 2, &out), "nStateSets");
  EXPECT_DEATH(getSlackVars(&out, 0, 0), "k >= 1");
  EXPECT_DEATH(getSlackVars(&out, 0, 3), "k <= set->nSelect");
  // The first set selects two states and the second only one, so the selection cannot be copied
  // across.
  EXPECT_DEATH(followDynamicStateSelection(&data, 0, 1), "nSelect");
}

// ---- Texts and logging ----

TEST_F(StateSelection, LogsTheSelectionOfEverySetAtStart) {
  addSet({0, 1, 2}, {0, 2});
  addSet({0, 1, 2, 3}, {3});
  logInitialDynamicStateSelection(&data);
  ASSERT_EQ(logger.entries().size(), 2u);
  // These texts count sets from 1, so the set at index 0 appears as no. 1.
  EXPECT_EQ(logger.entries()[0].message, "Dynamic state set no. 1 selection at start {x, z}.");
  EXPECT_EQ(logger.entries()[1].message, "Dynamic state set no. 2 selection at start {w}.");
  EXPECT_EQ(logger.entries()[1].subsys, SUBSYS_DSS);
}

TEST_F(StateSelection, LogsNothingAtStartWithoutSets) {
  logInitialDynamicStateSelection(&data);
  EXPECT_TRUE(logger.entries().empty());
}

// ---- Initial equations ----

// The test model counts its step-event hooks: during initialization a pending step event
// is checked for and handled; outside it neither hook is called.
TEST_F(StateSelection, SlackVariablesHandleAPendingStepEventOnlyDuringInitialization) {
  struct Row {
    uint32_t initialization;
    bool stepEvent;
    int checks, handles;
  };
  const Row rows[] = {
      {1, true, 1, 1},
      {1, false, 1, 0},
      {0, true, 0, 0},
      {0, false, 0, 0},
  };
  for (const Row& row : rows) {
    // The counters and switches are global, so each row starts from a reset, and the one at the
    // end keeps the last row from affecting later tests.
    test_model::reset();
    test_model::switches.stepEvent = row.stepEvent;
    data.initialization = row.initialization;
    EXPECT_EQ(initializeSlackVariables(), 0) << row.initialization << row.stepEvent;
    EXPECT_EQ(test_model::calls.checkForStepEvents, row.checks)
        << row.initialization << row.stepEvent;
    EXPECT_EQ(test_model::calls.handleStepEvents, row.handles)
        << row.initialization << row.stepEvent;
    EXPECT_EQ(data.initialization, row.initialization);
  }
  EXPECT_TRUE(logger.entries().empty());
  test_model::reset();
}

TEST(PrintStateSelectionStr, EmptySelectionGivesBraces) {
  // All fields are zero, so nSelect is 0 and the null pointers for names and selection must not be
  // read.
  DSSInfo set{};
  EXPECT_EQ(printStateSelectionStr(&set), "{}");
}

TEST(FindColumn, GivesTheFirstEqualPositionOrTheLargestValue) {
  const unsigned long list[] = {5, 3, 5};
  EXPECT_EQ(findColumn(5, list, 3), 0u);
  EXPECT_EQ(findColumn(3, list, 3), 1u);
  // ULONG_MAX stands for "not found", which an unsigned position cannot express as -1. An empty
  // list gives the same answer.
  EXPECT_EQ(findColumn(4, list, 3), ULONG_MAX);
  EXPECT_EQ(findColumn(5, list, 0), ULONG_MAX);
}

}  // namespace
