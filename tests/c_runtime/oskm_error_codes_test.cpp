// Tests of the model error codes and the process-wide data pointer.
#include "c_runtime/oskm_error_codes.h"

#include <gtest/gtest.h>

namespace {

// The code is kept as a raw number so that rows can also hold values outside the enum, such as 7;
// both flags are compared as exact ints.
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
  // Asserted apart from the line above because neither flag can be derived from the other: code 7
  // gives 0 for both.
  EXPECT_EQ(irrecoverableModelError(code), GetParam().irrecoverable);
}

// Codes 0 to 4 are recoverable, 5 and 6 are not; 7 and 0xFFFFFFFF share the text of code 0 but
// belong to neither class.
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

// Reads process-wide state, so it holds only while nothing earlier in the same process has set
// modelErrorCode.
TEST(ModelErrorCode, IsNoneAtLoad) { EXPECT_EQ(modelErrorCode, MODEL_ERROR_NONE); }

}  // namespace
