// Tests of the model error codes and the process-wide data pointer.
#include "c_runtime/oskm_error_codes.h"

#include <gtest/gtest.h>

#include "c_runtime/oskm_assert.h"
#include "c_runtime/oskm_global.h"

namespace {

struct CodeCase {
  uint32_t code;
  const char* text;
  int recoverable;
  int irrecoverable;
};

class ModelErrorCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ModelErrorCodes, TextAndClassification) {
  const auto code = static_cast<ModelErrorCode>(GetParam().code);
  EXPECT_STREQ(modelErrorCodeToStr(code), GetParam().text);
  EXPECT_EQ(recoverableModelError(code), GetParam().recoverable);
  EXPECT_EQ(irrecoverableModelError(code), GetParam().irrecoverable);
}

INSTANTIATE_TEST_SUITE_P(AllCodes, ModelErrorCodes,
                         ::testing::Values(CodeCase{0, "Unknown error", 1, 0},
                                           CodeCase{1, "Failed to solve nonlinear system", 1, 0},
                                           CodeCase{2, "Failed to solve linear system", 1, 0},
                                           CodeCase{3, "Division by zero error", 1, 0},
                                           CodeCase{4, "Invalid domain error", 1, 0},
                                           CodeCase{5, "Internal error", 0, 1},
                                           CodeCase{6, "Memory allocation failure", 0, 1},
                                           CodeCase{7, "Unknown error", 0, 0},
                                           CodeCase{0xFFFFFFFFu, "Unknown error", 0, 0}));

TEST(ModelErrorCode, IsNoneAtLoad) { EXPECT_EQ(modelErrorCode, MODEL_ERROR_NONE); }

TEST(GlobalData, IsNullAtLoadAndSetBySetGlobalData) {
  EXPECT_EQ(globalData, nullptr);
  int storage = 0;
  DATA* record = reinterpret_cast<DATA*>(&storage);
  setGlobalData(record);
  EXPECT_EQ(globalData, record);
  setGlobalData(nullptr);
  EXPECT_EQ(globalData, nullptr);
}

TEST(ContractCheck, FailedConditionStopsTheProcessWithItsText) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int n = 2;
  EXPECT_DEATH(OSKM_ASSERT(n < 1), "Assertion `n < 1' failed");
}

TEST(ContractCheck, HoldingConditionDoesNothing) {
  const int n = 0;
  OSKM_ASSERT(n < 1);
  SUCCEED();
}

}  // namespace
