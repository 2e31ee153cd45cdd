/* The instance's event data record, the active-instance rule and the instance type names. */
#include "fmi/fmi_impl.h"

#include "c_runtime/oskm_global.h"
#include "fmi/fmi_export_util.h"
#include "simulation/model_interface.h"

const char* const MSG_INACTIVE_INSTANCE =
    "Instance is no longer the active instance of this process.";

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
  return c->data != nullptr && c->data == globalData && c->data == localData;
}

fmi2Status requireActiveInstance(FMUInstance* c) {
  if (isActiveInstance(c)) return fmi2OK;
  logStatus(c, fmi2Error, "%s", MSG_INACTIVE_INSTANCE);
  return fmi2Error;
}

const char* fmi2TypeToStr(fmi2Type type) {
  return static_cast<int>(type) == fmi2CoSimulation ? "CoSimulation" : "ModelExchange";
}
