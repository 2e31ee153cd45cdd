/* Log filter, verbosity table, log texts and the two basic log outputs. */
#include "c_runtime/oskm_log_minimal.h"

#include <cstdio>

namespace {
constexpr const char* SUBSYS_STRS[SUBSYS_COUNT] = {
    "general",   "event",         "linear-system",           "nonlinear-system", "init",
    "input",     "communication", "dynamic-state-selection", "ModelicaMessage",  "FMU-wrapper",
    "terminate", "assert"};
constexpr const char* SUBSYS_HEADERS[SUBSYS_COUNT] = {
    "[GENERAL]: ", "[EVENT]: ", "[LIN_SYS]: ", "[NONLIN_SYS]: ",  "[INIT]: ",      "[INPUT]: ",
    "[COM]: ",     "[DSS]: ",   "[MESSAGE]: ", "[FMU_WRAPPER]: ", "[TERMINATE]: ", "[ASSERT]: "};
constexpr const char* VERBOSITY_STRS[] = {"error",  "warning", "minimal",
                                          "normal", "verbose", "debug"};
constexpr const char* LEVEL_HEADERS[] = {"[ERROR]",  "[WARNING]", "[MINIMAL]",
                                         "[NORMAL]", "[VERBOSE]", "[DEBUG]"};
constexpr uint32_t LEVEL_COUNT = sizeof(VERBOSITY_STRS) / sizeof(VERBOSITY_STRS[0]);

// Headers of the immediate output of errors and warnings.
constexpr const char* IMMEDIATE_ERROR_HEADER = "[ERROR]: ";
constexpr const char* IMMEDIATE_WARNING_HEADER = "[WARNING]: ";

constexpr uint32_t ALL_SUBSYS_BITS = (1u << SUBSYS_COUNT) - 1u;

// Slot of a single subsystem bit, or -1 for any other value.
int subsysSlot(uint32_t subsys) {
  if (subsys == 0 || (subsys & (subsys - 1)) != 0 || subsys > SUBSYS_ASSERT) return -1;
  return __builtin_ctz(subsys);
}
}  // namespace

const uint32_t LOG_NORMAL_SUBSYSTEMS =
    SUBSYS_MESSAGE | SUBSYS_FMU_WRAPPER | SUBSYS_TERMINATE | SUBSYS_ASSERT;

uint32_t subsysVerbosities[SUBSYS_COUNT] = {0};

char MSG_BUFFER[MSG_BUFFER_SIZE];

int debugActiveSubsys(debug_log_level_t level, debug_subsys_t subsys) {
  const int slot = subsysSlot(subsys);
  if (slot < 0) return 0;  // not a single subsystem: no verbosity to compare with
  return subsysVerbosities[slot] >= static_cast<uint32_t>(level) ? 1 : 0;
}

int setSubsysVerbosities(debug_log_level_t level, uint32_t mask) {
  if (level < LOG_MINIMAL) return VERBOSITY_REFUSED;  // errors and warnings cannot be switched off
  mask &= ALL_SUBSYS_BITS;
  for (int slot = 0; slot < SUBSYS_COUNT; ++slot) {
    if (mask & (1u << slot)) subsysVerbosities[slot] = level;
  }
  return VERBOSITY_SET;
}

const char* subsysStr(debug_subsys_t subsys) {
  const int slot = subsysSlot(subsys);
  return SUBSYS_STRS[slot < 0 ? 0 : slot];
}

const char* subsysHeader(debug_subsys_t subsys) {
  const int slot = subsysSlot(subsys);
  return SUBSYS_HEADERS[slot < 0 ? 0 : slot];
}

const char* verbosityStr(debug_log_level_t level) {
  return level < LEVEL_COUNT ? VERBOSITY_STRS[level] : "";
}

const char* levelHeader(debug_log_level_t level) {
  return level < LEVEL_COUNT ? LEVEL_HEADERS[level] : "";
}

const char* bltLabelStr(debug_blt_label_t label) { return label == BLT_ODE ? "ode" : "init"; }

void oskm_log_msg_fmt(const oskm_callbacks_t* callbacks, debug_log_level_t level,
                      debug_subsys_t subsys, const char* format, ...) {
  if (!oskm_log_passes(level, subsys)) return;
  va_list args;
  va_start(args, format);
  // One byte below the buffer size: at most MSG_BUFFER_SIZE - 2 characters and the terminator.
  std::vsnprintf(MSG_BUFFER, MSG_BUFFER_SIZE - 1, format, args);
  va_end(args);
  if (callbacks == nullptr || callbacks->logger == nullptr) {
    // No binding to hand the text to: print it rather than lose it.
    oskm_log_immediate_fmt(level, subsys, "%s", MSG_BUFFER);
    return;
  }
  // The finished text goes in the message position with nothing behind it.
  callbacks->logger(callbacks->userData, level, subsys, MSG_BUFFER);
}

void oskm_log_immediate_fmt(debug_log_level_t level, debug_subsys_t subsys, const char* format,
                            ...) {
  va_list args;
  va_start(args, format);
  oskm_log_immediate_vfmt(level, subsys, format, args);
  va_end(args);
}

void oskm_log_immediate_vfmt(debug_log_level_t level, debug_subsys_t subsys, const char* format,
                             va_list args) {
  if (!oskm_log_passes(level, subsys)) return;
  FILE* stream = stdout;
  const char* header = "";
  if (level == LOG_ERROR) {
    stream = stderr;
    header = IMMEDIATE_ERROR_HEADER;
  } else if (level == LOG_WARNING) {
    stream = stderr;
    header = IMMEDIATE_WARNING_HEADER;
  }
  // Earlier standard output must come out before the message.
  if (stream == stderr) std::fflush(stdout);
  std::fputs(header, stream);
  std::fputs(subsysHeader(subsys), stream);
  std::vfprintf(stream, format, args);
  std::fputc('\n', stream);
  std::fflush(stream);
}
