// Tests of the always-on contract check.
#include "c_runtime/oskm_assert.h"

#include <gtest/gtest.h>

namespace {

TEST(ContractCheck, FailedConditionStopsTheProcessWithItsText) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int n = 2;
  // EXPECT_DEATH runs the statement in a child process and searches its standard error, so the
  // condition's source text has to appear there.
  EXPECT_DEATH(OSKM_ASSERT(n < 1), "Assertion `n < 1' failed");
}

TEST(ContractCheck, HoldingConditionDoesNothing) {
  const int n = 0;
  OSKM_ASSERT(n < 1);
  SUCCEED();
}

}  // namespace
