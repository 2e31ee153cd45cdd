/* A logger binding for tests that records every call it receives. */
#ifndef TESTS_SUPPORT_RECORDING_LOGGER_H
#define TESTS_SUPPORT_RECORDING_LOGGER_H

#include <string>
#include <vector>

#include "c_runtime/oskm_log_minimal.h"

struct LoggedEntry {
  void* userData;
  debug_log_level_t level;
  debug_subsys_t subsys;
  std::string message;
};

/* Owns a binding whose userData is the recorder itself; entries() lists the calls. */
class RecordingLogger {
 public:
  RecordingLogger() : binding{&RecordingLogger::log, this} {}
  RecordingLogger(const RecordingLogger&) = delete;
  RecordingLogger& operator=(const RecordingLogger&) = delete;

  const oskm_callbacks_t* callbacks() const { return &binding; }
  const std::vector<LoggedEntry>& entries() const { return logged; }

  // The message is recorded as plain text; nothing behind it is read.
  static void log(void* userData, debug_log_level_t level, debug_subsys_t subsys,
                  const char* message, ...) {
    auto* self = static_cast<RecordingLogger*>(userData);
    self->logged.push_back({userData, level, subsys, message});
  }

 private:
  oskm_callbacks_t binding;
  std::vector<LoggedEntry> logged;
};

#endif
