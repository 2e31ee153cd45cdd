/* Test main of every test binary: each test starts from the process-wide state of a fresh
 * process, so a binary passes when run whole, in any order and with any filter.
 * ASCENT_TEST_RESET names the reset: the runtime's alone, or everything (binaries that
 * link a model). */
#include <gtest/gtest.h>

#include "c_runtime/process_state.h"

namespace {

class ProcessStateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ASCENT_TEST_RESET(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
  return RUN_ALL_TESTS();
}
