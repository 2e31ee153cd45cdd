// Tests of Modelica strings: pool allocation, assignment limits and conversions.
#include "c_runtime/modelica_string.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "simulation/simulation_error_codes.h"
#include "support/std_capture.h"

namespace {

// Gives each test a destination of 3000 characters in the pool and restores the pool.
class ModelicaString : public ::testing::Test {
 protected:
  // The mark is taken before the allocation, so that restoring it in TearDown gives back the
  // characters of `dest` as well.
  void SetUp() override {
    mark = get_memory_state();
    alloc_modelica_string(&dest, STRING_CHAR_ELEMENTS);
    // Makes `dest` a valid empty string, whatever the allocated characters held before.
    dest[0] = '\0';
  }
  // Runs even when a fatal check ends the test early, so what the test took from the char pool
  // does not reach the next test.
  void TearDown() override { restore_memory_state(mark); }

  // Runs `convert`, which must raise a Modelica error; returns its message.
  template <typename F>
  std::string refused(F convert) {
    // Must exist before `convert` runs, because the error line is written to stderr while the
    // exception is being raised.
    StdCapture capture;
    try {
      convert();
    } catch (TerminateSimulationException& e) {
      EXPECT_EQ(e.getTerminateCode(), SIM_EXIT_MODELICA_ERROR);
      // The comparison is exact: the prefix and the exception's own text, with nothing else on
      // stderr.
      EXPECT_EQ(capture.err(), "[ERROR]: " + e.getMessage());
      return e.getMessage();
    }
    // Reached only when `convert` returned normally. ADD_FAILURE is used because FAIL contains a
    // plain `return`, which a function returning std::string cannot have. The empty result then
    // fails the caller's message check too.
    ADD_FAILURE() << "no error";
    return "";
  }

