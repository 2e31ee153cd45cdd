/* AscentPilot end to end through the exported functions: the time events of the launch-force
 * steps, the outputs, the switching times of both controllers' limiters for constant inputs,
 * a NaN state, and a host that traps floating-point exceptions. Expected values come from the
 * model's equations solved by hand. */
#include <ctype.h>
#include <fenv.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "c_runtime/oskm_log.h"
#include "fmi/fmi2_types.h"
#include "fmi/fmi_impl.h"
#include "simulation/simulation_data.h"
#include "support/fmi_log_entries.h"
#include "support/formatted.h"

namespace {

/* ---- Value references: x[i] is i, a[i] is 4 + i. ---- */
constexpr fmi2ValueReference VR_CONTROLLER_X = 0;      // controller.D.x
constexpr fmi2ValueReference VR_FORWARD_X = 1;         // forward_controller.D.x
constexpr fmi2ValueReference VR_CONTROLLER_DER_X = 2;  // der(controller.D.x)
constexpr fmi2ValueReference VR_CONTROLLER_LIMITER_U = 4 + 25;
constexpr fmi2ValueReference VR_FORWARD_LIMITER_U = 4 + 32;
constexpr fmi2ValueReference VR_FORWARD_Y = 4 + 34;  // forward limiter output
constexpr fmi2ValueReference VR_GAIN1_U = 4 + 35;    // controller limiter output
constexpr fmi2ValueReference VR_Y[3] = {60, 61, 62};
/* direction[1..3], height, position[1..3] */
constexpr fmi2ValueReference VR_INPUTS[7] = {218, 219, 220, 221, 222, 223, 224};

constexpr double kStopTime = 3600.0;
constexpr double kTolerance = 1e-6;  // the default relative tolerance of the experiment

/* ---- The model's parameters at their start values. ---- */
constexpr double kTargetHeight = 7500000.0;  // target_height.k
constexpr double kLimit = 1000000.0;         // both controllers' yMax; yMin = -yMax
constexpr double kControllerT = 200.0;       // controller.D.T = Td / Nd = 2000 / 10
constexpr double kForwardT = 100.0;          // forward_controller.D.T = 1000 / 10

/* Launch-force steps: offset, and the step time; each height is -offset, so every source
 * gives its offset before its step time and 0 from it on. */
constexpr double kOffsetX = -2319344.33895888, kOffsetX1 = -1348580.9065405;
constexpr double kOffsetY = -726055.60277378, kOffsetY1 = 1966024.53833199;
constexpr double kOffsetZ = 5485752.91997554, kOffsetZ1 = -309962.986807952;
constexpr double kFirstStep = 500.0, kLaunch = 1700.0;

/* ---- Closed-form solution for constant inputs ----
 *
 * Controller (set point target_height, wp 1, wd 0, P.k 1, D.k 2000, D.T 200, k 10, Izero 0),
 * with the input height H:
 *   addD.y = wd * 7.5e6 - H = -H;  der x0 = (addD.y - x0) / 200, x0(0) = 0 (x_start 0)
 *   => x0(t) = -H (1 - s),  s = exp(-t / 200)
 *   addPID.u2 = 2000 (addD.y - x0) / 200 = -10 H s;  addP.y = 7.5e6 - H
 *   limiter.u = a25 = 10 (7.5e6 - H - 10 H s) = c - A s,  c = 7.5e7 - 10 H,  A = 100 H
 *   gain1.u = a35 = a25 clamped to [-1e6, 1e6].
 * Forward controller (set point target_force 0, so addP.y = addD.y = -gain1.y = a35; D.k 1000,
 * D.T 100, k 0.1):
 *   der x1 = (a35 - x1) / 100, x1(0) = 0
 *   limiter.u = a32 = 0.1 (a35 + 10 (a35 - x1)) = 1.1 a35 - x1
 *   forward_controller.y = a34 = a32 clamped to [-1e6, 1e6].
 * x1 over an interval starting at t0:
 *   a35 = L constant (a limit):  x1 = L + (x1(t0) - L) exp(-(t - t0) / 100);
 *   a35 = c - A s (free):        x1 = c - 2 A s + K s^2,  K = (x1(t0) - c + 2 A s0) / s0^2
 *   (d/dt s = -s/200, d/dt s^2 = -s^2/100: the derivative 2 A s / 200 - K s^2 / 100 equals
 *   (c - A s - x1) / 100).
 * Outputs: before 500 s every launch-force source gives its offset, from 500 s to 1700 s the
 * x, y, z sources give 0 and the x1, y1, z1 sources their offsets; launchSwitch is false
 * before 1700 s, so the switches give altitudeConverter*.const.k = 0. From 1700 s on every
 * source gives 0 and the switches pass the converters' products:
 *   y[i] = position[i] / |position|_1 * a35 + direction[i] / |direction|_1 * a34. */

/* A phase of the controller's limiter: its output is a limit or follows its input. */
struct Phase {
  double start;  // time at which the phase begins
  bool limited;  // a35 is the limit `level`; otherwise a35 = c - A s
  double level;
};

/* A state event that the model's equations place in closed form. */
struct Crossing {
  double time;
  double window;     // how far the integrator's tolerance may move it (see the scenarios)
  const char* text;  // the crossing's line in the event log
};

struct Scenario {
  const char* name;
  double inputs[7];  // direction[1..3], height, position[1..3]
  std::vector<Phase> controllerPhases;
  double forwardRelease;  // the forward limiter leaves its initial limit here and stays free
  std::vector<Crossing> crossings;
};

double controllerC(double H) { return 10.0 * kTargetHeight - 10.0 * H; }
double controllerA(double H) { return 100.0 * H; }

/* Values of the closed-form solution at time t. */
struct Expected {
  double x0, x1, a25, a35, a32, a34;
};

Expected solve(const Scenario& sc, double t) {
  const double H = sc.inputs[3];
  const double c = controllerC(H), A = controllerA(H);
  const double s = exp(-t / kControllerT);
  Expected e{};
  e.x0 = -H * (1.0 - s);
  e.a25 = c - A * s;
  // x1 phase by phase, continuous across the phase boundaries.
  double x1 = 0.0;
  for (size_t i = 0; i < sc.controllerPhases.size(); ++i) {
    const Phase& p = sc.controllerPhases[i];
    if (p.start > t) break;
    const double end =
        i + 1 < sc.controllerPhases.size() ? fmin(sc.controllerPhases[i + 1].start, t) : t;
    if (p.limited) {
      x1 = p.level + (x1 - p.level) * exp(-(end - p.start) / kForwardT);
      e.a35 = p.level;
    } else {
      const double s0 = exp(-p.start / kControllerT), s1 = exp(-end / kControllerT);
      const double K = (x1 - c + 2.0 * A * s0) / (s0 * s0);
      x1 = c - 2.0 * A * s1 + K * s1 * s1;
      e.a35 = c - A * s1;
    }
  }
  e.x1 = x1;
  e.a32 = 1.1 * e.a35 - e.x1;
  e.a34 = fmax(-kLimit, fmin(kLimit, e.a32));
  return e;
}

/* Window of a crossing that depends on controller.D.x: a relative error eps of the
 * integrated x0 moves it by eps |x0| / |der x0| = eps 200 (1 - s) / s; two tolerances are
 * allowed. */
double controllerWindow(double s) { return 2.0 * kTolerance * kControllerT * (1.0 - s) / s; }

/* The forward limiter's crossing at 100 ln(10/9) depends on forward_controller.D.x, with
 * |x1| = 1e5 and |der x1| = 9e5 / 100 there: two tolerances move it by 2e-6 * 1e5 / 9000. */
const double kForwardWindow = 2.0 * kTolerance * 1e5 / 9000.0;

/* Scenario "below target": height 7.3e6, so c = 2e6 and A = 7.3e8.
 *   a25(0) = c - A = -7.28e8: the controller starts at its lower limit; a25 rises to c.
 *   a25 = -1e6 at s = 3e6 / 7.3e8 = 3/730: tA = 200 ln(730/3) = 1098.886449...
 *   a25 = +1e6 at s = 1e6 / 7.3e8 = 1/730:  tB = 200 ln(730)   = 1318.608906...
 *   c = 2e6 > 1e6: it stays at its upper limit afterwards.
 * Forward limiter while a35 = -1e6 from t = 0: x1 = -1e6 (1 - exp(-t/100)),
 *   a32 = -1.1e6 - x1 = -1e5 - 1e6 exp(-t/100) < -1e6 until exp(-t/100) = 0.9:
 *   tF = 100 ln(10/9) = 10.536051...; then free: a32 lies in (-1e6, -1e5) up to tA; from tA
 *   to tB, with u = 730 s in [1, 3], a32 = 0.1 c + 0.9 A s - K s^2
 *   = 2e5 + 9e5 u - (1e6/3) u^2 - 1e6 s^2 (K = 3e6 / sA^2 + 1e6, and 1e6 s^2 < 17) lies in
 *   [-1e5 - 17, 8.1e5]; after tB
 *   a32 = 1.1e6 - x1 with x1 rising from 3.3e5 to 1e6 lies in (1e5, 7.7e5]. */
const double kSA = 3.0 / 730.0, kSB = 1.0 / 730.0;
const Scenario kBelowTarget = {
    "BelowTarget",
    {0.5, 0.25, -0.25, 7.3e6, 1000.0, -2000.0, 2000.0},
    {{0.0, true, -kLimit},
     {200.0 * log(730.0 / 3.0), false, 0.0},
     {200.0 * log(730.0), true, kLimit}},
    100.0 * log(10.0 / 9.0),
    {{100.0 * log(10.0 / 9.0), kForwardWindow,
      "forward_controller.limiter.u < forward_controller.limiter.uMin (no. 0)"},
     {200.0 * log(730.0 / 3.0), controllerWindow(kSA),
      "controller.limiter.u < controller.limiter.uMin (no. 3)"},
     {200.0 * log(730.0), controllerWindow(kSB),
      "controller.limiter.u > controller.limiter.uMax (no. 2)"}}};

/* Scenario "far below target": height 1000, so c = 7.499e7 and A = 1e5: a25 >= c - A > 1e6
 * at all times, the controller stays at its upper limit. Forward limiter: x1 = 1e6 (1 -
 * exp(-t/100)), a32 = 1.1e6 - x1 = 1e5 + 1e6 exp(-t/100) > 1e6 until tF = 100 ln(10/9), then
 * in (1e5, 1e6): free for good. */
const Scenario kFarBelowTarget = {
    "FarBelowTarget",
    {-0.125, 0.5, 0.375, 1000.0, -3000.0, 1000.0, 4000.0},
    {{0.0, true, kLimit}},
    100.0 * log(10.0 / 9.0),
    {{100.0 * log(10.0 / 9.0), kForwardWindow,
      "forward_controller.limiter.u > forward_controller.limiter.uMax (no. 1)"}}};

/* ---- Driving the unit ---- */

bool startsWith(const std::string& text, const char* prefix) {
  return text.compare(0, strlen(prefix), prefix) == 0;
}

/* The floating-point exceptions that a trapping host enables as traps (feenableexcept on
 * glibc): invalid operations, divisions by zero, overflows. */
constexpr int kHostTraps = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

/* The host's traps, on for the guard's lifetime when `on` is set, with no exception flag left
 * pending from before (a pending flag of the x87 unit would trap at its next instruction).
 * The test's own code, gtest's included, runs without them. */
class HostTraps {
 public:
  explicit HostTraps(bool on) : on(on) {
    if (!on) return;
    feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(kHostTraps);
  }
  ~HostTraps() {
    if (on) fedisableexcept(kHostTraps);
  }
  HostTraps(const HostTraps&) = delete;
  HostTraps& operator=(const HostTraps&) = delete;

