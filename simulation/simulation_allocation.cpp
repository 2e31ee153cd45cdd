/* Creates and releases the value arrays of the model data record selected by DATA_FLAGS. */
#include "simulation/simulation_allocation.h"

#include <stdlib.h>
#include <string.h>

#include "c_runtime/memory_pool.h"
#include "c_runtime/oskm_log_minimal.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_error_codes.h"

/* Contents:
 *   messages and helpers
 *   allocateDataMembers
 *   freeDataMembers
 *   allocateSubClocks */

namespace {

const char* const MSG_STRING_TOO_LONG =
    "String parameter value exceeds maximum string length (%zu): %s";

/* Every string value lives in a buffer of this many characters (terminator included). */
const size_t STRING_BUFFER = STRING_CHAR_ELEMENTS;

/* Thrown inside allocateDataMembers to leave at the first failure with its exit code. */
struct AllocationFailure {
  // Becomes the return value of allocateDataMembers, where 0 means success, so it must not be
  // zero.
  SimulationExitCodes code;
};

// Returns uninitialized memory or throws, so callers need no null check. Keep n above zero:
// malloc(0) may return null, which would be taken for exhausted memory. That is why allocateArrays
// tests each count first.
template <typename T>
T* newArray(size_t n) {
  T* p = static_cast<T*>(malloc(n * sizeof(T)));
  if (p == nullptr) throw AllocationFailure{SIM_EXIT_OUT_OF_MEMORY};
  return p;
}

// Like newArray but zeroed. Pointer members and entries therefore start as null, which the cleanup
// code relies on.
template <typename T>
T* newZeroArray(size_t n) {
  T* p = static_cast<T*>(calloc(n, sizeof(T)));
  if (p == nullptr) throw AllocationFailure{SIM_EXIT_OUT_OF_MEMORY};
  return p;
}

// The source must hold at least n values. The copy belongs to the record, so writing to it leaves
// the start table unchanged.
double* newCopy(const double* source, size_t n) {
  double* p = newArray<double>(n);
  memcpy(p, source, n * sizeof(double));
  return p;
}

/* Fills `entries` (stored in the record at once, so that the cleanup of a failure finds
 * it): each entry a buffer of STRING_BUFFER characters holding its start value, or the
 * empty text when there is none. */
void newStringBuffers(const DATA* data, const char* const* start, int32_t n, char**& entries) {
  // Zeroing the table first matters when a later buffer fails: the entries not reached are null,
  // and freeStrings can pass them to free.
  entries = newZeroArray<char*>(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    char* buffer = newArray<char>(STRING_BUFFER);
    // Stored before the text is checked, so that the throw for an overlong value does not leak
    // this buffer.
    entries[i] = buffer;
    buffer[0] = '\0';
    // A missing start table and a missing single entry are treated alike: both leave the empty
    // text.
    const char* value = start != nullptr ? start[i] : nullptr;
    if (value == nullptr) continue;
    // strnlen stops after STRING_BUFFER characters, and reaching that count leaves no room for the
    // terminator. A buffer of 8 would accept 7 characters and reject 8.
    if (strnlen(value, STRING_BUFFER) >= STRING_BUFFER) {
      // While the record is being built it has no binding yet: the message is printed.
      if (data->callbacks != nullptr) {
        oskm_log_msg_fmt(data->callbacks, LOG_ERROR, SUBSYS_GENERAL, MSG_STRING_TOO_LONG,
                         STRING_BUFFER, value);
      } else {
        oskm_log_immediate_fmt(LOG_ERROR, SUBSYS_GENERAL, MSG_STRING_TOO_LONG, STRING_BUFFER,
                               value);
      }
      throw AllocationFailure{SIM_EXIT_MODELICA_ERROR};
    }
    // The extra character is the terminator. The check above guarantees that both fit the buffer.
    memcpy(buffer, value, strlen(value) + 1);
  }
}

// n must be the count the table was made with. Because the table pointer is taken by reference and
// set to null, a second call does nothing.
void freeStrings(char**& entries, int32_t n) {
  if (entries == nullptr) return;
  for (int32_t i = 0; i < n; ++i) free(entries[i]);
  free(entries);
  entries = nullptr;
}

// Takes the pointer by reference to clear it. As free accepts null, releasing an array that was
// never made, or was already released, has no effect.
template <typename T>
void release(T*& p) {
  free(p);
  p = nullptr;
}

/* Releases what allocateDataMembers makes under `flags`. External objects are destructed
 * only for a record that was completely built. */
void releaseArrays(DATA* data, DATA_FLAGS flags, bool destructExternal) {
  // The first array of the pair stands for both, as it is allocated first: if it is null, the
  // second was never made. If only the second is missing, its release is a no-op.
  if ((flags & DATA_STATES) && data->states != nullptr && data->nStates != 0) {
    release(data->states);
    release(data->lastEventStates);
  }
  if ((flags & DATA_DERIVATIVES) && data->derivatives != nullptr && data->nStates != 0) {
    release(data->derivatives);
    release(data->lastEventDerivatives);
  }
  if (flags & DATA_ALGEBRAICS) {
    if (data->algebraics != nullptr && data->nAlgebraics != 0) {
      release(data->algebraics);
      release(data->lastEventAlgebraics);
    }
    if (data->nStringAlgebraics != 0) freeStrings(data->stringAlgebraics, data->nStringAlgebraics);
  }
  if (flags & DATA_PARAMETERS) {
    release(data->parameters);
    if (data->nStringParameters != 0) freeStrings(data->stringParameters, data->nStringParameters);
  }
  if (flags & DATA_OUTPUTS) release(data->outputs);
  if (flags & DATA_INPUTS) release(data->inputs);
  if (flags & DATA_INITIAL_RESIDUALS) release(data->initialResiduals);
  if ((flags & DATA_EXTRA_VALUES) && data->nExtraValues != 0) {
    release(data->extraValuesA);
    release(data->extraValuesB);
  }
  if ((flags & DATA_PARAMETER_FLAGS) && data->nParameters != 0) release(data->parameterFlags);
  if ((flags & DATA_ZERO_CROSSING_EPS) && data->nZeroCrossings != 0) {
    release(data->zeroCrossingEps);
  }
  // No flag guards the homotopy, equation system and clock arrays, because allocateArrays makes
  // them from their counts alone.
  if (data->nHomotopySystems != 0) release(data->homotopyLambda);
  if (data->nEquationSystemsInit != 0) release(data->equationSystemsInit);
  if (data->nEquationSystemsOde != 0) release(data->equationSystemsOde);
  // The sub-clock arrays hang off the clock entries and must go before the clocks array that holds
  // their pointers.
  if (data->clocks != nullptr) {
    for (size_t i = 0; i < data->nClocks; ++i) release(data->clocks[i].subClocks);
    release(data->clocks);
  }
  // groupIndex is the first of the four group arrays to be made, so null means that none exists.
  // Since it is cleared below, a repeated release does not destruct the external objects again.
  if ((flags & DATA_GROUP) && data->groupIndex != nullptr) {
    if (destructExternal) {
      try {
        destructExternalObjects();
      } catch (...) {
        // A failing destructor must not keep the arrays from being released.
      }
    }
    release(data->groupIndex);
    release(data->groupBufferA);
    release(data->groupBufferB);
    release(data->groupBufferC);
  }
}

// Creates an array only where its flag is set and its count is not zero. Each result goes into the
// record before the next allocation, so that after a throw releaseArrays finds everything made so
// far. A new array needs a matching entry there, under the same flag.
void allocateArrays(DATA* data, DATA_FLAGS flags) {
  const size_t nStates = static_cast<size_t>(data->nStates);
  const size_t nAlgebraics = static_cast<size_t>(data->nAlgebraics);
  const size_t nParameters = static_cast<size_t>(data->nParameters);

  if ((flags & DATA_STATES) && nStates != 0) {
    // The working values begin as the model's start values, while the last-event copy is zero
    // until the first storeLastEvent.
    data->states = newCopy(data->states_start, nStates);
    data->lastEventStates = newZeroArray<double>(nStates);
  }
  if ((flags & DATA_DERIVATIVES) && nStates != 0) {
    data->derivatives = newZeroArray<double>(nStates);
    data->lastEventDerivatives = newZeroArray<double>(nStates);
  }
  // These elements are left unset, so they must be written before they are read.
  if (data->nHomotopySystems != 0) data->homotopyLambda = newArray<double>(data->nHomotopySystems);
  if (data->nEquationSystemsInit != 0) {
    data->equationSystemsInit = newArray<EquationSystemInfo>(data->nEquationSystemsInit);
    for (size_t i = 0; i < data->nEquationSystemsInit; ++i) {
      // newArray leaves the entries unset, so the loop writes every one. The two reals start at
      // -1.0, which zeroed memory could not provide.
      data->equationSystemsInit[i] = EquationSystemInfo{0, -1.0, -1.0};
    }
  }
  if (data->nEquationSystemsOde != 0) {
    data->equationSystemsOde = newArray<EquationSystemInfo>(data->nEquationSystemsOde);
    for (size_t i = 0; i < data->nEquationSystemsOde; ++i) {
      data->equationSystemsOde[i] = EquationSystemInfo{0, -1.0, -1.0};
    }
  }
  if (data->nClocks != 0) {
    data->clocks = newZeroArray<ClockInfo>(data->nClocks);
    // Zeroing leaves subClocks null, which allocateSubClocks takes as not yet created. Only wordB
    // needs a value other than zero.
    for (size_t i = 0; i < data->nClocks; ++i) data->clocks[i].wordB = 2;
  }
  if ((flags & DATA_ALGEBRAICS) && nAlgebraics != 0) {
    data->algebraics = newCopy(data->algebraics_start, nAlgebraics);
    data->lastEventAlgebraics = newZeroArray<double>(nAlgebraics);
  }
  if ((flags & DATA_ALGEBRAICS) && data->nStringAlgebraics != 0) {
    // The table member is passed by reference, so it is already in the record if one of its
    // strings fails.
    newStringBuffers(data, data->string_algebraics_start, data->nStringAlgebraics,
                     data->stringAlgebraics);
  }
  if ((flags & DATA_PARAMETERS) && nParameters != 0) {
    data->parameters = newCopy(data->parameters_start, nParameters);
  }
  if ((flags & DATA_PARAMETERS) && data->nStringParameters != 0) {
    newStringBuffers(data, data->string_parameters_start, data->nStringParameters,
                     data->stringParameters);
  }
  if ((flags & DATA_OUTPUTS) && data->nOutputs != 0) {
    data->outputs = newZeroArray<double>(static_cast<size_t>(data->nOutputs));
  }
  if ((flags & DATA_INPUTS) && data->nInputs != 0) {
    // Inputs begin with their start values, unlike the outputs above, which begin at zero.
    data->inputs = newCopy(data->inputs_start, static_cast<size_t>(data->nInputs));
  }
  if ((flags & DATA_INITIAL_RESIDUALS) && data->nInitialResiduals != 0) {
    data->initialResiduals = newZeroArray<double>(static_cast<size_t>(data->nInitialResiduals));
  }
  if ((flags & DATA_EXTRA_VALUES) && data->nExtraValues != 0) {
    data->extraValuesA = newZeroArray<double>(static_cast<size_t>(data->nExtraValues));
    data->extraValuesB = newZeroArray<double>(static_cast<size_t>(data->nExtraValues));
  }
  if ((flags & DATA_PARAMETER_FLAGS) && nParameters != 0) {
    data->parameterFlags = newZeroArray<uint8_t>(nParameters);
  }
  if ((flags & DATA_ZERO_CROSSING_EPS) && data->nZeroCrossings != 0) {
    data->zeroCrossingEps = newZeroArray<double>(static_cast<size_t>(data->nZeroCrossings));
  }
  if ((flags & DATA_GROUP) && data->nGroupItems != 0) {
    const size_t n = static_cast<size_t>(data->nGroupItems);
    // Only the index is zeroed. The three buffers hold no defined values yet, and each cursor is
    // set to the first element of its buffer.
    data->groupIndex = newZeroArray<uint64_t>(n);
    data->groupBufferA = newArray<uint64_t>(n);
    data->groupBufferB = newArray<uint64_t>(n);
    data->groupBufferC = newArray<uint64_t>(n);
    data->groupCursorA = data->groupBufferA;
    data->groupCursorB = data->groupBufferB;
    data->groupCursorC = data->groupBufferC;
  }
}

}  // namespace

