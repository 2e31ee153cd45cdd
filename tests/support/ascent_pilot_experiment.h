/* AscentPilot experiments through the exported functions, shared by the whole-unit regression
 * guard and the benchmarks: the experiments themselves, a run that drives one of them step by
 * step, and an integrator wrapper that counts the integrator's calls and work. */
#ifndef TESTS_SUPPORT_ASCENT_PILOT_EXPERIMENT_H
#define TESTS_SUPPORT_ASCENT_PILOT_EXPERIMENT_H

#include <math.h>
#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "fmi/fmi2_types.h"
#include "fmi/fmi_impl.h"
#include "fmi/solver_data.h"
#include "simulation/solver_dasrt.h"

namespace ascent_pilot {

/* direction[1..3], height, position[1..3] */
constexpr fmi2ValueReference kInputRefs[7] = {218, 219, 220, 221, 222, 223, 224};
constexpr fmi2ValueReference kHeightRef = 221;
/* States x[1], x[2], then the outputs y[1..3]. */
constexpr fmi2ValueReference kStateAndOutputRefs[5] = {0, 1, 60, 61, 62};
/* Every real variable that changes over a run: states, derivatives, algebraics. */
constexpr fmi2ValueReference kRealVariableCount = 225;

/* One co-simulation experiment: communication points start + i * step up to stop, inputs
 * set before fmi2EnterInitializationMode (as the importer does). */
struct Experiment {
  const char* name;
  double start;
  double stop;
  double step;
  double tolerance;
  double inputs[7];    /* in the order of kInputRefs */
  bool heightSchedule; /* the height follows heightAt, set before the step starting there */
};

/* The stepped height input of the BENCH scenario: 0 until 600 s, then around the target
 * height 7.5e6 m so that both limiters switch back and forth, 7.5e6 from 3000 s on. */
inline double heightAt(double t) {
  static const double kBoundaries[] = {600.0, 1200.0, 1800.0, 2400.0, 3000.0};
  static const double kHeights[] = {0.0, 7.45e6, 7.55e6, 7.45e6, 7.55e6, 7.5e6};
  size_t k = 0;
  // A point within rounding of a boundary (0.1 s steps) belongs to the later interval.
  while (k < 5 && t >= kBoundaries[k] - 1e-9) ++k;
  return kHeights[k];
}

/* BENCH: 0 to 3600 s in 1 s steps, tolerance 1e-6, position (1, -2, 2), direction
 * (3, 1, -1), the height of heightAt. */
constexpr Experiment kBench = {
    "bench", 0.0, 3600.0, 1.0, 1e-6, {3.0, 1.0, -1.0, 0.0, 1.0, -2.0, 2.0}, true};

/* The default launch of run.sh: a launch from Kourou in 10 s steps. */
constexpr Experiment kLaunch = {
    "launch", 0.0,  3600.0,
    10.0,     1e-6, {0.7962, 0.6050, 0.0, 6378137.0, 3842932.0, -5057008.0, 582390.0},
    false};

/* Passes every call on to the instance's integrator and counts the integrator calls and,
 * for DASRT, its work; the counts of DASRT start again at every restart, so they are banked
 * before each call that is not a continuation. */
class CountingSolver : public SolverInterface {
 public:
  CountingSolver(SolverInterface* inner, const SIM_OPTIONS& options)
      : SolverInterface(options), inner(inner), dasrt(dynamic_cast<DASRTSolver*>(inner)) {}
  ~CountingSolver() override { delete inner; }
  int32_t init() override { return inner->init(); }
  void postInitialize() override { inner->postInitialize(); }
  int32_t solve(double tout, SOLVERCALL call, double tstop, SimulationExitCodes* code) override {
    ++calls;
    if (call != CONTINUE_CALL) {
      banked = total();
      sinceRestart = {0, 0, 0, 0};
      ++restarts;
    }
    const int32_t result = inner->solve(tout, call, tstop, code);
    if (result == SOLVE_ROOT) ++roots;
    if (dasrt != nullptr) sinceRestart = dasrt->workCounts();
    return result;
  }
  void getRootInfo(std::vector<bool>* found) override { inner->getRootInfo(found); }
  bool usesStepSizeControl() override { return inner->usesStepSizeControl(); }

  /* Work of DASRT over all calls so far. */
  DASRTWorkCounts total() const {
    return {banked.steps + sinceRestart.steps, banked.residuals + sinceRestart.residuals,
            banked.jacobians + sinceRestart.jacobians,
            banked.rootFunctions + sinceRestart.rootFunctions};
  }

  size_t calls = 0;    /* solve calls */
  size_t restarts = 0; /* solve calls that were not continuations */
  size_t roots = 0;    /* solve calls that ended at a zero crossing */

