/* AscentPilot driven with mistaken and hostile calls: each is refused with Error and its
 * message and changes nothing, or ends with Error instead of running on values that are not
 * numbers; the valid edges next to them still work. */
#include <gtest/gtest.h>
#include <math.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "fmi/fmi2_types.h"
#include "fmi/fmi_impl.h"
#include "fmi/solver_data.h"
#include "simulation/simulation_data.h"
#include "support/fmi_log_entries.h"
#include "support/std_capture.h"

namespace {

constexpr fmi2ValueReference VR_HEIGHT = 221;
constexpr fmi2ValueReference VR_CONTROLLER_ND = 259;
constexpr fmi2ValueReference VR_CONTROLLER_YMAX = 274;
constexpr fmi2ValueReference VR_CONTROLLER_UMIN = 258;  // controller.limiter.uMin
/* altitudeConverter2.directionConverter1.satelliteNormalize1.add31.k3 */
constexpr fmi2ValueReference VR_NORMALIZE_K3 = 238;
constexpr fmi2ValueReference VR_FORWARD_ND = 297;
constexpr fmi2ValueReference VR_INPUTS[7] = {218, 219, 220, 221, 222, 223, 224};
constexpr double kInputs[7] = {0.5, 0.25, -0.25, 7.3e6, 1000.0, -2000.0, 2000.0};
/* Every real value reference: states, derivatives, algebraic variables, parameters. */
constexpr fmi2ValueReference kRealCount = 344;
constexpr double kStopTime = 3600.0;

/* What a refused call must leave as it was. */
struct Snapshot {
  double time;
  std::vector<double> reals;
  uint32_t state;
  int derivativesUpToDate, outputsUpToDate;
  ExperimentInfo experiment;
  double solverTolerance, solverStart, solverStop;
  SolverInterface::SOLVERCALL solverCall;
};

class HostileCalls : public ::testing::Test {
 protected:
  void TearDown() override {
    if (c != nullptr) fmi2FreeInstance(c);
  }

  /* Set up 0 s to 3600 s at the default tolerance, initialized, one step to 1 s. */
  void start() {
    c = fmi2Instantiate("pilot", fmi2CoSimulation, "{guid}", "", &functions, fmi2False, fmi2True);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(fmi2SetupExperiment(c, fmi2False, 0.0, 0.0, fmi2True, kStopTime), fmi2OK);
    ASSERT_EQ(fmi2SetReal(c, VR_INPUTS, 7, kInputs), fmi2OK);
    ASSERT_EQ(fmi2EnterInitializationMode(c), fmi2OK);
    ASSERT_EQ(fmi2ExitInitializationMode(c), fmi2OK);
    ASSERT_EQ(fmi2DoStep(c, 0.0, 1.0, fmi2True), fmi2OK);
    entries.clear();
  }

  FMUInstance* instance() const { return static_cast<FMUInstance*>(c); }

  Snapshot snapshot() const {
    Snapshot s;
    s.time = instance()->data->time;
    s.reals.resize(kRealCount);
    std::vector<fmi2ValueReference> vr(kRealCount);
    for (fmi2ValueReference r = 0; r < kRealCount; ++r) vr[r] = r;
    EXPECT_EQ(fmi2GetReal(c, vr.data(), kRealCount, s.reals.data()), fmi2OK);
    s.state = instance()->state;
    s.derivativesUpToDate = instance()->derivativesUpToDate;
    s.outputsUpToDate = instance()->outputsUpToDate;
    s.experiment = *instance()->data->experiment;
    const SolverData* solver = instance()->solverData;
    s.solverTolerance = solver->simOptions.tolerance;
    s.solverStart = solver->simOptions.startTime;
    s.solverStop = solver->simOptions.stopTime;
    s.solverCall = solver->solverCall;
    return s;
  }

