/* The record of a hand-written test model, filled from rows of variables instead of field by
 * field: TestModelTables turns the rows into the column tables that a generated model keeps
 * as constant arrays and points a record at them. */
#ifndef TESTS_SUPPORT_MODEL_RECORD_H
#define TESTS_SUPPORT_MODEL_RECORD_H

#include <float.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "simulation/model_interface.h"
#include "simulation/simulation_allocation.h"
#include "simulation/simulation_data.h"

/* One variable of a test model: its row in the model's tables. */
struct TestVariable {
  std::string name;
  double start = 0.0;
  uint32_t attributes = 0; /* VAR_ATTR_* bits */
  uint8_t fixed = 1;       /* the start value is fixed */
  std::string comment = "";
  double min = -1e300;
  double max = 1e300;
};

/* Rows named prefix0, prefix1, ... with the other columns at their defaults. */
inline std::vector<TestVariable> numberedVariables(const std::string& prefix, int count) {
  std::vector<TestVariable> rows(count > 0 ? count : 0);
  for (int i = 0; i < count; ++i) rows[i].name = prefix + std::to_string(i);
  return rows;
}

/* A test model's variables and counts. Derivatives take the rows of the states, named
 * "der(<state>)" with an empty comment; inputs and outputs read only name, comment and (for
 * inputs) start. Every variable is saved in results and has no binding equation. */
struct TestModelDescription {
  std::vector<TestVariable> states;
  std::vector<TestVariable> algebraics;
  std::vector<TestVariable> parameters;
  std::vector<TestVariable> inputs;
  std::vector<TestVariable> outputs;
  int32_t nZeroCrossings = 0;
  int32_t nStringParameters = 0;
  int32_t nInitialResiduals = 0;
};

/* The column tables of a test model, built once from its description; they must outlive
 * every record filled from them. */
class TestModelTables {
 public:
  explicit TestModelTables(const TestModelDescription& description)
      : model(description), stringParametersStart(description.nStringParameters, nullptr) {
    for (const TestVariable& v : model.states) {
      derivativeNames.push_back("der(" + v.name + ")");
    }
    states = Columns(model.states);
    derivatives = Columns(derivativeRows());
    algebraics = Columns(model.algebraics);
    parameters = Columns(model.parameters);
    inputs = Columns(model.inputs);
    outputs = Columns(model.outputs);
    stringParametersAttributes.assign(model.nStringParameters, 0);
    statesNominal.assign(model.states.size(), 1.0);
  }
  TestModelTables(const TestModelTables&) = delete;
  TestModelTables& operator=(const TestModelTables&) = delete;

  /* Start value of state i, for models whose start depends on the scenario. */
  void setStateStart(size_t i, double value) { states.start[i] = value; }
  /* Start text of string parameter i; the text must outlive the records filled. */
  void setStringParameterStart(size_t i, const char* text) { stringParametersStart[i] = text; }

