/* Fixture for the FMI exports: a recording environment logger and test-model instances. */
#ifndef TESTS_FMI_FMI_FIXTURE_H
#define TESTS_FMI_FMI_FIXTURE_H

#include <gtest/gtest.h>
#include <stdarg.h>

#include <string>
#include <vector>

#include "fmi/fmi2_types.h"
#include "fmi/fmi_impl.h"
#include "support/fmi_log_entries.h"
#include "support/test_model.h"

/* One call of the environment's logger, with the message formatted as the environment
 * would format it. */
struct FmiLogEntry {
  fmi2ComponentEnvironment environment;
  std::string instanceName;
  fmi2Status status;
  std::string category;
  std::string text;
};

/* An environment: its callback record, whose componentEnvironment is the recorder. */
class FmiRecorder {
 public:
  FmiRecorder() : functions{&FmiRecorder::log, nullptr, nullptr, nullptr, this} {}
  FmiRecorder(const FmiRecorder&) = delete;
  FmiRecorder& operator=(const FmiRecorder&) = delete;

  static void log(fmi2ComponentEnvironment environment, fmi2String instanceName, fmi2Status status,
                  fmi2String category, fmi2String message, ...) {
    va_list args;
    va_start(args, message);
    const std::string text = formatLogMessage(message, args);
    va_end(args);
    static_cast<FmiRecorder*>(environment)
        ->entries.push_back({environment, instanceName != nullptr ? instanceName : "<null>", status,
                             category != nullptr ? category : "<null>", text});
  }

  fmi2CallbackFunctions functions;
  std::vector<FmiLogEntry> entries;
};

class FmiTest : public ::testing::Test {
 protected:
  void SetUp() override { test_model::reset(); }

  void TearDown() override {
    for (fmi2Component c : instances) fmi2FreeInstance(c);
  }

  /* A co-simulation instance named "unit" that the fixture frees. */
  fmi2Component instantiate(fmi2Boolean loggingOn = fmi2True) {
    fmi2Component c = fmi2Instantiate("unit", fmi2CoSimulation, "{guid}", "file:///resources",
                                      &recorder.functions, fmi2False, loggingOn);
    if (c != nullptr) instances.push_back(c);
    return c;
  }

  /* Frees an instance of this fixture before the end of the test. */
  void release(fmi2Component c) {
    fmi2FreeInstance(c);
    for (auto it = instances.begin(); it != instances.end(); ++it) {
      if (*it == c) {
        instances.erase(it);
        break;
      }
    }
  }

  static FMUInstance* instance(fmi2Component c) { return static_cast<FMUInstance*>(c); }

  FmiRecorder recorder;
  std::vector<fmi2Component> instances;
};

#endif