  static void expectUnchanged(const Snapshot& before, const Snapshot& after) {
    EXPECT_EQ(after.time, before.time);
    EXPECT_EQ(after.reals, before.reals);
    EXPECT_EQ(after.state, before.state);
    EXPECT_EQ(after.derivativesUpToDate, before.derivativesUpToDate);
    EXPECT_EQ(after.outputsUpToDate, before.outputsUpToDate);
    EXPECT_EQ(after.experiment.startTime, before.experiment.startTime);
    EXPECT_EQ(after.experiment.stopTime, before.experiment.stopTime);
    EXPECT_EQ(after.experiment.stopTimeDefined, before.experiment.stopTimeDefined);
    EXPECT_EQ(after.experiment.tolerance, before.experiment.tolerance);
    EXPECT_EQ(after.experiment.toleranceDefined, before.experiment.toleranceDefined);
    EXPECT_EQ(after.solverTolerance, before.solverTolerance);
    EXPECT_EQ(after.solverStart, before.solverStart);
    EXPECT_EQ(after.solverStop, before.solverStop);
    EXPECT_EQ(after.solverCall, before.solverCall);
  }

  /* The entries with a status other than OK. */
  std::vector<LogEntry> failures() const {
    std::vector<LogEntry> out;
    for (const LogEntry& e : entries)
      if (e.status != fmi2OK) out.push_back(e);
    return out;
  }

  std::vector<LogEntry> entries;
  fmi2CallbackFunctions functions{recordLogEntry, nullptr, nullptr, nullptr, &entries};
  fmi2Component c = nullptr;
};

/* ---- Refused calls ---- */

struct RefusedCall {
  const char* name;
  std::function<fmi2Status(fmi2Component)> call;
  std::string text;  // the one log entry, status Error, category "logStatusError"
};

void PrintTo(const RefusedCall& rc, std::ostream* os) { *os << rc.name; }

class Refused : public HostileCalls, public ::testing::WithParamInterface<RefusedCall> {};

TEST_P(Refused, WithItsMessageAndNothingChanged) {
  start();
  const Snapshot before = snapshot();
  EXPECT_EQ(GetParam().call(c), fmi2Error);
  const std::vector<LogEntry> logged = failures();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].status, fmi2Error);
  EXPECT_EQ(logged[0].category, "logStatusError");
  EXPECT_EQ(logged[0].text, GetParam().text);
  expectUnchanged(before, snapshot());
}

fmi2Status setup(fmi2Component c, double tolerance, double start, double stop) {
  return fmi2SetupExperiment(c, fmi2True, tolerance, start, fmi2True, stop);
}

std::string experimentText(const char* tolerance, const char* start, const char* stop) {
  return std::string("fmi2SetupExperiment: invalid tolerance (") + tolerance + "), start time (" +
         start + ") or stop time (" + stop + ").";
}

std::string nullArrayText(const char* function) {
  return std::string(function) + ": null value reference or value array with 2 values.";
}

/* fmi2SetReal of the given values to the given references. */
std::function<fmi2Status(fmi2Component)> setReals(std::vector<fmi2ValueReference> vr,
                                                  std::vector<fmi2Real> values) {
  return
      [vr, values](fmi2Component c) { return fmi2SetReal(c, vr.data(), vr.size(), values.data()); };
}

std::string nonFiniteText(const char* value, const char* parameter) {
  return std::string("fmi2SetReal: value ") + value + " for parameter " + parameter +
         " is not finite.";
}

/* A parameter given NaN, +inf or -inf, alone. */
void addNonFiniteParameterCases(std::vector<RefusedCall>* cases, fmi2ValueReference vr,
                                const char* parameter, const char* nanCase, const char* infCase,
                                const char* minusInfCase) {
  cases->push_back({nanCase, setReals({vr}, {NAN}), nonFiniteText("nan", parameter)});
  cases->push_back({infCase, setReals({vr}, {INFINITY}), nonFiniteText("inf", parameter)});
  cases->push_back({minusInfCase, setReals({vr}, {-INFINITY}), nonFiniteText("-inf", parameter)});
}

