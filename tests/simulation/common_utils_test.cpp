// Tests of the tolerant comparisons and path joining.
#include "simulation/common_utils.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

constexpr double EPS = 2.220446049250313e-16;  // 2^-52
const double NaN = std::numeric_limits<double>::quiet_NaN();

struct CompareCase {
  const char* name;
  double a;
  double b;
  bool minEps;   // minEpsFrom(a, b, 2^-52)
  bool minEps2;  // minEps2From(a, b)
};

void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name; }

class TolerantComparison : public ::testing::TestWithParam<CompareCase> {};

TEST_P(TolerantComparison, BothTests) {
  EXPECT_EQ(minEpsFrom(GetParam().a, GetParam().b, EPS), GetParam().minEps);
  EXPECT_EQ(minEps2From(GetParam().a, GetParam().b), GetParam().minEps2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TolerantComparison,
    ::testing::Values(
        CompareCase{"Identical", 1.0, 1.0, true, true},
        // One ulp above 1: (1 + 2^-52) * 2^-52 exceeds the difference 2^-52 by 2^-104.
        CompareCase{"OneUlpAbove", 1.0, 1.0 + EPS, true, true},
        CompareCase{"OneUlpBelow", 1.0, 1.0 - EPS / 2, true, true},
        CompareCase{"TwoUlpsAbove", 1.0, 1.0 + 2 * EPS, true, false},
        // minEpsFrom allows 4 * eps * max: four ulps still pass, five do not.
        CompareCase{"FourUlpsAbove", 1.0, 1.0 + 4 * EPS, true, false},
        CompareCase{"FiveUlpsAbove", 1.0, 1.0 + 5 * EPS, false, false},
        CompareCase{"TinyNearZeroUsesTheFloor", 0.0, 1e-310, true, false},
        CompareCase{"BeyondTheFloor", 0.0, 2e-307, false, false},
        CompareCase{"SignedZeros", 0.0, -0.0, true, true},
        CompareCase{"NaNAndNumber", NaN, 1.0, false, false},
        CompareCase{"NumberAndNaN", 1.0, NaN, false, false},
        CompareCase{"NaNAndNaN", NaN, NaN, false, false},
        CompareCase{"SameInfinity", INFINITY, INFINITY, true, true},
        // Above DBL_MAX / 4 (4.49e307) the tolerance 4 * eps * max stays finite: 4 * 2^-52 *
        // 1e308 = 8.9e292, far below the differences 1e308 and 1e306.
        CompareCase{"LargeAgainstZero", 1e308, 0.0, false, false},
        CompareCase{"LargeAndApart", 4.5e307, 4.4e307, false, false},
        // One ulp below DBL_MAX is 2^971 away; 4 * 2^-52 * DBL_MAX = (2 - 2^-52) * 2^973 and
        // 2^-52 * DBL_MAX = (2 - 2^-52) * 2^971 both exceed it.
        CompareCase{"LargestAndItsNeighbour", DBL_MAX, std::nextafter(DBL_MAX, 0.0), true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TolerantComparisonEps, RelativeEpsilonScalesWithMagnitude) {
  EXPECT_TRUE(minEpsFrom(1000.0, 1000.0 + 1e-3, 1e-6));   // 1000*4e-6 = 4e-3 > 1e-3
  EXPECT_FALSE(minEpsFrom(1000.0, 1000.0 + 5e-3, 1e-6));  // 5e-3 > 4e-3
}

TEST(FilenameAppend, JoinsWithOneSlash) {
  EXPECT_EQ(filenameAppend("/tmp/dir", "f.txt"), "/tmp/dir/f.txt");
  EXPECT_EQ(filenameAppend("/", "f.txt"), "/f.txt");
  EXPECT_EQ(filenameAppend("", "f.txt"), "/f.txt");
  EXPECT_EQ(filenameAppend("rel", ""), "rel/");
}

}  // namespace
