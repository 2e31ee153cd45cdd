/* Step-event, input, output and sandbox hooks of AscentPilot, which uses none of them. */
#include "c_runtime/memory_pool.h"
#include "simulation/model_interface.h"

extern "C" {

void setSampleInfo(void) {}

bool checkForStepEvents(DATA* /*data*/) {
  memory_state_t mark = get_memory_state();
  restore_memory_state(mark);
  return false;
}

int handleStepEvents(DATA* /*data*/) {
  memory_state_t mark = get_memory_state();
  restore_memory_state(mark);
  return 0;
}

// The environment writes the inputs straight into algebraics a[214]..a[220].
int input_function(void) { return 0; }

// y[1]..y[3] are a[56]..a[58].
int output_function(void) {
  localData->outputs[0] = localData->algebraics[56];
  localData->outputs[1] = localData->algebraics[57];
  localData->outputs[2] = localData->algebraics[58];
  return 0;
}

int enterSandboxMode(void) { return 0; }

}  // extern "C"