/* The null-array cases of one value function: a null reference array and a null value
 * array, two values each. */
template <typename T, typename F>
void addNullArrayCases(std::vector<RefusedCall>* cases, const char* function, const char* name1,
                       const char* name2, F f) {
  cases->push_back({name1,
                    [f](fmi2Component c) {
                      T values[2] = {};
                      return f(c, nullptr, 2, values);
                    },
                    nullArrayText(function)});
  cases->push_back({name2,
                    [f](fmi2Component c) {
                      const fmi2ValueReference vr[2] = {0, 1};
                      return f(c, vr, 2, static_cast<T*>(nullptr));
                    },
                    nullArrayText(function)});
}

std::vector<RefusedCall> refusedCalls() {
  std::vector<RefusedCall> cases = {
      {"ToleranceInfinite", [](fmi2Component c) { return setup(c, INFINITY, 0.0, 10.0); },
       experimentText("inf", "0", "10")},
      {"ToleranceMinusInfinite", [](fmi2Component c) { return setup(c, -INFINITY, 0.0, 10.0); },
       experimentText("-inf", "0", "10")},
      {"ToleranceNaN", [](fmi2Component c) { return setup(c, NAN, 0.0, 10.0); },
       experimentText("nan", "0", "10")},
      {"StartMinusInfinite", [](fmi2Component c) { return setup(c, 1e-6, -INFINITY, 10.0); },
       experimentText("9.9999999999999995e-07", "-inf", "10")},
      {"StartInfinite", [](fmi2Component c) { return setup(c, 1e-6, INFINITY, 10.0); },
       experimentText("9.9999999999999995e-07", "inf", "10")},
      {"StartNaN", [](fmi2Component c) { return setup(c, 1e-6, NAN, 10.0); },
       experimentText("9.9999999999999995e-07", "nan", "10")},
      {"StopNaN", [](fmi2Component c) { return setup(c, 1e-6, 0.0, NAN); },
       experimentText("9.9999999999999995e-07", "0", "nan")},
      {"NegativeStep", [](fmi2Component c) { return fmi2DoStep(c, 1.0, -0.5, fmi2True); },
       "fmi2DoStep: invalid communication point (1) or step size (-0.5)."},
      {"PointBehindTheUnit", [](fmi2Component c) { return fmi2DoStep(c, 0.0, 1.0, fmi2True); },
       "fmi2DoStep: communication point 0 differs from the unit's time 1."},
      // 1e-5 absolute and relative: 1.00002 is beyond both.
      {"PointJustAhead", [](fmi2Component c) { return fmi2DoStep(c, 1.00002, 1.0, fmi2True); },
       "fmi2DoStep: communication point 1.0000199999999999 differs from the unit's time 1."},
  };
  addNullArrayCases<fmi2Real>(&cases, "fmi2GetReal", "GetRealNullReferences", "GetRealNullValues",
                              fmi2GetReal);
  addNullArrayCases<fmi2Integer>(&cases, "fmi2GetInteger", "GetIntegerNullReferences",
                                 "GetIntegerNullValues", fmi2GetInteger);
  addNullArrayCases<fmi2Boolean>(&cases, "fmi2GetBoolean", "GetBooleanNullReferences",
                                 "GetBooleanNullValues", fmi2GetBoolean);
  addNullArrayCases<fmi2String>(&cases, "fmi2GetString", "GetStringNullReferences",
                                "GetStringNullValues", fmi2GetString);
  addNullArrayCases<const fmi2Real>(&cases, "fmi2SetReal", "SetRealNullReferences",
                                    "SetRealNullValues", fmi2SetReal);
  addNullArrayCases<const fmi2Integer>(&cases, "fmi2SetInteger", "SetIntegerNullReferences",
                                       "SetIntegerNullValues", fmi2SetInteger);
  addNullArrayCases<const fmi2Boolean>(&cases, "fmi2SetBoolean", "SetBooleanNullReferences",
                                       "SetBooleanNullValues", fmi2SetBoolean);
  addNullArrayCases<const fmi2String>(&cases, "fmi2SetString", "SetStringNullReferences",
                                      "SetStringNullValues", fmi2SetString);
  addNonFiniteParameterCases(&cases, VR_FORWARD_ND, "forward_controller.Nd", "ForwardNdNaN",
                             "ForwardNdInfinite", "ForwardNdMinusInfinite");
  addNonFiniteParameterCases(&cases, VR_CONTROLLER_ND, "controller.Nd", "ControllerNdNaN",
                             "ControllerNdInfinite", "ControllerNdMinusInfinite");
  addNonFiniteParameterCases(&cases, VR_CONTROLLER_YMAX, "controller.yMax", "YMaxNaN",
                             "YMaxInfinite", "YMaxMinusInfinite");
  // Valid values before and after the refused one are not written either.
  cases.push_back({"ValidValuesAroundANaNParameter",
                   setReals({VR_CONTROLLER_YMAX, VR_HEIGHT, VR_FORWARD_ND, VR_CONTROLLER_ND},
                            {50.0, 1.0, 100.0, NAN}),
                   nonFiniteText("nan", "controller.Nd")});
  // The parameter check comes before the references are looked up.
  cases.push_back({"InvalidReferenceBeforeANaNParameter",
                   setReals({VR_HEIGHT, kRealCount, VR_CONTROLLER_YMAX}, {1.0, 0.0, NAN}),
                   nonFiniteText("nan", "controller.yMax")});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Calls, Refused, ::testing::ValuesIn(refusedCalls()),
                         [](const ::testing::TestParamInfo<RefusedCall>& info) {
                           return std::string(info.param.name);
                         });

