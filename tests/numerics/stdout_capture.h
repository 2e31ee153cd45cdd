// Captures what a call writes to standard output (libf2c's unit 6 included).
#ifndef ASCENT_TESTS_NUMERICS_STDOUT_CAPTURE_H
#define ASCENT_TESTS_NUMERICS_STDOUT_CAPTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

template <class F>
std::string captured_stdout(F&& f) {
  std::fflush(stdout);
  ::testing::internal::CaptureStdout();
  f();
  std::fflush(stdout);
  return ::testing::internal::GetCapturedStdout();
}

#endif
