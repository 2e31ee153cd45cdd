/* The instance's event data record, the active-instance rule and the instance type names. */
#include "fmi/fmi_impl.h"

#include "c_runtime/oskm_global.h"
#include "simulation/model_interface.h"

// Allocates and frees an event record's zeroed backup arrays, and tests whether an instance's
// model data is still the process-wide one.
FMUEventData::FMUEventData(uint64_t nStates, uint64_t nZeroCrossings)
    : completedStepFlag(0),
      spareFlag(0),
      stateBackup(new double[nStates]()),
      derivativeBackup(nullptr),
      eventIndicators(nullptr),
      indicatorFlags(),
      exitFlag(0),
      spareValue(0) {
  try {
    derivativeBackup = new double[nStates]();
    indicatorFlags.assign(nZeroCrossings, false);
  } catch (...) {
    // The destructor does not run for a throwing constructor; derivativeBackup is still null if
    // its own allocation failed.
    delete[] stateBackup;
    delete[] derivativeBackup;
    throw;
  }
}

FMUEventData::~FMUEventData() {
  delete[] stateBackup;
  delete[] derivativeBackup;
}

bool isActiveInstance(const FMUInstance* c) {
  // Without the null test, an instance lacking data would match null globals and count as active.
  return c->data != nullptr && c->data == globalData && c->data == localData;
}

const char* fmi2TypeToStr(fmi2Type type) {
  return static_cast<int>(type) == fmi2CoSimulation ? "CoSimulation" : "ModelExchange";
}