/* ---- Calls that fail with logging off still say why ---- */

struct FailingCall {
  const char* name;
  std::function<void(fmi2Component)> prepare;  // from initialization mode, inputs set
  std::function<fmi2Status(fmi2Component)> call;
  std::string reason;  // the text of an Error or Fatal entry of the call
};

void PrintTo(const FailingCall& fc, std::ostream* os) { *os << fc.name; }

/* Run with logging off and with logging on: the reason is told either way. */
class FailingCalls : public HostileCalls,
                     public ::testing::WithParamInterface<std::tuple<FailingCall, bool>> {};

TEST_P(FailingCalls, TellTheReasonAsAnError) {
  const FailingCall& call = std::get<0>(GetParam());
  const fmi2Boolean loggingOn = std::get<1>(GetParam()) ? fmi2True : fmi2False;
  c = fmi2Instantiate("pilot", fmi2CoSimulation, "{guid}", "", &functions, fmi2False, loggingOn);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(fmi2SetupExperiment(c, fmi2False, 0.0, 0.0, fmi2True, kStopTime), fmi2OK);
  ASSERT_EQ(fmi2SetReal(c, VR_INPUTS, 7, kInputs), fmi2OK);
  ASSERT_EQ(fmi2EnterInitializationMode(c), fmi2OK);
  ASSERT_NO_FATAL_FAILURE(call.prepare(c));
  const size_t before = entries.size();
  EXPECT_EQ(call.call(c), fmi2Error);
  bool told = false;
  for (size_t i = before; i < entries.size(); ++i) {
    const LogEntry& e = entries[i];
    if ((e.status == fmi2Error || e.status == fmi2Fatal) && e.text == call.reason) told = true;
  }
  EXPECT_TRUE(told) << "no Error entry \"" << call.reason << "\"";
  if (loggingOn) return;
  // With logging off no entry of status OK is passed on.
  for (const LogEntry& e : entries) EXPECT_NE(e.status, fmi2OK) << e.text;
}

void exitInitialization(fmi2Component c) { ASSERT_EQ(fmi2ExitInitializationMode(c), fmi2OK); }