 private:
  SolverInterface* inner;
  DASRTSolver* dasrt;
  DASRTWorkCounts banked = {0, 0, 0, 0};
  DASRTWorkCounts sinceRestart = {0, 0, 0, 0};
};

/* Puts a CountingSolver around the instance's integrator; the solver data owns it from then
 * on. Only for an instance of the engine linked into the caller. */
inline CountingSolver* countIntegrator(fmi2Component c) {
  SolverData* s = static_cast<FMUInstance*>(c)->solverData;
  auto* counter = new CountingSolver(s->solver, s->simOptions);
  s->solver = counter;
  return counter;
}

/* The exported functions an experiment calls: those linked into the caller, or those of a
 * unit loaded at run time. */
struct Fmi2Functions {
  decltype(&fmi2Instantiate) instantiate;
  decltype(&fmi2SetDebugLogging) setDebugLogging;
  decltype(&fmi2SetupExperiment) setupExperiment;
  decltype(&fmi2SetReal) setReal;
  decltype(&fmi2EnterInitializationMode) enterInitializationMode;
  decltype(&fmi2ExitInitializationMode) exitInitializationMode;
  decltype(&fmi2DoStep) doStep;
  decltype(&fmi2FreeInstance) freeInstance;
};

inline Fmi2Functions linkedFunctions() {
  return {fmi2Instantiate,
          fmi2SetDebugLogging,
          fmi2SetupExperiment,
          fmi2SetReal,
          fmi2EnterInitializationMode,
          fmi2ExitInitializationMode,
          fmi2DoStep,
          fmi2FreeInstance};
}

/* One instance driven through an experiment. initialize() instantiates and initializes it;
 * step(i) goes from point i to point i + 1. */
class ExperimentRun {
 public:
  ExperimentRun(const Experiment& experiment, const fmi2CallbackFunctions* callbacks,
                const Fmi2Functions& fmi = linkedFunctions())
      : experiment(experiment), callbacks(callbacks), fmi(fmi) {}
  ExperimentRun(const ExperimentRun&) = delete;
  ExperimentRun& operator=(const ExperimentRun&) = delete;
  ~ExperimentRun() {
    if (component != nullptr) fmi.freeInstance(component);
  }

  /* Instantiates; categories (if any) are switched on with fmi2SetDebugLogging before the
   * experiment is set up. False on any failure. */
  bool initialize(const std::vector<fmi2String>& categories = {}) {
    component = fmi.instantiate(experiment.name, fmi2CoSimulation, "", "", callbacks, fmi2False,
                                categories.empty() ? fmi2False : fmi2True);
    if (component == nullptr) return false;
    if (!categories.empty() &&
        fmi.setDebugLogging(component, fmi2True, categories.size(), categories.data()) != fmi2OK) {
      return false;
    }
    double inputs[7];
    for (int i = 0; i < 7; ++i) inputs[i] = experiment.inputs[i];
    if (experiment.heightSchedule) inputs[3] = heightAt(experiment.start);
    height = inputs[3];
    return fmi.setupExperiment(component, fmi2True, experiment.tolerance, experiment.start,
                               fmi2True, experiment.stop) == fmi2OK &&
           fmi.setReal(component, kInputRefs, 7, inputs) == fmi2OK &&
           fmi.enterInitializationMode(component) == fmi2OK &&
           fmi.exitInitializationMode(component) == fmi2OK;
  }

  /* Number of communication steps. */
  size_t steps() const {
    return static_cast<size_t>(ceil((experiment.stop - experiment.start) / experiment.step - 1e-9));
  }

  /* Communication point i, computed from i so that no rounding accumulates; the last one
   * is the stop time. */
  double pointTime(size_t i) const {
    if (i >= steps()) return experiment.stop;
    return experiment.start + static_cast<double>(i) * experiment.step;
  }

  /* From point i to point i + 1, after setting a new height when the schedule changes at
   * point i. inputChanged tells whether it did. */
  fmi2Status step(size_t i, bool* inputChanged = nullptr) {
    const double t = pointTime(i);
    bool changed = false;
    if (experiment.heightSchedule && heightAt(t) != height) {
      height = heightAt(t);
      changed = true;
      if (fmi.setReal(component, &kHeightRef, 1, &height) != fmi2OK) return fmi2Error;
    }
    if (inputChanged != nullptr) *inputChanged = changed;
    return fmi.doStep(component, t, pointTime(i + 1) - t, fmi2True);
  }

  fmi2Component instance() const { return component; }

 private:
  const Experiment& experiment;
  const fmi2CallbackFunctions* callbacks;
  Fmi2Functions fmi;
  fmi2Component component = nullptr;
  double height = 0.0;
};

}  // namespace ascent_pilot

#endif