 private:
  bool on;
};

/* An exported function called as such a host calls it when `traps` is set. */
template <typename Function, typename... Args>
auto hostCall(bool traps, Function f, Args... args) {
  HostTraps guard(traps);
  return f(args...);
}

class AscentPilotRun : public ::testing::Test {
 protected:
  void TearDown() override {
    if (c != nullptr) fmi2FreeInstance(c);
  }

  /* Instantiates with logging on, optionally with the event log at verbose level. */
  void instantiate(bool eventLog) {
    c = fmi2Instantiate("pilot", fmi2CoSimulation, "{guid}", "", &functions, fmi2False, fmi2True);
    ASSERT_NE(c, nullptr);
    if (eventLog) {
      const fmi2String categories[] = {"logEvents", "logLevelVerbose"};
      ASSERT_EQ(fmi2SetDebugLogging(c, fmi2True, 2, categories), fmi2OK);
    }
  }

  /* Instantiates as above, sets up 0 s to 3600 s at the default tolerance, sets the inputs
   * and initializes. */
  void start(const double inputs[7], bool eventLog) {
    instantiate(eventLog);
    if (HasFatalFailure()) return;
    ASSERT_EQ(fmi2SetupExperiment(c, fmi2False, 0.0, 0.0, fmi2True, kStopTime), fmi2OK);
    ASSERT_EQ(fmi2SetReal(c, VR_INPUTS, 7, inputs), fmi2OK);
    ASSERT_EQ(fmi2EnterInitializationMode(c), fmi2OK);
    ASSERT_EQ(fmi2ExitInitializationMode(c), fmi2OK);
  }