  memory_state_t mark{};
  modelica_string dest = nullptr;
};

TEST_F(ModelicaString, InitCopiesIntoThePoolAndFreeGivesItBack) {
  // Taken after SetUp has allocated `dest`, so the checks below compare differences and not
  // absolute positions.
  const size_t before = current_state.char_buffer_ptr;
  modelica_string s = nullptr;
  init_modelica_string(&s, "abc");
  EXPECT_STREQ(s, "abc");
  // Three characters and the terminator: 3 + 1 = 4.
  EXPECT_EQ(current_state.char_buffer_ptr, before + 4);
  free_modelica_string(&s);
  EXPECT_EQ(current_state.char_buffer_ptr, before);
  // The source comes first here, while init_modelica_string takes the destination first. An empty
  // text still takes one character, its terminator.
  copy_modelica_string("", &s);
  EXPECT_STREQ(s, "");
  EXPECT_EQ(current_state.char_buffer_ptr, before + 1);
  free_modelica_string(&s);
  EXPECT_EQ(current_state.char_buffer_ptr, before);
}

// Requests of n + 1 characters that the char pool refuses: the pool's error, nothing taken.
struct AllocTooLargeCase {
  // Becomes the last part of the test's name through the lambda at the instantiation, so it must
  // be unique within the list and hold only letters, digits and underscores.
  const char* name;
  // Length without the terminator, as alloc_modelica_string takes it.
  size_t n;
  const char* requested;  // n + 1, as the pool's message gives it
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter. Without
// it the struct would be shown as raw bytes, pointers included.
void PrintTo(const AllocTooLargeCase& c, std::ostream* os) { *os << c.name; }

class ModelicaStringAllocTooLarge : public ModelicaString,
                                    public ::testing::WithParamInterface<AllocTooLargeCase> {};

// Checks the exception, the stderr line, the handle and the pool state, since a failed allocation
// must leave no trace in any of them.
TEST_P(ModelicaStringAllocTooLarge, RaisesThePoolErrorAndTakesNothing) {
  const memory_state_t before = get_memory_state();
  // This message ends in a newline, unlike the conversion errors further down. The number is
  // compared as text, so the size must be printed in full and unsigned.
  const std::string expected = std::string("Failed to allocate String character memory of size ") +
                               GetParam().requested + " from heap of fixed size 20000000.\n";
  modelica_string s = nullptr;
  StdCapture capture;
  try {
    alloc_modelica_string(&s, GetParam().n);
    FAIL() << "no exception";
  } catch (TerminateSimulationException& e) {
    // Pool exhaustion has its own exit code, distinct from the SIM_EXIT_MODELICA_ERROR that
    // refused conversions raise.
    EXPECT_EQ(e.getTerminateCode(), SIM_EXIT_OUT_OF_MEMORY);
    EXPECT_EQ(e.getMessage(), expected);
  }
  EXPECT_EQ(capture.err(), "[ERROR]: " + expected);
  EXPECT_EQ(s, nullptr);
  // Compares the whole state byte for byte, not just char_buffer_ptr, so a change to any other
  // part of it fails as well.
  EXPECT_EQ(0, std::memcmp(&before, &current_state, sizeof before));
}

// The text for SIZE_MAX is 2^64 - 1, so that case expects a size_t of 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelicaStringAllocTooLarge,
    ::testing::Values(
        // 19,999,999 + 1 = 20,000,000 characters: the whole pool, of which the fixture holds
        // 3001.
        AllocTooLargeCase{"MoreThanTheFreeRoom", CHAR_BUFFER_CAPACITY - 1, "20000000"},
        // n + 1 passes size_t: refused as the largest size, where a sum wrapped to 0 would
        // take nothing and hand the same characters to the next string.
        AllocTooLargeCase{"LargestSize", SIZE_MAX, "18446744073709551615"}),
    [](const auto& info) { return std::string(info.param.name); });

// modelica_string_ok takes the address of the handle, so nullptr here means that there is no
// handle at all. The length leaves out the terminator.
TEST_F(ModelicaString, OkAndLength) {
  EXPECT_EQ(modelica_string_ok(&dest), 1);
  EXPECT_EQ(modelica_string_ok(nullptr), 0);
  EXPECT_EQ(modelica_string_length("hello"), 5u);
  EXPECT_EQ(modelica_string_length(""), 0u);
}

// The longest accepted text has STRING_CHAR_ELEMENTS - 1 = 2999 characters. The concatenation
// reaches the same length with 1500 + 1499 and must replace the 2999 letters left by the
// assignment, not append to them.
TEST_F(ModelicaString, AssignAndCatAcceptTextsBelowTheLimit) {
  const std::string longest(2999, 'a');
  assign_modelica_string(&dest, longest.c_str());
  EXPECT_EQ(std::string(dest), longest);
  const std::string a(1500, 'x'), b(1499, 'y');
  cat_modelica_string(&dest, a.c_str(), b.c_str());
  EXPECT_EQ(std::string(dest), a + b);
}

using ModelicaStringDeathTest = ModelicaString;

TEST_F(ModelicaStringDeathTest, AssignOfTheLimitStopsTheProcess) {
  // In this style the child process starts the test program anew and runs just this test, so SetUp
  // gives the child its own `dest`. GoogleTest puts the flag back after the test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string tooLong(3000, 'a');
  // The pattern is a regular expression matched against the child's stderr. It expects the text of
  // the failed condition, hence the escaped parentheses.
  EXPECT_DEATH(assign_modelica_string(&dest, tooLong.c_str()),
               "modelica_string_length\\(source\\) < STRING_CHAR_ELEMENTS");
}

// Each part is far below the limit; only the sum 1500 + 1500 = 3000 reaches it, so checking the
// parts one by one would not be enough.
TEST_F(ModelicaStringDeathTest, CatOfTheLimitStopsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string a(1500, 'x');
  EXPECT_DEATH(cat_modelica_string(&dest, a.c_str(), a.c_str()),
               "\\(len1 \\+ len2\\) < STRING_CHAR_ELEMENTS");
}

TEST_F(ModelicaStringDeathTest, FreeOfNullHandleStopsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(free_modelica_string(nullptr), "modelica_string_ok\\(a\\)");
}

// Conversions with minimum length and justification.
struct ConversionCase {
  const char* name;
  // A plain function pointer, so the lambdas in the lists cannot capture anything. Whatever they
  // need besides the destination must be a constant or have static storage, as COLOURS and
  // TEXT_3000 do.
  void (*convert)(modelica_string*);
  // Compared in full, so padding spaces count.
  const char* expected;
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class ModelicaStringConversion : public ModelicaString,
                                 public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ModelicaStringConversion, WritesTheText) {
  GetParam().convert(&dest);
  EXPECT_STREQ(dest, GetParam().expected);
}

// Enumeration values count from 1: the value 2 in the case below selects COLOURS[1], "green".
const char* const COLOURS[] = {"red", "green"};

// The numbers after the value are the minimum length, 1 for left or 0 for right justification and,
// for a Real, the significant digits: 1234567 with 6 digits gives 1.23457e+06. The minimum length
// only pads and never cuts, so "abc" with 2 stays whole. With 1000000 digits, 0.1 ends after the
// 55 decimals of its exact binary value, because trailing zeros are dropped. Any nonzero Boolean,
// here 2, reads as true.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelicaStringConversion,
    ::testing::Values(
        ConversionCase{
            "RealShort",
            [](modelica_string* d) { modelica_real_to_modelica_string(d, 1.5, 0, 1, 6); }, "1.5"},
        ConversionCase{
            "RealExponent",
            [](modelica_string* d) { modelica_real_to_modelica_string(d, 1234567, 0, 1, 6); },
            "1.23457e+06"},
        ConversionCase{
            "RealRightJustified",
            [](modelica_string* d) { modelica_real_to_modelica_string(d, 0.1, 8, 0, 3); },
            "     0.1"},
        ConversionCase{
            "RealLeftJustified",
            [](modelica_string* d) { modelica_real_to_modelica_string(d, 0.1, 8, 1, 3); },
            "0.1     "},
        ConversionCase{
            "RealManyDigits",
            [](modelica_string* d) { modelica_real_to_modelica_string(d, 0.1, 0, 1, 1000000); },
            "0.1000000000000000055511151231257827021181583404541015625"},
        ConversionCase{
            "IntegerAll64Bits",
            [](modelica_string* d) { modelica_integer_to_modelica_string(d, 5000000000LL, 0, 0); },
            "5000000000"},
        ConversionCase{
            "IntegerMinimum",
            [](modelica_string* d) { modelica_integer_to_modelica_string(d, INT64_MIN, 0, 0); },
            "-9223372036854775808"},
        ConversionCase{"IntegerRightJustified",
                       [](modelica_string* d) { modelica_integer_to_modelica_string(d, -7, 4, 0); },
                       "  -7"},
        ConversionCase{"IntegerLeftJustified",
                       [](modelica_string* d) { modelica_integer_to_modelica_string(d, -7, 4, 1); },
                       "-7  "},
        ConversionCase{
            "StringRightJustified",
            [](modelica_string* d) { modelica_string_to_modelica_string(d, "abc", 5, 0); },
            "  abc"},
        ConversionCase{
            "StringLeftJustified",
            [](modelica_string* d) { modelica_string_to_modelica_string(d, "abc", 5, 1); },
            "abc  "},
        ConversionCase{
            "StringNotCut",
            [](modelica_string* d) { modelica_string_to_modelica_string(d, "abc", 2, 0); }, "abc"},
        ConversionCase{"BooleanTrue",
                       [](modelica_string* d) { modelica_boolean_to_modelica_string(d, 2); },
                       "true"},
        ConversionCase{"BooleanFalse",
                       [](modelica_string* d) { modelica_boolean_to_modelica_string(d, 0); },
                       "false"},
        ConversionCase{
            "Enumeration",
            [](modelica_string* d) { modelica_enumeration_to_modelica_string(d, 2, COLOURS); },
            "green"},
        ConversionCase{
            "RealFormat",
            [](modelica_string* d) { modelica_real_to_modelica_string_format(d, 3.14159, "8.3f"); },
            "   3.142"},
        ConversionCase{
            "RealFormatFlags",
            [](modelica_string* d) { modelica_real_to_modelica_string_format(d, 2.5, "+-#10.2E"); },
            "+2.50E+00 "},
        ConversionCase{"IntegerFormat64Bits",
                       [](modelica_string* d) {
                         // Formats are given without the leading '%'. The value needs more than 32
                         // bits; its 10 digits are padded on the right to 12.
                         modelica_integer_to_modelica_string_format(d, 5000000000LL, "-12d");
                       },
                       "5000000000  "},
        ConversionCase{"IntegerFormatHex",
                       [](modelica_string* d) {
                         // 2^33 - 1 has 33 one bits, so a conversion through 32 bits would show as
                         // 0xffffffff.
                         modelica_integer_to_modelica_string_format(d, 0x1ffffffffLL, "#x");
                       },
                       "0x1ffffffff"},
        ConversionCase{
            "IntegerFormatZeroPadded",
            [](modelica_string* d) { modelica_integer_to_modelica_string_format(d, 42, "05i"); },
            "00042"},
        ConversionCase{"StringFormat",
                       [](modelica_string* d) {
                         // The precision cuts first, "abcdef" to "abc"; the width then adds five
                         // spaces on the right to make 8.
                         modelica_string_to_modelica_string_format(d, "abcdef", "-8.3s");
                       },
                       "abc     "}),
    [](const auto& info) { return std::string(info.param.name); });

