/* The Modelica utility functions over the standard streams and the termination exception. */
#include "c_runtime/ModelicaUtilities.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "c_runtime/oskm_log_minimal.h"
#include "c_runtime/size_arithmetic.h"
#include "c_runtime/terminate_simulation.h"

namespace {
constexpr const char* MESSAGE_HEADER = "[MESSAGE]: ";
constexpr const char* WARNING_HEADER = "[WARNING]: ";
constexpr const char* ERROR_HEADER = "[ERROR]: ";
constexpr const char* MSG_ALLOCATE_STRING_FAILED = "%s:%d: ModelicaAllocateString failed";

// Size of the text that a formatted error carries in its exception.
constexpr size_t ERROR_TEXT_SIZE = 1000;

// Prints the formatted error and leaves the text, cut to fit, in `carried`.
void printAndFormatError(const char* format, va_list args, char (&carried)[ERROR_TEXT_SIZE]) {
  // Formatting walks the argument list twice, and a va_list is indeterminate once vfprintf has
  // used it. The copy serves the print, so `args` is still fresh for vsnprintf below.
  va_list printArgs;
  va_copy(printArgs, args);
  std::fputs(ERROR_HEADER, stderr);
  std::vfprintf(stderr, format, printArgs);
  std::fflush(stderr);
  va_end(printArgs);
  // The bound includes the terminator: a 1200-character text appears whole on standard error,
  // while `carried` keeps its first 999 characters and a null.
  std::vsnprintf(carried, ERROR_TEXT_SIZE, format, args);
}
}  // namespace

// The text goes in as an argument of "%s", so a percent sign in it prints literally instead of
// being read as a conversion.
void ModelicaMessage(const char* string) { ModelicaFormatMessage("%s", string); }

void ModelicaFormatMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  ModelicaVFormatMessage(format, args);
  va_end(args);
}

void ModelicaVFormatMessage(const char* format, va_list args) {
  // Returns before `args` is read, so a disabled message costs no formatting.
  if (!debugActiveSubsys(LOG_NORMAL, SUBSYS_MESSAGE)) return;
  std::fputs(MESSAGE_HEADER, stdout);
  std::vfprintf(stdout, format, args);
  // Standard output may be buffered; flushing here keeps messages in order with the warnings and
  // errors on standard error.
  std::fflush(stdout);
}

void ModelicaWarning(const char* string) { ModelicaFormatWarning("%s", string); }

void ModelicaFormatWarning(const char* format, ...) {
  va_list args;
  va_start(args, format);
  ModelicaVFormatWarning(format, args);
  va_end(args);
}

void ModelicaVFormatWarning(const char* format, va_list args) {
  std::fputs(WARNING_HEADER, stderr);
  std::vfprintf(stderr, format, args);
  std::fflush(stderr);
}

void ModelicaError(const char* string) {
  ModelicaErrorWithExitCode(SIM_EXIT_MODELICA_ERROR, string);
}

void ModelicaErrorWithExitCode(int exitCode, const char* string) {
  // fputs takes the string as plain text, so percent signs need no escaping and no buffer limits
  // its length.
  std::fputs(ERROR_HEADER, stderr);
  std::fputs(string, stderr);
  std::fflush(stderr);
  terminate_simulation_message(static_cast<SimulationExitCodes>(exitCode), string);
}

void ModelicaFormatError(const char* format, ...) {
  char carried[ERROR_TEXT_SIZE];
  va_list args;
  va_start(args, format);
  printAndFormatError(format, args, carried);
  // va_end has to come before the call below, which throws and never comes back here.
  va_end(args);
  terminate_simulation_message(SIM_EXIT_MODELICA_ERROR, carried);
}

void ModelicaVFormatError(const char* format, va_list args) {
  ModelicaVFormatErrorWithExitCode(SIM_EXIT_MODELICA_ERROR, format, args);
}

void ModelicaFormatErrorWithExitCode(int exitCode, const char* format, ...) {
  char carried[ERROR_TEXT_SIZE];
  va_list args;
  va_start(args, format);
  printAndFormatError(format, args, carried);
  va_end(args);
  terminate_simulation_message(static_cast<SimulationExitCodes>(exitCode), carried);
}

void ModelicaVFormatErrorWithExitCode(int exitCode, const char* format, va_list args) {
  char carried[ERROR_TEXT_SIZE];
  printAndFormatError(format, args, carried);
  terminate_simulation_message(static_cast<SimulationExitCodes>(exitCode), carried);
}

char* ModelicaAllocateString(size_t len) {
  char* text = ModelicaAllocateStringWithErrorReturn(len);
  // The file and line name this call, not the place that asked for the string.
  if (text == nullptr) ModelicaFormatError(MSG_ALLOCATE_STRING_FAILED, __FILE__, __LINE__);
  return text;
}

char* ModelicaAllocateStringWithErrorReturn(size_t len) {
  // len + 1 must not wrap to 0 and hand out a block without room for the terminator; a
  // saturated size is more than any heap holds.
  const size_t bytes = saturated_size_sum(len, 1);
  // Refuses a `len` of SIZE_MAX, where the sum saturates, and also SIZE_MAX - 1, whose exact sum
  // is the same value.
  if (bytes == SIZE_MAX) return nullptr;
  // A `len` of 0 still asks for one byte. The block is uninitialized, so the caller writes the
  // terminator too.
  return static_cast<char*>(std::malloc(bytes));
}
