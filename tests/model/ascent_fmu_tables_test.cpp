/* Tests of the AscentPilot tables: counts, names, attributes, descriptions, exact values. */
#include "model/ascent_fmu_tables.h"

#include <float.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "simulation/simulation_data.h"

namespace {

using namespace ascent_pilot;

// Value references number states, derivatives, algebraics, then parameters.
std::string nameAtValueReference(int vr) {
  // Each test that fails takes the size of that block off vr, so vr becomes an index into the next
  // table. For example 224 goes to 222, then 220, which is below 221 and picks the last algebraic.
  // A negative vr would pass the first test and index before state_names, so callers pass zero or
  // more.
  if (vr < nStates) return state_names[vr];
  vr -= nStates;
  if (vr < nStates) return derivative_names[vr];
  vr -= nStates;
  if (vr < nAlgebraics) return algvars_names[vr];
  vr -= nAlgebraics;
  if (vr < nParameters) return param_names[vr];
  // A reference past the last parameter, 344 or more, gives an empty string instead of a read
  // beyond the table.
  return "";
}

// T is deduced from both the table and the value, so the two types must agree exactly. That is why
// callers write 10u, uint8_t{0} or name the type as countEqual<uint8_t>; a plain 1 against a
// uint8_t table would not compile otherwise. The length n is taken on trust from the caller.
template <typename T>
int countEqual(const T* table, int n, T value) {
  return static_cast<int>(std::count(table, table + n, value));
}

TEST(ModelTables, CountsOfTheModel) {
  // The literals are written out on purpose: the loops further down run to these same constants,
  // so a wrong count would shorten or lengthen them too and has to be caught here.
  EXPECT_EQ(nStates, 2);
  EXPECT_EQ(nAlgebraics, 221);
  EXPECT_EQ(nParameters, 119);
  EXPECT_EQ(nInputs, 7);
  EXPECT_EQ(nOutputs, 3);
  EXPECT_EQ(nZeroCrossings, 4);
  EXPECT_EQ(nHomotopySystems, 2u);
  EXPECT_EQ(nEquationSystemsInit, 67u);
  EXPECT_EQ(nEquationSystemsOde, 63u);
  // Last valid value reference: 2 + 2 + 221 + 119 - 1.
  EXPECT_EQ(2 * nStates + nAlgebraics + nParameters - 1, 343);
}

struct NamedReference {
  int valueReference;
  const char* name;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// row type. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const NamedReference& row, std::ostream* os) { *os << "vr" << row.valueReference; }

class ModelTablesByValueReference : public ::testing::TestWithParam<NamedReference> {};

TEST_P(ModelTablesByValueReference, NameMatches) {
  // The helper returns std::string, so EXPECT_EQ compares the text and not two pointers.
  EXPECT_EQ(nameAtValueReference(GetParam().valueReference), GetParam().name);
}

// The rows sit mostly at block borders, where an offset error shows: 0 is the first state, 3 the
// last derivative, 224 the last algebraic, 225 the first parameter and 343 the last. Reference 60
// is 4 + 56, the first output, and 218 is 4 + 214, the first input.
INSTANTIATE_TEST_SUITE_P(Samples, ModelTablesByValueReference,
                         ::testing::Values(NamedReference{0, "controller.D.x"},
                                           NamedReference{3, "der(forward_controller.D.x)"},
                                           NamedReference{60, "y[1]"},
                                           NamedReference{218, "direction[1]"},
                                           NamedReference{224, "position[3]"},
                                           NamedReference{225, "altitudeConverter1.const.k"},
                                           NamedReference{343, "target_height.k"}));

// Inputs and outputs have no storage of their own here: inputs are algebraics 214 to 220, the last
// seven of 221, and outputs are 56 to 58. Moving a variable in the algebraic table means changing
// these offsets as well.
TEST(ModelTables, InputsAndOutputsAreTheirAlgebraics) {
  for (int i = 0; i < nInputs; ++i) {
    EXPECT_STREQ(input_names[i], algvars_names[214 + i]) << i;
    EXPECT_STREQ(input_comments[i], "");
    EXPECT_EQ(algebraics_var_attr[214 + i], static_cast<uint32_t>(VAR_ATTR_INPUT));
  }
  for (int i = 0; i < nOutputs; ++i) {
    EXPECT_STREQ(output_names[i], algvars_names[56 + i]) << i;
    EXPECT_STREQ(output_comments[i], "");
  }
  EXPECT_STREQ(input_names[3], "height");
}

TEST(ModelTables, AttributeCounts) {
  // Booleans carry VAR_ATTR_DISCRETE_TYPE | VAR_ATTR_DISCRETE = 10; inputs 32.
  EXPECT_EQ(countEqual(algebraics_var_attr, nAlgebraics, 10u), 9);
  EXPECT_EQ(countEqual(algebraics_var_attr, nAlgebraics, 32u), 7);
  // 9 + 7 + 205 = 221, so the three counts together leave no algebraic with another attribute
  // value.
  EXPECT_EQ(countEqual(algebraics_var_attr, nAlgebraics, 0u), 205);
  EXPECT_EQ(algebraics_var_attr[37], 10u);  // launchSwitch.y
  // Likewise 92 + 15 + 6 + 6 = 119 covers each parameter once. The values are bit sets: 11 is 10
  // with bit 1 added, 26 is 10 with bit 16 added.
  EXPECT_EQ(countEqual(parameters_var_attr, nParameters, 8u), 92);
  EXPECT_EQ(countEqual(parameters_var_attr, nParameters, 10u), 15);
  EXPECT_EQ(countEqual(parameters_var_attr, nParameters, 11u), 6);
  EXPECT_EQ(countEqual(parameters_var_attr, nParameters, 26u), 6);
  EXPECT_EQ(countEqual(states_var_attr, nStates, 0u), 2);
}

TEST(ModelTables, FlagTables) {
  EXPECT_EQ(countEqual(states_init_fixed, nStates, uint8_t{0}), nStates);
  EXPECT_EQ(countEqual(algebraics_init_fixed, nAlgebraics, uint8_t{0}), nAlgebraics);
  EXPECT_EQ(countEqual(parameters_init_fixed, nParameters, uint8_t{1}), nParameters);
  EXPECT_EQ(countEqual<uint8_t>(states_bound_equation, nStates, 1), nStates);
  EXPECT_EQ(countEqual<uint8_t>(derivatives_bound_equation, nStates, 1), nStates);
  EXPECT_EQ(countEqual<uint8_t>(algebraics_bound_equation, nAlgebraics, 1), nAlgebraics);
  EXPECT_EQ(countEqual<uint8_t>(parameters_bound_equation, nParameters, 1), nParameters);
  // These string tables are null pointers, not empty arrays, so code that uses them must not index
  // them.
  EXPECT_EQ(string_algebraics_start, nullptr);
  EXPECT_EQ(string_parameters_bound_equation, nullptr);
}

TEST(ModelTables, SaveResultHidesOnlyTheFourWithFlags) {
  EXPECT_EQ(countEqual(states_save_result, nStates, HIDE_NONE), nStates);
  EXPECT_EQ(countEqual(derivatives_save_result, nStates, HIDE_NONE), nStates);
  EXPECT_EQ(countEqual(algebraics_save_result, nAlgebraics, HIDE_NONE), nAlgebraics);
  // The count of four and the four distinct indices below work as a pair: together they prove that
  // no other parameter is hidden.
  EXPECT_EQ(countEqual(parameters_save_result, nParameters, HIDE_TRUE), 4);
  for (int p : {44, 45, 82, 83}) EXPECT_EQ(parameters_save_result[p], HIDE_TRUE) << param_names[p];
}

struct Described {
  const char* tableName;
  const char* const* table;
  int index;
  const char* text;
};

void PrintTo(const Described& row, std::ostream* os) { *os << row.tableName << "_" << row.index; }

// The macro makes the label from the table's own name, so the printed name cannot drift from the
// table that is read. The values fill Described by position, so its fields must keep their order.
#define DESCRIBED(table, index, text) \
  Described { #table, table, index, text }

class ModelTablesDescription : public ::testing::TestWithParam<Described> {};

TEST_P(ModelTablesDescription, IsExact) {
  EXPECT_STREQ(GetParam().table[GetParam().index], GetParam().text);
}

// The rows favour irregular texts: an empty one, one that ends in a blank, and entry 104, where
// the type suffix follows an empty description and so begins with a blank.
INSTANTIATE_TEST_SUITE_P(
    Samples, ModelTablesDescription,
    ::testing::Values(
        DESCRIBED(state_comments, 1, "State of block"),
        // The derivative description ends in a blank.
        DESCRIBED(derivative_comments, 0, "Derivative of x "),
        DESCRIBED(algvars_comments, 0, "Connector 1 of Real input signals"),
        DESCRIBED(algvars_comments, 4, ""),
        DESCRIBED(algvars_comments, 37, "Connector of Boolean output signal [:#(type=Boolean)]"),
        DESCRIBED(algvars_comments, 104, " [:#(type=Boolean)]"),
        DESCRIBED(algvars_comments, 193, "Connector of setpoint input signal"),
        DESCRIBED(param_comments, 14,
                  "Time constants (T>0 required; T=0 is ideal derivative block) [s]"),
        DESCRIBED(
            param_comments, 39,
            "Type of initialization (1: no init, 2: steady state, 3: initial state, 4: initial "
            "output) [:#(type=enumeration(NoInit, SteadyState, InitialState, InitialOutput, "
            "DoNotUse_InitialIntegratorState))]"),
        DESCRIBED(param_comments, 48,
                  "Initial or guess value value for integrator output (= integrator state)"),
        DESCRIBED(param_comments, 118, "Constant output value")));

struct ExactValue {
  const char* tableName;
  const double* table;
  int index;
  const char* text;  // the value as written in the model description
};

void PrintTo(const ExactValue& row, std::ostream* os) { *os << row.tableName << "_" << row.index; }

#define EXACT(table, index, text) \
  ExactValue { #table, table, index, text }

class ModelTablesValue : public ::testing::TestWithParam<ExactValue> {};

// The comparison is exact, with no tolerance: the table entry must be the very double that strtod
// yields for the text. strtod follows the current locale, so the texts need one whose decimal
// separator is a point.
TEST_P(ModelTablesValue, RoundTripsFromItsText) {
  EXPECT_EQ(GetParam().table[GetParam().index], strtod(GetParam().text, nullptr));
}

INSTANTIATE_TEST_SUITE_P(Samples, ModelTablesValue,
                         ::testing::Values(EXACT(parameters_start, 14, "200.0"),
                                           EXACT(parameters_start, 67, "0.1"),
                                           EXACT(parameters_start, 99, "2319344.33895888"),
                                           EXACT(parameters_start, 103, "-1348580.9065405"),
                                           EXACT(parameters_start, 108, "-1966024.53833199"),
                                           EXACT(parameters_start, 111, "-5485752.91997554"),
                                           EXACT(parameters_start, 114, "309962.986807952"),
                                           EXACT(parameters_start, 118, "7500000.0"),
                                           EXACT(parameters_min, 14, "2.2250738585072014e-308"),
                                           EXACT(parameters_min, 34, "1.110223024625157e-14"),
                                           EXACT(parameters_min, 36, "0.0")));

// Plus and minus DBL_MAX stand for no bound. DBL_MIN is the smallest positive normalized double,
// not the most negative one, so as the minimum of parameter 14 it demands a value above zero, in
// line with the T>0 in that parameter's description.
TEST(ModelTables, DefaultBoundsAndStarts) {
  EXPECT_EQ(parameters_min[0], -DBL_MAX);
  EXPECT_EQ(parameters_min[14], DBL_MIN);
  EXPECT_EQ(countEqual(parameters_max, nParameters, DBL_MAX), nParameters);
  EXPECT_EQ(countEqual(algebraics_max, nAlgebraics, DBL_MAX), nAlgebraics);
  EXPECT_EQ(countEqual(algebraics_min, nAlgebraics, -DBL_MAX), nAlgebraics);
  EXPECT_EQ(countEqual(states_min, nStates, -DBL_MAX), nStates);
  EXPECT_EQ(countEqual(algebraics_start, nAlgebraics, 0.0), nAlgebraics);
  EXPECT_EQ(countEqual(states_start, nStates, 0.0), nStates);
  EXPECT_EQ(countEqual(states_nominal, nStates, 0.0), nStates);
  EXPECT_EQ(countEqual(inputs_start, nInputs, 0.0), nInputs);
}

TEST(ModelTables, BoundParameterStartsAgreeWithTheirBindings) {
  // forward_controller.D.T = forward_controller.Td / forward_controller.Nd = 1000 / 10.
  EXPECT_EQ(parameters_start[52], parameters_start[74] / parameters_start[72]);
  // Each launch-force step's height is minus its offset.
  for (int height : {99, 102, 105, 108, 111, 114})
    EXPECT_EQ(parameters_start[height], -parameters_start[height + 1]) << param_names[height];
}

}  // namespace
