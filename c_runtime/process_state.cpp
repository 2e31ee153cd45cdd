/* Test-only reset of the runtime's process-wide objects. */
#include "c_runtime/process_state.h"

#include <algorithm>
#include <iterator>

#include "c_runtime/memory_pool.h"
#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log_minimal.h"

// Puts the runtime's process-wide objects back to their load-time values; the zeroed memory state
// rewinds the pools, so arrays allocated earlier must not be used afterwards.
void resetRuntimeStateForTests(void) {
  setGlobalData(nullptr);
  modelErrorCode = MODEL_ERROR_NONE;
  std::fill(std::begin(subsysVerbosities), std::end(subsysVerbosities), 0u);
  MSG_BUFFER[0] = '\0';
  restore_memory_state(memory_state_t{});
}
