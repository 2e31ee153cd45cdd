/* Tests of the communication step through the exported functions, on the step test model's
 * scenarios with answers in closed form. */
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <string>
#include <vector>

#include "c_runtime/memory_pool.h"
#include "c_runtime/oskm_global.h"
#include "fmi/fmi2_types.h"
#include "fmi/fmi_impl.h"
#include "fmi/solver_data.h"
#include "support/fmi_log_entries.h"
#include "support/step_test_model.h"

using namespace step_model;

namespace {

/* Forwards every call to the real integrator and records the call kinds and the derivative
 * x0' that each call is handed. */
class RecordingSolver : public SolverInterface {
 public:
  RecordingSolver(SolverInterface* inner, const SIM_OPTIONS& options)
      : SolverInterface(options), inner(inner) {}
  ~RecordingSolver() override { delete inner; }
  int32_t init() override { return inner->init(); }
  void postInitialize() override { inner->postInitialize(); }
  int32_t solve(double tout, SOLVERCALL call, double tstop, SimulationExitCodes* code) override {
    calls.push_back(call);
    startDerivatives.push_back(globalData->derivatives[0]);
    return inner->solve(tout, call, tstop, code);
  }
  void getRootInfo(std::vector<bool>* roots) override { inner->getRootInfo(roots); }
  bool usesStepSizeControl() override { return inner->usesStepSizeControl(); }

  std::vector<SOLVERCALL> calls;
  std::vector<double> startDerivatives;

 private:
  SolverInterface* inner;
};

class StepTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (c != nullptr) fmi2FreeInstance(c);
  }

  /* Instantiates the scenario, sets up [startTime, startTime + 10] with the tolerance,
   * initializes. */
  void start(Scenario scenario, double tolerance = 1e-8, double startTime = 0.0) {
    reset(scenario);
    c = fmi2Instantiate("step", fmi2CoSimulation, "{guid}", "", &functions, fmi2False, fmi2True);
    ASSERT_NE(c, nullptr);
    const fmi2String categories[] = {"logEvents", "logStatusError", "logLevelVerbose"};
    fmi2SetDebugLogging(c, fmi2True, 3, categories);
    ASSERT_EQ(fmi2SetupExperiment(c, fmi2True, tolerance, startTime, fmi2True, startTime + 10.0),
              fmi2OK);
    ASSERT_EQ(fmi2EnterInitializationMode(c), fmi2OK);
    ASSERT_EQ(fmi2ExitInitializationMode(c), fmi2OK);
  }

  FMUInstance* instance() { return static_cast<FMUInstance*>(c); }
  DATA* data() { return instance()->data; }

  /* Steps from the current time to `end` in steps of h; stops at the first non-OK status. */
  fmi2Status stepTo(double end, double h) {
    double t = data()->time;
    while (t < end - 1e-12) {
      const double next = fmin(t + h, end);
      const fmi2Status status = fmi2DoStep(c, t, next - t, fmi2True);
      if (status != fmi2OK) return status;
      t = next;
    }
    return fmi2OK;
  }

  RecordingSolver* recordCalls() {
    SolverData* s = instance()->solverData;
    RecordingSolver* recorder = new RecordingSolver(s->solver, s->simOptions);
    s->solver = recorder;
    return recorder;
  }

  int count(const std::string& text) const {
    int n = 0;
    for (const LogEntry& e : entries) n += e.text == text ? 1 : 0;
    return n;
  }

  bool loggedPrefix(const std::string& prefix, fmi2Status status) const {
    for (const LogEntry& e : entries) {
      if (e.status == status && e.text.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
  }

  std::vector<LogEntry> entries;
  fmi2CallbackFunctions functions{recordLogEntry, nullptr, nullptr, nullptr, &entries};
  fmi2Component c = nullptr;
};

/* Exact solutions of the scenarios. */
double timeEventSolution(double t) {
  return t <= EVENT_TIME ? t : EVENT_TIME + 2 * (t - EVENT_TIME);
}

}  // namespace

