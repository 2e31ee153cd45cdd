/* A test model whose entry points run the behaviour that each event test installs. */
#include "event_fixture.h"
#include "simulation/simulation_events_impl.h"

// Routes the model's entry points to callables that a test installs in testModel, and counts the
// calls of two of them. The EventRecord constructor replaces testModel, so a test must install its
// callables after creating the record.
EventsTestModel testModel;
const char* modelErrorSource = nullptr;

namespace {
// An unset callable reports success; invoking an empty std::function would throw.
int run(const std::function<int()>& f) { return f ? f() : 0; }
}  // namespace

int functionODE() {
  ++testModel.odeCalls;
  return run(testModel.ode);
}
int functionDAE_output() { return run(testModel.output); }
int functionDAE_output2() { return run(testModel.output2); }
int bound_parameters(int) { return run(testModel.boundParameters); }
int bound_variables() { return run(testModel.boundVariables); }
int initial_function() { return run(testModel.initial); }

int function_zeroCrossing(int*, double*, double*, int* ng, double* gout, double*, int*) {
  ++testModel.zeroCrossingCalls;
  if (testModel.zeroCrossing) {
    testModel.zeroCrossing(gout);
  } else {
    // Constant positive values never change sign, so by default no crossing occurs.
    for (int i = 0; i < *ng; ++i) gout[i] = 1.0;
  }
  return 0;
}

const char* getZeroCrossingExpStr(int index) {
  static const char* const texts[] = {"u < uMin", "u > uMax", "v > vMax", "v < vMin"};
  return (index >= 0 && index < 4) ? texts[index] : "Unknown zero crossing";
}