/* Initialized, one step to 1 s. */
void firstStep(fmi2Component c) {
  exitInitialization(c);
  ASSERT_EQ(fmi2DoStep(c, 0.0, 1.0, fmi2True), fmi2OK);
}

/* The cause that a failed initialization gives when the normalisation's linear equation has
 * no unique solution. */
const std::string kLinearSystemFailure =
    "Error in initialization: Failed to solve linear system. Storing results and exiting.";

/* altitudeConverter2.directionConverter1.satelliteNormalize1.add31.k1 to k3 := 0. */
void zeroNormalizeWeights(fmi2Component c) {
  const fmi2ValueReference vr[3] = {VR_NORMALIZE_K3 - 2, VR_NORMALIZE_K3 - 1, VR_NORMALIZE_K3};
  const fmi2Real zero[3] = {0.0, 0.0, 0.0};
  ASSERT_EQ(fmi2SetReal(c, vr, 3, zero), fmi2OK);
}

/* The Error of a get whose evaluation failed in the failed initialization above. */
std::string failedGetText(const char* function) {
  return std::string(function) + ": the values could not be computed: " + kLinearSystemFailure;
}

/* A call that reads the one value of reference vr with `get`. */
template <typename T>
std::function<fmi2Status(fmi2Component)> readOne(fmi2Status (*get)(fmi2Component,
                                                                   const fmi2ValueReference[],
                                                                   size_t, T[]),
                                                 fmi2ValueReference vr) {
  return [get, vr](fmi2Component c) {
    T v{};
    return get(c, &vr, 1, &v);
  };
}

std::vector<FailingCall> failingCalls() {
  return {
      {"StepAtAWrongPoint", exitInitialization,
       [](fmi2Component c) { return fmi2DoStep(c, 5.0, 1.0, fmi2True); },
       "fmi2DoStep: communication point 5 differs from the unit's time 0."},
      {"GetOfAnInvalidReference", exitInitialization, readOne<fmi2Real>(fmi2GetReal, kRealCount),
       "fmiGetReal: Called with invalid value reference 344"},
      {"SetOfAnInvalidReference", exitInitialization,
       [](fmi2Component c) {
         const fmi2Real v = 0.0;
         return fmi2SetReal(c, &kRealCount, 1, &v);
       },
       "fmiSetReal: Called with invalid value reference 344"},
      // The magnitudes of the direction (0, 1, 1), weighted (1, 1, -1), add up to 0: the
      // linear equation that divides the direction by that sum has no unique solution.
      {"ExitAfterAFailedInitialization",
       [](fmi2Component c) {
         const fmi2ValueReference vr[4] = {VR_NORMALIZE_K3, 218, 219, 220};
         const fmi2Real v[4] = {-1.0, 0.0, 1.0, 1.0};
         ASSERT_EQ(fmi2SetReal(c, vr, 4, v), fmi2OK);
       },
       fmi2ExitInitializationMode,
       "fmi2ExitInitializationMode: the initial values could not be computed: " +
           kLinearSystemFailure},
      // The changed input starts the step with an event iteration, whose output equations
      // check the limits ("[ASSERT]: " marks the assertion that ended the step).
      {"StepWhoseEventIterationAsserts",
       [](fmi2Component c) {
         firstStep(c);
         const fmi2ValueReference vr[2] = {VR_CONTROLLER_UMIN, VR_HEIGHT};
         const fmi2Real v[2] = {2e6, 7.4e6};
         ASSERT_EQ(fmi2SetReal(c, vr, 2, v), fmi2OK);
       },
       [](fmi2Component c) { return fmi2DoStep(c, 1.0, 1.0, fmi2True); },
       "[ASSERT]: [ode:62] In component: controller.limiter: Limiter: Limits must be consistent. "
       "However, uMax (=1e+06) < uMin (=2e+06)"},
      {"StepWhoseIntegratorFails",
       [](fmi2Component c) {
         firstStep(c);
         const fmi2Real inf = INFINITY;
         ASSERT_EQ(fmi2SetReal(c, &VR_HEIGHT, 1, &inf), fmi2OK);
       },
       [](fmi2Component c) { return fmi2DoStep(c, 1.0, 1.0, fmi2True); },
       "DASSL stopped due to error in model equations."},
      // The first read in initialization mode runs the initialization, which fails as
      // above: weights of 0 leave no unique solution whatever the direction.
      {"GetIntegerAfterAFailedInitialization", zeroNormalizeWeights,
       readOne<fmi2Integer>(fmi2GetInteger, VR_HEIGHT), failedGetText("fmiGetInteger")},
      {"GetBooleanAfterAFailedInitialization", zeroNormalizeWeights,
       readOne<fmi2Boolean>(fmi2GetBoolean, VR_HEIGHT), failedGetText("fmiGetBoolean")},
      // AscentPilot has no string variable: the one valid read is an empty one.
      {"GetStringAfterAFailedInitialization", zeroNormalizeWeights,
       [](fmi2Component c) {
         fmi2String v = nullptr;
         return fmi2GetString(c, nullptr, 0, &v);
       },
       failedGetText("fmiGetString")},
  };
}