  /* Communication points k h, the last one clipped to the stop time; calls `check` with the
   * time after each step. */
  template <typename Check>
  void runTo3600(double h, Check check) {
    double t = 0.0;
    for (int k = 1; t < kStopTime; ++k) {
      const double next = fmin(k * h, kStopTime);
      ASSERT_EQ(fmi2DoStep(c, t, next - t, fmi2True), fmi2OK) << "step to " << next;
      fmi2Real reached = -1.0;
      ASSERT_EQ(fmi2GetRealStatus(c, fmi2LastSuccessfulTime, &reached), fmi2OK);
      ASSERT_EQ(reached, next);
      t = next;
      check(t);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  double get(fmi2ValueReference vr) {
    fmi2Real v = NAN;
    EXPECT_EQ(fmi2GetReal(c, &vr, 1, &v), fmi2OK);
    return v;
  }

  std::vector<LogEntry> entries;
  fmi2CallbackFunctions functions{recordLogEntry, nullptr, nullptr, nullptr, &entries};
  fmi2Component c = nullptr;
};

/* ---- Time events and the launch-force outputs ---- */

class TimeEvents : public AscentPilotRun, public ::testing::WithParamInterface<double> {};

/* The outputs before the launch switch, from the offsets of the launch-force steps. */
void expectLaunchForces(double t, const double y[3]) {
  if (t < kFirstStep) {
    EXPECT_DOUBLE_EQ(y[0], kOffsetX + kOffsetX1) << "t = " << t;
    EXPECT_DOUBLE_EQ(y[1], kOffsetY + kOffsetY1) << "t = " << t;
    EXPECT_DOUBLE_EQ(y[2], kOffsetZ + kOffsetZ1) << "t = " << t;
  } else {
    EXPECT_DOUBLE_EQ(y[0], kOffsetX1) << "t = " << t;
    EXPECT_DOUBLE_EQ(y[1], kOffsetY1) << "t = " << t;
    EXPECT_DOUBLE_EQ(y[2], kOffsetZ1) << "t = " << t;
  }
}

/* Each step source's time event is handled once, at its exact time, whether or not that time
 * is a communication point; the outputs show the steps at every communication point. */
TEST_P(TimeEvents, LandExactlyAndOutputsFollowTheLaunchForceSteps) {
  const double h = GetParam();
  start(kBelowTarget.inputs, true);
  runTo3600(h, [&](double t) {
    if (t >= kLaunch) return;
    double y[3];
    ASSERT_EQ(fmi2GetReal(c, VR_Y, 3, y), fmi2OK);
    expectLaunchForces(t, y);
  });

  // "Time event triggered at %f." names the event; the event iteration that follows it
  // prints the time with all its digits.
  std::vector<std::string> triggered, iterationStarts;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!startsWith(entries[i].text, "Time event triggered at ")) continue;
    triggered.push_back(entries[i].text);
    for (size_t j = i + 1; j < entries.size(); ++j) {
      if (startsWith(entries[j].text, "Starting event iteration at time ")) {
        iterationStarts.push_back(entries[j].text);
        break;
      }
    }
  }
  const std::vector<std::string> expectedTriggered = {"Time event triggered at 500.000000.",
                                                      "Time event triggered at 1700.000000."};
  const std::vector<std::string> expectedStarts = {
      "Starting event iteration at time 500.00000000000000000.",
      "Starting event iteration at time 1700.00000000000000000."};
  EXPECT_EQ(triggered, expectedTriggered);
  EXPECT_EQ(iterationStarts, expectedStarts);
}

INSTANTIATE_TEST_SUITE_P(CommunicationSteps, TimeEvents,
                         ::testing::Values(1.0, 7.0, 30.0, 100.0, 250.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                           return "Step" + std::to_string(static_cast<int>(info.param));
                         });

/* ---- Limiter switching times for constant inputs ---- */

struct SwitchCase {
  const Scenario* scenario;
  double step;
};

void PrintTo(const SwitchCase& sc, std::ostream* os) {
  *os << sc.scenario->name << " with steps of " << sc.step << " s";
}

class LimiterSwitching : public AscentPilotRun, public ::testing::WithParamInterface<SwitchCase> {};

struct StateEvent {
  double time;
  std::vector<std::string> crossings;
};

/* The state events of the event log: "Zero crossings triggered at time %.17f:" followed by
 * one line per crossing ("... (no. %d)"). */
std::vector<StateEvent> stateEvents(const std::vector<LogEntry>& entries) {
  const char* const heading = "Zero crossings triggered at time ";
  std::vector<StateEvent> events;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!startsWith(entries[i].text, heading)) continue;
    StateEvent e{strtod(entries[i].text.c_str() + strlen(heading), nullptr), {}};
    for (size_t j = i + 1; j < entries.size() && entries[j].text.find("(no. ") != std::string::npos;
         ++j) {
      e.crossings.push_back(entries[j].text);
    }
    events.push_back(e);
  }
  return events;
}

/* Whether t lies within the window of one of the scenario's crossings, where the limiter's
 * branch at a communication point depends on the integrator's error. */
bool nearCrossing(const Scenario& sc, double t) {
  for (const Crossing& x : sc.crossings)
    if (fabs(t - x.time) <= x.window) return true;
  return false;
}

/* Tolerances of the values: the integrator keeps the error of each state within a few
 * tolerances of its magnitude (10 allowed); x0 enters the controller's limiter input with
 * factor 100, and that input enters x1, a32 and the outputs with factors up to 2.1. */
double x0Tolerance(const Scenario& sc) { return 10.0 * kTolerance * fmax(sc.inputs[3], 1.0); }
double signalTolerance(const Scenario& sc) {
  return 2.1 * 100.0 * x0Tolerance(sc) + 10.0 * kTolerance * kLimit;
}

/* The state events are the scenario's crossings, each once, within its window of the
 * closed-form time; at every communication point the states, the limiter outputs and, from
 * the launch on, the outputs follow the closed-form solution, and away from the crossings each
 * limiter output is exactly its limit or exactly its input. */
TEST_P(LimiterSwitching, AtTheTimesOfTheClosedFormSolution) {
  const Scenario& sc = *GetParam().scenario;
  start(sc.inputs, true);
  const double dirNorm = fabs(sc.inputs[0]) + fabs(sc.inputs[1]) + fabs(sc.inputs[2]);
  const double posNorm = fabs(sc.inputs[4]) + fabs(sc.inputs[5]) + fabs(sc.inputs[6]);
  const double tolSignal = signalTolerance(sc);

  runTo3600(GetParam().step, [&](double t) {
    const Expected e = solve(sc, t);
    EXPECT_NEAR(get(VR_CONTROLLER_X), e.x0, x0Tolerance(sc)) << "t = " << t;
    EXPECT_NEAR(get(VR_FORWARD_X), e.x1, tolSignal) << "t = " << t;
    EXPECT_NEAR(get(VR_GAIN1_U), e.a35, tolSignal) << "t = " << t;
    EXPECT_NEAR(get(VR_FORWARD_Y), e.a34, tolSignal) << "t = " << t;
    if (!nearCrossing(sc, t)) {
      // Limited outputs are the limit itself; free ones are their input unchanged.
      const double a25 = get(VR_CONTROLLER_LIMITER_U), a35 = get(VR_GAIN1_U);
      if (fabs(e.a25) > kLimit) {
        EXPECT_EQ(a35, copysign(kLimit, e.a25)) << "t = " << t;
      } else {
        EXPECT_EQ(a35, a25) << "t = " << t;
      }
      const double a32 = get(VR_FORWARD_LIMITER_U), a34 = get(VR_FORWARD_Y);
      if (t < sc.forwardRelease) {
        EXPECT_EQ(a34, copysign(kLimit, e.a32)) << "t = " << t;
      } else {
        EXPECT_EQ(a34, a32) << "t = " << t;
      }
    }
    if (t >= kLaunch) {
      double y[3];
      ASSERT_EQ(fmi2GetReal(c, VR_Y, 3, y), fmi2OK);
      for (int i = 0; i < 3; ++i) {
        const double expected = sc.inputs[4 + i] / posNorm * e.a35 + sc.inputs[i] / dirNorm * e.a34;
        EXPECT_NEAR(y[i], expected, tolSignal) << "y[" << i + 1 << "] at t = " << t;
      }
    }
  });

  const std::vector<StateEvent> events = stateEvents(entries);
  ASSERT_EQ(events.size(), sc.crossings.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_NEAR(events[i].time, sc.crossings[i].time, sc.crossings[i].window) << "event " << i;
    EXPECT_EQ(events[i].crossings, std::vector<std::string>{sc.crossings[i].text}) << "event " << i;
  }
}

