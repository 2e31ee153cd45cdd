// Tests of the termination exception and the exit-code mapping.
#include "simulation/simulation_error_codes.h"

#include <gtest/gtest.h>

#include <exception>
#include <type_traits>

namespace {

static_assert(!std::is_base_of_v<std::exception, TerminateSimulationException>,
              "must not be caught as a standard exception");
static_assert(std::has_virtual_destructor_v<TerminateSimulationException>);

TEST(TerminateSimulationException, TerminateMessageCarriesCodeAndText) {
  try {
    terminate_simulation_message(SIM_EXIT_MODELICA_ERROR, "x");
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
  const TerminateSimulationException withTime(2.5, "late", SIM_EXIT_ASSERT);
  EXPECT_EQ(withTime.getMessage(), "late");
  EXPECT_EQ(withTime.getTerminateCode(), SIM_EXIT_ASSERT);
  const TerminateSimulationException plain(std::string("plain"), SIM_EXIT_INITIALIZATION);
  EXPECT_EQ(plain.getMessage(), "plain");
  EXPECT_EQ(plain.getTerminateCode(), SIM_EXIT_INITIALIZATION);
}

TEST(TerminateSimulationException, PassesACatchOfStandardExceptions) {
  bool caughtOwn = false;
  try {
    try {
      terminate_simulation(SIM_EXIT_ASSERT);
    } catch (std::exception&) {
      FAIL() << "caught as a standard exception";
    }
  } catch (TerminateSimulationException&) {
    caughtOwn = true;
  }
  EXPECT_TRUE(caughtOwn);
}

struct MappingCase {
  uint32_t modelError;
  int exitCode;
  int exitCodeNotNormal;
};

class ExitCodeMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ExitCodeMapping, MapsModelErrorCodes) {
  const auto code = static_cast<ModelErrorCode>(GetParam().modelError);
  EXPECT_EQ(modelErrorCodeToExitCode(code), GetParam().exitCode);
  EXPECT_EQ(modelErrorCodeToExitCode_not_Normal(code), GetParam().exitCodeNotNormal);
}

INSTANTIATE_TEST_SUITE_P(AllCodes, ExitCodeMapping,
                         ::testing::Values(MappingCase{0, 0, 101}, MappingCase{1, 40, 40},
                                           MappingCase{2, 41, 41}, MappingCase{3, 42, 42},
                                           MappingCase{4, 43, 43}, MappingCase{5, 101, 101},
                                           MappingCase{6, 102, 102}, MappingCase{7, 101, 101}));

}  // namespace
