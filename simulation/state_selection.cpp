/* Dynamic state selection: the slack-variable hook of the initial equations. */
#include "simulation/state_selection.h"

#include "c_runtime/oskm_global.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_data.h"

int initializeSlackVariables(void) {
  DATA* data = globalData;
  /* One check, not a loop: nothing here clears the initialization flag. */
  if (data->initialization && checkForStepEvents(data)) handleStepEvents(data);
  return 0;
}
