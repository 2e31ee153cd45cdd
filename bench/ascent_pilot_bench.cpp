/* AscentPilot through the exported functions: a 3600 s run in 1 s communication steps with
 * non-zero inputs (wall time, the record's counters, resident memory), instantiation with
 * initialization on its own, and the BENCH scenario with the heap allocations of its steps. */
#include <benchmark/benchmark.h>
#include <math.h>
#include <stdio.h>
#include <unistd.h>

#include <chrono>

#include "bench/allocation_counter.h"
#include "fmi/fmi2_types.h"
#include "fmi/fmi_impl.h"
#include "fmi/solver_data.h"
#include "simulation/simulation_data.h"
#include "support/ascent_pilot_experiment.h"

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

/* An instance in initialization mode with the inputs set; null on failure. */
fmi2Component inInitializationMode() {
  fmi2Component c = fmi2Instantiate("bench", fmi2CoSimulation, "", "", &kCallbacks, 0, 0);
  if (c == nullptr) return nullptr;
  if (fmi2SetupExperiment(c, 0, 0.0, 0.0, 1, 3600.0) != fmi2OK ||
      fmi2EnterInitializationMode(c) != fmi2OK ||
      fmi2SetReal(c, kInputs, 7, kInputValues) != fmi2OK) {
    fmi2FreeInstance(c);
    return nullptr;
  }
  return c;
}

/* An initialized instance with the inputs set; null on failure. */
fmi2Component initialized() {
  fmi2Component c = inInitializationMode();
  if (c == nullptr) return nullptr;
  if (fmi2ExitInitializationMode(c) != fmi2OK) {
    fmi2FreeInstance(c);
    return nullptr;
  }
  return c;
}

/* Microseconds of the process's first instantiation with initialization, taken once before
 * any benchmark runs: the first one also pays for the pools' and tables' first touch. */
double firstInstantiationMicroseconds() {
  static const double first = [] {
    const auto start = std::chrono::steady_clock::now();
    fmi2Component c = initialized();
    const auto end = std::chrono::steady_clock::now();
    if (c != nullptr) fmi2FreeInstance(c);
    return std::chrono::duration<double, std::micro>(end - start).count();
  }();
  return first;
}

void BM_InstantiateAndInitialize(benchmark::State& state) {
  const double first = firstInstantiationMicroseconds();
  for (auto _ : state) {
    fmi2Component c = initialized();
    if (c == nullptr) {
      state.SkipWithError("initialization failed");
      break;
    }
    fmi2FreeInstance(c);
  }
  state.counters["first_in_process_us"] = first;
}
BENCHMARK(BM_InstantiateAndInitialize)->Unit(benchmark::kMicrosecond);

/* Initialization with an input that is not finite (height = inf): the homotopy correctors
 * of the first system see residuals that are not numbers along the whole path and must
 * stop at once, so leaving initialization mode costs about as much as with finite inputs. */
