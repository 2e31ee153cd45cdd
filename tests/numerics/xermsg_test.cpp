// The SLATEC-style message handler: framing, line breaking and wrapping,
// the unit list, and the paths that end the process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "numerics/numerics.h"
#include "support/std_capture.h"

namespace {

// Every test starts and ends with the empty unit list of a fresh process.
class XerTest : public ::testing::Test {
 protected:
  // The unit list is process-wide, and merely reading it through xgetua_ changes it, so without
  // the reset a test's result would depend on the tests run before it. The reset in TearDown also
  // covers tests that don't use this fixture.
  void SetUp() override { xeruni_ = XerUnits{}; }
  void TearDown() override { xeruni_ = XerUnits{}; }
};

using Xermsg = XerTest;
using XermsgDeathTest = XerTest;
using Xgetua = XerTest;
using Xsetua = XerTest;

// String lengths go to the handler as separate 32-bit arguments. The terminating null is not
// counted.
int32_t len(const std::string& s) { return static_cast<int32_t>(s.size()); }

// Adapts C++ strings to the Fortran-style call: the number and level go by address, and the three
// lengths follow all other arguments in the order of their strings.
void message(const std::string& librar, const std::string& subrou, const std::string& text,
             int32_t nerr, int32_t level) {
  xermsg_(librar.c_str(), subrou.c_str(), text.c_str(), &nerr, &level, len(librar), len(subrou),
          len(text));
}

// Runs F in a death-test child with standard output sent to standard error,
// where the death test reads it.
template <class F>
void to_stderr(F&& f) {
  // The redirection must come before F, since a death test matches only what the child writes to
  // standard error. Nothing restores the descriptor: it changes in the child alone, which is about
  // to end.
  dup2(2, 1);
  f();
}

// The two lines that look empty differ. " *   " is the four-character prefix with one blank for an
// empty text, and the last line is that single blank without a prefix.
const char kRtolMessage[] =
    " ***MESSAGE FROM ROUTINE DDASSL IN LIBRARY SLATEC.\n"
    " ***POTENTIALLY RECOVERABLE ERROR, PROGRAM CONTINUES.\n"
    " *  SOME ELEMENT OF RTOL IS .LT. 0\n"
    " *  ERROR NUMBER = 6\n"
    " *   \n"
    " ***END OF MESSAGE\n"
    " \n";

// LEVEL 1 returns to the caller, so this test can capture the output in its own process instead of
// a death-test child.
TEST_F(Xermsg, RecoverableErrorPrintsSevenLinesAndReturns) {
  const std::string out =
      captured_stdout([] { message("SLATEC", "DDASSL", "SOME ELEMENT OF RTOL IS .LT. 0", 6, 1); });
  EXPECT_EQ(out, kRtolMessage);
}

// Here seriousness is the text after " ***" on the second line, and number is the error number as
// printed, without padding.
struct LevelCase {
  int32_t level;
  int32_t nerr;
  const char* seriousness;
  const char* number;
};

class XermsgLevelsDeathTest : public XerTest, public ::testing::WithParamInterface<LevelCase> {};

// Exit status of a child whose call returned. A message that ended the run
// would leave with status 0, which in the test's own process reads as a pass.
constexpr int kRanOn = 3;

TEST_P(XermsgLevelsDeathTest, SeriousnessLineAndErrorNumberAndTheRunGoesOn) {
  const LevelCase c = GetParam();
  // std::exit flushes buffered standard output, so the whole message reaches the parent before the
  // child ends. Eq compares the complete text, so an extra line such as the job abort notice would
  // fail the test.
  EXPECT_EXIT(to_stderr([&] {
                message("LIB", "SUB", "TEXT", c.nerr, c.level);
                std::exit(kRanOn);
              }),
              ::testing::ExitedWithCode(kRanOn),
              ::testing::Eq(std::string(" ***MESSAGE FROM ROUTINE SUB IN LIBRARY LIB.\n ***") +
                            c.seriousness + "\n *  TEXT\n *  ERROR NUMBER = " + c.number +
                            "\n *   \n ***END OF MESSAGE\n \n"));
}

// The number is "(I8)" without its leading blanks, down to the widest
// numbers that fit. LEVEL -1 is informative like 0, not an invalid level.
INSTANTIATE_TEST_SUITE_P(
    Levels, XermsgLevelsDeathTest,
    ::testing::Values(
        LevelCase{-1, 3, "INFORMATIVE MESSAGE, PROGRAM CONTINUES.", "3"},
        LevelCase{0, -12, "INFORMATIVE MESSAGE, PROGRAM CONTINUES.", "-12"},
        LevelCase{1, 99999999, "POTENTIALLY RECOVERABLE ERROR, PROGRAM CONTINUES.", "99999999"},
        LevelCase{1, -9999999, "POTENTIALLY RECOVERABLE ERROR, PROGRAM CONTINUES.", "-9999999"}));

TEST_F(Xermsg, TitleTakesAtMostSixteenCharactersOfRoutineAndLibrary) {
  // The names have 20 and 17 characters. Cutting each to 16 drops "20CH" from the library and the
  // final "H" from the routine.
  const std::string out =
      captured_stdout([] { message("LIBRARY-NAME-OF-20CH", "ROUTINE-NAME-17CH", "X", 1, 1); });
  // Only the title line is compared. Without a newline, find gives npos, npos + 1 wraps to 0, and
  // the empty string fails the comparison.
  EXPECT_EQ(out.substr(0, out.find('\n') + 1),
            " ***MESSAGE FROM ROUTINE ROUTINE-NAME-17C IN LIBRARY LIBRARY-NAME-OF-.\n");
}

// A negative number is valid here and the message gets its full frame. The abort line comes after
// the closing blank line, outside the frame.
TEST_F(XermsgDeathTest, FatalMessageEndsWithJobAbortAndStatusZero) {
  EXPECT_EXIT(to_stderr([] { message("SLATEC", "DDASSL", "RUN TERMINATED", -998, 2); }),
              ::testing::ExitedWithCode(0),
              ::testing::Eq(" ***MESSAGE FROM ROUTINE DDASSL IN LIBRARY SLATEC.\n"
                            " ***FATAL ERROR, PROGRAM ABORTED.\n"
                            " *  RUN TERMINATED\n"
                            " *  ERROR NUMBER = -998\n"
                            " *   \n"
                            " ***END OF MESSAGE\n"
                            " \n"
                            " ***JOB ABORT DUE TO FATAL ERROR.\n"));
}

// The name serves only as the suffix of the generated test name, so it must be unique and made of
// letters, digits or underscores.
struct InvalidCase {
  const char* name;
  int32_t nerr;
  int32_t level;
};

class XermsgInvalidDeathTest : public XerTest, public ::testing::WithParamInterface<InvalidCase> {};

// An invalid call prints a fixed text: neither the routine, the library nor the caller's message
// shows up in it.
TEST_P(XermsgInvalidDeathTest, PrintsThreeLinesAndEndsWithStatusZero) {
  const InvalidCase c = GetParam();
  EXPECT_EXIT(to_stderr([&] { message("SLATEC", "DDASSL", "TEXT", c.nerr, c.level); }),
              ::testing::ExitedWithCode(0),
              ::testing::Eq(" ***FATAL ERROR IN...\n"
                            " *** XERMSG -- INVALID ERROR NUMBER OR LEVEL\n"
                            " *** JOB ABORT DUE TO FATAL ERROR.\n"));
}

// Each case breaks one argument and keeps the other at 1. The numbers 100000000 and -10000000 lie
// one past the widest accepted by the level tests, and each needs nine characters where I8 has
// eight. Levels 3 and -2 lie just outside -1 to 2.
INSTANTIATE_TEST_SUITE_P(
    Inputs, XermsgInvalidDeathTest,
    ::testing::Values(InvalidCase{"NerrZero", 0, 1}, InvalidCase{"NerrTooLarge", 100000000, 1},
                      InvalidCase{"NerrTooSmall", -10000000, 1}, InvalidCase{"LevelThree", 1, 3},
                      InvalidCase{"LevelMinusTwo", 1, -2}),
    [](const ::testing::TestParamInfo<InvalidCase>& i) { return std::string(i.param.name); });

// ---- Lines of xerprn_.

struct PrnCase {
  // In these cases a negative npref takes the whole prefix up to 16 characters, 0 takes none, and
  // a positive value takes that many characters, limited by the prefix length.
  const char* name;
  std::string prefix;
  int32_t npref;
  std::string text;
  int32_t nwrap;
  std::string expected;
};

class XerprnLines : public XerTest, public ::testing::WithParamInterface<PrnCase> {};

TEST_P(XerprnLines, PrintsTheExpectedLines) {
  // The copy provides local integers whose addresses can be passed, apart from the parameter
  // shared by the test framework.
  PrnCase c = GetParam();
  const std::string out = captured_stdout([&] {
    xerprn_(c.prefix.c_str(), &c.npref, c.text.c_str(), &c.nwrap, len(c.prefix), len(c.text));
  });
  EXPECT_EQ(out, c.expected);
}

// 60 + 1 + 11 makes exactly 72 characters when the two are joined by a blank. One more B makes 73
// and moves the next blank to 74, which changes where the line is cut.
const std::string kA60(60, 'A');
const std::string kB11(11, 'B');

// The width counts the text without its prefix, so ">" is followed by 72 X. Widths are brought
// into 16 to 132 before wrapping. In BreakBeyondTheWidthWrapsFirst the "$$" lies past column 16,
// so the first line ends at the blank and the break only ends the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, XerprnLines,
    ::testing::Values(
        // 72 characters, then a blank at 73: the cut falls on it.
        PrnCase{"CutAtBlankRightAfterTheWrapWidth", " *  ", -1, kA60 + " " + kB11 + " CCC", 72,
                " *  " + kA60 + " " + kB11 + "\n *  CCC\n"},
        // The first blank after the width is at 74: the cut goes back to 61.
        PrnCase{"CutAtLastBlankWithinWidthPlusOne", " *  ", -1, kA60 + " " + kB11 + "B CCC", 72,
                " *  " + kA60 + "\n *  " + kB11 + "B CCC\n"},
        PrnCase{"NoBlankCutsAfterTheWidth", ">", -1, std::string(80, 'X'), 72,
                ">" + std::string(72, 'X') + "\n>" + std::string(8, 'X') + "\n"},
        PrnCase{"TwoBreaksInARowPrintNoEmptyLine", " *  ", -1, "ONE$$$$TWO", 72,
                " *  ONE\n *  TWO\n"},
        PrnCase{"BreakAtTheStartPrintsNoLine", " *  ", -1, "$$ONE$$", 72, " *  ONE\n"},
        // 72 characters with blanks, then "$$" at 73: the piece is the line,
        // neither cut at its last blank nor followed by an empty line.
        PrnCase{"PieceFillingTheWidthBeforeABreakIsOneLine", " *  ", -1,
                kA60 + " " + kB11 + "$$CCC", 72, " *  " + kA60 + " " + kB11 + "\n *  CCC\n"},
        PrnCase{"PieceFillingTheWidthBeforeAClosingBreakIsOneLine", " *  ", -1,
                kA60 + " " + kB11 + "$$", 72, " *  " + kA60 + " " + kB11 + "\n"},
        PrnCase{"BreakBeyondTheWidthWrapsFirst", "", 0, "AAAAAAAAAAAAAA BBBBBB$$C", 16,
                "AAAAAAAAAAAAAA\nBBBBBB\nC\n"},
        PrnCase{"TrailingBlanksAreIgnored", "#", -1, "ONE   ", 72, "#ONE\n"},
        PrnCase{"BlankMessagePrintsPrefixAndOneBlank", " *  ", -1, "   ", 72, " *   \n"},
        PrnCase{"EmptyMessageWithoutPrefixPrintsOneBlank", "", 0, "", 72, " \n"},
        PrnCase{"PositiveNprefTakesThatMuchOfThePrefix", " ***", 2, "X", 72, " *X\n"},
        PrnCase{"NprefBeyondThePrefixTakesAllOfIt", ">>", 10, "X", 72, ">>X\n"},
        PrnCase{"PrefixIsCutToSixteenCharacters", "0123456789ABCDEFGH", -1, "X", 72,
                "0123456789ABCDEFX\n"},
        PrnCase{"WidthBelowSixteenIsRaised", "", 0, std::string(20, 'X'), 4,
                std::string(16, 'X') + "\n" + std::string(4, 'X') + "\n"},
        PrnCase{"WidthAbove132IsLowered", "", 0, std::string(140, 'X'), 500,
                std::string(132, 'X') + "\n" + std::string(8, 'X') + "\n"}),
    [](const ::testing::TestParamInfo<PrnCase>& i) { return std::string(i.param.name); });

