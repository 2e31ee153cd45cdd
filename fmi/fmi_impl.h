/* Per-instance records of the co-simulation layer: the instance, its event data and its states. */
#ifndef FMI_IMPL_H
#define FMI_IMPL_H

#include <stdint.h>

#include <vector>

#include "c_runtime/oskm_log_minimal.h"
#include "fmi/fmi2_types.h"
#include "simulation/simulation_data.h"

class SolverData;

/* Value of FMUInstance::state; each function that changes the state writes one value. */
enum FMUInstanceState : uint32_t {
  FMU_STATE_INSTANTIATED = 2,
  FMU_STATE_INITIALIZATION_MODE = 4,
  FMU_STATE_EVENT_MODE = 8,
  FMU_STATE_CONTINUOUS_TIME_MODE = 16,
  FMU_STATE_STEP_COMPLETE = 32,
  FMU_STATE_STEP_FAILED = 128,
  FMU_STATE_TERMINATED = 512,
  FMU_STATE_ERROR = 1024,
  FMU_STATE_FATAL = 2048
};

/* Event data of the Model Exchange runtime functions. The co-simulation functions create
 * it, set its flags and release it, and read nothing from it. */
class FMUEventData {
 public:
  /* Allocates the two backup arrays (nStates each) and the bit vector (nZeroCrossings
   * entries, all false); eventIndicators is left null for fmi2Instantiate to allocate. */
  FMUEventData(uint64_t nStates, uint64_t nZeroCrossings);
  FMUEventData(const FMUEventData&) = delete;
  FMUEventData& operator=(const FMUEventData&) = delete;
  ~FMUEventData();

  uint8_t completedStepFlag;
  uint8_t spareFlag;
  double* stateBackup;
  double* derivativeBackup;
  double* eventIndicators; /* [nZeroCrossings], malloc'ed and freed by the instance */
  std::vector<bool> indicatorFlags;
  uint8_t exitFlag;
  int64_t spareValue;
};

/* The instance behind an fmi2Component. Created zeroed by fmi2Instantiate, released by
 * fmi2FreeInstance; owns its string copies, its copy of the callback record, logger binding,
 * model object, event data and solver data, but none of the environment's strings. */
struct FMUInstance {
  char* instanceName;     /* copy; null when the environment gave none */
  char* guid;             /* copy; never read */
  char* resourceLocation; /* copy; never read */
  /* Copy of the environment's record, taken at instantiation: the environment's own may be
   * gone or reused after fmi2Instantiate returns. Only logger and componentEnvironment are
   * used. */
  fmi2CallbackFunctions functions;
  uint32_t state;              /* an FMUInstanceState */
  uint8_t visible;             /* never read */
  oskm_callbacks_t* callbacks; /* logger binding: oskm_fmi_logger, this instance */
  DATA* data;                  /* the model object */
  uint32_t logCategories;      /* LogCategory mask of the layer's own messages */
  /* Debug mode: loggingOn of the last fmi2Instantiate or fmi2SetDebugLogging. Messages of
   * calls that return Discard are shown only in debug mode. */
  uint8_t loggingOn;
  /* Derived values evaluated since the last set: every set of values (and of time or states
   * in the Model Exchange functions) clears both; the lazy evaluation sets both; the step's
   * event handling and its evaluation before an integration starts set derivativesUpToDate. */
  uint8_t derivativesUpToDate;
  uint8_t outputsUpToDate;
  uint8_t stepEventDetected; /* never read */
  FMUEventData* fmuEventData;
  uint32_t fmuType; /* always fmi2CoSimulation (1) */
  SolverData* solverData;
};

/* True while the instance's record is the one the process-wide pointers localData and
 * globalData name, i.e. no newer instance has been created since. */
bool isActiveInstance(const FMUInstance* c);

/* "CoSimulation" for fmi2CoSimulation (1), "ModelExchange" for any other value. */
const char* fmi2TypeToStr(fmi2Type type);

#endif