  /* Sets the record's counts and points it at the tables. Value arrays are not touched. */
  void fill(DATA* d) {
    d->nStates = count(model.states);
    d->nAlgebraics = count(model.algebraics);
    d->nParameters = count(model.parameters);
    d->nInputs = count(model.inputs);
    d->nOutputs = count(model.outputs);
    d->nZeroCrossings = model.nZeroCrossings;
    d->nStringParameters = model.nStringParameters;
    d->nInitialResiduals = model.nInitialResiduals;
    d->state_names = states.names.data();
    d->derivative_names = derivatives.names.data();
    d->algvars_names = algebraics.names.data();
    d->param_names = parameters.names.data();
    d->input_names = inputs.names.data();
    d->output_names = outputs.names.data();
    d->state_comments = states.comments.data();
    d->derivative_comments = derivatives.comments.data();
    d->algvars_comments = algebraics.comments.data();
    d->param_comments = parameters.comments.data();
    d->input_comments = inputs.comments.data();
    d->output_comments = outputs.comments.data();
    d->states_start = states.start.data();
    d->algebraics_start = algebraics.start.data();
    d->parameters_start = parameters.start.data();
    d->inputs_start = inputs.start.data();
    d->states_nominal = statesNominal.data();
    d->states_min = states.min.data();
    d->states_max = states.max.data();
    d->algebraics_min = algebraics.min.data();
    d->algebraics_max = algebraics.max.data();
    d->parameters_min = parameters.min.data();
    d->parameters_max = parameters.max.data();
    d->states_var_attr = states.attributes.data();
    d->algebraics_var_attr = algebraics.attributes.data();
    d->parameters_var_attr = parameters.attributes.data();
    d->stringParameters_var_attr = stringParametersAttributes.data();
    d->states_init_fixed = states.fixed.data();
    d->algebraics_init_fixed = algebraics.fixed.data();
    d->parameters_init_fixed = parameters.fixed.data();
    d->states_bound_equation = states.bound.data();
    d->derivatives_bound_equation = derivatives.bound.data();
    d->algebraics_bound_equation = algebraics.bound.data();
    d->parameters_bound_equation = parameters.bound.data();
    d->states_save_result = states.save.data();
    d->derivatives_save_result = derivatives.save.data();
    d->algebraics_save_result = algebraics.save.data();
    d->parameters_save_result = parameters.save.data();
    d->string_parameters_start = stringParametersStart.data();
  }

 private:
  /* The tables of one kind of variable, one entry per row. */
  struct Columns {
    Columns() = default;
    explicit Columns(const std::vector<TestVariable>& rows) {
      for (const TestVariable& v : rows) {
        names.push_back(v.name.c_str());
        comments.push_back(v.comment.c_str());
        start.push_back(v.start);
        min.push_back(v.min);
        max.push_back(v.max);
        attributes.push_back(v.attributes);
        fixed.push_back(v.fixed);
        bound.push_back(0);
        save.push_back(1);
      }
    }
    std::vector<const char*> names, comments;
    std::vector<double> start, min, max;
    std::vector<uint32_t> attributes;
    std::vector<uint8_t> fixed, bound;
    std::vector<uint32_t> save;
  };

  static int32_t count(const std::vector<TestVariable>& rows) {
    return static_cast<int32_t>(rows.size());
  }
  const std::vector<TestVariable>& derivativeRows() {
    derivativeVariables.clear();
    for (const std::string& name : derivativeNames) {
      TestVariable v;
      v.name = name;
      derivativeVariables.push_back(v);
    }
    return derivativeVariables;
  }

  const TestModelDescription model;
  std::vector<std::string> derivativeNames;
  std::vector<TestVariable> derivativeVariables;
  Columns states, derivatives, algebraics, parameters, inputs, outputs;
  std::vector<uint32_t> stringParametersAttributes;
  std::vector<double> statesNominal;
  std::vector<const char*> stringParametersStart;
};

/* The experiment record that osk_model_create gives a new instance: start 0, stop 1, no
 * tolerance, zero-crossing epsilon 1e-10, residual tolerance 1e-12, comparison epsilon
 * DBL_EPSILON. */
inline ExperimentInfo defaultExperiment() {
  return ExperimentInfo{0.0, 1.0, 0, 0.0, 0, 1e-10, 1e-12, DBL_EPSILON};
}

/* A zeroed record that `tables` fill, named model_name, with one initial and one derivative
 * equation system and the value arrays that `flags` select, made the model's current record. Null
 * when the record or one of its arrays cannot be allocated. */
inline DATA* buildModelRecord(DATA_FLAGS flags, TestModelTables& tables) {
  DATA* data = static_cast<DATA*>(calloc(1, sizeof(DATA)));
  if (data == nullptr) return nullptr;
  tables.fill(data);
  data->model_name = model_name;
  data->nEquationSystemsInit = 1;
  data->nEquationSystemsOde = 1;
  if (allocateDataMembers(data, flags) != 0) {
    free(data);
    return nullptr;
  }
  setLocalData(data);
  return data;
}

#endif