// ---- The unit list.

std::vector<int32_t> units() {
  // Five entries are the most a list can hold. The -1 fill makes an entry that xgetua_ counts but
  // doesn't write show up as a wrong unit.
  int32_t iu[5] = {-1, -1, -1, -1, -1};
  int32_t n = -1;
  xgetua_(iu, &n);
  // A count outside 0 to 5 yields an empty vector instead of a read past the array, and the
  // comparison in the test then fails normally.
  return std::vector<int32_t>(iu, iu + (n >= 0 && n <= 5 ? n : 0));
}

// The first read stores the default entry, so nunit goes from 0 to 1. Printing a message
// afterwards must leave that one entry as it is.
TEST_F(Xgetua, EmptyListBecomesUnitZeroBeforeAndAfterAMessage) {
  EXPECT_EQ(xeruni_.nunit, 0);
  EXPECT_EQ(units(), std::vector<int32_t>{0});
  EXPECT_EQ(xeruni_.nunit, 1);
  captured_stdout([] { message("SLATEC", "DDASSL", "TEXT", 1, 1); });
  EXPECT_EQ(units(), std::vector<int32_t>{0});
}

// Unit 6 has to produce the same bytes on standard output as the default list does in the
// recoverable error test.
TEST_F(Xsetua, OneUnitReplacesTheList) {
  int32_t iu[1] = {6}, n = 1;
  xsetua_(iu, &n);
  EXPECT_EQ(units(), std::vector<int32_t>{6});
  EXPECT_EQ(
      captured_stdout([] { message("SLATEC", "DDASSL", "SOME ELEMENT OF RTOL IS .LT. 0", 6, 1); }),
      kRtolMessage);
}

