/* Record construction shared by the hand-written test models. */
#ifndef TESTS_SUPPORT_MODEL_RECORD_H
#define TESTS_SUPPORT_MODEL_RECORD_H

#include <stdlib.h>

#include "simulation/simulation_allocation.h"
#include "simulation/simulation_data.h"

/* A zeroed record that `fill` points at the model's counts and tables, with the value arrays
 * that `flags` select, made the model's current record. Null when the record or one of its
 * arrays cannot be allocated. */
inline DATA* buildModelRecord(DATA_FLAGS flags, void (*fill)(DATA*)) {
  DATA* data = static_cast<DATA*>(calloc(1, sizeof(DATA)));
  if (data == nullptr) return nullptr;
  fill(data);
  if (allocateDataMembers(data, flags) != 0) {
    free(data);
    return nullptr;
  }
  setLocalData(data);
  return data;
}

#endif