TEST_F(StepTest, DecayMatchesItsClosedFormAtEveryCommunicationPoint) {
  start(DECAY);
  for (int k = 1; k <= 30; ++k) {
    const double t = 0.1 * (k - 1);
    ASSERT_EQ(fmi2DoStep(c, t, 0.1, fmi2True), fmi2OK) << t;
    EXPECT_NEAR(data()->time, 0.1 * k, 1e-12);
    EXPECT_NEAR(data()->states[0], exp(-0.1 * k), 1e-6) << 0.1 * k;
    EXPECT_EQ(data()->algebraics[1], data()->states[0]);
  }
  EXPECT_EQ(instance()->state, FMU_STATE_STEP_COMPLETE);
}

class TimeEventStep : public StepTest, public ::testing::WithParamInterface<double> {};

TEST_P(TimeEventStep, EndsTheIntegratorCallAndIsHandledOnce) {
  // x' = 1 before 0.3 and 2 after: x = t, then 0.3 + 2 (t - 0.3).
  start(TIME_EVENT);
  const double h = GetParam();
  ASSERT_EQ(stepTo(0.6, h), fmi2OK);
  EXPECT_NEAR(data()->states[0], timeEventSolution(0.6), 1e-6);
  ASSERT_EQ(stepTo(1.2, h), fmi2OK);
  EXPECT_NEAR(data()->states[0], timeEventSolution(1.2), 1e-6);
  EXPECT_EQ(count("Time event triggered at 0.300000."), 1);
}

INSTANTIATE_TEST_SUITE_P(StepSizes, TimeEventStep, ::testing::Values(0.1, 0.15, 0.3, 0.6));

TEST_F(StepTest, ThresholdCrossingSwitchesAtTheAnalyticTime) {
  // x' = 1 from 0 reaches the level 0.5 at t = 0.5.
  start(THRESHOLD);
  ASSERT_EQ(stepTo(1.0, 0.2), fmi2OK);
  ASSERT_EQ(state.switchTimes.size(), 1u);
  EXPECT_NEAR(state.switchTimes[0], 0.5, 1e-6);
  EXPECT_EQ(data()->algebraics[2], 1.0);
}