INSTANTIATE_TEST_SUITE_P(Calls, FailingCalls,
                         ::testing::Combine(::testing::ValuesIn(failingCalls()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<FailingCall, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "LoggingOn" : "LoggingOff");
                         });

/* ---- The valid edges beside them ---- */

TEST_F(HostileCalls, EmptyValueCallsMayPassNullArrays) {
  start();
  const Snapshot before = snapshot();
  EXPECT_EQ(fmi2GetReal(c, nullptr, 0, nullptr), fmi2OK);
  EXPECT_EQ(fmi2GetInteger(c, nullptr, 0, nullptr), fmi2OK);
  EXPECT_EQ(fmi2GetBoolean(c, nullptr, 0, nullptr), fmi2OK);
  EXPECT_EQ(fmi2GetString(c, nullptr, 0, nullptr), fmi2OK);
  EXPECT_EQ(fmi2SetReal(c, nullptr, 0, nullptr), fmi2OK);
  EXPECT_EQ(fmi2SetInteger(c, nullptr, 0, nullptr), fmi2OK);
  EXPECT_EQ(fmi2SetBoolean(c, nullptr, 0, nullptr), fmi2OK);
  EXPECT_EQ(fmi2SetString(c, nullptr, 0, nullptr), fmi2OK);
  EXPECT_TRUE(failures().empty());
  EXPECT_EQ(snapshot().reals, before.reals);
}

TEST_F(HostileCalls, ZeroStepDoesNothing) {
  start();
  const Snapshot before = snapshot();
  EXPECT_EQ(fmi2DoStep(c, 1.0, 0.0, fmi2True), fmi2OK);
  EXPECT_TRUE(failures().empty());
  expectUnchanged(before, snapshot());
}

TEST_F(HostileCalls, PointWithinTheToleranceStepsFromTheUnitsTime) {
  // 1e-5 relative to 1.000009 is above the difference 9e-6: accepted, and the step ends at
  // the given point plus the step size.
  start();
  EXPECT_EQ(fmi2DoStep(c, 1.000009, 1.0, fmi2True), fmi2OK);
  EXPECT_TRUE(failures().empty());
  fmi2Real reached = 0.0;
  ASSERT_EQ(fmi2GetRealStatus(c, fmi2LastSuccessfulTime, &reached), fmi2OK);
  EXPECT_EQ(reached, 1.000009 + 1.0);
}

TEST_F(HostileCalls, ParameterTakesAFiniteExtremeValue) {
  start();
  const fmi2Real extreme = 1e300;
  EXPECT_EQ(fmi2SetReal(c, &VR_FORWARD_ND, 1, &extreme), fmi2OK);
  EXPECT_TRUE(failures().empty());
  fmi2Real stored = 0.0;
  ASSERT_EQ(fmi2GetReal(c, &VR_FORWARD_ND, 1, &stored), fmi2OK);
  EXPECT_EQ(stored, extreme);
}

