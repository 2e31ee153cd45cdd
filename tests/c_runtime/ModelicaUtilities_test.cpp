// Tests of the Modelica utility functions: output, filtering, errors and their exceptions.
#include "c_runtime/ModelicaUtilities.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "c_runtime/oskm_log_minimal.h"
#include "simulation/simulation_error_codes.h"
#include "support/std_capture.h"

#if defined(__SANITIZE_ADDRESS__)
// The allocation-failure tests ask the heap for impossible sizes; let malloc return null.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
  return "allocator_may_return_null=1";
}
#endif

namespace {

TEST(ModelicaMessage, IsSilentWhileTheMessageSubsystemIsBelowNormal) {
  setSubsysVerbosities(LOG_MINIMAL, SUBSYS_MESSAGE);
  StdCapture capture;
  ModelicaFormatMessage("x=%d\n", 3);
  ModelicaMessage("plain");
  EXPECT_EQ(capture.out(), "");
  EXPECT_EQ(capture.err(), "");
}

TEST(ModelicaMessage, PrintsOnStandardOutputOnceActive) {
  setSubsysVerbosities(LOG_NORMAL, SUBSYS_MESSAGE);
  StdCapture capture;
  ModelicaFormatMessage("x=%d\n", 3);
  ModelicaMessage("100%s");
  // The single-argument form prints its text literally, so %s survives. Each call adds its own
  // prefix but no line break, which is why the output ends right after the text.
  EXPECT_EQ(capture.out(), "[MESSAGE]: x=3\n[MESSAGE]: 100%s");
  EXPECT_EQ(capture.err(), "");
}

// No verbosity is set here, so the warnings must appear at whatever level an earlier test left
// behind.
TEST(ModelicaWarning, IsAlwaysPrintedOnStandardErrorAndTakenLiterally) {
  StdCapture capture;
  ModelicaWarning("keep %s as is");
  ModelicaFormatWarning(" n=%d", 4);
  EXPECT_EQ(capture.err(), "[WARNING]: keep %s as is[WARNING]:  n=4");
  EXPECT_EQ(capture.out(), "");
}

// Runs `raise`, which must throw, and returns the exception; standard error is captured.
template <typename F>
TerminateSimulationException raised(F raise, std::string* err) {
  // Declared outside the try block so that the capture is still alive when the handler reads the
  // error text.
  StdCapture capture;
  try {
    raise();
  } catch (TerminateSimulationException& e) {
    *err = capture.err();
    return e;
  }
  // FAIL() would return without a value, which this function's return type does not allow.
  // ADD_FAILURE records the failure and lets a dummy exception be returned.
  ADD_FAILURE() << "no exception";
  return TerminateSimulationException(SIM_EXIT_NORMAL);
}

TEST(ModelicaError, PrintsTheTextAndThrowsWithExitCode99) {
  std::string err;
  const auto e = raised([] { ModelicaError("boom %d"); }, &err);
  EXPECT_EQ(err, "[ERROR]: boom %d");
  EXPECT_EQ(e.getTerminateCode(), SIM_EXIT_MODELICA_ERROR);
  EXPECT_EQ(e.getMessage(), "boom %d");
}

TEST(ModelicaError, WithExitCodeCarriesTheWholeTextUncut) {
  // The text is longer than the 999 characters that the formatting variants carry, so a cut on
  // this path would show.
  const std::string text(1500, 'e');
  std::string err;
  const auto e = raised([&] { ModelicaErrorWithExitCode(43, text.c_str()); }, &err);
  EXPECT_EQ(err, "[ERROR]: " + text);
  EXPECT_EQ(e.getTerminateCode(), SIM_EXIT_INVALID_DOMAIN);
  EXPECT_EQ(e.getMessage(), text);
}

TEST(ModelicaError, FormatVariantsThrowWithExitCode99) {
  std::string err;
  auto e = raised([] { ModelicaFormatError("bad %s at %d", "x", 7); }, &err);
  EXPECT_EQ(err, "[ERROR]: bad x at 7");
  EXPECT_EQ(e.getTerminateCode(), SIM_EXIT_MODELICA_ERROR);
  EXPECT_EQ(e.getMessage(), "bad x at 7");
}

TEST(ModelicaError, FormattedTextPrintedWholeAndCarriedCutAt999) {
  const std::string text(1500, 'f');
  std::string err;
  const auto e = raised([&] { ModelicaFormatErrorWithExitCode(43, "%s", text.c_str()); }, &err);
  EXPECT_EQ(err, "[ERROR]: " + text);
  EXPECT_EQ(e.getTerminateCode(), SIM_EXIT_INVALID_DOMAIN);
  // Only the exception's copy is shortened; all 1500 characters have already gone to standard
  // error.
  EXPECT_EQ(e.getMessage(), text.substr(0, 999));
}

// Argument-list callers; the list is ended on the way out of the throw.
void vformatError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  try {
    ModelicaVFormatError(format, args);
  } catch (...) {
    va_end(args);
    // A bare throw passes on the same exception object, so raised still sees its code and message.
    throw;
  }
}

