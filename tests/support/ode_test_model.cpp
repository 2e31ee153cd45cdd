/* The integrator tests' hand-written model and the record fixture around it. */
#include "support/ode_test_model.h"

#include <string.h>

#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_global.h"
#include "simulation/model_interface.h"
#include "support/model_record.h"

// Supplies the model functions an integrator calls and routes them to plain functions that a test
// chooses. Constructing a TestRecord resets the shared hooks and points globalData at its record;
// functionODE then reads time and states from that record and writes its derivatives. Because
// hooks and globalData are shared, only one TestRecord can be in use at a time.
TestModelHooks testModel;
const char* modelErrorSource = nullptr;

/* Part of the model contract (model_interface.h). */
const int hasAnalyticODEJacobian = 0;

int functionODE() {
  DATA* data = globalData;
  ++testModel.odeCalls;
  // Assigned on every evaluation, so an errorCode of 0 also clears an error left by an earlier
  // one.
  modelErrorCode = static_cast<ModelErrorCode>(testModel.errorCode);
  if (testModel.rhs != nullptr) testModel.rhs(data->time, data->states, data->derivatives);
  return 0;
}

// Works on the time and states passed in, not on those in globalData as functionODE does.
int function_zeroCrossing(int*, double* t, double* y, int*, double* gout, double*, int*) {
  ++testModel.crossingCalls;
  if (testModel.crossings != nullptr) testModel.crossings(*t, y, gout);
  return 0;
}

int jacODE(double*, jacobian_placer_fn_t, int) { return 0; }

namespace {
const int32_t kAlgebraics = 3;

/* States x1, x2, ... and three algebraic variables. */
TestModelDescription describe(int32_t nStates, int32_t nZeroCrossings) {
  TestModelDescription model;
  for (int32_t i = 0; i < nStates; ++i) model.states.push_back({"x" + std::to_string(i + 1)});
  model.algebraics = numberedVariables("a", kAlgebraics);
  model.nZeroCrossings = nZeroCrossings;
  return model;
}
}  // namespace

TestRecord::TestRecord(int32_t nStates, int32_t nZeroCrossings, TestRhs rhs,
                       TestCrossings crossings)
    : tables(describe(nStates, nZeroCrossings)) {
  // fill() sets only counts and table pointers, so all other fields rely on this zeroing.
  memset(&record, 0, sizeof(record));
  tables.fill(&record);
  testModel = TestModelHooks();
  testModel.rhs = rhs;
  testModel.crossings = crossings;
  experiment = defaultExperiment();
  callbacks.logger = &TestRecord::collect;
  callbacks.userData = this;
  // At least one zeroed element, so the pointer is valid even with nStates 0.
  record.states = new double[nStates > 0 ? nStates : 1]();
  record.derivatives = new double[nStates > 0 ? nStates : 1]();
  record.algebraics = new double[kAlgebraics]();
  record.zeroCrossingEps = new double[nZeroCrossings > 0 ? nZeroCrossings : 1]();
  record.experiment = &experiment;
  record.callbacks = &callbacks;
  record.smallestStepSize = 1e99;
  setGlobalData(&record);
}

TestRecord::~TestRecord() {
  delete[] record.states;
  delete[] record.derivatives;
  delete[] record.algebraics;
  delete[] record.zeroCrossingEps;
  setGlobalData(nullptr);
}

bool TestRecord::logged(const std::string& text) const {
  for (const std::string& m : log) {
    if (m == text) return true;
  }
  return false;
}

void TestRecord::collect(void* userData, debug_log_level_t, debug_subsys_t, const char* message,
                         ...) {
  // Stores the format string unexpanded, so logged() must be given the raw format, not the
  // formatted text.
  static_cast<TestRecord*>(userData)->log.push_back(message);
}
