/* Construction and release of the AscentPilot data record, and the model's constants. */
#include <stdlib.h>

#include "model/ascent_fmu_tables.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_allocation.h"
#include "simulation/simulation_data.h"

// Name of the equation function that failed during event iteration; the engine writes it.
const char* modelErrorSource = nullptr;

extern "C" {

// Exported through the declarations in simulation_data.h.
const char* model_name = "AscentPilot";
const char* model_dir = ".";
// Stays 0 as long as jacODE writes nothing. A nonzero value here would announce a Jacobian that
// the model does not compute.
const int hasAnalyticODEJacobian = 0;
const int overDeterminedInitialization = 0;

// Record that the equation functions work on. It is null until initializeDataStruc succeeds or
// setLocalData is called, and functionODE dereferences it without a test.
DATA* localData = nullptr;

// Switches the equation functions to another record. The cast is unchecked, so the argument must
// point to a DATA; ownership does not change.
void setLocalData(void* data) { localData = static_cast<DATA*>(data); }

// Counts and table pointers of this model; everything else stays zero.
static void fillCountsAndTables(DATA* data) {
  using namespace ascent_pilot;
  // The right-hand names are constants of namespace ascent_pilot. The assertions beside the tables
  // tie them to the table lengths: 2 states, 221 algebraics, 119 parameters, 7 inputs, 3 outputs.
  data->nStates = nStates;
  data->nAlgebraics = nAlgebraics;
  data->nParameters = nParameters;
  data->nReservedA = nReservedA;
  data->nReservedB = nReservedB;
  data->nExtraValues = nExtraValues;
  data->nInputs = nInputs;
  data->nOutputs = nOutputs;
  data->nZeroCrossings = nZeroCrossings;
  data->nInitialResiduals = nInitialResiduals;
  data->nGroupItems = nGroupItems;
  data->nSensitivityParameters = nSensitivityParameters;
  data->nStateSets = nStateSets;
  data->nStringAlgebraics = nStringAlgebraics;
  data->nStringParameters = nStringParameters;
  data->nEquationSystemsInit = nEquationSystemsInit;
  data->nEquationSystemsOde = nEquationSystemsOde;
  data->noMixedSystems = 1;
  data->nHomotopySystems = nHomotopySystems;
  data->nClocks = nClocks;

  // Only pointers are stored, so all records share the same static tables. The bound_equation and
  // save_result tables are writable, and a change made through one record shows in the others.
  data->states_min = states_min;
  data->algebraics_min = algebraics_min;
  data->parameters_min = parameters_min;
  data->states_max = states_max;
  data->algebraics_max = algebraics_max;
  data->parameters_max = parameters_max;
  data->states_start = states_start;
  data->algebraics_start = algebraics_start;
  data->parameters_start = parameters_start;
  data->inputs_start = inputs_start;
  data->states_nominal = states_nominal;
  data->states_var_attr = states_var_attr;
  data->algebraics_var_attr = algebraics_var_attr;
  data->parameters_var_attr = parameters_var_attr;
  data->states_init_fixed = states_init_fixed;
  data->algebraics_init_fixed = algebraics_init_fixed;
  data->parameters_init_fixed = parameters_init_fixed;
  data->states_save_result = states_save_result;
  data->derivatives_save_result = derivatives_save_result;
  data->algebraics_save_result = algebraics_save_result;
  data->parameters_save_result = parameters_save_result;
  data->states_bound_equation = states_bound_equation;
  data->derivatives_bound_equation = derivatives_bound_equation;
  data->algebraics_bound_equation = algebraics_bound_equation;
  data->parameters_bound_equation = parameters_bound_equation;
  data->model_name = model_name;
  data->state_names = state_names;
  data->derivative_names = derivative_names;
  data->algvars_names = algvars_names;
  data->param_names = param_names;
  data->input_names = input_names;
  data->output_names = output_names;
  data->state_comments = state_comments;
  data->derivative_comments = derivative_comments;
  data->algvars_comments = algvars_comments;
  data->param_comments = param_comments;
  data->input_comments = input_comments;
  data->output_comments = output_comments;

  // These six pointers are null in this model's tables, so nothing may be read through them.
  data->string_algebraics_start = string_algebraics_start;
  data->string_parameters_start = string_parameters_start;
  data->stringAlgebraics_var_attr = stringAlgebraics_var_attr;
  data->stringParameters_var_attr = stringParameters_var_attr;
  data->string_algebraics_bound_equation = string_algebraics_bound_equation;
  data->string_parameters_bound_equation = string_parameters_bound_equation;
}

DATA* initializeDataStruc(DATA_FLAGS flags) {
  // The host process must survive a failed instantiation: an allocation
  // failure is reported as a null record, not by ending the process.
  DATA* data = static_cast<DATA*>(calloc(1, sizeof(DATA)));
  if (data == nullptr) {
    return nullptr;
  }
  // Must precede the allocation: allocateDataMembers receives just the record and the flags, so
  // the model's sizes have to stand in the record by then.
  fillCountsAndTables(data);
  data->reservedFlagG = 0;
  if (allocateDataMembers(data, flags) != 0) {
    // Releases whatever was allocated before the failure, then the record itself. setLocalData has
    // not run yet, so localData keeps its previous value.
    freeDataMembers(data, flags);
    free(data);
    return nullptr;
  }
  // Overrides the count copied from the table constant, so that a count of zero goes with the null
  // stateSets pointer.
  data->nStateSets = 0;
  data->stateSets = nullptr;
  setLocalData(data);
  return data;
}

// Releases the members but not the record, which came from calloc and remains for the caller to
// free. localData is not reset either.
void deInitializeDataStruc(DATA* data, DATA_FLAGS flags) { freeDataMembers(data, flags); }

}  // extern "C"
