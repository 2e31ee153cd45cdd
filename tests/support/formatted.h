/* printf into a string, for expected message texts: formatted as the runtime formats its
 * messages, into MSG_BUFFER_SIZE characters. */
#ifndef TESTS_SUPPORT_FORMATTED_H
#define TESTS_SUPPORT_FORMATTED_H

#include <stdarg.h>
#include <stdio.h>

#include <string>

#include "c_runtime/oskm_log_minimal.h"

inline std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline std::string formatted(const char* format, ...) {
  char buffer[MSG_BUFFER_SIZE];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

#endif