void BM_ExitInitializationWithInfiniteHeight(benchmark::State& state) {
  const fmi2ValueReference height = 221;
  const fmi2Real inf = INFINITY;
  for (auto _ : state) {
    state.PauseTiming();
    fmi2Component c = inInitializationMode();
    const bool ready = c != nullptr && fmi2SetReal(c, &height, 1, &inf) == fmi2OK;
    state.ResumeTiming();
    if (!ready || fmi2ExitInitializationMode(c) != fmi2OK) {
      state.SkipWithError("setup or initialization failed");
      if (c != nullptr) fmi2FreeInstance(c);
      break;
    }
    state.PauseTiming();
    fmi2FreeInstance(c);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ExitInitializationWithInfiniteHeight)->Unit(benchmark::kMillisecond);

/* The counters of a finished run: the record's, and the integrator calls. */
struct RunCounters {
  size_t functionODECalls = 0, events = 0, stepEvents = 0, integratorCalls = 0;
  double largestStep = 0.0, smallestStep = 0.0;

  void keep(fmi2Component c, const ascent_pilot::CountingSolver& integrator) {
    const DATA* d = static_cast<FMUInstance*>(c)->data;
    functionODECalls = d->nFunctionODECalls;
    events = d->nEvents;
    stepEvents = d->nStepEvents;
    largestStep = d->largestStepSize;
    smallestStep = d->smallestStepSize;
    integratorCalls = integrator.calls;
  }

  /* Also the resident memory after the run. */
  void report(benchmark::State& state) const {
    state.counters["functionODE_calls"] = static_cast<double>(functionODECalls);
    state.counters["events"] = static_cast<double>(events);
    state.counters["step_events"] = static_cast<double>(stepEvents);
    state.counters["integrator_calls"] = static_cast<double>(integratorCalls);
    state.counters["largest_step"] = largestStep;
    state.counters["smallest_step"] = smallestStep;
    state.counters["rss_after_run_kib"] = residentKiB();
  }
};

void BM_Run3600s(benchmark::State& state) {
  RunCounters counters;
  for (auto _ : state) {
    fmi2Component c = initialized();
    if (c == nullptr) {
      state.SkipWithError("initialization failed");
      break;
    }
    const ascent_pilot::CountingSolver* integrator = ascent_pilot::countIntegrator(c);
    for (int k = 0; k < 3600; ++k) {
      if (fmi2DoStep(c, k, 1.0, 1) != fmi2OK) {
        state.SkipWithError("fmi2DoStep failed");
        break;
      }
    }
    counters.keep(c, *integrator);
    fmi2FreeInstance(c);
  }
  counters.report(state);
  state.counters["rss_after_load_kib"] = kResidentAtLoad;
}
BENCHMARK(BM_Run3600s)->Unit(benchmark::kMillisecond);

/* BENCH: 3600 communication steps of 1 s with the stepped height (8 limiter switches, 5 input
 * changes, 2 time events), from instantiation to release. Besides the counters of the
 * record and the integrator it reports the heap allocations of the steps after the first:
 * all of them, and those of the quiet steps (one continuing integrator call without a
 * root, no new input), which should make none. */
void BM_Bench(benchmark::State& state) {
  RunCounters counters;
  size_t quietSteps = 0, quietAllocations = 0, stepAllocations = 0;
  DASRTWorkCounts work{};
  for (auto _ : state) {
    ascent_pilot::ExperimentRun run(ascent_pilot::kBench, &kCallbacks);
    if (!run.initialize()) {
      state.SkipWithError("initialization failed");
      break;
    }
    const ascent_pilot::CountingSolver& integrator = *ascent_pilot::countIntegrator(run.instance());
    quietSteps = quietAllocations = stepAllocations = 0;
    bool failed = false;
    for (size_t k = 0; k < run.steps() && !failed; ++k) {
      const size_t callsBefore = integrator.calls, restartsBefore = integrator.restarts,
                   rootsBefore = integrator.roots, allocationsBefore = allocation_counter::count();
      bool inputChanged = false;
      allocation_counter::enable(k > 0);
      failed = run.step(k, &inputChanged) != fmi2OK;
      allocation_counter::enable(false);
      const size_t allocations = allocation_counter::count() - allocationsBefore;
      stepAllocations += allocations;
      if (k > 0 && !inputChanged && integrator.calls == callsBefore + 1 &&
          integrator.restarts == restartsBefore && integrator.roots == rootsBefore) {
        ++quietSteps;
        quietAllocations += allocations;
      }
    }
    if (failed) {
      state.SkipWithError("fmi2DoStep failed");
      break;
    }
    counters.keep(run.instance(), integrator);
    work = integrator.total();
  }
  counters.report(state);
  state.counters["integrator_steps"] = work.steps;
  state.counters["residuals"] = work.residuals;
  state.counters["jacobians"] = work.jacobians;
  state.counters["root_functions"] = work.rootFunctions;
  state.counters["allocs_steps_after_first"] = static_cast<double>(stepAllocations);
  state.counters["quiet_steps"] = static_cast<double>(quietSteps);
  state.counters["allocs_quiet_steps"] = static_cast<double>(quietAllocations);
}
BENCHMARK(BM_Bench)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