void vformatErrorWithExitCode(int code, const char* format, ...) {
  va_list args;
  va_start(args, format);
  try {
    ModelicaVFormatErrorWithExitCode(code, format, args);
  } catch (...) {
    va_end(args);
    throw;
  }
}

TEST(ModelicaError, ArgumentListVariantsPrintAndCarryTheSameText) {
  std::string err;
  auto e = raised([] { vformatError("v=%d", 1); }, &err);
  EXPECT_EQ(err, "[ERROR]: v=1");
  EXPECT_EQ(e.getTerminateCode(), SIM_EXIT_MODELICA_ERROR);
  EXPECT_EQ(e.getMessage(), "v=1");
  // Both e and err are overwritten here, so the checks below concern only this second call.
  e = raised([] { vformatErrorWithExitCode(102, "w=%s", "2"); }, &err);
  EXPECT_EQ(err, "[ERROR]: w=2");
  EXPECT_EQ(e.getTerminateCode(), SIM_EXIT_OUT_OF_MEMORY);
  EXPECT_EQ(e.getMessage(), "w=2");
}

TEST(ModelicaAllocateString, GivesRoomForTextAndTerminator) {
  char* empty = ModelicaAllocateString(0);
  ASSERT_NE(empty, nullptr);
  // Length 0 must still leave one writable byte for the terminator. The caller owns the block and
  // releases it with free.
  empty[0] = '\0';
  std::free(empty);
  char* five = ModelicaAllocateStringWithErrorReturn(5);
  ASSERT_NE(five, nullptr);
  // Six bytes are the five letters plus the terminator and fill the requested room exactly, so an
  // address sanitizer build would report a block one byte short.
  std::memcpy(five, "abcde", 6);
  std::free(five);
}

TEST(ModelicaAllocateString, ImpossibleSizeReturnsNullOrRaisesError99) {
  // Adding a byte for the terminator wraps SIZE_MAX to 0, a request that could succeed by mistake.
  // SIZE_MAX - 1 becomes SIZE_MAX without wrapping, so there the heap itself has to refuse.
  for (size_t len : {SIZE_MAX, SIZE_MAX - 1}) {
    EXPECT_EQ(ModelicaAllocateStringWithErrorReturn(len), nullptr) << len;
    std::string err;
    const auto e = raised([&] { ModelicaAllocateString(len); }, &err);
    EXPECT_EQ(e.getTerminateCode(), SIM_EXIT_MODELICA_ERROR);
    const std::string suffix = ": ModelicaAllocateString failed";
    // Fatal on purpose: with a shorter message the subtraction below would wrap and substr would
    // throw out_of_range.
    ASSERT_GE(e.getMessage().size(), suffix.size());
    EXPECT_EQ(e.getMessage().substr(e.getMessage().size() - suffix.size()), suffix);
    // The message begins with a source position, so only the file name and the fixed ending are
    // compared; the test then survives edits that move the code.
    EXPECT_NE(e.getMessage().find("ModelicaUtilities.cpp:"), std::string::npos);
  }
}

}  // namespace
