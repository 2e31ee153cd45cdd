/* The integrator tests' hand-written model and the record fixture around it. */
#include "support/ode_test_model.h"

#include <string.h>

#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_global.h"
#include "simulation/model_interface.h"

TestModelHooks testModel;
const char* modelErrorSource = nullptr;

/* Part of the model contract (model_interface.h). */
const int hasAnalyticODEJacobian = 0;

int functionODE() {
  DATA* data = globalData;
  ++testModel.odeCalls;
  modelErrorCode = static_cast<ModelErrorCode>(testModel.errorCode);
  if (testModel.rhs != nullptr) testModel.rhs(data->time, data->states, data->derivatives);
  return 0;
}

int function_zeroCrossing(int*, double* t, double* y, int*, double* gout, double*, int*) {
  ++testModel.crossingCalls;
  if (testModel.crossings != nullptr) testModel.crossings(*t, y, gout);
  return 0;
}

int jacODE(double*, jacobian_placer_fn_t, int) { return 0; }

namespace {
const char* const kStateNames[] = {"x1", "x2", "x3", "x4"};
const char* const kDerivativeNames[] = {"der(x1)", "der(x2)", "der(x3)", "der(x4)"};
const int32_t kAlgebraics = 3;
}  // namespace

TestRecord::TestRecord(int32_t nStates, int32_t nZeroCrossings, TestRhs rhs,
                       TestCrossings crossings) {
  memset(&record, 0, sizeof(record));
  testModel = TestModelHooks();
  testModel.rhs = rhs;
  testModel.crossings = crossings;
  experiment = ExperimentInfo{0.0, 1.0, 0, 0.0, 0, 1e-10, 1e-12, 2.220446049250313e-16};
  callbacks.logger = &TestRecord::collect;
  callbacks.userData = this;
  record.nStates = nStates;
  record.nZeroCrossings = nZeroCrossings;
  record.nAlgebraics = kAlgebraics;
  record.states = new double[nStates > 0 ? nStates : 1]();
  record.derivatives = new double[nStates > 0 ? nStates : 1]();
  record.algebraics = new double[kAlgebraics]();
  record.zeroCrossingEps = new double[nZeroCrossings > 0 ? nZeroCrossings : 1]();
  record.state_names = kStateNames;
  record.derivative_names = kDerivativeNames;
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
  static_cast<TestRecord*>(userData)->log.push_back(message);
}
