/* A small hand-written model for the integrator tests: right-hand side and zero crossings
 * as plain functions over a record that the fixture owns. */
#ifndef TESTS_SUPPORT_ODE_TEST_MODEL_H
#define TESTS_SUPPORT_ODE_TEST_MODEL_H

#include <stdint.h>

#include <string>
#include <vector>

#include "c_runtime/oskm_log_minimal.h"
#include "simulation/simulation_data.h"
#include "support/model_record.h"

/* der(x) := f(t, x) */
typedef void (*TestRhs)(double t, const double* x, double* dx);
/* g := crossings(t, x) */
typedef void (*TestCrossings)(double t, const double* x, double* g);

/* The functions the test model's functionODE and function_zeroCrossing call, and how often
 * they were called. */
struct TestModelHooks {
  TestRhs rhs = nullptr;
  TestCrossings crossings = nullptr;
  /* Model error each functionODE evaluation reports (0: none), as generated code does
   * through modelErrorCode. */
  uint32_t errorCode = 0;
  int odeCalls = 0;
  int crossingCalls = 0;
};
extern TestModelHooks testModel;

/* Owns a DATA record with nStates states and nZeroCrossings crossings (plus a few
 * algebraic variables) and points globalData at it; collects log entries. */
class TestRecord {
 public:
  TestRecord(int32_t nStates, int32_t nZeroCrossings, TestRhs rhs, TestCrossings crossings);
  ~TestRecord();
  TestRecord(const TestRecord&) = delete;
  TestRecord& operator=(const TestRecord&) = delete;

  DATA* data() { return &record; }
  /* Log entries received through the record's binding, in order. */
  const std::vector<std::string>& messages() const { return log; }
  bool logged(const std::string& text) const;

 private:
  static void collect(void* userData, debug_log_level_t level, debug_subsys_t subsys,
                      const char* message, ...);

  TestModelTables tables;
  DATA record;
  ExperimentInfo experiment;
  oskm_callbacks_t callbacks;
  std::vector<std::string> log;
};

#endif
