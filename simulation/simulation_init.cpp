/* Start values from the generated tables and the initialization of a model instance. */
#include "simulation/simulation_init.h"

#include <stdlib.h>
#include <string.h>

#include <cmath>
#include <vector>

#include "c_runtime/memory_pool.h"
#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log.h"
#include "numerics/numerics.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_events.h"

/* ---- Messages ---- */
#define MSG_STRING_PARAMETER_TOO_LONG "String parameter value exceeds maximum string length ("
#define MSG_STRING_PARAMETER_TOO_LONG_END "): "
#define MSG_INITIALIZED_STATES "Initialized states to:"
#define MSG_INITIALIZED_VALUE " %s = %f"

namespace {

/* Length limit of a Modelica string (terminator included). */
constexpr size_t STRING_LIMIT = STRING_CHAR_ELEMENTS;

// The guard keeps a zero or negative count away from memcpy: an empty table may have no array
// behind it, and a negative count cast to size_t would become a huge length. With n = 3 it copies
// 24 bytes. The two arrays must not overlap.
void copyValues(double* to, const double* from, int32_t n) {
  if (n > 0) memcpy(to, from, static_cast<size_t>(n) * sizeof(double));
}

/* Replaces each entry by a heap copy of its start value; every entry is owned by the heap,
 * so a later set or reset can free it whatever its length. */
void refillStrings(char** entries, const char* const* start, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    // Entries must be null or come from malloc or strdup before the first call, because free
    // accepts nothing else. A null start value becomes an allocated empty string, so readers need
    // no null check unless strdup itself runs out of memory.
    free(entries[i]);
    entries[i] = strdup(start[i] != nullptr ? start[i] : "");
  }
}

}  // namespace

// Overwrites the current values in place, so the arrays of data must already be allocated with the
// sizes given by its counts. Derivatives have no start table here and keep whatever they held.
void setStartValuesFromModel(DATA* data) {
  copyValues(data->states, data->states_start, data->nStates);
  copyValues(data->algebraics, data->algebraics_start, data->nAlgebraics);
  copyValues(data->parameters, data->parameters_start, data->nParameters);
  copyValues(data->inputs, data->inputs_start, data->nInputs);
  refillStrings(data->stringAlgebraics, data->string_algebraics_start, data->nStringAlgebraics);
  for (int32_t i = 0; i < data->nStringParameters; ++i) {
    const char* value = data->string_parameters_start[i];
    // strnlen stops at the limit, so an overlong value is not scanned to its end. A length equal
    // to the limit already counts as too long, since the terminator needs one place. This only
    // warns: refillStrings below still copies the whole string.
    if (value != nullptr && strnlen(value, STRING_LIMIT) >= STRING_LIMIT) {
      oskm_Logger(data->callbacks, LOG_WARNING, SUBSYS_INIT)
          << MSG_STRING_PARAMETER_TOO_LONG << STRING_LIMIT << MSG_STRING_PARAMETER_TOO_LONG_END
          << value;
    }
  }
  refillStrings(data->stringParameters, data->string_parameters_start, data->nStringParameters);
}

// Runs the model's own initial equations first and then, for an overdetermined model, the
// least-squares search, which starts from the values they left. The search result replaces that of
// initial_function.
int32_t initialize(DATA* data, InitializationMethod method) {
  data->discreteEvaluation = 1;
  int32_t result = initial_function();
  if (overDeterminedInitialization) result = initializeOverDetermined(data, method);
  // Checked after both steps, so a model error takes precedence over either result. Returning here
  // skips saveall and storeLastEvent, leaving the pre and last-event values as they were.
  if (modelErrorCode != MODEL_ERROR_NONE) return INITIALIZE_MODEL_ERROR;

  oskm_log_msg_fmt(data->callbacks, LOG_NORMAL, SUBSYS_INIT, "%s", MSG_INITIALIZED_STATES);
  for (int32_t i = 0; i < data->nStates; ++i) {
    oskm_log_msg_fmt(data->callbacks, LOG_NORMAL, SUBSYS_INIT, MSG_INITIALIZED_VALUE,
                     data->state_names[i], data->states[i]);
    oskm_log_msg_fmt(data->callbacks, LOG_NORMAL, SUBSYS_INIT, MSG_INITIALIZED_VALUE,
                     data->derivative_names[i], data->derivatives[i]);
  }
  data->discreteEvaluation = 0;
  // From here the initialized values are the reference for event detection: without this copy the
  // first check would compare against older pre values. It also happens when the search reported
  // failure, as only a model error returns earlier.
  saveall(data);
  storeLastEvent(data);
  return result;
}

