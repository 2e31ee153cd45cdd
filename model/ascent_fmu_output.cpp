/* AscentPilot output equations: output block 5 and the alias copies of blocks 6 and 7. */
#include "c_runtime/memory_pool.h"
#include "c_runtime/oskm_error_codes.h"
#include "model/ascent_fmu_forms.h"
#include "simulation/model_interface.h"

using namespace ascent_model;

namespace {

#include "model/ascent_fmu_alias_copies.inc"
#include "model/ascent_fmu_output_block.inc"

/* Output block 5; its assertions take their string scratch from the pool only when one
 * fails. */
int chunkFunction_5(DATA* data) {
  modelica_string buffers[ASSERTION_BUFFERS];
  outputBlock5Equations(data, buffers);
  return 1;
}

int chunkFunction_6(DATA* data) {
  copyOutputBlock6Aliases(data);
  return 1;
}

int chunkFunction_7(DATA* data) {
  copyOutputBlock7Aliases(data);
  return 1;
}

}  // namespace

int functionDAE_output(void) {
  DATA* const data = localData;
  const memory_state_t mark = get_memory_state();
  modelErrorCode = MODEL_ERROR_NONE;
  if (chunkFunction_5(data) == 1 && chunkFunction_6(data) == 1) chunkFunction_7(data);
  restore_memory_state(mark);
  return 0;
}

int functionDAE_output2(void) {
  DATA* const data = localData;
  const memory_state_t mark = get_memory_state();
  modelErrorCode = MODEL_ERROR_NONE;
  data->discreteEvaluation = 1;
  data->discreteEvaluation = 0;
  restore_memory_state(mark);
  return 0;
}
