/* Tests of the value arrays of the data record by DATA_FLAGS bit, over the test model. */
#include "simulation/simulation_allocation.h"

#include <gtest/gtest.h>

#include <string>

#include "simulation/model_interface.h"
#include "simulation/simulation_data.h"
#include "simulation/simulation_error_codes.h"
#include "support/std_capture.h"
#include "support/test_model.h"

namespace {

// Builds data records for different flag sets and checks which arrays exist, what they start with
// and what freeing leaves behind. The build method remembers the record and its flags, so that
// TearDown releases it with the same set. The tests for the overlong string and the sub-clocks use
// records of their own, leave the member null and clean up themselves.
class AllocationTest : public ::testing::Test {
 protected:
  void SetUp() override { test_model::reset(); }
  void TearDown() override {
    if (data != nullptr) {
      // Releases what the record holds but not the record, which is freed separately afterwards.
      deInitializeDataStruc(data, flags);
      free(data);
    }
  }
  // Meant for one call per test; a second would overwrite the pointer and leak the first record.
  DATA* build(DATA_FLAGS f) {
    flags = f;
    data = initializeDataStruc(f);
    return data;
  }

  DATA* data = nullptr;
  DATA_FLAGS flags = 0;
};

TEST_F(AllocationTest, AllFlagsCreateEveryArrayWithANonZeroCount) {
  ASSERT_NE(nullptr, build(DATA_ALL));
  EXPECT_EQ(test_model::START_X0, data->states[0]);
  EXPECT_EQ(0.0, data->states[1]);
  // The last-event copy begins at 0.0 and does not take over the start value found in states[0].
  EXPECT_EQ(0.0, data->lastEventStates[0]);
  EXPECT_EQ(0.0, data->derivatives[1]);
  EXPECT_EQ(0.0, data->lastEventDerivatives[1]);
  EXPECT_EQ(test_model::START_X0, data->algebraics[1]);
  EXPECT_EQ(0.0, data->lastEventAlgebraics[1]);
  EXPECT_EQ(test_model::START_LEVEL, data->parameters[1]);
  EXPECT_EQ(0.0, data->inputs[0]);
  EXPECT_EQ(0.0, data->outputs[0]);
  EXPECT_EQ(0.0, data->zeroCrossingEps[1]);
  EXPECT_EQ(0, data->parameterFlags[1]);
  ASSERT_NE(nullptr, data->stringParameters);
  EXPECT_STREQ("test", data->stringParameters[0]);
  ASSERT_NE(nullptr, data->equationSystemsInit);
  EXPECT_EQ(0u, data->equationSystemsInit[0].flags);
  EXPECT_EQ(-1.0, data->equationSystemsInit[0].reservedA);
  EXPECT_EQ(-1.0, data->equationSystemsOde[0].reservedB);
  // Counts of 0 leave the pointers null.
  EXPECT_EQ(nullptr, data->initialResiduals);
  EXPECT_EQ(nullptr, data->extraValuesA);
  EXPECT_EQ(nullptr, data->extraValuesB);
  EXPECT_EQ(nullptr, data->groupIndex);
  EXPECT_EQ(nullptr, data->groupCursorA);
  EXPECT_EQ(nullptr, data->stringAlgebraics);
  EXPECT_EQ(nullptr, data->clocks);
  EXPECT_EQ(nullptr, data->homotopyLambda);
  EXPECT_EQ(1e99, data->smallestStepSize);
  EXPECT_EQ(0.0, data->largestStepSize);
  EXPECT_EQ(0.001, data->reservedReal);
}

TEST_F(AllocationTest, NoFlagsCreateOnlyTheFlagIndependentArrays) {
  ASSERT_NE(nullptr, build(0));
  EXPECT_EQ(nullptr, data->states);
  EXPECT_EQ(nullptr, data->derivatives);
  EXPECT_EQ(nullptr, data->algebraics);
  EXPECT_EQ(nullptr, data->parameters);
  EXPECT_EQ(nullptr, data->stringParameters);
  EXPECT_EQ(nullptr, data->zeroCrossingEps);
  // The equation system arrays do not depend on any flag, so they exist even for 0.
  EXPECT_NE(nullptr, data->equationSystemsInit);
  EXPECT_NE(nullptr, data->equationSystemsOde);
}

TEST_F(AllocationTest, FreeNullsThePointersOfItsFlags) {
  ASSERT_NE(nullptr, build(DATA_ALL));
  // Each flag covers more than one array: states go with lastEventStates, parameters with
  // stringParameters. TearDown later releases the same record with DATA_ALL, so the freed pointers
  // must be null to avoid a double free.
  freeDataMembers(data, DATA_STATES | DATA_PARAMETERS);
  EXPECT_EQ(nullptr, data->states);
  EXPECT_EQ(nullptr, data->lastEventStates);
  EXPECT_EQ(nullptr, data->parameters);
  EXPECT_EQ(nullptr, data->stringParameters);
  EXPECT_NE(nullptr, data->derivatives);
  // Passes if the call returns, which shows that a null record is accepted.
  freeDataMembers(nullptr, DATA_ALL);
}

TEST_F(AllocationTest, StringStartOf2999CharactersIsCopiedWhole) {
  // Set after the reset in SetUp and before build, which reads the start value. With its
  // terminator the string takes 3000 bytes, the longest that is accepted.
  test_model::switches.labelStart = std::string(2999, 'q');
  ASSERT_NE(nullptr, build(DATA_ALL));
  EXPECT_EQ(test_model::switches.labelStart, data->stringParameters[0]);
}

TEST_F(AllocationTest, StringStartOf3000CharactersFailsAfterItsMessage) {
  const std::string value(3000, 'q');
  // Zeroed memory makes every other count 0, so the single string parameter is all there is to
  // allocate.
  DATA* record = static_cast<DATA*>(calloc(1, sizeof(DATA)));
  ASSERT_NE(nullptr, record);
  const char* start[] = {value.c_str()};
  record->nStringParameters = 1;
  record->string_parameters_start = start;
  // Has to start before the call and be finished before the captured text is read.
  StdCapture capture;
  EXPECT_EQ(SIM_EXIT_MODELICA_ERROR, allocateDataMembers(record, DATA_ALL));
  capture.finish();
  // Nothing stays allocated under this pointer after the failure, so the plain free below is
  // enough for the record.
  EXPECT_EQ(nullptr, record->stringParameters);
  EXPECT_EQ(std::string("[ERROR]: [GENERAL]: String parameter value exceeds maximum string "
                        "length (3000): ") +
                value + "\n",
            capture.err());
  free(record);
}

TEST_F(AllocationTest, SubClocksAreAllocatedOnce) {
  DATA record{};
  ClockInfo clocks[2]{};
  record.nClocks = 2;
  record.clocks = clocks;
  allocateSubClocks(&record, 1, 3);
  ASSERT_NE(nullptr, clocks[1].subClocks);
  SubClockInfo* first = clocks[1].subClocks;
  EXPECT_EQ(0u, first[2].words[4]);
  // Clock 1 already has its 3 sub-clocks, so the request for 5 changes nothing and the first array
  // stays.
  allocateSubClocks(&record, 1, 5);
  EXPECT_EQ(first, clocks[1].subClocks);
  EXPECT_EQ(nullptr, clocks[0].subClocks);
  // The record lives on the stack outside the fixture, so the test frees the array itself.
  free(first);
}

}  // namespace
