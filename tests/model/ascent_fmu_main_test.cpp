/* Tests of the AscentPilot record constructor and destructor and the model constants. */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include "model/ascent_fmu_tables.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_data.h"

namespace {

// Owns one record built by the generated constructor.
class ModelRecord : public ::testing::Test {
 protected:
  // The flags are kept because TearDown has to release the record with the same ones.
  void build(DATA_FLAGS flags) {
    flags_ = flags;
    data_ = initializeDataStruc(flags);
    ASSERT_NE(data_, nullptr);
  }
  // The pointer is null when a test never built a record or has already freed it, so the release
  // is skipped then. The global pointer is cleared in either case, as the constructor had set it
  // to this record.
  void TearDown() override {
    if (data_ != nullptr) {
      deInitializeDataStruc(data_, flags_);
      free(data_);
    }
    setLocalData(nullptr);
  }
  DATA* data_ = nullptr;
  DATA_FLAGS flags_ = 0;
};

// True for n = 0. Negative zero counts as zero, while a NaN makes the result false because it
// compares unequal to 0.0.
bool allZero(const double* values, int n) {
  for (int i = 0; i < n; ++i)
    if (values[i] != 0.0) return false;
  return true;
}

TEST(ModelConstants, Values) {
  EXPECT_STREQ(model_name, "AscentPilot");
  EXPECT_NE(model_dir, nullptr);
  EXPECT_EQ(hasAnalyticODEJacobian, 0);
  EXPECT_EQ(overDeterminedInitialization, 0);
}

// Pointers that are read afterwards are checked with ASSERT, so a null one ends the test instead
// of crashing it; the others need only EXPECT.
TEST_F(ModelRecord, AllArraysHoldTheStartValues) {
  build(DATA_ALL);
  // The constructor also makes the new record the current one, which hooks without a record
  // argument rely on.
  EXPECT_EQ(localData, data_);
  EXPECT_EQ(data_->nStates, 2);
  EXPECT_EQ(data_->nAlgebraics, 221);
  EXPECT_EQ(data_->nParameters, 119);
  EXPECT_EQ(data_->nInputs, 7);
  EXPECT_EQ(data_->nOutputs, 3);
  EXPECT_EQ(data_->nZeroCrossings, 4);
  EXPECT_EQ(data_->nHomotopySystems, 2u);

  ASSERT_NE(data_->states, nullptr);
  EXPECT_TRUE(allZero(data_->states, 2));
  ASSERT_NE(data_->parameters, nullptr);
  // A byte comparison demands exact copies of the start table, without any tolerance. Index 118
  // below is the last of the 119 parameters.
  EXPECT_EQ(memcmp(data_->parameters, parameters_start, 119 * sizeof(double)), 0);
  EXPECT_EQ(data_->parameters[118], 7500000.0);
  ASSERT_NE(data_->derivatives, nullptr);
  EXPECT_TRUE(allZero(data_->derivatives, 2));
  ASSERT_NE(data_->outputs, nullptr);
  EXPECT_TRUE(allZero(data_->outputs, 3));
  ASSERT_NE(data_->zeroCrossingEps, nullptr);
  EXPECT_TRUE(allZero(data_->zeroCrossingEps, 4));
  ASSERT_NE(data_->algebraics, nullptr);
  ASSERT_NE(data_->inputs, nullptr);

  // Counts of 0 leave their arrays null.
  EXPECT_EQ(data_->initialResiduals, nullptr);
  EXPECT_EQ(data_->extraValuesA, nullptr);
  EXPECT_EQ(data_->extraValuesB, nullptr);
  EXPECT_EQ(data_->groupIndex, nullptr);
  EXPECT_EQ(data_->groupBufferA, nullptr);
  EXPECT_EQ(data_->groupCursorC, nullptr);
  EXPECT_EQ(data_->stringAlgebraics, nullptr);
  EXPECT_EQ(data_->stringParameters, nullptr);
  EXPECT_EQ(data_->clocks, nullptr);
  EXPECT_EQ(data_->stateSets, nullptr);

  EXPECT_NE(data_->homotopyLambda, nullptr);
  // The counts are asserted first because the checks below read the last entry of each array:
  // index 66 of 67 and index 62 of 63.
  ASSERT_EQ(data_->nEquationSystemsInit, 67u);
  ASSERT_EQ(data_->nEquationSystemsOde, 63u);
  ASSERT_NE(data_->equationSystemsInit, nullptr);
  ASSERT_NE(data_->equationSystemsOde, nullptr);
  EXPECT_EQ(data_->equationSystemsInit[66].flags, 0u);
  EXPECT_EQ(data_->equationSystemsInit[66].reservedA, -1.0);
  EXPECT_EQ(data_->equationSystemsOde[62].reservedB, -1.0);

  // The engine adds these after the constructor returns.
  EXPECT_EQ(data_->callbacks, nullptr);
  EXPECT_EQ(data_->eventData, nullptr);
  EXPECT_EQ(data_->logQueue, nullptr);
  EXPECT_EQ(data_->experiment, nullptr);
}

// EXPECT_EQ on these pointers compares addresses, not contents, so the record must refer to the
// generated tables themselves rather than to copies. Only the output name is compared as text.
TEST_F(ModelRecord, TablePointersNameTheGeneratedTables) {
  build(DATA_ALL);
  EXPECT_EQ(data_->model_name, model_name);
  EXPECT_EQ(data_->algvars_names, algvars_names);
  EXPECT_EQ(data_->param_comments, param_comments);
  EXPECT_EQ(data_->parameters_start, parameters_start);
  EXPECT_EQ(data_->parameters_min, parameters_min);
  EXPECT_EQ(data_->algebraics_var_attr, algebraics_var_attr);
  EXPECT_EQ(data_->parameters_save_result, parameters_save_result);
  EXPECT_EQ(data_->states_bound_equation, states_bound_equation);
  EXPECT_EQ(data_->string_algebraics_start, nullptr);
  EXPECT_STREQ(data_->output_names[0], "y[1]");
}

// With no flags the arrays selected by flags stay null, but the homotopy and equation system
// arrays are allocated regardless. They therefore have to be released even when TearDown passes 0.
TEST_F(ModelRecord, NoFlagsStillAllocateTheFlagIndependentArrays) {
  build(0);
  EXPECT_EQ(data_->states, nullptr);
  EXPECT_EQ(data_->derivatives, nullptr);
  EXPECT_EQ(data_->algebraics, nullptr);
  EXPECT_EQ(data_->parameters, nullptr);
  EXPECT_EQ(data_->inputs, nullptr);
  EXPECT_EQ(data_->outputs, nullptr);
  EXPECT_EQ(data_->zeroCrossingEps, nullptr);
  EXPECT_NE(data_->homotopyLambda, nullptr);
  EXPECT_NE(data_->equationSystemsInit, nullptr);
  EXPECT_NE(data_->equationSystemsOde, nullptr);
}

// deInitializeDataStruc releases the arrays and nulls their pointers, but leaves the record, its
// counts and its table pointers in place. The tables are shared with the model and do not belong
// to the record.
TEST_F(ModelRecord, DeInitializeReleasesArraysAndKeepsTables) {
  build(DATA_ALL);
  deInitializeDataStruc(data_, DATA_ALL);
  EXPECT_EQ(data_->states, nullptr);
  EXPECT_EQ(data_->parameters, nullptr);
  EXPECT_EQ(data_->algebraics, nullptr);
  EXPECT_EQ(data_->model_name, model_name);
  EXPECT_EQ(data_->state_names, state_names);
  EXPECT_EQ(data_->parameters_start, parameters_start);
  EXPECT_EQ(data_->nParameters, 119);
  // The record itself still has to be freed by the caller. Setting data_ to null keeps TearDown
  // from releasing it a second time.
  free(data_);
  data_ = nullptr;
}

}  // namespace