/* ---- Least-squares initialization ---- */

namespace {

/* Settings of the two searches. */
constexpr double FULFILLED_GUESS = 1e-9;      /* objective at the guess that needs no search */
// Limit for the sum of squares, not for a single residual: residuals 0.003 and -0.004 give 2.5e-5
// and are rejected, while 0.003 alone gives 9e-6 and passes.
constexpr double CONSISTENT_OBJECTIVE = 1e-5; /* objective of a consistent system */
constexpr double REPORTED_RESIDUAL = 1e-6;    /* residuals listed for an inconsistent one */
// Trust region radii of NEWUOA, in the units of the unknowns: the first bounds the early steps,
// the second sets the final accuracy.
constexpr double NEWUOA_RHOBEG = 10.0;
constexpr double NEWUOA_RHOEND = 1e-9;
constexpr int32_t NEWUOA_MAXFUN = 50000;
constexpr int32_t NEWUOA_IPRINT_VERBOSE = 2;
constexpr double SIMPLEX_STEP = 0.5;
constexpr int32_t SIMPLEX_MAX = 500000;
constexpr int32_t SIMPLEX_IPRINT_VERBOSE = 100;
constexpr int32_t SIMPLEX_IPRINT_QUIET = -1;
constexpr double SIMPLEX_STOPCR = 1e-6;
constexpr int32_t SIMPLEX_NLOOP = 6000;
constexpr int32_t SIMPLEX_IQUAD = 0;
constexpr double SIMPLEX_SIMP = 1e-6;

/* Fault codes of nelmead_ that simplex_initialization reports. */
enum : int32_t {
  SIMPLEX_MAX_EXCEEDED = 1,
  SIMPLEX_NOT_POSITIVE = 2,
  SIMPLEX_NO_VALUES = 3,
  SIMPLEX_BAD_NLOOP = 4,
  SIMPLEX_TOO_MANY_VALUES = 5
};

/* The message of a fault of nelmead_ other than SIMPLEX_MAX_EXCEEDED; null for none. */
const char* simplexFaultText(int32_t ifault) {
  switch (ifault) {
    case SIMPLEX_NOT_POSITIVE:
      return MSG_SIMPLEX_INCONSISTENT;
    case SIMPLEX_NO_VALUES:
      return MSG_SIMPLEX_NO_VALUES;
    case SIMPLEX_BAD_NLOOP:
      return MSG_SIMPLEX_NLOOP;
    case SIMPLEX_TOO_MANY_VALUES:
      return MSG_SIMPLEX_TOO_MANY_VALUES;
    // SIMPLEX_MAX_EXCEEDED also ends up here, so the caller has to handle that code before asking
    // for a text.
    default:
      return nullptr;
  }
}

bool initVerbose() { return debugActiveSubsys(LOG_VERBOSE, SUBSYS_INIT) != 0; }

/* The objective at the guess values, as both searches start: the value place holds 1.0. */
double objectiveAtGuess(int32_t* n, double* z) {
  double f = 1.0;
  leastSquare(n, z, &f);
  return f;
}

}  // namespace