std::vector<SwitchCase> switchCases() {
  std::vector<SwitchCase> cases;
  for (const Scenario* sc : {&kBelowTarget, &kFarBelowTarget})
    for (double h : {1.0, 7.0, 30.0, 100.0, 250.0}) cases.push_back({sc, h});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(ConstantInputs, LimiterSwitching, ::testing::ValuesIn(switchCases()),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) {
                           return std::string(info.param.scenario->name) + "Step" +
                                  std::to_string(static_cast<int>(info.param.step));
                         });

/* ---- An input changed between steps ---- */

/* One input set to a new value between two steps. */
struct InputChange {
  const char* name;  // the input's name in the model
  int index;         // its position in VR_INPUTS
  double value;      // the new value
};

/* The change as the step's check logs it: the input's name, its value before and after. */
const char* const kInputChangeLine =
    "New event triggered by input variable %s. Previous value = %f, new value = %f.";

void PrintTo(const InputChange& ic, std::ostream* os) { *os << ic.name; }

class InputBetweenSteps : public AscentPilotRun,
                          public ::testing::WithParamInterface<InputChange> {};

/* The seven inputs are continuous variables, the last ones of the algebraic variables. A
 * changed input starts the next step with an event whose iteration takes the input's new
 * value as its pre value at once: one pass, in which no discrete variable changes, and no
 * line that reports the input as a discrete variable. "Below target" at 100 s: the controller
 * is deep in its lower limit (limiter input c - A exp(-1/2) = -4.4e8) and the forward limiter
 * free since 10.5 s; no change below moves a limiter across its bound, and the direction and
 * position reach only the outputs, so nothing else happens from 100 s to 110 s. */
TEST_P(InputBetweenSteps, GivesOneEventIterationPass) {
  const InputChange& ic = GetParam();
  start(kBelowTarget.inputs, true);
  if (HasFatalFailure()) return;
  ASSERT_EQ(fmi2DoStep(c, 0.0, 100.0, fmi2True), fmi2OK);
  ASSERT_EQ(fmi2SetReal(c, &VR_INPUTS[ic.index], 1, &ic.value), fmi2OK);
  entries.clear();
  ASSERT_EQ(fmi2DoStep(c, 100.0, 10.0, fmi2True), fmi2OK);

  const std::string line =
      formatted(kInputChangeLine, ic.name, kBelowTarget.inputs[ic.index], ic.value);
  // Event iterations of the step, each with its number of passes: the one at 100 s that
  // the input starts, and the one after the integrator call ending at 110 s (every call
  // ending after 1 s is followed by one).
  std::vector<std::pair<std::string, int>> iterations;
  int changes = 0;
  for (const LogEntry& e : entries) {
    changes += e.text == line ? 1 : 0;
    if (startsWith(e.text, "Starting event iteration at time ")) iterations.push_back({e.text, 0});
    if (!iterations.empty() &&
        (e.text == "New event iteration triggered." || e.text == "No new events where found.")) {
      ++iterations.back().second;
    }
    EXPECT_FALSE(startsWith(e.text, "New event triggered by discrete variable ")) << e.text;
  }
  EXPECT_EQ(changes, 1);
  const std::vector<std::pair<std::string, int>> expected = {
      {"Starting event iteration at time 100.00000000000000000.", 1},
      {"Starting event iteration at time 110.00000000000000000.", 1}};
  EXPECT_EQ(iterations, expected);
  EXPECT_EQ(get(VR_INPUTS[ic.index]), ic.value);
}

