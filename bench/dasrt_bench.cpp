// DASRT on reference problems: wall time, and the step, residual, Jacobian
// and root-function counts the integrator reports. The counts are the
// figures to watch: the same problem must not start taking more steps.
#include <benchmark/benchmark.h>

#include <cmath>

#include "dasrt_problem.h"

using namespace dasrt_problems;

namespace {

void report_counts(benchmark::State& state, const DasrtProblem& p) {
  state.counters["steps"] = p.nst();
  state.counters["residuals"] = p.nre();
  state.counters["jacobians"] = p.nje();
  state.counters["root_evals"] = p.nge();
}

// y' = -y from 1 to t = 10, tolerance 1e-8.
void BM_Decay(benchmark::State& state) {
  DasrtProblem last(1, 0, decay_res);
  for (auto _ : state) {
    DasrtProblem p(1, 0, decay_res, 1e-8);
    p.rpar[0] = 1.0;
    p.y[0] = 1.0;
    p.yprime[0] = -1.0;
    if (p.integrate_to(10.0) != 3) state.SkipWithError("decay did not reach tout");
    benchmark::DoNotOptimize(p.y[0]);
    last = p;
  }
  report_counts(state, last);
}
BENCHMARK(BM_Decay);

// Harmonic oscillator to t = 20 with both components as root functions:
// every root at k pi / 2 is returned and the integration continued.
void BM_OscillatorWithRoots(benchmark::State& state) {
  DasrtProblem last(2, 2, oscillator_res);
  for (auto _ : state) {
    DasrtProblem p(2, 2, oscillator_res, 1e-8);
    p.g = oscillator_roots;
    p.y = {0.0, 1.0};
    p.yprime = {1.0, 0.0};
    int roots = 0;
    for (;;) {
      const int32_t idid = p.call(20.0);
      if (idid == 4) {
        ++roots;
        p.info[0] = 1;
        continue;
      }
      if (idid != 3) state.SkipWithError("oscillator failed");
      break;
    }
    if (roots != 12) state.SkipWithError("wrong number of roots");
    benchmark::DoNotOptimize(p.y[0]);
    last = p;
  }
  report_counts(state, last);
}
BENCHMARK(BM_OscillatorWithRoots);

// Robertson's stiff DAE to t = 4e5 (outputs at 0.4 * 10^k).
void BM_Robertson(benchmark::State& state) {
  DasrtProblem last(3, 0, robertson_res);
  for (auto _ : state) {
    DasrtProblem p(3, 0, robertson_res);
    p.info[1] = 1;
    p.rtol = {1e-8, 1e-8, 1e-8};
    p.atol = {1e-8, 1e-12, 1e-8};
    p.y = {1.0, 0.0, 0.0};
    p.yprime = {-0.04, 0.04, 0.0};
    for (double tout = 0.4; tout <= 4.0e5; tout *= 10.0) {
      if (p.integrate_to(tout) != 3) {
        state.SkipWithError("robertson failed");
        break;
      }
      p.info[0] = 1;
    }
    benchmark::DoNotOptimize(p.y[0]);
    last = p;
  }
  report_counts(state, last);
}
BENCHMARK(BM_Robertson);

}  // namespace

BENCHMARK_MAIN();
