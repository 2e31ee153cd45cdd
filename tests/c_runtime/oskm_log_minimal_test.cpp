// Tests of the log filter, the verbosity table, the log texts and the two basic outputs.
#include "c_runtime/oskm_log_minimal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/recording_logger.h"
#include "support/std_capture.h"

namespace {

// The order matters: the LogTexts tests walk this array in step with their own name and header
// tables, so entry i here must belong to entry i there.
const debug_subsys_t ALL_SUBSYS[] = {SUBSYS_GENERAL,     SUBSYS_EVENT,     SUBSYS_LIN_SYS,
                                     SUBSYS_NONLIN_SYS,  SUBSYS_INIT,      SUBSYS_INPUT,
                                     SUBSYS_COM,         SUBSYS_DSS,       SUBSYS_MESSAGE,
                                     SUBSYS_FMU_WRAPPER, SUBSYS_TERMINATE, SUBSYS_ASSERT};

// The table is process-wide and is expected untouched here. A slot of 0 still lets errors through,
// because LOG_ERROR is itself level 0, while LOG_WARNING is 1 and fails the comparison.
TEST(LogVerbosity, AtLoadOnlyErrorsAreActive) {
  for (debug_subsys_t s : ALL_SUBSYS) {
    EXPECT_EQ(debugActiveSubsys(LOG_ERROR, s), 1) << s;
    EXPECT_EQ(debugActiveSubsys(LOG_WARNING, s), 0) << s;
    // Each subsystem value is a single bit, and its bit number is the slot in the table;
    // SUBSYS_DSS, for example, lives in slot 7.
    EXPECT_EQ(subsysVerbosities[__builtin_ctz(s)], 0u);
  }
}

TEST(LogVerbosity, LevelsBelowMinimalAreRefused) {
  // Gives slot 4 a value of 3 first, so the loop below can tell a refused call that changes
  // nothing from one that resets the slots.
  setSubsysVerbosities(LOG_NORMAL, SUBSYS_INIT);
  // A return of 1 means refused and 0 means accepted. The mask 0xFFF names all twelve slots, so a
  // wrongly accepted call would show in every one.
  EXPECT_EQ(setSubsysVerbosities(LOG_WARNING, 0xFFF), 1);
  EXPECT_EQ(setSubsysVerbosities(LOG_ERROR, 0xFFF), 1);
  for (int slot = 0; slot < SUBSYS_COUNT; ++slot) {
    EXPECT_EQ(subsysVerbosities[slot], slot == 4 ? 3u : 0u) << slot;
  }
}

TEST(LogVerbosity, SetsExactlyTheSlotsOfTheMask) {
  // 0x102 has bits 1 and 8 set, so exactly slots 1 and 8 must become 3, the number of LOG_NORMAL.
  EXPECT_EQ(setSubsysVerbosities(LOG_NORMAL, 0x102), 0);
  for (int slot = 0; slot < SUBSYS_COUNT; ++slot) {
    EXPECT_EQ(subsysVerbosities[slot], (slot == 1 || slot == 8) ? 3u : 0u) << slot;
  }
}

TEST(LogVerbosity, MaskBitsAboveAssertAreIgnored) {
  // The mask holds bits 12 to 31, none of which has a slot. The call still reports success, so a
  // mask without a known subsystem is not an error.
  EXPECT_EQ(setSubsysVerbosities(LOG_DEBUG, 0xFFFFF000u), 0);
  for (int slot = 0; slot < SUBSYS_COUNT; ++slot) EXPECT_EQ(subsysVerbosities[slot], 0u);
}

TEST(LogVerbosity, LevelAboveDebugIsStoredAndLetsEveryLevelPass) {
  // Levels have a lower bound of LOG_MINIMAL but no upper one. The 9 is stored as given, and
  // LOG_DEBUG, which is 5, passes because 5 <= 9.
  EXPECT_EQ(setSubsysVerbosities(static_cast<debug_log_level_t>(9), SUBSYS_DSS), 0);
  EXPECT_EQ(subsysVerbosities[7], 9u);
  EXPECT_EQ(debugActiveSubsys(LOG_DEBUG, SUBSYS_DSS), 1);
}

// debugActiveSubsys after setSubsysVerbosities(LOG_VERBOSE, SUBSYS_EVENT).
struct FilterCase {
  debug_log_level_t level;
  debug_subsys_t subsys;
  int active;
};

class LogFilter : public ::testing::TestWithParam<FilterCase> {};

// A message is active when its level is not above the verbosity of its subsystem. With event at 4,
// levels 0, 2 and 4 pass and 5 does not.
TEST_P(LogFilter, ComparesTheSubsystemVerbosityWithTheLevel) {
  ASSERT_EQ(setSubsysVerbosities(LOG_VERBOSE, SUBSYS_EVENT), 0);
  EXPECT_EQ(debugActiveSubsys(GetParam().level, GetParam().subsys), GetParam().active);
}

// The SUBSYS_INIT rows show that raising one subsystem leaves the others alone: init stays at 0,
// where errors pass and warnings do not.
INSTANTIATE_TEST_SUITE_P(EventAtVerbose, LogFilter,
                         ::testing::Values(FilterCase{LOG_ERROR, SUBSYS_EVENT, 1},
                                           FilterCase{LOG_MINIMAL, SUBSYS_EVENT, 1},
                                           FilterCase{LOG_VERBOSE, SUBSYS_EVENT, 1},
                                           FilterCase{LOG_DEBUG, SUBSYS_EVENT, 0},
                                           FilterCase{LOG_ERROR, SUBSYS_INIT, 1},
                                           FilterCase{LOG_WARNING, SUBSYS_INIT, 0},
                                           FilterCase{LOG_VERBOSE, SUBSYS_INIT, 0}));

TEST(LogTexts, SubsystemNamesAndHeaders) {
  const char* names[] = {
      "general",   "event",         "linear-system",           "nonlinear-system", "init",
      "input",     "communication", "dynamic-state-selection", "ModelicaMessage",  "FMU-wrapper",
      "terminate", "assert"};
  const char* headers[] = {
      "[GENERAL]: ", "[EVENT]: ", "[LIN_SYS]: ", "[NONLIN_SYS]: ",  "[INIT]: ",      "[INPUT]: ",
      "[COM]: ",     "[DSS]: ",   "[MESSAGE]: ", "[FMU_WRAPPER]: ", "[TERMINATE]: ", "[ASSERT]: "};
  for (int slot = 0; slot < SUBSYS_COUNT; ++slot) {
    EXPECT_STREQ(subsysStr(ALL_SUBSYS[slot]), names[slot]);
    EXPECT_STREQ(subsysHeader(ALL_SUBSYS[slot]), headers[slot]);
  }
}

TEST(LogTexts, UnknownSubsystemValuesGiveTheGeneralTexts) {
  // No bit, two bits, the first bit past the last slot, and all bits: none is a single known
  // subsystem, so the lookup falls back to the first entry.
  for (uint32_t value : {0u, 3u, 4096u, 0xFFFFFFFFu}) {
    EXPECT_STREQ(subsysStr(static_cast<debug_subsys_t>(value)), "general") << value;
    EXPECT_STREQ(subsysHeader(static_cast<debug_subsys_t>(value)), "[GENERAL]: ") << value;
  }
}

TEST(LogTexts, LevelNamesAndHeaders) {
  const char* names[] = {"error", "warning", "minimal", "normal", "verbose", "debug"};
  const char* headers[] = {"[ERROR]", "[WARNING]", "[MINIMAL]", "[NORMAL]", "[VERBOSE]", "[DEBUG]"};
  // The bound is inclusive: LOG_DEBUG is 5 and both tables have six entries, so a new level needs
  // a new entry in each table.
  for (uint32_t level = 0; level <= LOG_DEBUG; ++level) {
    EXPECT_STREQ(verbosityStr(static_cast<debug_log_level_t>(level)), names[level]);
    EXPECT_STREQ(levelHeader(static_cast<debug_log_level_t>(level)), headers[level]);
  }
}

TEST(LogTexts, BlockLabels) {
  EXPECT_STREQ(bltLabelStr(BLT_INIT), "init");
  EXPECT_STREQ(bltLabelStr(BLT_ODE), "ode");
  // A label outside the enum falls back to the text of BLT_INIT.
  EXPECT_STREQ(bltLabelStr(static_cast<debug_blt_label_t>(7)), "init");
}

// 0xF00 is bits 8 to 11, the slots of the last four entries in ALL_SUBSYS.
TEST(LogTexts, NormalSubsystemsConstant) { EXPECT_EQ(LOG_NORMAL_SUBSYSTEMS, 0xF00u); }

// oskm_log_msg_fmt reaches the binding exactly when the filter lets the message pass.
struct MessageFilterCase {
  debug_log_level_t verbosity;  // set for SUBSYS_EVENT; LOG_ERROR leaves it at 0
  debug_log_level_t level;
  bool reaches;
};

class LogMessage : public ::testing::TestWithParam<MessageFilterCase> {};

TEST_P(LogMessage, ReachesTheBindingWhenItPassesTheFilter) {
  // The return value is not checked because the LOG_ERROR rows are refused on purpose, which keeps
  // the slot at 0.
  setSubsysVerbosities(GetParam().verbosity, SUBSYS_EVENT);
  RecordingLogger logger;
  oskm_log_msg_fmt(logger.callbacks(), GetParam().level, SUBSYS_EVENT, "n=%d", 5);
  if (!GetParam().reaches) {
    EXPECT_TRUE(logger.entries().empty());
    return;
  }
  ASSERT_EQ(logger.entries().size(), 1u);
  const LoggedEntry& e = logger.entries()[0];
  // The binding carries the recorder's own address as user data, and the callback must get that
  // pointer back unchanged.
  EXPECT_EQ(e.userData, static_cast<const void*>(&logger));
  EXPECT_EQ(e.level, GetParam().level);
  EXPECT_EQ(e.subsys, SUBSYS_EVENT);
  EXPECT_EQ(e.message, "n=5");
}

// The second row differs from debugActiveSubsys: at verbosity 0 a warning still reaches the
// binding, although that function returns 0 for it. From LOG_MINIMAL on, the verbosity decides.
INSTANTIATE_TEST_SUITE_P(LevelsAndVerbosities, LogMessage,
                         ::testing::Values(MessageFilterCase{LOG_ERROR, LOG_ERROR, true},
                                           MessageFilterCase{LOG_ERROR, LOG_WARNING, true},
                                           MessageFilterCase{LOG_ERROR, LOG_MINIMAL, false},
                                           MessageFilterCase{LOG_ERROR, LOG_NORMAL, false},
                                           MessageFilterCase{LOG_NORMAL, LOG_NORMAL, true},
                                           MessageFilterCase{LOG_NORMAL, LOG_VERBOSE, false},
                                           MessageFilterCase{LOG_DEBUG, LOG_DEBUG, true}));

TEST(LogMessageText, SuppressedMessageDoesNotReadTheBinding) {
  // At verbosity 0 a LOG_NORMAL message is filtered out. The filter has to run before the binding
  // is used, or the null pointer would be followed or the text printed.
  oskm_log_msg_fmt(nullptr, LOG_NORMAL, SUBSYS_GENERAL, "nothing");
  SUCCEED();
}

TEST(LogMessageText, IsCutAt1022Characters) {
  RecordingLogger logger;
  const std::string longText(2000, 'x');
  oskm_log_msg_fmt(logger.callbacks(), LOG_ERROR, SUBSYS_GENERAL, "%s", longText.c_str());
  ASSERT_EQ(logger.entries().size(), 1u);
  // The 2000 characters exceed the fixed limit, so the first 1022 arrive and the rest is dropped
  // without an error.
  EXPECT_EQ(logger.entries()[0].message, std::string(1022, 'x'));
}

TEST(LogMessageText, PercentSignsReachTheBindingAsText) {
  RecordingLogger logger;
  // The percent signs sit in an argument, not in the format. Formatting the finished text a second
  // time would look for a value for %d that was not passed.
  oskm_log_msg_fmt(logger.callbacks(), LOG_WARNING, SUBSYS_INIT, "%s", "ratio %d of 100%");
  ASSERT_EQ(logger.entries().size(), 1u);
  EXPECT_EQ(logger.entries()[0].message, "ratio %d of 100%");
}

TEST(LogMessageText, PassingMessageWithoutBindingIsPrintedImmediately) {
  StdCapture capture;
  // With a null binding the message is not lost but takes the immediate route, which adds the
  // headers and the newline that a binding does not receive.
  oskm_log_msg_fmt(nullptr, LOG_ERROR, SUBSYS_EVENT, "lost %d", 1);
  EXPECT_EQ(capture.err(), "[ERROR]: [EVENT]: lost 1\n");
  EXPECT_EQ(capture.out(), "");
}

// Exact bytes of the immediate output on each stream.
struct ImmediateCase {
  // Serves as the suffix of the test name, so it must be unique in the suite and hold only
  // letters, digits or underscores.
  const char* name;
  debug_log_level_t level;
  debug_subsys_t subsys;
  bool activateInit;  // sets SUBSYS_INIT to LOG_DEBUG first
  const char* out;
  const char* err;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failing case would be printed as raw bytes.
void PrintTo(const ImmediateCase& c, std::ostream* os) { *os << c.name; }

class LogImmediate : public ::testing::TestWithParam<ImmediateCase> {};

TEST_P(LogImmediate, WritesHeadersTextAndNewlineToTheLevelsStream) {
  if (GetParam().activateInit) setSubsysVerbosities(LOG_DEBUG, SUBSYS_INIT);
  StdCapture capture;
  oskm_log_immediate_fmt(GetParam().level, GetParam().subsys, "a%s", "bc");
  EXPECT_EQ(capture.out(), GetParam().out);
  EXPECT_EQ(capture.err(), GetParam().err);
}

// Errors and warnings go to standard error with a level header and ignore the verbosity. The
// levels above go to standard output without that header, and only if the subsystem is active; in
// the last row init is active but event is not.
INSTANTIATE_TEST_SUITE_P(
    Streams, LogImmediate,
    ::testing::Values(
        ImmediateCase{"ErrorGeneral", LOG_ERROR, SUBSYS_GENERAL, false, "",
                      "[ERROR]: [GENERAL]: abc\n"},
        ImmediateCase{"WarningInit", LOG_WARNING, SUBSYS_INIT, false, "",
                      "[WARNING]: [INIT]: abc\n"},
        ImmediateCase{"NormalInitActive", LOG_NORMAL, SUBSYS_INIT, true, "[INIT]: abc\n", ""},
        ImmediateCase{"DebugInitActive", LOG_DEBUG, SUBSYS_INIT, true, "[INIT]: abc\n", ""},
        ImmediateCase{"NormalInitInactive", LOG_NORMAL, SUBSYS_INIT, false, "", ""},
        ImmediateCase{"MinimalEventInactive", LOG_MINIMAL, SUBSYS_EVENT, true, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogImmediateOrder, FlushesStandardOutputBeforeWritingToStandardError) {
  // Merged mode collects both streams into one text, which makes their order visible. Without the
  // flush, "earlier " would come after the warning.
  StdCapture capture(StdCapture::Merged);
  std::fputs("earlier ", stdout);  // stays buffered unless the logger flushes it
  oskm_log_immediate_fmt(LOG_WARNING, SUBSYS_INIT, "abc");
  EXPECT_EQ(capture.out(), "earlier [WARNING]: [INIT]: abc\n");
}

TEST(LogImmediateOrder, TextIsNotCut) {
  StdCapture capture;
  // 3000 characters are well over the 1022 at which oskm_log_msg_fmt cuts, so a shared fixed
  // buffer would show here.
  const std::string longText(3000, 'y');
  oskm_log_immediate_fmt(LOG_ERROR, SUBSYS_GENERAL, "%s", longText.c_str());
  EXPECT_EQ(capture.err(), "[ERROR]: [GENERAL]: " + longText + "\n");
}

}  // namespace