INSTANTIATE_TEST_SUITE_P(
    EachInput, InputBetweenSteps,
    ::testing::Values(InputChange{"direction[1]", 0, 0.75}, InputChange{"direction[2]", 1, 0.5},
                      InputChange{"direction[3]", 2, -0.5}, InputChange{"height", 3, 7.301e6},
                      InputChange{"position[1]", 4, 1500.0}, InputChange{"position[2]", 5, -2500.0},
                      InputChange{"position[3]", 6, 2500.0}),
    [](const ::testing::TestParamInfo<InputChange>& info) {
      std::string name;
      for (const char* p = info.param.name; *p != '\0'; ++p)
        if (isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

/* ---- The first step after an input set past the initialization ---- */

/* A master that feeds the unit the outputs of another unit sets inputs after
 * fmi2ExitInitializationMode, before the first step. The first step handles no event for
 * them, so the integrator starts with the new inputs and the limiters' branches of the
 * initial event.
 *
 * Initialized at t0 with height 0 (and direction (3, 1, -1), position (1, -2, 2), which reach
 * only the outputs): the states start at 0, and the controller's limiter input is
 * 10 (7.5e6 - 0) = 7.5e7, above uMax 1e6, so the initial event leaves the controller's
 * limiter on its upper branch; der x0 = (-0 - 0) / 200 = 0.
 * Then height H = 7.5e6 is set. With the closed form of the controller above, from x0(t0) = 0
 * and tau = t - t0:
 *   der x0 = (-H - x0) / 200  =>  x0 = -H (1 - exp(-tau / 200)); der x0(t0) = -37500;
 *   limiter.u = 7.5e7 - 110 H - 100 x0 = -7.5e8 exp(-tau / 200), below uMin -1e6 for the
 *   first 200 ln(750) = 1324 s.
 * Between events the limiter keeps the branch of the last event, so gain1.u = a35 = +1e6
 * until an event, and the forward controller (der x1 = (a35 - x1) / 100, x1(t0) = 0) gives
 *   x1 = 1e6 (1 - exp(-tau / 100)); forward limiter.u = 1.1 a35 - x1 = 1.1e6 - x1.
 * That input falls to uMax 1e6 at x1 = 1e5, tau_F = 100 ln(10/9) = 10.536 s: a crossing, whose
 * event puts the controller's limiter on its lower branch (a35 = -1e6, the current input is
 * -7.1e8). After it, from x1 = 1e5:
 *   x1 = -1e6 + 1.1e6 exp(-(tau - tau_F) / 100),
 * which keeps a35 = -1e6 (limiter.u stays below uMin) up to tau = 100 s; the forward limiter
 * leaving its lower branch at tau_F + 100 ln(11/9) changes only outputs. Steps of 1 s and 10 s
 * end before tau_F, a step of 100 s after it; x0 does not depend on a35. A step ending at or
 * after 1 s ends with an event, which changes no state.
 * Error of the integrated states: a few tolerances of their magnitude (10 allowed); an error
 * eps |x1| in x1 near tau_F moves tau_F by eps 1e5 / 9000 and x1 at 100 s by that times the
 * jump of der x1, 9000 + 11000: eps 2.2e5, within eps |x1(100)| = eps 5.5e5. */
struct FirstStepCase {
  double start;
  bool toleranceDefined;
  double tolerance;  // the integrator's tolerance: the given one, or the default 1e-6
  double step;
};

void PrintTo(const FirstStepCase& fc, std::ostream* os) {
  *os << "start " << fc.start << ", tolerance " << fc.tolerance
      << (fc.toleranceDefined ? "" : " (default)") << ", step " << fc.step;
}

constexpr double kSetHeight = 7.5e6;

double firstStepX0(double tau) { return -kSetHeight * (1.0 - exp(-tau / kControllerT)); }

double firstStepX1(double tau) {
  const double tauF = kForwardT * log(10.0 / 9.0);
  if (tau <= tauF) return kLimit * (1.0 - exp(-tau / kForwardT));
  return -kLimit + 1.1 * kLimit * exp(-(tau - tauF) / kForwardT);
}

class FirstStepAfterInputSet : public AscentPilotRun,
                               public ::testing::WithParamInterface<FirstStepCase> {};

TEST_P(FirstStepAfterInputSet, SucceedsAtOnceAndFollowsTheClosedForm) {
  const FirstStepCase& fc = GetParam();
  const double initialInputs[7] = {3.0, 1.0, -1.0, 0.0, 1.0, -2.0, 2.0};
  instantiate(false);
  if (HasFatalFailure()) return;
  ASSERT_EQ(fmi2SetupExperiment(c, fc.toleranceDefined ? fmi2True : fmi2False,
                                fc.toleranceDefined ? fc.tolerance : 0.0, fc.start, fmi2True,
                                fc.start + 100.0),
            fmi2OK);
  ASSERT_EQ(fmi2EnterInitializationMode(c), fmi2OK);
  ASSERT_EQ(fmi2SetReal(c, VR_INPUTS, 7, initialInputs), fmi2OK);
  ASSERT_EQ(fmi2ExitInitializationMode(c), fmi2OK);
  ASSERT_EQ(get(VR_CONTROLLER_X), 0.0);
  ASSERT_EQ(get(VR_FORWARD_X), 0.0);
  ASSERT_EQ(get(VR_CONTROLLER_DER_X), 0.0);  // the derivative of the initialization
  ASSERT_EQ(fmi2SetReal(c, &VR_INPUTS[3], 1, &kSetHeight), fmi2OK);
  entries.clear();

  EXPECT_EQ(fmi2DoStep(c, fc.start, fc.step, fmi2True), fmi2OK);
  EXPECT_TRUE(entries.empty()) << entries.front().text;
  const double x0 = firstStepX0(fc.step), x1 = firstStepX1(fc.step);
  EXPECT_NEAR(get(VR_CONTROLLER_X), x0, 10.0 * fc.tolerance * fabs(x0));
  EXPECT_NEAR(get(VR_FORWARD_X), x1, 10.0 * fc.tolerance * fabs(x1));
}

std::vector<FirstStepCase> firstStepCases() {
  std::vector<FirstStepCase> cases;
  for (double start : {0.0, 1700.0, 1e6})
    for (double tolerance : {1e-10, 1e-8, 0.0})
      for (double step : {1.0, 10.0, 100.0})
        cases.push_back({start, tolerance != 0.0, tolerance != 0.0 ? tolerance : kTolerance, step});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(StartToleranceStep, FirstStepAfterInputSet,
                         ::testing::ValuesIn(firstStepCases()),
                         [](const ::testing::TestParamInfo<FirstStepCase>& info) {
                           const FirstStepCase& fc = info.param;
                           const std::string tolerance = fc.tolerance == 1e-10  ? "1e10"
                                                         : fc.tolerance == 1e-8 ? "1e8"
                                                                                : "Default";
                           return "Start" + std::to_string(static_cast<long>(fc.start)) +
                                  "Tolerance" + tolerance + "Step" +
                                  std::to_string(static_cast<int>(fc.step));
                         });

/* ---- Repeated runs on one instance ---- */

/* What the environment sees of a run: the status of every call it records, the values it
 * reads, and the log from the experiment's setup on. */
struct RunRecord {
  std::vector<fmi2Status> statuses;
  std::vector<double> values;
  std::vector<LogEntry> log;
};

/* A run equals a reference run: every status, every value bit for bit (a NaN equals a NaN),
 * every log entry. The values were read perRead at a time. */
void expectSameRun(const RunRecord& run, const RunRecord& reference, size_t perRead,
                   const std::string& label) {
  EXPECT_EQ(run.statuses, reference.statuses) << label;
  ASSERT_EQ(run.values.size(), reference.values.size()) << label;
  for (size_t i = 0; i < reference.values.size(); ++i) {
    EXPECT_EQ(memcmp(&run.values[i], &reference.values[i], sizeof(double)), 0)
        << label << ": value reference " << i % perRead << " of read " << i / perRead << ": "
        << run.values[i] << ", reference " << reference.values[i];
  }
  ASSERT_EQ(run.log.size(), reference.log.size()) << label;
  for (size_t i = 0; i < reference.log.size(); ++i) {
    EXPECT_EQ(run.log[i].status, reference.log[i].status) << label << ", entry " << i;
    EXPECT_EQ(run.log[i].category, reference.log[i].category) << label << ", entry " << i;
    EXPECT_EQ(run.log[i].text, reference.log[i].text) << label << ", entry " << i;
  }
}

/* fmi2Reset returns the instance to where fmi2Instantiate left it, so every run after a reset
 * repeats the first one bit for bit and line for line.
 * - In initialization mode at 0 s the launch switch is off (it turns on at 1700 s) and the
 *   outputs are the sums of the launch-force offsets, in every run: a reset must not leave
 *   the previous run's last event time to the time relations of the initialization.
 * - The event iteration starts clean at every event. Each run of "below target" in 10 s steps
 *   has the initial event, three limiter crossings and the time events at 500 s and 1700 s;
 *   at 1700 s the discrete launchSwitch.y changes from false to true, once per run. Were the
 *   per-variable change counts of the iteration carried from one event to the next, that
 *   change would be the sixth of launchSwitch.y in the sixth run, where it would no longer
 *   drive the iteration and the event would end unstable; eight runs leave room beyond that.
 *   The event log at verbose level shows both the change and the instability. */
TEST_F(AscentPilotRun, RunsAfterResetRepeatTheFirstRun) {
  constexpr int kRuns = 8;
  constexpr fmi2ValueReference kRealVariables = 225;  // states, derivatives, algebraics
  constexpr fmi2ValueReference kLaunchSwitch = 4 + 37;
  std::vector<fmi2ValueReference> all(kRealVariables);
  for (fmi2ValueReference r = 0; r < kRealVariables; ++r) all[r] = r;
  const char* const launchChange =
      "New event triggered by discrete variable launchSwitch.y. Previous value = 0.000000, new "
      "value = 1.000000.";
  const char* const unstable = "The event solver could not find a stable solution at time ";

  instantiate(true);
  if (HasFatalFailure()) return;
  std::vector<RunRecord> runs(kRuns);
  for (int run = 0; run < kRuns; ++run) {
    if (run > 0) {
      ASSERT_EQ(fmi2Reset(c), fmi2OK) << "run " << run;
    }
    entries.clear();
    ASSERT_EQ(fmi2SetupExperiment(c, fmi2False, 0.0, 0.0, fmi2True, kStopTime), fmi2OK);
    ASSERT_EQ(fmi2SetReal(c, VR_INPUTS, 7, kBelowTarget.inputs), fmi2OK);
    ASSERT_EQ(fmi2EnterInitializationMode(c), fmi2OK);
    EXPECT_EQ(get(kLaunchSwitch), 0.0) << "run " << run;
    double y[3];
    ASSERT_EQ(fmi2GetReal(c, VR_Y, 3, y), fmi2OK);
    expectLaunchForces(0.0, y);
    ASSERT_EQ(fmi2ExitInitializationMode(c), fmi2OK);

    RunRecord& record = runs[static_cast<size_t>(run)];
    runTo3600(10.0, [&](double) {
      std::vector<double> v(kRealVariables);
      ASSERT_EQ(fmi2GetReal(c, all.data(), kRealVariables, v.data()), fmi2OK);
      record.values.insert(record.values.end(), v.begin(), v.end());
    });
    if (HasFatalFailure()) return;
    record.log = entries;

    int launchChanges = 0;
    for (const LogEntry& e : record.log) {
      launchChanges += e.text == launchChange ? 1 : 0;
      EXPECT_FALSE(startsWith(e.text, unstable)) << "run " << run << ": " << e.text;
    }
    EXPECT_EQ(launchChanges, 1) << "run " << run;
  }

  for (int run = 1; run < kRuns; ++run) {
    expectSameRun(runs[static_cast<size_t>(run)], runs[0], kRealVariables,
                  "run " + std::to_string(run));
  }
}

/* ---- A run after a failed one ---- */

constexpr fmi2ValueReference kAllReals = 344;        // states, derivatives, algebraics, parameters
constexpr fmi2ValueReference VR_FORWARD_UMAX = 295;  // forward_controller.limiter.uMax
constexpr fmi2ValueReference VR_SATELLITE_ADD31_K3 = 238;  // altitudeConverter2...add31.k3

/* All real values, read with one fmi2GetReal (with the host's traps on when `traps` is set). */
void readAll(fmi2Component c, RunRecord* seen, bool traps = false) {
  std::vector<fmi2ValueReference> all(kAllReals);
  for (fmi2ValueReference r = 0; r < kAllReals; ++r) all[r] = r;
  std::vector<double> v(kAllReals, NAN);
  seen->statuses.push_back(hostCall(traps, fmi2GetReal, c, all.data(), kAllReals, v.data()));
  seen->values.insert(seen->values.end(), v.begin(), v.end());
}

/* A run from 1700 s, where the launch switch turns on, to 1720 s in steps of 5 s: every value
 * in initialization mode and after each step, every status, and the log from the setup on. */
RunRecord runFromLaunch(fmi2Component c, std::vector<LogEntry>* entries) {
  const double inputs[7] = {1.0, 1.0, 2.0, 0.0, -2.0, 0.0, 2.0};
  RunRecord seen;
  entries->clear();
  seen.statuses.push_back(fmi2SetupExperiment(c, fmi2True, 1e-8, 1700.0, fmi2True, 1720.0));
  seen.statuses.push_back(fmi2EnterInitializationMode(c));
  seen.statuses.push_back(fmi2SetReal(c, VR_INPUTS, 7, inputs));
  readAll(c, &seen);
  seen.statuses.push_back(fmi2ExitInitializationMode(c));
  for (int k = 0; k < 4; ++k) {
    seen.statuses.push_back(fmi2DoStep(c, 1700.0 + 5.0 * k, 5.0, fmi2True));
    readAll(c, &seen);
  }
  seen.log = *entries;
  return seen;
}

/* One way for a run to fail; `fail` drives a new instance from its instantiation into the
 * failure and checks that it failed as intended. */
struct FailureCase {
  const char* name;
  std::function<void(fmi2Component, const std::vector<LogEntry>&)> fail;
};

void PrintTo(const FailureCase& fc, std::ostream* os) { *os << fc.name; }

/* Set up from 0 s at 1e-8 with inputs (0, 1, 0, 0, 1, 0, 0), initialized, one step to 1 s.
 * Height 0 keeps the controller at its upper limit and the forward limiter at its lower one
 * (uMin = -1e6). */
void firstSecond(fmi2Component c) {
  const double inputs[7] = {0.0, 1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  ASSERT_EQ(fmi2SetupExperiment(c, fmi2True, 1e-8, 0.0, fmi2True, kStopTime), fmi2OK);
  ASSERT_EQ(fmi2EnterInitializationMode(c), fmi2OK);
  ASSERT_EQ(fmi2SetReal(c, VR_INPUTS, 7, inputs), fmi2OK);
  ASSERT_EQ(fmi2ExitInitializationMode(c), fmi2OK);
  ASSERT_EQ(fmi2DoStep(c, 0.0, 1.0, fmi2True), fmi2OK);
}

/* Whether the log holds an Error entry of the category with the text. */
bool loggedError(const std::vector<LogEntry>& entries, const char* category,
                 const std::string& text) {
  for (const LogEntry& e : entries)
    if (e.status == fmi2Error && e.category == category && e.text == text) return true;
  return false;
}

/* The instance's deferred queue of model-error messages. */
const oskm_log_queue_t* deferredQueue(fmi2Component c) {
  return static_cast<FMUInstance*>(c)->data->logQueue->queue;
}

const double kUMaxBelowUMin = -2e6;
const char* const kInconsistentLimits =
    "[ode:61] In component: forward_controller.limiter: Limiter: Limits must be consistent. "
    "However, uMax (=-2e+06) < uMin (=-1e+06)";

const FailureCase kFailures[] = {
    // A changed input starts the step with an event; the limiter's assertion (uMax < uMin)
    // fires in its iteration, where discrete evaluation enables it, and leaves the step.
    {"AssertionInEventIteration",
     [](fmi2Component c, const std::vector<LogEntry>& entries) {
       firstSecond(c);
       const double inputs[7] = {0.0, 1.0, 0.0, 1.0, 1.0, 0.0, 0.0};
       ASSERT_EQ(fmi2SetReal(c, &VR_FORWARD_UMAX, 1, &kUMaxBelowUMin), fmi2OK);
       ASSERT_EQ(fmi2SetReal(c, VR_INPUTS, 7, inputs), fmi2OK);
       ASSERT_EQ(fmi2DoStep(c, 1.0, 1.0, fmi2True), fmi2Error);
       EXPECT_TRUE(
           loggedError(entries, "logStatusError", std::string("[ASSERT]: ") + kInconsistentLimits));
     }},
    // Without an event the assertion waits for the evaluation of the accepted step, which
    // catches it.
    {"AssertionInAcceptedStep",
     [](fmi2Component c, const std::vector<LogEntry>& entries) {
       firstSecond(c);
       ASSERT_EQ(fmi2SetReal(c, &VR_FORWARD_UMAX, 1, &kUMaxBelowUMin), fmi2OK);
       ASSERT_EQ(fmi2DoStep(c, 1.0, 1.0, fmi2True), fmi2Error);
       EXPECT_TRUE(loggedError(entries, "logInfo", kInconsistentLimits));
     }},
    // A negative gain in the normalization of the satellite direction leaves a linear
    // equation without a unique solution: the initialization fails before any accepted step,
    // with its messages queued.
    {"FailedInitialization",
     [](fmi2Component c, const std::vector<LogEntry>&) {
       const double inputs[7] = {0.0, 1.0, 1.0, 0.0, 1.0, 0.0, 0.0};
       const double k3 = -1.0;
       ASSERT_EQ(fmi2SetupExperiment(c, fmi2True, 1e-8, 0.0, fmi2True, kStopTime), fmi2OK);
       ASSERT_EQ(fmi2EnterInitializationMode(c), fmi2OK);
       ASSERT_EQ(fmi2SetReal(c, VR_INPUTS, 7, inputs), fmi2OK);
       ASSERT_EQ(fmi2SetReal(c, &VR_SATELLITE_ADD31_K3, 1, &k3), fmi2OK);
       fmi2Real y = 0.0;
       ASSERT_EQ(fmi2GetReal(c, &VR_Y[0], 1, &y), fmi2Discard);
       ASSERT_EQ(fmi2ExitInitializationMode(c), fmi2Error);
       EXPECT_NE(deferredQueue(c)->head, deferredQueue(c)->tail);
     }},
    // An infinite input between steps: the integrator gives up.
    {"IntegratorFailure",
     [](fmi2Component c, const std::vector<LogEntry>& entries) {
       firstSecond(c);
       const double inf = INFINITY;
       ASSERT_EQ(fmi2SetReal(c, &VR_INPUTS[3], 1, &inf), fmi2OK);
       ASSERT_EQ(fmi2DoStep(c, 1.0, 1.0, fmi2True), fmi2Error);
       EXPECT_TRUE(
           loggedError(entries, "logInfo", "DASSL stopped due to error in model equations."));
     }},
};

class ResetAfterFailure : public AscentPilotRun, public ::testing::WithParamInterface<FailureCase> {
 protected:
  /* Every category, and the event log at verbose level. */
  void instantiateWithFullLog() {
    instantiate(false);
    if (HasFatalFailure()) return;
    const fmi2String categories[] = {"logAll", "logEvents", "logLevelVerbose"};
    ASSERT_EQ(fmi2SetDebugLogging(c, fmi2True, 3, categories), fmi2OK);
  }
};

/* After any failure, fmi2Reset leaves the instance as fmi2Instantiate left it: the run that
 * follows equals that of a fresh instance in every value, status and log entry, and no
 * message of the failed run waits in the deferred queue. The run from 1700 s shows a
 * leftover event flag at once: outside an event the time relation of the launch switch (on
 * from 1700 s) compares the last event's time, 0 after creation, and the switch reads off in
 * initialization mode; at an event it compares the current time, 1700 s, and reads on. */
TEST_P(ResetAfterFailure, TheNextRunEqualsAFreshInstances) {
  instantiateWithFullLog();
  if (HasFatalFailure()) return;
  const RunRecord fresh = runFromLaunch(c, &entries);
  fmi2FreeInstance(c);
  c = nullptr;

  instantiateWithFullLog();
  if (HasFatalFailure()) return;
  entries.clear();
  GetParam().fail(c, entries);
  if (HasFatalFailure()) return;
  ASSERT_EQ(fmi2Reset(c), fmi2OK);
  EXPECT_EQ(deferredQueue(c)->head, deferredQueue(c)->tail);
  EXPECT_EQ(deferredQueue(c)->checkPoint, nullptr);
  expectSameRun(runFromLaunch(c, &entries), fresh, kAllReals, "after reset");
}

INSTANTIATE_TEST_SUITE_P(Failures, ResetAfterFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           return std::string(info.param.name);
                         });

/* fmi2Reset forgets the zero crossings that the integrator found in the previous run: the
 * event at the end of the next initialization reports only its own.
 * First run, height 6.92e5: with the controller's closed form above, c = 6.808e7 and
 * A = 6.92e7, so its limiter input c - A s starts at -1.12e6, below the lower limit, and
 * reaches -1e6 at s = 6.908e7 / 6.92e7: t = 200 ln(6.92e7 / 6.908e7) = 0.3471 s. The run ends
 * at 0.5 s, before any integrator call reaches 1 s and a time event or a crossing is handled
 * again. Rerun, height 0: the controller's input is 7.5e7, above its upper limit, and the
 * forward limiter leaves its limit only at 10.5 s: no crossing up to 0.5 s. */
TEST_F(AscentPilotRun, ResetForgetsTheCrossingsOfThePreviousRun) {
  const double withCrossing[7] = {1.0, 0.0, 0.0, 6.92e5, 1.0, 0.0, 0.0};
  const double withoutCrossing[7] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  // From 0 s to 0.5 s: the state events of the event log.
  auto runToHalfASecond = [&](const double inputs[7]) {
    entries.clear();
    EXPECT_EQ(fmi2SetupExperiment(c, fmi2False, 0.0, 0.0, fmi2True, kStopTime), fmi2OK);
    EXPECT_EQ(fmi2SetReal(c, VR_INPUTS, 7, inputs), fmi2OK);
    EXPECT_EQ(fmi2EnterInitializationMode(c), fmi2OK);
    EXPECT_EQ(fmi2ExitInitializationMode(c), fmi2OK);
    EXPECT_EQ(fmi2DoStep(c, 0.0, 0.5, fmi2True), fmi2OK);
    return stateEvents(entries);
  };
  instantiate(true);
  if (HasFatalFailure()) return;

  const std::vector<StateEvent> first = runToHalfASecond(withCrossing);
  const double crossing = 200.0 * log(6.92e7 / 6.908e7);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NEAR(first[0].time, crossing, controllerWindow(exp(-crossing / kControllerT)));
  EXPECT_EQ(first[0].crossings,
            std::vector<std::string>{"controller.limiter.u < controller.limiter.uMin (no. 3)"});

  ASSERT_EQ(fmi2Reset(c), fmi2OK);
  EXPECT_TRUE(runToHalfASecond(withoutCrossing).empty());
}

/* ---- A NaN state ---- */

struct NanCase {
  fmi2ValueReference vr;
  const char* names;  // the state and its derivative, which the step's first evaluation spoils
};

void PrintTo(const NanCase& nc, std::ostream* os) { *os << "value reference " << nc.vr; }

class NanState : public AscentPilotRun, public ::testing::WithParamInterface<NanCase> {};

/* A NaN set into a state between steps fails the next step before anything is integrated:
 * the integrator's check of its start values names the state and its derivative (the
 * derivative was evaluated from the NaN at the step's start) and throws; the step reports
 * the exception's message with Error and the time stays where the previous step ended. */
TEST_P(NanState, FailsTheNextStepWithTheIntegratorsMessage) {
  start(kBelowTarget.inputs, false);
  ASSERT_EQ(fmi2DoStep(c, 0.0, 1.0, fmi2True), fmi2OK);
  const fmi2Real nan = NAN;
  ASSERT_EQ(fmi2SetReal(c, &GetParam().vr, 1, &nan), fmi2OK);
  entries.clear();

  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(fmi2DoStep(c, 1.0, 1.0, fmi2True), fmi2Error) << "attempt " << attempt;
    std::vector<LogEntry> failures;
    for (const LogEntry& e : entries)
      if (e.status != fmi2OK) failures.push_back(e);
    const std::vector<LogEntry> expected = {
        {fmi2Error, "logInfo",
         std::string("Initial conditions for the following variables are invalid (NaN): ") +
             GetParam().names},
        {fmi2Error, "logStatusError", "Attempt to start DASSL from invalid initial conditions."}};
    ASSERT_EQ(failures.size(), expected.size()) << "attempt " << attempt;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(failures[i].status, expected[i].status);
      EXPECT_EQ(failures[i].category, expected[i].category);
      EXPECT_EQ(failures[i].text, expected[i].text);
    }
    entries.clear();
    fmi2Real reached = -1.0;
    ASSERT_EQ(fmi2GetRealStatus(c, fmi2LastSuccessfulTime, &reached), fmi2OK);
    EXPECT_EQ(reached, 1.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, NanState,
    ::testing::Values(NanCase{VR_CONTROLLER_X, "controller.D.x, der(controller.D.x)"},
                      NanCase{VR_FORWARD_X, "forward_controller.D.x, der(forward_controller.D.x)"}),
    [](const ::testing::TestParamInfo<NanCase>& info) {
      return info.param.vr == VR_CONTROLLER_X ? std::string("ControllerState")
                                              : std::string("ForwardControllerState");
    });

/* ---- A host with floating-point traps ---- */

/* One run of a trapping host: the experiment and its inputs. */
struct TrapCase {
  const char* name;
  double tolerance, start, step;
  int steps;
  double inputs[7];
};

void PrintTo(const TrapCase& tc, std::ostream* os) { *os << tc.name; }

/* The case's run with every category logged at the debug level, twice on one instance with
 * fmi2Reset between: every value in initialization mode, after it and after each step, every
 * status and the log from the instantiation on. With `traps` each exported call runs under the
 * host's traps, so that any floating-point exception the unit raises ends the test binary with
 * SIGFPE. */
RunRecord runAsHost(const TrapCase& tc, bool traps) {
  const fmi2String categories[] = {"logAll", "logEvents", "logNonlinearSystems", "logLevelDebug"};
  RunRecord seen;
  fmi2CallbackFunctions functions{recordLogEntry, nullptr, nullptr, nullptr, &seen.log};
  fmi2Component c =
      hostCall(traps, fmi2Instantiate, "pilot", fmi2CoSimulation, "{guid}", "",
               static_cast<const fmi2CallbackFunctions*>(&functions), fmi2False, fmi2True);
  EXPECT_NE(c, nullptr);
  if (c == nullptr) return seen;
  seen.statuses.push_back(hostCall(traps, fmi2SetDebugLogging, c, fmi2True, size_t{4},
                                   static_cast<const fmi2String*>(categories)));
  for (int run = 0; run < 2; ++run) {
    if (run > 0) seen.statuses.push_back(hostCall(traps, fmi2Reset, c));
    seen.statuses.push_back(
        hostCall(traps, fmi2SetupExperiment, c, fmi2True, tc.tolerance, tc.start, fmi2False, 0.0));
    seen.statuses.push_back(hostCall(traps, fmi2EnterInitializationMode, c));
    seen.statuses.push_back(hostCall(traps, fmi2SetReal, c, VR_INPUTS, size_t{7},
                                     static_cast<const double*>(tc.inputs)));
    readAll(c, &seen, traps);
    seen.statuses.push_back(hostCall(traps, fmi2ExitInitializationMode, c));
    readAll(c, &seen, traps);
    for (int k = 0; k < tc.steps; ++k) {
      seen.statuses.push_back(
          hostCall(traps, fmi2DoStep, c, tc.start + k * tc.step, tc.step, fmi2True));
      readAll(c, &seen, traps);
    }
  }
  hostCall(traps, fmi2FreeInstance, c);
  return seen;
}

class TrappingHost : public ::testing::TestWithParam<TrapCase> {};

/* A host may run with floating-point traps on: the unit changes no value, status or message
 * under them, so it raises no floating-point exception on the normal paths of initialization,
 * steps, events and reset. */
TEST_P(TrappingHost, RunsAsWithoutTraps) {
  const RunRecord untrapped = runAsHost(GetParam(), false);
  for (fmi2Status s : untrapped.statuses) ASSERT_EQ(s, fmi2OK);
  expectSameRun(runAsHost(GetParam(), true), untrapped, kAllReals, "with traps");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TrappingHost,
    ::testing::Values(
        // Every input 0, from 0 s in steps of 10 s at the default tolerance: the controller at
        // its upper limit throughout (see the scenario "far below target"); the forward limiter
        // leaves its upper one at 100 ln(10/9) = 10.54 s.
        TrapCase{"AllZero", 1e-6, 0.0, 10.0, 20, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
        // The launch from Kourou of run.sh, from 1700 s at 1e-10: the launch switch turns on in
        // the event at the end of the initialization.
        TrapCase{"LaunchFrom1700",
                 1e-10,
                 1700.0,
                 10.0,
                 20,
                 {0.7962, 0.6050, 0.0, 6378137.0, 3842932.0, -5057008.0, 582390.0}},
        // Height 6.92e5 from 0 s in steps of 0.5 s: the controller's limiter input starts at
        // -1.12e6 and crosses its lower limit -1e6 at 0.347 s, in the first step (see
        // ResetForgetsTheCrossingsOfThePreviousRun).
        TrapCase{"CrossingAtTheStart", 1e-6, 0.0, 0.5, 8, {1.0, 0.0, 0.0, 6.92e5, 1.0, 0.0, 0.0}}),
    [](const ::testing::TestParamInfo<TrapCase>& info) { return std::string(info.param.name); });

}  // namespace
