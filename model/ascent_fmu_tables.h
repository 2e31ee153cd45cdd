/* Description tables and counts of the AscentPilot model. */
/* Generated from model/ascent_pilot_tables.json by tools/generate_model_tables.py; do not edit. */
#ifndef ASCENT_FMU_TABLES_H
#define ASCENT_FMU_TABLES_H

#include <stddef.h>
#include <stdint.h>

#include "c_runtime/ascent_export.h"

/* The model's counts; the constructor copies them into DATA. */
namespace ascent_pilot {
constexpr int32_t nStates = 2;
constexpr int32_t nAlgebraics = 221;
constexpr int32_t nParameters = 119;
constexpr int32_t nInputs = 7;
constexpr int32_t nOutputs = 3;
constexpr int32_t nZeroCrossings = 4;
constexpr size_t nHomotopySystems = 2;
constexpr size_t nEquationSystemsInit = 67;
constexpr size_t nEquationSystemsOde = 63;
constexpr int32_t nExtraValues = 0;
constexpr int32_t nInitialResiduals = 0;
constexpr int32_t nGroupItems = 0;
constexpr int32_t nReservedA = 0;
constexpr int32_t nReservedB = 0;
constexpr int32_t nStringAlgebraics = 0;
constexpr int32_t nStringParameters = 0;
constexpr size_t nClocks = 0;
constexpr int32_t nStateSets = 0;
constexpr int32_t nSensitivityParameters = 0;
}  // namespace ascent_pilot

/* Boolean values of the generated equations. */
constexpr uint8_t MODELICA_TRUE = 1;
constexpr uint8_t MODELICA_FALSE = 0;

extern "C" {

/* Result flags of the save-result tables. */
ASCENT_EXPORT extern const uint32_t HIDE_NONE;
ASCENT_EXPORT extern const uint32_t HIDE_TRUE;
ASCENT_EXPORT extern const uint32_t HIDE_FALSE;
ASCENT_EXPORT extern const uint32_t STORE_TRUE;
ASCENT_EXPORT extern const uint32_t STORE_FALSE;

/* One element per variable, in the index order of its kind. */
ASCENT_EXPORT extern const char* const state_names[];
ASCENT_EXPORT extern const char* const derivative_names[];
ASCENT_EXPORT extern const char* const algvars_names[];
ASCENT_EXPORT extern const char* const param_names[];
ASCENT_EXPORT extern const char* const input_names[];
ASCENT_EXPORT extern const char* const output_names[];
ASCENT_EXPORT extern const char* const state_comments[];
ASCENT_EXPORT extern const char* const derivative_comments[];
ASCENT_EXPORT extern const char* const algvars_comments[];
ASCENT_EXPORT extern const char* const param_comments[];
ASCENT_EXPORT extern const char* const input_comments[];
ASCENT_EXPORT extern const char* const output_comments[];
ASCENT_EXPORT extern const double states_start[];
ASCENT_EXPORT extern const double algebraics_start[];
ASCENT_EXPORT extern const double parameters_start[];
ASCENT_EXPORT extern const double inputs_start[];
ASCENT_EXPORT extern const double states_min[];
ASCENT_EXPORT extern const double algebraics_min[];
ASCENT_EXPORT extern const double parameters_min[];
ASCENT_EXPORT extern const double states_max[];
ASCENT_EXPORT extern const double algebraics_max[];
ASCENT_EXPORT extern const double parameters_max[];
ASCENT_EXPORT extern const double states_nominal[];
ASCENT_EXPORT extern const uint32_t states_var_attr[];
ASCENT_EXPORT extern const uint32_t algebraics_var_attr[];
ASCENT_EXPORT extern const uint32_t parameters_var_attr[];
ASCENT_EXPORT extern const uint8_t states_init_fixed[];
ASCENT_EXPORT extern const uint8_t algebraics_init_fixed[];
ASCENT_EXPORT extern const uint8_t parameters_init_fixed[];
ASCENT_EXPORT extern uint8_t states_bound_equation[];
ASCENT_EXPORT extern uint8_t derivatives_bound_equation[];
ASCENT_EXPORT extern uint8_t algebraics_bound_equation[];
ASCENT_EXPORT extern uint8_t parameters_bound_equation[];
ASCENT_EXPORT extern uint32_t states_save_result[];
ASCENT_EXPORT extern uint32_t derivatives_save_result[];
ASCENT_EXPORT extern uint32_t algebraics_save_result[];
ASCENT_EXPORT extern uint32_t parameters_save_result[];

/* String-variable tables; null, the model has none. */
ASCENT_EXPORT extern const char* const* string_algebraics_start;
ASCENT_EXPORT extern const char* const* string_parameters_start;
ASCENT_EXPORT extern const uint32_t* stringAlgebraics_var_attr;
ASCENT_EXPORT extern const uint32_t* stringParameters_var_attr;
ASCENT_EXPORT extern uint8_t* string_algebraics_bound_equation;
ASCENT_EXPORT extern uint8_t* string_parameters_bound_equation;

}  // extern "C"

#endif
