/* Dynamic state selection: choosing, applying, following and logging the selections of the
 * model's state sets, and the slack-variable hook of the initial equations.
 *
 * Contents: 1. messages and helpers; 2. selection by table; 3. selection by pivoting;
 * 4. applying and following selections; 5. texts and logging; 6. initial equations. */
#include "simulation/state_selection.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "c_runtime/integer_array.h"
#include "c_runtime/new_pivot.h"
#include "c_runtime/oskm_assert.h"
#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log_minimal.h"
#include "c_runtime/real_array.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_events.h"

/* ---- 1. Messages and helpers ---- */

namespace {

// Through globalData's binding at LOG_VERBOSE of SUBSYS_DSS: set index, selection, time.
constexpr const char* MSG_SET_CHANGED = "Dynamic state set no. %d changed to %s at %.17f.";
// Position + 1, selection.
constexpr const char* MSG_SELECTION_AT_START = "Dynamic state set no. %d selection at start %s.";
// On standard error.
constexpr const char* MSG_NO_COLUMN =
    "Internal error, failed to find column for dynamic state selection.\n";
constexpr const char* MSG_PIVOT_FAILED =
    "Failed to pivot system for dynamic state selection at time %f.\n";
constexpr const char* MSG_INVALID_TABLE =
    "Internal error, invalid table for dynamic state selection.\n";

using Selection = std::vector<unsigned long>;

DSSInfo* stateSet(DATA* data, unsigned long index) {
  OSKM_ASSERT(data->nStateSets >= 0 && index < static_cast<unsigned long>(data->nStateSets));
  return data->stateSets[index];
}

bool refuse(const char* message) {
  std::fputs(message, stderr);
  return false;
}

// The same states, in whatever order.
bool sameStates(Selection proposed, const unsigned long* current, unsigned long n) {
  Selection now(current, current + n);
  std::sort(proposed.begin(), proposed.end());
  std::sort(now.begin(), now.end());
  return proposed == now;
}

// Leaves `proposed` pending unless it selects the current states; true when pending.
bool proposeSelection(DSSInfo* set, Selection proposed) {
  if (sameStates(proposed, set->selection, set->nSelect)) return false;
  std::sort(proposed.begin(), proposed.end());
  std::copy(proposed.begin(), proposed.end(), set->newSelection);
  set->changed = 1;
  return true;
}

// matrix := nSelect x nCandidates zeros with 1.0 at (k, selection[k]); then the change is
// logged with the caller's set index.
void buildSelectionMatrix(const DSSInfo* set, unsigned long index, real_array_t* matrix) {
  const size_t sizes[2] = {set->nSelect, set->nCandidates};
  alloc_real_array(matrix, 2, sizes);
  fill_real_array(matrix, 0.0);
  for (unsigned long k = 0; k < set->nSelect; ++k)
    put_real_matrix_element(1.0, k, set->selection[k], matrix);
  oskm_log_msg_fmt(globalData->callbacks, LOG_VERBOSE, SUBSYS_DSS, MSG_SET_CHANGED,
                   static_cast<int>(index), printStateSelectionStr(set).c_str(), globalData->time);
}

}  // namespace

/* ---- 2. Selection by table ---- */

namespace {

// The table row of the candidate of largest magnitude, or false (with the refusal line)
// when reading it would leave the values or the table, or the row is no valid selection.
bool selectionByTable(const DSSInfo* set, const real_array_t* values, const integer_array_t* table,
                      Selection* out) {
  const size_t nValues = real_array_nr_of_elements(values);
  if (set->nCandidates == 0) return refuse(MSG_INVALID_TABLE);
  for (unsigned long i = 0; i < set->nCandidates; ++i)
    if (set->candidates[i] >= nValues) return refuse(MSG_INVALID_TABLE);

  Selection sorted(set->candidates, set->candidates + set->nCandidates);
  // Stable: among equal magnitudes the last in candidate order stays last and wins.
  std::stable_sort(sorted.begin(), sorted.end(),
                   index_cmp(static_cast<const double*>(values->data)));
  const unsigned long row = sorted.back();

  if (table->ndims != 2 || row >= table->dim_size[0] || table->dim_size[1] < set->nSelect)
    return refuse(MSG_INVALID_TABLE);
  Selection proposed(set->nSelect);
  std::vector<bool> taken(set->nCandidates, false);
  for (unsigned long j = 0; j < set->nSelect; ++j) {
    const modelica_integer entry = integer_get2(table, row, j);
    if (entry < 0 || static_cast<unsigned long>(entry) >= set->nCandidates || taken[entry])
      return refuse(MSG_INVALID_TABLE);
    taken[entry] = true;
    proposed[j] = static_cast<unsigned long>(entry);
  }
  *out = std::move(proposed);
  return true;
}

}  // namespace

bool calculateDynamicStateSelection(DATA* data, unsigned long index, const real_array_t* values,
                                    const integer_array_t* table) {
  DSSInfo* set = stateSet(data, index);
  Selection proposed;
  if (!selectionByTable(set, values, table, &proposed)) return false;
  return proposeSelection(set, std::move(proposed));
}