// Formats from outside that must never reach printf.
struct RefusedFormatCase {
  const char* name;
  // Selects the function under test. It is independent of the letter in `format`, which lets a
  // case pair a value with a conversion of the wrong family.
  char kind;  // 'r' real, 'i' integer, 's' string
  const char* format;
};

void PrintTo(const RefusedFormatCase& c, std::ostream* os) { *os << c.name; }

class ModelicaStringRefusedFormat : public ModelicaString,
                                    public ::testing::WithParamInterface<RefusedFormatCase> {};

TEST_P(ModelicaStringRefusedFormat, RaisesModelicaErrorAndLeavesTheDestination) {
  // A known text makes it visible if a refused format still writes to the destination.
  assign_modelica_string(&dest, "before");
  const RefusedFormatCase& c = GetParam();
  const std::string message = refused([&] {
    switch (c.kind) {
      case 'r':
        modelica_real_to_modelica_string_format(&dest, 1.0, c.format);
        break;
      case 'i':
        modelica_integer_to_modelica_string_format(&dest, 1, c.format);
        break;
      default:
        modelica_string_to_modelica_string_format(&dest, "x", c.format);
        break;
    }
  });
  // The message names the type of the value, not the family of the format: "d" given to the Real
  // function is reported as a Real value.
  const char* kind = c.kind == 'r' ? "Real" : (c.kind == 'i' ? "Integer" : "String");
  EXPECT_EQ(message, "Invalid format \"" + std::string(c.format) + "\" for a " + kind + " value.");
  EXPECT_STREQ(dest, "before");
}

