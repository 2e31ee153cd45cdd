/* AscentPilot output equations: output block 5 and the alias copies of blocks 6 and 7. */
#include <iterator>
#include <utility>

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

/* One alias copy of a table, with its kinds and indices as constants. */
template <const AliasCopy* copies, size_t I>
inline void copyAlias(double* A, const double* P) {
  constexpr AliasCopy copy = copies[I];
  if constexpr (copy.source.kind == VAR_ALGEBRAIC) {
    A[copy.target] = A[copy.source.index];
  } else {
    A[copy.target] = P[copy.source.index];
  }
}

/* The copies of a table in its order, unrolled at compile time into one assignment each:
 * no table walk and no kind test at run time. */
template <const AliasCopy* copies, size_t... I>
void copyAliases(DATA* data, std::index_sequence<I...>) {
  double* const A = data->algebraics;
  const double* const P = data->parameters;
  (copyAlias<copies, I>(A, P), ...);
}

int chunkFunction_6(DATA* data) {
  copyAliases<outputBlock6Copies>(data, std::make_index_sequence<std::size(outputBlock6Copies)>());
  return 1;
}

int chunkFunction_7(DATA* data) {
  copyAliases<outputBlock7Copies>(data, std::make_index_sequence<std::size(outputBlock7Copies)>());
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
