/* The contract-check failure path. */
#include "c_runtime/oskm_assert.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Same shape as the C library's assertion message, so tools that parse it keep working.
constexpr const char* MSG_ASSERT_FAILED = "%s:%d: %s: Assertion `%s' failed.\n";
}  // namespace

void oskm_assert_fail(const char* condition, const char* file, int line, const char* function) {
  std::fflush(stdout);
  std::fprintf(stderr, MSG_ASSERT_FAILED, file, line, function, condition);
  std::fflush(stderr);
  std::abort();
}
