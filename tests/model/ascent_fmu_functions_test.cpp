/* Tests of the AscentPilot step-event, input, output and sandbox hooks. */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include "c_runtime/memory_pool.h"
#include "simulation/model_interface.h"

namespace {

// Runs the model's event, input, output and sandbox hooks against a full record that is built anew
// for each test. Hooks without a record argument work on the one the constructor made current.
// TearDown releases the arrays with the flags they were built with, then the record, and last
// clears the global pointer so that it does not dangle.
class ModelHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = initializeDataStruc(DATA_ALL);
    ASSERT_NE(data_, nullptr);
  }
  void TearDown() override {
    deInitializeDataStruc(data_, DATA_ALL);
    free(data_);
    setLocalData(nullptr);
  }
  DATA* data_ = nullptr;
};

bool sameState(const memory_state_t& a, const memory_state_t& b) {
  return memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(ModelHooks, StepEventHooksFindNothingAndKeepThePools) {
  real_alloc(5);  // a non-zero pool state that the hooks must leave as it is
  const memory_state_t before = get_memory_state();
  EXPECT_FALSE(checkForStepEvents(data_));
  EXPECT_TRUE(sameState(get_memory_state(), before));
  EXPECT_EQ(handleStepEvents(data_), 0);
  EXPECT_TRUE(sameState(get_memory_state(), before));
}

// The -1.0 on either side of the three sources makes a copy that is off by one index show up in
// the outputs.
TEST_F(ModelHooks, OutputFunctionCopiesTheOutputVariables) {
  // y[1]..y[3] are algebraics 56..58.
  data_->algebraics[55] = -1.0;
  data_->algebraics[56] = 1.5;
  data_->algebraics[57] = -2.5;
  data_->algebraics[58] = 3.25;
  data_->algebraics[59] = -1.0;
  EXPECT_EQ(output_function(), 0);
  EXPECT_EQ(data_->outputs[0], 1.5);
  EXPECT_EQ(data_->outputs[1], -2.5);
  EXPECT_EQ(data_->outputs[2], 3.25);
}

// output_function is not called here, so outputs[0] must still hold its start value 0.
TEST_F(ModelHooks, EmptyHooksReturnZero) {
  data_->algebraics[214] = 4.0;
  EXPECT_EQ(input_function(), 0);
  EXPECT_EQ(data_->algebraics[214], 4.0);
  EXPECT_EQ(enterSandboxMode(), 0);
  constructExternalObjects();
  destructExternalObjects();
  setSampleInfo();
  EXPECT_EQ(data_->outputs[0], 0.0);
}

}  // namespace