// Returns 0 or the exit code of the first failure. The array pointers must be null on entry:
// cleanup after a failure releases every selected array, including those not reached, and would
// otherwise free stale addresses.
int allocateDataMembers(DATA* data, DATA_FLAGS flags) {
  try {
    allocateArrays(data, flags);
  } catch (const AllocationFailure& failure) {
    // The record stays usable: nothing half-built is left behind, every pointer is null.
    releaseArrays(data, flags, false);
    // The cursors point into the group buffers but own nothing, and releaseArrays does not touch
    // them. They are cleared here so that they do not refer to freed memory.
    data->groupCursorA = data->groupCursorB = data->groupCursorC = nullptr;
    return failure.code;
  }
  data->reservedFlagB = 0;
  data->largestStepSize = 0.0;
  data->nEvents = 0;
  data->nFunctionODECalls = 0;
  // A running minimum has to start above any real step, just as largestStepSize starts at zero.
  data->smallestStepSize = 1e99;
  data->updatingZeroCrossingEps = 0;
  data->reservedFlagI = 0;
  data->reservedFlagD = 0;
  data->reservedFlagE = 0;
  data->reservedReal = 0.001;
  // osk_model_destroy frees this pointer unconditionally, so it has to be null until a block is
  // attached.
  data->extraBlock = nullptr;
  return 0;
}

// Pass the flags used for allocation: an array whose flag is missing would stay allocated, while
// an extra flag only meets null pointers. The record itself is not freed, which osk_model_destroy
// does afterwards.
void freeDataMembers(DATA* data, DATA_FLAGS flags) {
  if (data == nullptr) return;
  releaseArrays(data, flags, true);
}

// The first call fixes the array, and later calls return without looking at count. clockIndex must
// be below nClocks, as it is not checked. releaseArrays frees the result along with the clocks.
void allocateSubClocks(DATA* data, uint64_t clockIndex, uint64_t count) {
  ClockInfo& clock = data->clocks[clockIndex];
  if (clock.subClocks != nullptr) return;
  // Unlike the helpers above, this does not throw. If memory runs out subClocks stays null, and a
  // later call tries again.
  clock.subClocks = static_cast<SubClockInfo*>(calloc(count, sizeof(SubClockInfo)));
}