/* ---- 3. Selection by pivoting ---- */

bool calculateDynamicStateSelectionPivot(DATA* data, unsigned long index, double* jacobian,
                                         unsigned long m, unsigned long n,
                                         const unsigned long* candidateColumns, unsigned long k) {
  DSSInfo* set = stateSet(data, index);
  // A list position beyond the candidates would select a state the set does not have.
  if (k > set->nCandidates) return refuse(MSG_INVALID_TABLE);

  std::vector<int64_t> rowPerm(m);
  std::vector<int64_t> colPerm(n);
  for (unsigned long i = 0; i < m; ++i) rowPerm[i] = static_cast<int64_t>(i);
  for (unsigned long i = 0; i < n; ++i) colPerm[i] = static_cast<int64_t>(i);

  if (new_pivot(jacobian, static_cast<int64_t>(m), static_cast<int64_t>(n), static_cast<int64_t>(k),
                rowPerm.data(), colPerm.data()) != NEW_PIVOT_OK) {
    const DATA* active = globalData;
    if (!active->initialization && active->time != active->experiment->startTime)
      std::fprintf(stderr, MSG_PIVOT_FAILED, active->time);
    return false;
  }

  // The candidate columns left at the end of the column order are the ones that no pivot
  // needed: those states are selected.
  Selection proposed(set->nSelect);
  int64_t position = static_cast<int64_t>(n) - 1;
  for (unsigned long s = 0; s < set->nSelect; ++s) {
    unsigned long found = static_cast<unsigned long>(-1);
    for (; position >= 0 && found == static_cast<unsigned long>(-1); --position)
      found = findColumn(static_cast<unsigned long>(colPerm[position]), candidateColumns, k);
    if (found == static_cast<unsigned long>(-1)) return refuse(MSG_NO_COLUMN);
    proposed[s] = found;
  }
  return proposeSelection(set, std::move(proposed));
}

/* ---- 4. Applying and following selections ---- */

bool updateSlackVars(DATA* data, unsigned long index, real_array_t* matrix) {
  DSSInfo* set = stateSet(data, index);
  if (!set->changed) return false;
  set->changed = 0;
  std::copy(set->newSelection, set->newSelection + set->nSelect, set->selection);
  buildSelectionMatrix(set, index, matrix);
  return true;
}

bool updateSlackVarsOld(unsigned long index, real_array_t* matrix, const real_array_t* values,
                        const integer_array_t* table) {
  DSSInfo* set = stateSet(globalData, index);
  Selection proposed;
  if (!selectionByTable(set, values, table, &proposed)) return false;
  if (sameStates(proposed, set->selection, set->nSelect)) return false;
  std::sort(proposed.begin(), proposed.end());
  std::copy(proposed.begin(), proposed.end(), set->selection);
  buildSelectionMatrix(set, index, matrix);
  return true;
}

void followDynamicStateSelection(DATA* data, unsigned long from, unsigned long to) {
  const DSSInfo* followed = stateSet(data, from);
  DSSInfo* follower = stateSet(data, to);
  OSKM_ASSERT(followed->nSelect == follower->nSelect);
  if (followed->changed != 1) return;
  follower->changed = 1;
  std::copy(followed->newSelection, followed->newSelection + followed->nSelect,
            follower->newSelection);
}

void getSlackVars(real_array_t* vector, unsigned long index, unsigned long k) {
  const DSSInfo* set = stateSet(globalData, index);
  OSKM_ASSERT(k >= 1 && k <= set->nSelect);
  const size_t size = set->nCandidates;
  alloc_real_array(vector, 1, &size);
  fill_real_array(vector, 0.0);
  put_real_element(1.0, set->selection[k - 1], vector);
}

/* ---- 5. Texts and logging ---- */

std::string printStateSelectionStr(const DSSInfo* set) {
  std::string text = "{";
  for (unsigned long k = 0; k < set->nSelect; ++k) {
    if (k > 0) text += ", ";
    text += set->names[set->selection[k]];
  }
  return text + "}";
}

void logInitialDynamicStateSelection(DATA* data) {
  for (int32_t i = 0; i < data->nStateSets; ++i) {
    oskm_log_msg_fmt(globalData->callbacks, LOG_VERBOSE, SUBSYS_DSS, MSG_SELECTION_AT_START, i + 1,
                     printStateSelectionStr(data->stateSets[i]).c_str());
  }
}

unsigned long findColumn(unsigned long value, const unsigned long* array, unsigned long count) {
  for (unsigned long i = 0; i < count; ++i)
    if (array[i] == value) return i;
  return static_cast<unsigned long>(-1);
}

/* ---- 6. Initial equations ---- */

int initializeSlackVariables(void) {
  DATA* data = globalData;
  /* One check, not a loop: nothing here clears the initialization flag. */
  if (data->initialization && checkForStepEvents(data)) handleStepEvents(data);
  return 0;
}