// Objective of both minimisers: writes the trial point into the model, evaluates the equations and
// returns the sum of squared initial residuals. The callback signature has no room for a context,
// so it works on globalData, which must be the record being initialized.
void leastSquare(int32_t* /*n*/, double* z, double* f) {
  DATA* data = globalData;
  int32_t k = 0;
  // Unpacks z in the order in which initializeOverDetermined packed it: free states, then free
  // parameters. If only states[1] and parameters[0] are free, z[0] goes to the former and z[1] to
  // the latter. Changing one order requires changing the other.
  for (int32_t i = 0; i < data->nStates; ++i)
    if (!data->states_init_fixed[i]) data->states[i] = z[k++];
  for (int32_t i = 0; i < data->nParameters; ++i)
    if (!data->parameters_init_fixed[i]) data->parameters[i] = z[k++];

  // Trial points may lie outside the range the model's assertions allow, so the checks are off
  // while the equations run. The residuals come last because they may depend on values computed by
  // these functions.
  data->checkAssertions = 0;
  functionODE();
  functionDAE_output();
  functionDAE_output2();
  data->checkAssertions = 1;
  initial_residual();

  // Without residuals the sum stays 0, which both searches accept at the guess.
  double sum = 0.0;
  for (int32_t i = 0; i < data->nInitialResiduals; ++i)
    sum += data->initialResiduals[i] * data->initialResiduals[i];
  *f = sum;
  oskm_log_msg_fmt(data->callbacks, LOG_NORMAL, SUBSYS_INIT, MSG_INITIAL_RESIDUAL, sum);
}

int32_t reportResidualValue(DATA* data, double f) {
  /* Written so that a NaN objective counts as inconsistent. */
  if (f <= CONSISTENT_OBJECTIVE) return INITIALIZE_DONE;
  oskm_log_msg_fmt(data->callbacks, LOG_ERROR, SUBSYS_INIT, "%s", MSG_NOT_CONSISTENT);
  oskm_log_msg_fmt(data->callbacks, LOG_ERROR, SUBSYS_INIT, MSG_LEAST_SQUARE_VALUE, f);
  for (int32_t i = 0; i < data->nInitialResiduals; ++i) {
    // A NaN residual fails this comparison and is not listed; it shows only in the total logged
    // above.
    if (std::fabs(data->initialResiduals[i]) > REPORTED_RESIDUAL)
      oskm_log_msg_fmt(data->callbacks, LOG_ERROR, SUBSYS_INIT, MSG_RESIDUAL_VALUE, i,
                       data->initialResiduals[i]);
  }
  return INITIALIZE_LEAST_SQUARES_FAILED;
}

// Number of doubles NEWUOA needs as workspace for 2n + 1 interpolation points; npt must match the
// value newuoa_initialization passes. For n = 2, npt is 5 and the result is 18 * 7 + 15 = 141.
// Computing in size_t avoids 32-bit overflow, which the product would reach at n = 20000.
size_t newuoaWorkLength(int32_t n) {
  const size_t npt = 2 * static_cast<size_t>(n) + 1, free = static_cast<size_t>(n);
  return (npt + 13) * (npt + free) + 3 * free * (free + 3) / 2;
}

int32_t newuoa_initialization(DATA* data, int32_t* n, double* z) {
  int32_t iprint = initVerbose() ? NEWUOA_IPRINT_VERBOSE : 0;
  int32_t maxfun = NEWUOA_MAXFUN;
  double rhobeg = NEWUOA_RHOBEG, rhoend = NEWUOA_RHOEND;
  int32_t npt = 2 * *n + 1;
  std::vector<double> work(newuoaWorkLength(*n));

  double f = objectiveAtGuess(n, z);
  // The evaluation has already written the guess into the model, so nothing needs copying back. A
  // NaN objective fails the test and goes on to the search.
  if (std::fabs(f) <= FULFILLED_GUESS) {
    oskm_log_msg_fmt(data->callbacks, LOG_NORMAL, SUBSYS_INIT, "%s", MSG_GUESS_FULFILLED);
    return INITIALIZE_DONE;
  }
  oskm_log_msg_fmt(data->callbacks, LOG_NORMAL, SUBSYS_INIT, MSG_GUESS_RESIDUAL, f);
  newuoa_(n, &npt, z, &rhobeg, &rhoend, &iprint, &maxfun, work.data(), leastSquare);
  /* Once more at the point found: it is then the model's. */
  leastSquare(n, z, &f);
  // The evaluation above also refilled initialResiduals, so the residuals listed on failure belong
  // to the same point as f. Success is judged by this value alone, whether or not the search used
  // up its evaluations.
  return reportResidualValue(data, f);
}

