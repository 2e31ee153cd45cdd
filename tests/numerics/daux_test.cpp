// Message writer and machine constants.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "numerics/numerics.h"
#include "support/std_capture.h"

namespace {

// Expected strings hold the complete output, trailing newlines included. The counts ni and nr
// choose how many of i1, i2 and r1, r2 are printed: 1 prints the first, 2 both, and 3 neither, so
// values beyond the count are only placeholders.
struct XerrwvCase {
  const char* name;
  const char* msg;
  int32_t ni, i1, i2, nr;
  double r1, r2;
  const char* expected;
};

class Xerrwv : public ::testing::TestWithParam<XerrwvCase> {};

TEST_P(Xerrwv, WritesTextAndValues) {
  const XerrwvCase c = GetParam();
  // xerrwv_ takes a mutable character pointer, so the literal is copied first.
  std::string text = c.msg;
  // Arguments go by address in the Fortran manner, hence the local copies of the const case. Level
  // 1 lets the call return; level 2 would end the test process.
  int32_t nmes = static_cast<int32_t>(text.size()), nerr = 7, level = 1, ni = c.ni, i1 = c.i1,
          i2 = c.i2, nr = c.nr;
  double r1 = c.r1, r2 = c.r2;
  // The text length is passed twice: by address as nmes, and by value at the end as the hidden
  // Fortran string length.
  const std::string out = captured_stdout(
      [&] { xerrwv_(text.data(), &nmes, &nerr, &level, &ni, &i1, &i2, &nr, &r1, &r2, nmes); });
  EXPECT_EQ(out, c.expected);
}

// Lines: one blank and the text (80 characters a line); integers in 10
// columns (i10), reals in exponent form in 21 columns with 13 digits (e21.13,
// which libf2c writes without a zero before the point).
INSTANTIATE_TEST_SUITE_P(
    Lines, Xerrwv,
    ::testing::Values(
        XerrwvCase{"TextOnly", "DASSL--  TEXT", 0, 0, 0, 0, 0, 0, " DASSL--  TEXT\n"},
        XerrwvCase{"OneInteger", "M", 1, -33, 0, 0, 0, 0,
                   " M\n      In above message,  I1 =       -33\n"},
        XerrwvCase{"TwoIntegers", "M", 2, 10, 20, 0, 0, 0,
                   " M\n      In above message,  I1 =        10   I2 =        20\n"},
        XerrwvCase{"OneReal", "M", 0, 0, 0, 1, 0.5, 0,
                   " M\n      In above message,  R1 =   .5000000000000E+00\n"},
        XerrwvCase{"TwoReals", "M", 0, 0, 0, 2, -1.25, 1e10,
                   " M\n      In above,  R1 =  -.1250000000000E+01   R2 =   .1000000000000E+11\n"},
        XerrwvCase{"IntegerAndReal", "M", 1, 5, 0, 1, 2.0, 0,
                   " M\n      In above message,  I1 =         5\n"
                   "      In above message,  R1 =   .2000000000000E+01\n"},
        XerrwvCase{"OtherCountsAddNothing", "M", 3, 1, 2, 3, 1, 2, " M\n"},
        XerrwvCase{"LongTextWraps",
                   "0123456789012345678901234567890123456789012345678901234567890123456789"
                   "0123456789ABCDE",
                   0, 0, 0, 0, 0, 0,
                   " 01234567890123456789012345678901234567890123456789012345678901234567890123"
                   "456789\n ABCDE\n"}),
    [](const ::testing::TestParamInfo<XerrwvCase>& i) { return std::string(i.param.name); });

// EXPECT_EXIT runs the call in a child process and also fails if the call returns, so status 0
// here still proves that the process was stopped.
TEST(XerrwvDeathTest, LevelTwoEndsTheProcessWithStatusZero) {
  char text[] = "FATAL";
  int32_t nmes = 5, nerr = 1, level = 2, zero = 0;
  double r = 0.0;
  EXPECT_EXIT(xerrwv_(text, &nmes, &nerr, &level, &zero, &zero, &zero, &zero, &r, &r, 5),
              ::testing::ExitedWithCode(0), "");
}

TEST(D1mach, UnitRoundoffForEveryIndex) {
  // 2^-52 is a power of two and exactly representable, so equality needs no tolerance.
  for (int32_t i : {1, 2, 3, 4, 5}) EXPECT_EQ(d1mach_(&i), std::ldexp(1.0, -52)) << i;
}

TEST(I1mach, TableValues) {
  const int32_t expected[17] = {0,          5, 6,  7,    6,   32, 1,     2,   31,
                                2147483647, 2, 24, -125, 128, 53, -1021, 1024};
  for (int32_t i = 1; i <= 16; ++i) EXPECT_EQ(i1mach_(&i), expected[i]) << "I = " << i;
}

// The child sends standard output to standard error so that the death
// test can match the message written before the stop.
TEST(I1machDeathTest, IndexOutOfBoundsWritesAndEndsWithStatusZero) {
  // First index past the 16 entries; the message prints it right-aligned in 10 columns.
  int32_t i = 17;
  // The redirection stays inside the statement so that only the child's standard output changes.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        i1mach_(&i);
      },
      ::testing::ExitedWithCode(0), " I1MACH - I OUT OF BOUNDS        17");
}

}  // namespace