TEST_F(HostileCalls, UndefinedStopTimeMayBeNaN) {
  start();
  EXPECT_EQ(fmi2SetupExperiment(c, fmi2False, 0.0, 0.0, fmi2False, NAN), fmi2OK);
  EXPECT_TRUE(failures().empty());
}

TEST_F(HostileCalls, ZeroToleranceIsRefusedByTheIntegratorAtTheFirstStep) {
  start();
  ASSERT_EQ(fmi2SetupExperiment(c, fmi2True, 0.0, 0.0, fmi2True, kStopTime), fmi2OK);
  StdCapture capture;
  EXPECT_EQ(fmi2DoStep(c, 0.0, 1.0, fmi2True), fmi2Error);
  capture.finish();
  EXPECT_EQ(capture.out(), " DASSL--  ALL ELEMENTS OF RTOL AND ATOL ARE ZERO\n");
  const std::vector<LogEntry> logged = failures();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].text, "DASSL has encountered trouble from which it cannot recover. ");
  EXPECT_EQ(instance()->data->time, 0.0);
}

/* ---- Values that are not numbers reach the integrator: the step ends with Error ---- */

TEST_F(HostileCalls, InfiniteInputBetweenStepsEndsTheStepWithError) {
  start();
  const fmi2Real inf = INFINITY;
  ASSERT_EQ(fmi2SetReal(c, &VR_HEIGHT, 1, &inf), fmi2OK);
  EXPECT_EQ(fmi2DoStep(c, 1.0, 1.0, fmi2True), fmi2Error);
  const std::vector<LogEntry> logged = failures();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].text, "DASSL stopped due to error in model equations.");
  EXPECT_EQ(instance()->state, FMU_STATE_ERROR);
}

TEST_F(HostileCalls, InfiniteInputInInitializationEndsEveryCorrectorAtOnce) {
  // height = inf makes the first homotopy system's residual not a number along its path:
  // each of its correctors stops on its first sum of squares, none runs its 1000
  // iterations (the second system's correctors converge at once).
  c = fmi2Instantiate("pilot", fmi2CoSimulation, "{guid}", "", &functions, fmi2False, fmi2True);
  ASSERT_NE(c, nullptr);
  const fmi2String categories[] = {"logNonlinearSystems", "logLevelDebug"};
  ASSERT_EQ(fmi2SetDebugLogging(c, fmi2True, 2, categories), fmi2OK);
  ASSERT_EQ(fmi2SetupExperiment(c, fmi2False, 0.0, 0.0, fmi2True, kStopTime), fmi2OK);
  ASSERT_EQ(fmi2SetReal(c, VR_INPUTS, 7, kInputs), fmi2OK);
  ASSERT_EQ(fmi2EnterInitializationMode(c), fmi2OK);
  const fmi2Real inf = INFINITY;
  ASSERT_EQ(fmi2SetReal(c, &VR_HEIGHT, 1, &inf), fmi2OK);
  entries.clear();
  EXPECT_EQ(fmi2ExitInitializationMode(c), fmi2OK);
  const std::string stop = "Homotopy corrector stopped at residual norm: ";
  int nanStops = 0;
  for (const LogEntry& e : entries) {
    if (e.text.compare(0, stop.size(), stop) != 0) continue;
    EXPECT_NE(e.text.find(" with 0 iterations."), std::string::npos) << e.text;
    if (e.text.find("nan with 0 iterations.") != std::string::npos) ++nanStops;
  }
  EXPECT_GT(nanStops, 0);
  // The states are finite, the derivatives not: the first step ends with Error.
  EXPECT_EQ(fmi2DoStep(c, 0.0, 1.0, fmi2True), fmi2Error);
}

}  // namespace