// printf trusts its format to match the arguments. '*' and a second conversion would read
// arguments that were not passed, "Lf" would read a double as a long double, and "n" would write
// through the integer as if it were a pointer. The function therefore has to refuse these before
// formatting, whereas the last case is refused for its length alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelicaStringRefusedFormat,
    ::testing::Values(
        RefusedFormatCase{"Empty", 'r', ""}, RefusedFormatCase{"StarWidth", 'r', "*f"},
        RefusedFormatCase{"StarPrecision", 'r', ".*f"},
        RefusedFormatCase{"LengthModifierReal", 'r', "Lf"},
        RefusedFormatCase{"LengthModifierInteger", 'i', "lld"},
        RefusedFormatCase{"LengthModifierH", 'i', "hd"}, RefusedFormatCase{"WriteBack", 'i', "n"},
        RefusedFormatCase{"Character", 'i', "c"}, RefusedFormatCase{"Percent", 'r', "%"},
        RefusedFormatCase{"SecondConversion", 'r', "f%s"},
        RefusedFormatCase{"TrailingText", 'r', "f abc"},
        RefusedFormatCase{"WrongFamilyReal", 'r', "d"},
        RefusedFormatCase{"WrongFamilyInteger", 'i', "f"},
        RefusedFormatCase{"WrongFamilyString", 's', "d"}, RefusedFormatCase{"HexFloat", 'r', "a"},
        RefusedFormatCase{"PositionalArgument", 'r', "1$f"},
        RefusedFormatCase{"FlagsOnly", 'r', "-+"},
        RefusedFormatCase{"Over38Characters", 'r', "000000000000000000000000000000000001.1f"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelicaString, FormatOf38CharactersIsAccepted) {
  // 36 zero flags, a width of 1 and the letter: 38 characters. One more is refused.
  modelica_integer_to_modelica_string_format(&dest, 7, "0000000000000000000000000000000000001d");
  // Repeating the zero flag has no further effect, and a width of 1 leaves nothing to fill.
  EXPECT_STREQ(dest, "7");
}

// Results of 3000 characters or more are refused before the assignment.
struct TooLongCase {
  const char* name;
  void (*convert)(modelica_string*);
};

void PrintTo(const TooLongCase& c, std::ostream* os) { *os << c.name; }

class ModelicaStringTooLong : public ModelicaString,
                              public ::testing::WithParamInterface<TooLongCase> {};

// One message serves every cause, whether the width, the precision or the text itself is too long.
// The unchanged "before" shows that the length is checked before anything is written.
TEST_P(ModelicaStringTooLong, RaisesModelicaErrorAndLeavesTheDestination) {
  assign_modelica_string(&dest, "before");
  const std::string message = refused([&] { GetParam().convert(&dest); });
  EXPECT_EQ(message,
            "String conversion result exceeds the maximum string length of 2999 characters.");
  EXPECT_STREQ(dest, "before");
}

// Has static storage so that the captureless lambdas can use it. They read it only when the tests
// run, after it has been constructed.
const std::string TEXT_3000(3000, 's');

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelicaStringTooLong,
    ::testing::Values(TooLongCase{"RealWidth3000",
                                  [](modelica_string* d) {
                                    // The smallest width that is refused; 2999 is accepted in
                                    // ResultOf2999CharactersIsAccepted.
                                    modelica_real_to_modelica_string(d, 1.0, 3000, 0, 6);
                                  }},
                      TooLongCase{"RealHugeWidth",
                                  [](modelica_string* d) {
                                    // Cut down to a 32-bit int, INT64_MAX would become -1 and look
                                    // like a small width, so the limit has to be applied to the
                                    // full 64-bit value.
                                    modelica_real_to_modelica_string(d, 1.0, INT64_MAX, 1, 6);
                                  }},
                      TooLongCase{"IntegerNegativeHugeWidth",
                                  [](modelica_string* d) {
                                    // A negative minimum length is refused by its magnitude too.
                                    // INT64_MIN is the hardest value: its negation does not fit
                                    // int64_t, and its low 32 bits are all zero, which would pass
                                    // as no width.
                                    modelica_integer_to_modelica_string(d, 1, INT64_MIN, 0);
                                  }},
                      TooLongCase{"StringOf3000",
                                  [](modelica_string* d) {
                                    // No padding is asked for; the text alone reaches the limit
                                    // and is refused rather than cut.
                                    modelica_string_to_modelica_string(d, TEXT_3000.c_str(), 0, 0);
                                  }},
                      TooLongCase{"RealFormatWidth",
                                  [](modelica_string* d) {
                                    modelica_real_to_modelica_string_format(d, 1.0, "3000f");
                                  }},
                      TooLongCase{"RealFormatPrecision",
                                  [](modelica_string* d) {
                                    // Neither part is too long alone: 1e300 has 301 digits before
                                    // the point, and 301 + 1 + 2700 = 3002 characters.
                                    modelica_real_to_modelica_string_format(d, 1e300, ".2700f");
                                  }},
                      TooLongCase{"IntegerFormatWidth",
                                  [](modelica_string* d) {
                                    // The minus is the flag for left justification, so the width
                                    // is 5000 and not a negative number.
                                    modelica_integer_to_modelica_string_format(d, 1, "-5000d");
                                  }},
                      TooLongCase{"StringFormatText",
                                  [](modelica_string* d) {
                                    modelica_string_to_modelica_string_format(d, TEXT_3000.c_str(),
                                                                              "s");
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// Formats with a huge width or precision give their result (or the length error) at
// once. Each runs in a child process that an alarm ends after 10 seconds, so a conversion
// that spends its time and memory on the huge field fails the test instead of stalling it.
struct HugeFieldCase {
  const char* name;
  void (*convert)(modelica_string*);
  const char* expected;  // the text written, or null for the length error
};

void PrintTo(const HugeFieldCase& c, std::ostream* os) { *os << c.name; }

class ModelicaStringHugeFieldDeathTest : public ModelicaString,
                                         public ::testing::WithParamInterface<HugeFieldCase> {};

TEST_P(ModelicaStringHugeFieldDeathTest, AnswersAtOnce) {
  const HugeFieldCase& c = GetParam();
  // The block runs in the child, where a failed EXPECT would not reach the parent, so the verdict
  // travels as the exit code. If the alarm fires, the child dies by a signal and ExitedWithCode(0)
  // does not match. _exit leaves without running the exit handlers that the child shares with the
  // test program.
  EXPECT_EXIT(
      {
        alarm(10);
        bool asExpected;
        try {
          c.convert(&dest);
          // A conversion that succeeds where the length error was due also counts as wrong.
          asExpected = c.expected != nullptr && std::string(dest) == c.expected;
        } catch (TerminateSimulationException& e) {
          asExpected = c.expected == nullptr && e.getTerminateCode() == SIM_EXIT_MODELICA_ERROR &&
                       e.getMessage() ==
                           "String conversion result exceeds the maximum string length of 2999 "
                           "characters.";
        }
        _exit(asExpected ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A huge field does not always mean a huge result. A width, the decimals of "f" and the digits of
// "d" set a minimum, so those cases must give the length error. The precision of "s" and the
// digits of "g" set a maximum, so the short result must come out unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelicaStringHugeFieldDeathTest,
    ::testing::Values(
        HugeFieldCase{"RealWidth",
                      [](modelica_string* d) {
                        modelica_real_to_modelica_string_format(d, 1.0, "-2000000000f");
                      },
                      nullptr},
        HugeFieldCase{"RealFixedPrecision",
                      [](modelica_string* d) {
                        // "f" writes every decimal asked for, trailing zeros included, so the
                        // result would have about 2000000000 characters.
                        modelica_real_to_modelica_string_format(d, 0.1, ".2000000000f");
                      },
                      nullptr},
        HugeFieldCase{"RealExponentPrecisionOfNaN",
                      [](modelica_string* d) {
                        // The precision exceeds a 32-bit int, yet NaN has no digits to apply it
                        // to, so the text stays short and no error is due.
                        modelica_real_to_modelica_string_format(d, NAN, ".99999999999999999e");
                      },
                      "nan"},
        HugeFieldCase{"RealSignificantDigits",
                      [](modelica_string* d) {
                        // Unlike "f", "g" drops trailing zeros, so the text ends with the last
                        // nonzero decimal of the double nearest to 0.1.
                        modelica_real_to_modelica_string_format(d, 0.1, ".2000000000g");
                      },
                      "0.1000000000000000055511151231257827021181583404541015625"},
        HugeFieldCase{"IntegerPrecision",
                      [](modelica_string* d) {
                        // For an integer the precision is the least number of digits, filled with
                        // leading zeros.
                        modelica_integer_to_modelica_string_format(d, 7, ".2000000000d");
                      },
                      nullptr},
        HugeFieldCase{"StringWidth",
                      [](modelica_string* d) {
                        modelica_string_to_modelica_string_format(d, "abc", "2000000000s");
                      },
                      nullptr},
        HugeFieldCase{"StringPrecision",
                      [](modelica_string* d) {
                        // For a string the precision is the largest number of characters taken,
                        // and "abc" has only three.
                        modelica_string_to_modelica_string_format(d, "abc", ".2000000000s");
                      },
                      "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

// The accepted side of the limit, for padding (1 digit + 2998 spaces) and for a text that is 2999
// characters long by itself.
TEST_F(ModelicaString, ResultOf2999CharactersIsAccepted) {
  modelica_integer_to_modelica_string(&dest, 1, 2999, 1);
  EXPECT_EQ(std::string(dest), "1" + std::string(2998, ' '));
  modelica_string_to_modelica_string_format(&dest, std::string(2999, 'z').c_str(), "s");
  EXPECT_EQ(std::string(dest), std::string(2999, 'z'));
}

// A conversion writes up to 2999 characters and a terminator through the handle it is given, so a
// slot from string_alloc must have room for 3000, just as `dest` has.
TEST_F(ModelicaString, StringSlotsOfThePoolHoldTheLongestText) {
  char** slot = string_alloc(1);
  modelica_string_to_modelica_string(slot, "q", 2999, 0);
  EXPECT_EQ(std::string(slot[0]), std::string(2998, ' ') + "q");
}

}  // namespace