TEST_F(Xsetua, FiveUnitsGetEveryLineInListOrder) {
  // Repeated units are kept, not merged, and both 0 and 6 reach standard output. Each line goes to
  // all units before the next one starts, giving five copies of A and then five of B.
  int32_t iu[5] = {0, 6, 0, 6, 6}, n = 5;
  xsetua_(iu, &n);
  EXPECT_EQ(units(), (std::vector<int32_t>{0, 6, 0, 6, 6}));
  int32_t npref = -1, nwrap = 72;
  const std::string out = captured_stdout([&] { xerprn_(">", &npref, "A$$B", &nwrap, 1, 4); });
  EXPECT_EQ(out, ">A\n>A\n>A\n>A\n>A\n>B\n>B\n>B\n>B\n>B\n");
}

class XsetuaCountDeathTest : public XerTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(XsetuaCountDeathTest, CountOutsideOneToFiveIsFatal) {
  // Six elements back the largest count tested, so even a call that read all n units would stay
  // within the array.
  int32_t iu[6] = {6, 6, 6, 6, 6, 6}, n = GetParam();
  char number[16];
  // Here the number keeps its leading blanks, unlike the error number line: 6 becomes seven blanks
  // and "6", -1 becomes six blanks and "-1".
  std::snprintf(number, sizeof number, "%8d", n);
  EXPECT_EXIT(to_stderr([&] { xsetua_(iu, &n); }), ::testing::ExitedWithCode(0),
              ::testing::Eq(std::string(" ***MESSAGE FROM ROUTINE XSETUA IN LIBRARY SLATEC.\n"
                                        " ***FATAL ERROR, PROGRAM ABORTED.\n"
                                        " *  INVALID NUMBER OF UNITS, N = ") +
                            number +
                            "\n *  ERROR NUMBER = 1\n *   \n ***END OF MESSAGE\n \n"
                            " ***JOB ABORT DUE TO FATAL ERROR.\n"));
}

// 6 and 0 are the neighbours of the accepted range 1 to 5, and -1 adds a negative count.
INSTANTIATE_TEST_SUITE_P(Counts, XsetuaCountDeathTest, ::testing::Values(6, 0, -1));

// If the call returned, the death test would fail by itself, because the child would not have
// exited. No marker status is needed.
TEST(XerhltDeathTest, EndsWithStatusZeroAndPrintsNothing) {
  EXPECT_EXIT(to_stderr([] { xerhlt_(); }), ::testing::ExitedWithCode(0), ::testing::Eq(""));
}

}  // namespace
