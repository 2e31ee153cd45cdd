/* An environment logger for tests of the exported functions: it formats each message as an
 * environment would print it and records it. */
#ifndef TESTS_SUPPORT_FMI_LOG_ENTRIES_H
#define TESTS_SUPPORT_FMI_LOG_ENTRIES_H

#include <stdarg.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "fmi/fmi2_types.h"

/* The message with its arguments as an environment prints it, cut at 4095 characters. */
inline std::string formatLogMessage(fmi2String message, va_list args) {
  char text[4096];
  vsnprintf(text, sizeof text, message, args);
  return text;
}

/* One call of the environment's logger. */
struct LogEntry {
  fmi2Status status;
  std::string category;
  std::string text;
};

/* An environment logger whose componentEnvironment is a std::vector<LogEntry>: every call
 * is appended to it. */
inline void recordLogEntry(fmi2ComponentEnvironment env, fmi2String, fmi2Status status,
                           fmi2String category, fmi2String message, ...) {
  va_list args;
  va_start(args, message);
  const std::string text = formatLogMessage(message, args);
  va_end(args);
  static_cast<std::vector<LogEntry>*>(env)->push_back({status, category, text});
}

#endif
