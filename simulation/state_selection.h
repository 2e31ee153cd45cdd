/* Dynamic state selection: the state sets of a model with constrained states, the choice of
 * their states (by table or by pivoting a Jacobian), the 0/1 selection matrices that the
 * generated equations use as slack variables, and the slack-variable hook of the initial
 * equations. */
#ifndef SIMULATION_STATE_SELECTION_H
#define SIMULATION_STATE_SELECTION_H

#include <stdint.h>

#include <string>

#include "c_runtime/base_array.h"
#include "simulation/simulation_data.h"

/* One dynamic state set, allocated and filled by the generated code: nSelect states are
 * chosen out of nCandidates candidates. Selections are candidate positions
 * (0..nCandidates-1). */
struct DSSInfo {
  unsigned long nSelect;
  unsigned long nCandidates;
  int32_t changed;             /* 1: a new selection is pending in newSelection */
  const char** names;          /* [nCandidates] candidate names */
  unsigned long* candidates;   /* [nCandidates] indices into the values of the selection by
                                  table; the largest in magnitude picks the table row */
  unsigned long* selection;    /* [nSelect] current selection, ascending once one was applied */
  unsigned long* newSelection; /* [nSelect] pending selection, ascending */
};

/* ---- Computing a new selection ----
 * Both leave a new selection pending (changed := 1, newSelection in ascending order) and
 * return true when it differs from the current selection as a set of states; the same
 * states in another order count as unchanged (false, nothing pending). On refusal or
 * failure they write one line to standard error, return false and leave the set
 * unchanged. `index` must be below data->nStateSets (asserted). */

/* Sorts the set's candidates by the magnitude of values[candidate] (stably, so among equal
 * magnitudes the last in candidate order wins) and takes row c of the two-dimensional
 * `table`, c being the largest candidate, as the new selection (its first nSelect entries).
 * Refuses with "Internal error, invalid table for dynamic state selection." when a
 * candidate is not below the values' element count, the set has no candidates, the table
 * is not two-dimensional, c is not below its first size, it is narrower than nSelect, or
 * row c holds an entry outside 0..nCandidates-1 or one entry twice. */
bool calculateDynamicStateSelection(DATA* data, unsigned long index, const real_array_t* values,
                                    const integer_array_t* table);

/* Eliminates the m x n column-major `jacobian` (overwritten) with complete pivoting that
 * prefers the columns other than the k candidate columns (the last k), and selects the
 * candidates whose columns end up at the last positions of the column order: for each of
 * the nSelect states, scanning positions downward from n-1, the next position whose
 * column is in `candidateColumns`; the selection is its position in that list.
 * Fails with "Internal error, failed to find column for dynamic state selection." when
 * the scan passes position 0 before every state has a column, with "Failed to pivot
 * system for dynamic state selection at time %f." when the elimination finds no pivot
 * (silent during initialization and at the experiment's start time), and refuses with the
 * invalid-table line when k exceeds nCandidates. */
bool calculateDynamicStateSelectionPivot(DATA* data, unsigned long index, double* jacobian,
                                         unsigned long m, unsigned long n,
                                         const unsigned long* candidateColumns, unsigned long k);

/* ---- Applying a selection ---- */

/* With a pending selection: clears `changed`, makes it the current selection, builds
 * `matrix` (nSelect x nCandidates, in the real pool: 1.0 at (k, selection[k]), 0.0
 * elsewhere), logs "Dynamic state set no. <index> changed to {...} at <time>." and returns
 * true. Without one: nothing, false. */
bool updateSlackVars(DATA* data, unsigned long index, real_array_t* matrix);

/* The selection by table on globalData's set `index`, applied at once: when it changed,
 * `selection` takes it, `matrix` is built and the change is logged as by updateSlackVars,
 * and the result is true; `changed` and `newSelection` are not touched. Refusals as for
 * calculateDynamicStateSelection. */
bool updateSlackVarsOld(unsigned long index, real_array_t* matrix, const real_array_t* values,
                        const integer_array_t* table);

/* When set `from` has a pending selection (changed exactly 1), set `to` gets it as its
 * pending selection. Both sets must exist and select the same number of states
 * (asserted). */
void followDynamicStateSelection(DATA* data, unsigned long from, unsigned long to);

/* `vector` := nCandidates elements in the real pool, 1.0 at the position of the k-th
 * selected state (k from 1 to nSelect, asserted) of globalData's set `index`, 0.0
 * elsewhere. */
void getSlackVars(real_array_t* vector, unsigned long index, unsigned long k);

/* ---- Texts and logging ---- */

/* The names of the selected states: "{a, b}", "{}" when nSelect is 0. */
std::string printStateSelectionStr(const DSSInfo* set);

/* Logs "Dynamic state set no. <i + 1> selection at start {...}." for every set of `data`. */
void logInitialDynamicStateSelection(DATA* data);

/* Position of the first of the `count` elements of `array` equal to `value`; the largest
 * unsigned long when there is none. */
unsigned long findColumn(unsigned long value, const unsigned long* array, unsigned long count);

/* ---- Initial equations ---- */

/* While globalData's record is in initialization, handles a pending step event
 * (checkForStepEvents, then handleStepEvents); nothing otherwise. Returns 0. */
int initializeSlackVariables(void);

#endif
