// Tests of the termination exception.
#include "c_runtime/terminate_simulation.h"

#include <gtest/gtest.h>

#include <exception>
#include <type_traits>

namespace {

// Derivation from std::exception would let a general std::exception handler swallow a termination.
// The trait also counts private and ambiguous bases, so the check is stricter than what a handler
// could match.
static_assert(!std::is_base_of_v<std::exception, TerminateSimulationException>,
              "must not be caught as a standard exception");
static_assert(std::has_virtual_destructor_v<TerminateSimulationException>);

TEST(TerminateSimulationException, TerminateMessageCarriesCodeAndText) {
  try {
    terminate_simulation_message(SIM_EXIT_MODELICA_ERROR, "x");
    // Reached only if the call returns normally; FAIL then records the failure and leaves the test
    // body.
    FAIL() << "no exception";
  } catch (TerminateSimulationException& e) {
    EXPECT_EQ(e.getTerminateCode(), SIM_EXIT_MODELICA_ERROR);
    EXPECT_EQ(e.getMessage(), "x");
  }
}

TEST(TerminateSimulationException, CodeOnlyHasAnEmptyMessage) {
  try {
    terminate_simulation(SIM_EXIT_SOLVER_FAILURE);
    FAIL() << "no exception";
  } catch (TerminateSimulationException& e) {
    EXPECT_EQ(e.getTerminateCode(), SIM_EXIT_SOLVER_FAILURE);
    EXPECT_EQ(e.getMessage(), "");
  }
}

TEST(TerminateSimulationException, ConstructorsKeepMessageAndCode) {
  // The 2.5 is passed in but not read back; only message and code are checked.
  const TerminateSimulationException withTime(2.5, "late", SIM_EXIT_ASSERT);
  EXPECT_EQ(withTime.getMessage(), "late");
  EXPECT_EQ(withTime.getTerminateCode(), SIM_EXIT_ASSERT);
  const TerminateSimulationException plain(std::string("plain"), SIM_EXIT_INITIALIZATION);
  EXPECT_EQ(plain.getMessage(), "plain");
  EXPECT_EQ(plain.getTerminateCode(), SIM_EXIT_INITIALIZATION);
}

TEST(TerminateSimulationException, PassesACatchOfStandardExceptions) {
  // Stays false if the call returns without throwing, so the final check catches that case too.
  bool caughtOwn = false;
  try {
    try {
      terminate_simulation(SIM_EXIT_ASSERT);
    } catch (std::exception&) {
      // FAIL returns from the test here, so the final check is skipped.
      FAIL() << "caught as a standard exception";
    }
  } catch (TerminateSimulationException&) {
    caughtOwn = true;
  }
  EXPECT_TRUE(caughtOwn);
}

}  // namespace