TEST_F(StepTest, BouncingBallImpactTimes) {
  // Free fall from 1 m: t1 = sqrt(2 / G); each rebound with E times the impact speed flies
  // 2 E v / G, so the gaps between impacts are 2 E G t1 / G, 2 E^2 G t1 / G, ...
  start(BOUNCE);
  ASSERT_EQ(stepTo(2.2, 0.1), fmi2OK);
  const double t1 = sqrt(2.0 / G);
  const double expected[] = {t1, t1 + 2 * E * t1, t1 + 2 * E * t1 + 2 * E * E * t1};
  ASSERT_GE(state.impactTimes.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(state.impactTimes[i], expected[i], 1e-5) << i;
}

TEST_F(StepTest, InputChangedBetweenStepsStartsTheNextStepWithAnEvent) {
  start(INPUT_RATE);
  ASSERT_EQ(fmi2DoStep(c, 0.0, 0.1, fmi2True), fmi2OK);
  EXPECT_NEAR(data()->states[0], 0.0, 1e-12);
  const size_t events = data()->nEvents;
  data()->algebraics[0] = 2.0;  // the input u
  ASSERT_EQ(fmi2DoStep(c, 0.1, 0.1, fmi2True), fmi2OK);
  EXPECT_EQ(data()->nEvents, events + 1);
  EXPECT_NEAR(data()->states[0], 0.2, 1e-8);
}

TEST_F(StepTest, StateSetBetweenStepsMakesTheNextCallARestart) {
  start(DECAY);
  ASSERT_EQ(stepTo(0.2, 0.1), fmi2OK);
  RecordingSolver* recorder = recordCalls();
  ASSERT_EQ(fmi2DoStep(c, 0.2, 0.1, fmi2True), fmi2OK);
  ASSERT_FALSE(recorder->calls.empty());
  EXPECT_EQ(recorder->calls.front(), SolverInterface::CONTINUE_CALL);
  recorder->calls.clear();
  data()->states[0] = 2.0;
  ASSERT_EQ(fmi2DoStep(c, 0.3, 0.1, fmi2True), fmi2OK);
  ASSERT_FALSE(recorder->calls.empty());
  EXPECT_EQ(recorder->calls.front(), SolverInterface::RESTART_CALL);
  EXPECT_NEAR(data()->states[0], 2.0 * exp(-0.1), 1e-6);
}

/* A value set through the exported functions before a step, and the derivative x0' of the
 * set value that the step's first integrator call is handed. */
struct StartCase {
  const char* name;
  Scenario scenario;
  fmi2ValueReference vr;
  double value;
  double setAt;  // the time of the set: 0 before the first step, 0.2 after two steps
  SolverInterface::SOLVERCALL call;
  double derivative;
};

void PrintTo(const StartCase& sc, std::ostream* out) { *out << sc.name; }

class StartingCall : public StepTest, public ::testing::WithParamInterface<StartCase> {};

/* An integrator call that starts an integration trusts the derivatives as they stand to match
 * the states and inputs: after a set they must be those of the set values. Before the
 * first step nothing else evaluates them (it handles no event for a set input), so they would
 * be those of the initialization; between steps the check for events evaluates them. */
TEST_P(StartingCall, IsHandedTheDerivativesOfTheValuesSetBeforeIt) {
  const StartCase& sc = GetParam();
  start(sc.scenario);
  ASSERT_EQ(stepTo(sc.setAt, 0.1), fmi2OK);
  RecordingSolver* recorder = recordCalls();
  ASSERT_EQ(fmi2SetReal(c, &sc.vr, 1, &sc.value), fmi2OK);
  ASSERT_EQ(fmi2DoStep(c, sc.setAt, 0.1, fmi2True), fmi2OK);
  ASSERT_FALSE(recorder->calls.empty());
  EXPECT_EQ(recorder->calls.front(), sc.call);
  EXPECT_EQ(recorder->startDerivatives.front(), sc.derivative);
}

INSTANTIATE_TEST_SUITE_P(SetValues, StartingCall,
                         ::testing::Values(
                             // INPUT_RATE: x0' = u, from u = 0 at the initialization.
                             StartCase{"InputBeforeTheFirstStep", INPUT_RATE, VR_U, 2.0, 0.0,
                                       SolverInterface::FIRST_CALL, 2.0},
                             StartCase{"InputBetweenSteps", INPUT_RATE, VR_U, 2.0, 0.2,
                                       SolverInterface::RESTART_CALL, 2.0},
                             // DECAY: x0' = -x0, from x0 = 1 at the initialization.
                             StartCase{"StateBeforeTheFirstStep", DECAY, VR_X0, 2.0, 0.0,
                                       SolverInterface::FIRST_CALL, -2.0},
                             StartCase{"StateBetweenSteps", DECAY, VR_X0, 2.0, 0.2,
                                       SolverInterface::RESTART_CALL, -2.0}),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(StepTest, TimeEventQueuedByAnEventRestartsTheIntegratorAndIsMetExactly) {
  // x0' = 1 from 0 crosses the level 0.5 at t = 0.5 inside one step to 1. Its event changes
  // no value but queues a time event 0.07 later, before the integrator's stop time 1: the
  // next integrator call is a restart, and it ends exactly at the queued time.
  start(QUEUES_TIME_EVENT);
  RecordingSolver* recorder = recordCalls();
  ASSERT_EQ(fmi2DoStep(c, 0.0, 1.0, fmi2True), fmi2OK);
  ASSERT_GE(state.eventTimes.size(), 2u);
  EXPECT_NEAR(state.eventTimes[0], 0.5, 1e-6);
  EXPECT_EQ(state.queuedTime, state.eventTimes[0] + QUEUE_DELAY);
  EXPECT_EQ(state.eventTimes[1], state.queuedTime);
  ASSERT_GE(recorder->calls.size(), 2u);
  EXPECT_EQ(recorder->calls[1], SolverInterface::RESTART_CALL);
  EXPECT_EQ(data()->time, 1.0);
  EXPECT_NEAR(data()->states[0], 1.0, 1e-6);
}

struct TerminationCase {
  const char* name;
  double inputBeforeStep;  // u set before the second step
  double h;                // length of the second step, from 0.1
};

void PrintTo(const TerminationCase& tc, std::ostream* out) { *out << tc.name; }

class TerminationAtEvent : public StepTest,
                           public ::testing::WithParamInterface<TerminationCase> {};

TEST_P(TerminationAtEvent, MakesTheStepADiscardWithTerminatedTrue) {
  start(TERMINATES_AT_EVENT);
  ASSERT_EQ(fmi2DoStep(c, 0.0, 0.1, fmi2True), fmi2OK);
  const fmi2Real u = GetParam().inputBeforeStep;
  ASSERT_EQ(fmi2SetReal(c, &VR_U, 1, &u), fmi2OK);
  EXPECT_EQ(fmi2DoStep(c, 0.1, GetParam().h, fmi2True), fmi2Discard);
  fmi2Boolean terminated = fmi2False;
  ASSERT_EQ(fmi2GetBooleanStatus(c, fmi2Terminated, &terminated), fmi2OK);
  EXPECT_EQ(terminated, fmi2True);
  EXPECT_EQ(instance()->state, FMU_STATE_STEP_FAILED);
}

INSTANTIATE_TEST_SUITE_P(Events, TerminationAtEvent,
                         ::testing::Values(
                             // The changed input is handled as an event at the start of the step.
                             TerminationCase{"InputChange", 1.0, 0.1},
                             // The time event EVENT_TIME = 0.3 is the end of the step.
                             TerminationCase{"TimeEventAtTheStepEnd", 0.0, EVENT_TIME - 0.1}),
                         [](const ::testing::TestParamInfo<TerminationCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(StepTest, ZeroStepRunsNoIntegratorCall) {
  start(DECAY);
  ASSERT_EQ(stepTo(0.5, 0.25), fmi2OK);
  RecordingSolver* recorder = recordCalls();
  EXPECT_EQ(fmi2DoStep(c, 0.5, 0.0, fmi2True), fmi2OK);
  EXPECT_TRUE(recorder->calls.empty());
  EXPECT_EQ(data()->time, 0.5);
  EXPECT_EQ(instance()->state, FMU_STATE_STEP_COMPLETE);
}

struct InvalidStep {
  double t, h;
};

void PrintTo(const InvalidStep& s, std::ostream* out) { *out << s.t << " " << s.h; }

class InvalidCommunicationStep : public StepTest,
                                 public ::testing::WithParamInterface<InvalidStep> {};

TEST_P(InvalidCommunicationStep, IsRefusedWithoutChangingTheInstance) {
  start(DECAY);
  ASSERT_EQ(stepTo(0.5, 0.25), fmi2OK);
  const double x = data()->states[0];
  const SolverInterface::SOLVERCALL call = instance()->solverData->solverCall;
  const InvalidStep& s = GetParam();
  EXPECT_EQ(fmi2DoStep(c, s.t, s.h, fmi2True), fmi2Error);
  EXPECT_TRUE(loggedPrefix("fmi2DoStep: invalid communication point (", fmi2Error));
  EXPECT_EQ(data()->time, 0.5);
  EXPECT_EQ(data()->states[0], x);
  EXPECT_EQ(instance()->solverData->solverCall, call);
  EXPECT_EQ(instance()->state, FMU_STATE_STEP_COMPLETE);
}

INSTANTIATE_TEST_SUITE_P(NotFinite, InvalidCommunicationStep,
                         ::testing::Values(InvalidStep{NAN, 0.1}, InvalidStep{0.5, NAN},
                                           InvalidStep{INFINITY, 0.1}, InvalidStep{0.5, INFINITY},
                                           InvalidStep{1e308, 1e308}));

/* A communication point is taken as the unit's time when it lies within 1e-5 of it, either
 * absolutely or relative to the larger of the two magnitudes; only a point beyond both, or a
 * point that is not a number, is refused. */
struct PointCase {
  const char* name;
  double unitTime;      // the experiment's start time, the unit's time at the step
  double point;         // the communication point of the step
  const char* refusal;  // the Error message; null when the step is taken
};

void PrintTo(const PointCase& pc, std::ostream* out) { *out << pc.name; }

class CommunicationPoint : public StepTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(CommunicationPoint, IsRefusedOnlyBeyondBothTolerances) {
  const PointCase& pc = GetParam();
  start(DECAY, 1e-8, pc.unitTime);
  entries.clear();
  const double h = 0.1;
  const fmi2Status status = fmi2DoStep(c, pc.point, h, fmi2True);
  std::vector<LogEntry> failures;
  for (const LogEntry& e : entries)
    if (e.status != fmi2OK) failures.push_back(e);
  if (pc.refusal == nullptr) {
    // Taken: the integrator runs from the unit's time to point + h, so x0 = exp(-(point + h -
    // unitTime)) from x0 = 1 at the start.
    EXPECT_EQ(status, fmi2OK);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(data()->time, pc.point + h);
    EXPECT_NEAR(data()->states[0], exp(-(pc.point + h - pc.unitTime)), 1e-6);
    EXPECT_EQ(instance()->state, FMU_STATE_STEP_COMPLETE);
    return;
  }
  EXPECT_EQ(status, fmi2Error);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].status, fmi2Error);
  EXPECT_EQ(failures[0].category, "logStatusError");
  EXPECT_EQ(failures[0].text, pc.refusal);
  EXPECT_EQ(data()->time, pc.unitTime);
  EXPECT_EQ(data()->states[0], 1.0);
  EXPECT_EQ(instance()->solverData->solverCall, SolverInterface::FIRST_CALL);
  EXPECT_EQ(instance()->state, FMU_STATE_STEP_COMPLETE);
}

INSTANTIATE_TEST_SUITE_P(
    Tolerance, CommunicationPoint,
    ::testing::Values(
        // |5e-6 - 0| = 5e-6 <= 1e-5; relative to 5e-6 the tolerance would be 5e-11.
        PointCase{"InsideTheAbsoluteTolerance", 0.0, 5e-6, nullptr},
        // |1000.001 - 1000| = 1e-3 > 1e-5, but <= 1e-5 * 1000.001 = 1.000001e-2.
        PointCase{"InsideTheRelativeTolerance", 1000.0, 1000.001, nullptr},
        // 2e-5 > 1e-5 and > 1e-5 * 1.00002.
        PointCase{"BeyondBothAtOne", 1.0, 1.00002,
                  "fmi2DoStep: communication point 1.0000199999999999 differs from the unit's "
                  "time 1."},
        // 2e-2 > 1e-5 and > 1e-5 * 1000.02 = 1.00002e-2.
        PointCase{"BeyondBothAtAThousand", 1000.0, 1000.02,
                  "fmi2DoStep: communication point 1000.02 differs from the unit's time 1000."},
        PointCase{"NotANumber", 0.0, NAN,
                  "fmi2DoStep: invalid communication point (nan) or step size "
                  "(0.10000000000000001)."}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

TEST_F(StepTest, InvalidStepMessageGivesBothNumbers) {
  start(DECAY);
  EXPECT_EQ(fmi2DoStep(c, 0.0, INFINITY, fmi2True), fmi2Error);
  EXPECT_EQ(count("fmi2DoStep: invalid communication point (0) or step size (inf)."), 1);
}

TEST_F(StepTest, IntegratorFailureIsAnError) {
  start(RESIDUAL_ERROR);
  EXPECT_EQ(fmi2DoStep(c, 0.0, 1.0, fmi2True), fmi2Error);
  EXPECT_EQ(instance()->state, FMU_STATE_ERROR);
}

TEST_F(StepTest, IrrecoverableModelErrorInTheResidualEndsTheStep) {
  start(RESIDUAL_FATAL);
  const int before = state.odeCalls;
  EXPECT_EQ(fmi2DoStep(c, 0.0, 1.0, fmi2True), fmi2Error);
  EXPECT_EQ(instance()->state, FMU_STATE_ERROR);
  EXPECT_EQ(count("DASSL stopped due to error in model equations."), 1);
  EXPECT_LT(state.odeCalls - before, 50);
}

TEST_F(StepTest, TerminationRequestDiscardsTheStep) {
  start(TERMINATES);
  EXPECT_EQ(stepTo(1.0, 0.1), fmi2Discard);
  EXPECT_EQ(instance()->state, FMU_STATE_STEP_FAILED);
  EXPECT_GE(data()->time, FAIL_TIME);
}

TEST_F(StepTest, FailedEventIterationIsAnError) {
  // The crossing at t = 0.5 starts an event whose iteration fails in functionODE.
  start(EVENT_FAILS);
  EXPECT_EQ(fmi2DoStep(c, 0.0, 1.0, fmi2True), fmi2Error);
  EXPECT_EQ(instance()->state, FMU_STATE_ERROR);
  EXPECT_TRUE(loggedPrefix("Event iteration failed in functionODE at time 0.5", fmi2Error));
  EXPECT_EQ(data()->atEvent, 0u);
}

TEST_F(StepTest, NaNStateFailsTheNextStepWithTheIntegratorsMessage) {
  start(DECAY);
  ASSERT_EQ(stepTo(0.2, 0.1), fmi2OK);
  data()->states[0] = NAN;
  EXPECT_EQ(fmi2DoStep(c, 0.2, 0.1, fmi2True), fmi2Error);
  EXPECT_EQ(count("Attempt to start DASSL from invalid initial conditions."), 1);
  EXPECT_EQ(
      count("Initial conditions for the following variables are invalid (NaN): x[0], der(x[0])"),
      1);
  EXPECT_EQ(instance()->state, FMU_STATE_STEP_COMPLETE);
}

TEST_F(StepTest, AssertionInTheAcceptedStepKeepsNoPoolMemory) {
  start(ASSERTS);
  const memory_state_t before = get_memory_state();
  EXPECT_EQ(stepTo(1.0, 0.1), fmi2Error);
  EXPECT_EQ(instance()->state, FMU_STATE_ERROR);
  const memory_state_t after = get_memory_state();
  EXPECT_EQ(memcmp(&before, &after, sizeof before), 0);
  EXPECT_EQ(count("x[0] went below its limit"), 1);
}

TEST_F(StepTest, RealDerivativeListsAreRefused) {
  start(DECAY);
  const fmi2ValueReference vr[] = {VR_U};
  const fmi2Integer order[] = {1};
  fmi2Real value[] = {1.0};
  EXPECT_EQ(fmi2SetRealInputDerivatives(c, vr, 1, order, value), fmi2Discard);
  EXPECT_EQ(fmi2SetRealInputDerivatives(c, vr, 0, order, value), fmi2OK);
  EXPECT_EQ(fmi2GetRealOutputDerivatives(c, vr, 1, order, value), fmi2Discard);
  EXPECT_EQ(fmi2GetRealOutputDerivatives(c, vr, 0, order, value), fmi2OK);
  EXPECT_EQ(value[0], 1.0);
}

TEST_F(StepTest, EveryIntegratorCallEndingAtOrAfterOneSecondIsFollowedByAnEvent) {
  // The solver options keep the stop time 1.0 whatever the experiment's stop time.
  start(DECAY);
  const size_t events = data()->nEvents;
  ASSERT_EQ(stepTo(0.5, 0.5), fmi2OK);
  EXPECT_EQ(data()->nEvents, events);
  ASSERT_EQ(stepTo(2.0, 0.5), fmi2OK);  // calls ending at 1.0, 1.5 and 2.0
  EXPECT_EQ(data()->nEvents, events + 3);
  EXPECT_NEAR(data()->states[0], exp(-2.0), 1e-6);
}

TEST_F(StepTest, FirstStepAfterInitializationSkipsThePendingEventChecks) {
  start(INPUT_RATE);
  const size_t events = data()->nEvents;
  data()->algebraics[0] = 2.0;  // the input u, now different from its pre value
  ASSERT_EQ(fmi2DoStep(c, 0.0, 0.1, fmi2True), fmi2OK);
  EXPECT_EQ(data()->nEvents, events);
  EXPECT_NEAR(data()->states[0], 0.2, 1e-8);
}