int32_t simplex_initialization(DATA* data, int32_t* n, double* z) {
  std::vector<double> step(static_cast<size_t>(*n), SIMPLEX_STEP);
  std::vector<double> variances(static_cast<size_t>(*n)); /* written by the fit only */
  // The settings are copied into variables because nelmead_ takes every argument by address.
  int32_t max = SIMPLEX_MAX, iprint = initVerbose() ? SIMPLEX_IPRINT_VERBOSE : SIMPLEX_IPRINT_QUIET;
  int32_t nloop = SIMPLEX_NLOOP, iquad = SIMPLEX_IQUAD, ifault = 0;
  double stopcr = SIMPLEX_STOPCR, simp = SIMPLEX_SIMP, minimum = 0.0;

  const double f = objectiveAtGuess(n, z);
  if (std::fabs(f) <= FULFILLED_GUESS) {
    oskm_log_msg_fmt(data->callbacks, LOG_NORMAL, SUBSYS_INIT, "%s", MSG_GUESS_FULFILLED_SIMPLEX);
    return INITIALIZE_DONE;
  }
  oskm_log_msg_fmt(data->callbacks, LOG_NORMAL, SUBSYS_INIT, MSG_GUESS_RESIDUAL, f);
  nelmead_(z, step.data(), n, &minimum, &max, &iprint, &stopcr, &nloop, &iquad, &simp,
           variances.data(), leastSquare, &ifault);
  if (ifault == SIMPLEX_MAX_EXCEEDED) {
    oskm_log_msg_fmt(data->callbacks, LOG_ERROR, SUBSYS_INIT, MSG_SIMPLEX_MAX_EVALUATIONS,
                     static_cast<long>(SIMPLEX_MAX));
    return INITIALIZE_LEAST_SQUARES_FAILED;
  }
  /* Any other fault leaves no minimum to report on (5: refused before anything was
   * written). */
  if (const char* text = simplexFaultText(ifault)) {
    oskm_log_msg_fmt(data->callbacks, LOG_ERROR, SUBSYS_INIT, "%s", text);
    return INITIALIZE_LEAST_SQUARES_FAILED;
  }
  return reportResidualValue(data, minimum);
}

int32_t initializeOverDetermined(DATA* data, InitializationMethod method) {
  int32_t n = 0;
  for (int32_t i = 0; i < data->nStates; ++i)
    if (!data->states_init_fixed[i]) ++n;
  for (int32_t i = 0; i < data->nParameters; ++i)
    if (!data->parameters_init_fixed[i]) ++n;

  oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_INIT, "%s", MSG_FIXED_ATTRIBUTE);
  for (int32_t i = 0; i < data->nStates; ++i)
    oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_INIT, MSG_FIXED_STATE,
                     data->state_names[i], data->states_init_fixed[i] ? "true" : "false");
  oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_INIT, MSG_NON_FIXED_COUNT, n);
  // Returns before a minimiser is called with zero unknowns; the residuals are not evaluated in
  // this case.
  if (n == 0) {
    oskm_log_msg_fmt(data->callbacks, LOG_VERBOSE, SUBSYS_INIT, "%s", MSG_NOTHING_TO_CALCULATE);
    return INITIALIZE_DONE;
  }

  /* Owned here, so that an exception of the equations through a minimiser releases it. */
  std::vector<double> z;
  z.reserve(static_cast<size_t>(n));
  // The current values serve as the guess. z is not copied back after the search, since
  // leastSquare writes each point into the model itself.
  for (int32_t i = 0; i < data->nStates; ++i)
    if (!data->states_init_fixed[i]) z.push_back(data->states[i]);
  for (int32_t i = 0; i < data->nParameters; ++i)
    if (!data->parameters_init_fixed[i]) z.push_back(data->parameters[i]);

  switch (method) {
    case INIT_METHOD_SIMPLEX:
      return simplex_initialization(data, &n, z.data());
    case INIT_METHOD_DEFAULT:
    case INIT_METHOD_NEWUOA:
      return newuoa_initialization(data, &n, z.data());
    default:
      oskm_log_msg_fmt(data->callbacks, LOG_ERROR, SUBSYS_INIT, MSG_UNKNOWN_METHOD,
                       static_cast<int>(method));
      return INITIALIZE_LEAST_SQUARES_FAILED;
  }
}
