// Tests of the exit-code mapping of model error codes.
#include "simulation/simulation_error_codes.h"

#include <gtest/gtest.h>

namespace {

// Feeds raw model error numbers through both exit-code mappings and compares each result with a
// table row. In these rows the two mappings differ only for 0, which gives 0 in one and 101 in the
// other.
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

// Codes 5 and 7 share exit code 101, so the mapping cannot be inverted.
INSTANTIATE_TEST_SUITE_P(AllCodes, ExitCodeMapping,
                         ::testing::Values(MappingCase{0, 0, 101}, MappingCase{1, 40, 40},
                                           MappingCase{2, 41, 41}, MappingCase{3, 42, 42},
                                           MappingCase{4, 43, 43}, MappingCase{5, 101, 101},
                                           MappingCase{6, 102, 102}, MappingCase{7, 101, 101}));

}  // namespace
