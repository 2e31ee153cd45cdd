/* AscentPilot through the exported functions: a 3600 s run in 1 s communication steps with
 * non-zero inputs (wall time, the record's counters, resident memory), and instantiation with
 * initialization on its own. */
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <unistd.h>

#include "fmi/fmi2_types.h"
#include "fmi/fmi_impl.h"
#include "fmi/solver_data.h"
#include "simulation/simulation_data.h"

namespace {

/* direction[1..3], height, position[1..3] */
const fmi2ValueReference kInputs[] = {218, 219, 220, 221, 222, 223, 224};
const fmi2Real kInputValues[] = {0.0, 0.6, 0.8, 120.0, 10.0, -20.0, 30.0};

void quietLogger(fmi2ComponentEnvironment, fmi2String, fmi2Status, fmi2String, fmi2String, ...) {}

const fmi2CallbackFunctions kCallbacks = {quietLogger, nullptr, nullptr, nullptr, nullptr};

/* Resident set size in KiB. */
double residentKiB() {
  long pages = 0, resident = 0;
  FILE* f = fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0.0;
  if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  fclose(f);
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

const double kResidentAtLoad = residentKiB();

/* An initialized instance with the inputs set; null on failure. */
fmi2Component initialized() {
  fmi2Component c = fmi2Instantiate("bench", fmi2CoSimulation, "", "", &kCallbacks, 0, 0);
  if (c == nullptr) return nullptr;
  if (fmi2SetupExperiment(c, 0, 0.0, 0.0, 1, 3600.0) != fmi2OK ||
      fmi2EnterInitializationMode(c) != fmi2OK ||
      fmi2SetReal(c, kInputs, 7, kInputValues) != fmi2OK ||
      fmi2ExitInitializationMode(c) != fmi2OK) {
    fmi2FreeInstance(c);
    return nullptr;
  }
  return c;
}

/* Passes every call on to the instance's integrator and counts the integrator calls: the
 * record counts evaluations and events but not the integrator's work. */
class CountingSolver : public SolverInterface {
 public:
  CountingSolver(SolverInterface* inner, const SIM_OPTIONS& options)
      : SolverInterface(options), inner(inner) {}
  ~CountingSolver() override { delete inner; }
  int32_t init() override { return inner->init(); }
  void postInitialize() override { inner->postInitialize(); }
  int32_t solve(double tout, SOLVERCALL call, double tstop, SimulationExitCodes* code) override {
    ++calls;
    return inner->solve(tout, call, tstop, code);
  }
  void getRootInfo(std::vector<bool>* roots) override { inner->getRootInfo(roots); }
  bool usesStepSizeControl() override { return inner->usesStepSizeControl(); }

  size_t calls = 0;

 private:
  SolverInterface* inner;
};

/* Puts a counter around the instance's integrator; the solver data owns it from then on. */
CountingSolver* countIntegratorCalls(fmi2Component c) {
  SolverData* s = static_cast<FMUInstance*>(c)->solverData;
  CountingSolver* counter = new CountingSolver(s->solver, s->simOptions);
  s->solver = counter;
  return counter;
}

void BM_InstantiateAndInitialize(benchmark::State& state) {
  for (auto _ : state) {
    fmi2Component c = initialized();
    if (c == nullptr) {
      state.SkipWithError("initialization failed");
      break;
    }
    fmi2FreeInstance(c);
  }
}
BENCHMARK(BM_InstantiateAndInitialize)->Unit(benchmark::kMicrosecond);

void BM_Run3600s(benchmark::State& state) {
  DATA counters{};
  size_t integratorCalls = 0;
  for (auto _ : state) {
    fmi2Component c = initialized();
    if (c == nullptr) {
      state.SkipWithError("initialization failed");
      break;
    }
    const CountingSolver* integrator = countIntegratorCalls(c);
    for (int k = 0; k < 3600; ++k) {
      if (fmi2DoStep(c, k, 1.0, 1) != fmi2OK) {
        state.SkipWithError("fmi2DoStep failed");
        break;
      }
    }
    const DATA* d = static_cast<FMUInstance*>(c)->data;
    counters.nFunctionODECalls = d->nFunctionODECalls;
    counters.nEvents = d->nEvents;
    counters.nStepEvents = d->nStepEvents;
    counters.largestStepSize = d->largestStepSize;
    counters.smallestStepSize = d->smallestStepSize;
    integratorCalls = integrator->calls;
    fmi2FreeInstance(c);
  }
  state.counters["functionODE_calls"] = static_cast<double>(counters.nFunctionODECalls);
  state.counters["events"] = static_cast<double>(counters.nEvents);
  state.counters["step_events"] = static_cast<double>(counters.nStepEvents);
  state.counters["integrator_calls"] = static_cast<double>(integratorCalls);
  state.counters["largest_step"] = counters.largestStepSize;
  state.counters["smallest_step"] = counters.smallestStepSize;
  state.counters["rss_after_load_kib"] = kResidentAtLoad;
  state.counters["rss_after_run_kib"] = residentKiB();
}
BENCHMARK(BM_Run3600s)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
