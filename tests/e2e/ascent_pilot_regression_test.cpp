/* Regression guard for refactoring, not a correctness test: runs AscentPilot through a few
 * experiments and compares, character for character, every result that the unit reports
 * (states and outputs printed with %.17g, a digest of the bits of every real variable at
 * every communication point, the log entries, the counters of the record and of the integrator)
 * with the text that the build before a refactoring produced. The stored texts are in
 * regression_guard/ beside this file; each run also writes its text into the build tree
 * (regression_guard/<experiment>.txt there). Copy those over the stored ones only for a
 * change that is meant to alter results, and say so in its commit. */
#include <gtest/gtest.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ascent_pilot_experiment.h"
#include "support/fmi_log_entries.h"

namespace {

using ascent_pilot::Experiment;
using ascent_pilot::ExperimentRun;

/* A guarded experiment: the experiment and the log categories switched on (none: logging
 * off, so only warnings and errors reach the logger). */
struct GuardedRun {
  Experiment experiment;
  std::vector<fmi2String> categories;
};

std::ostream& operator<<(std::ostream& os, const GuardedRun& run) {
  return os << run.experiment.name;
}

Experiment withName(Experiment e, const char* name) {
  e.name = name;
  return e;
}

Experiment withStep(Experiment e, const char* name, double step) {
  e.name = name;
  e.step = step;
  return e;
}

Experiment launchFrom1700() {
  Experiment e = withName(ascent_pilot::kLaunch, "launch_from_1700");
  e.start = 1700.0;
  return e;
}

Experiment launchTolerance1e10() {
  Experiment e = withName(ascent_pilot::kLaunch, "launch_tolerance_1e_10");
  e.tolerance = 1e-10;
  return e;
}

const GuardedRun kRuns[] = {
    {ascent_pilot::kBench, {}},
    {withStep(ascent_pilot::kBench, "bench_step_0_1", 0.1), {}},
    {withStep(ascent_pilot::kBench, "bench_step_10", 10.0), {}},
    {ascent_pilot::kLaunch, {}},
    {launchFrom1700(), {}},
    {launchTolerance1e10(), {}},
    // Logging on for every category at the most verbose level: the texts of all messages.
    {withStep(ascent_pilot::kBench, "bench_step_10_logged", 10.0),
     {"logAll", "logEvents", "logNonlinearSystems", "logDynamicStateSelection", "logLevelDebug"}},
};

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::string text = formatLogMessage(fmt, args);
  va_end(args);
  return text;
}

/* The environment's logger: each entry becomes a line of the text, where it happens. */
void appendLogEntry(fmi2ComponentEnvironment env, fmi2String, fmi2Status status,
                    fmi2String category, fmi2String message, ...) {
  va_list args;
  va_start(args, message);
  const std::string text = formatLogMessage(message, args);
  va_end(args);
  *static_cast<std::string*>(env) += format("log %d %s %s\n", status, category, text.c_str());
}

/* FNV-1a over the bytes of the values: equal digests mean equal bits, which is stricter
 * than equal %.17g texts and much cheaper to compute for every point. */
uint64_t fnv1a(uint64_t hash, const void* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    hash ^= static_cast<const unsigned char*>(bytes)[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

/* Whether t is a multiple of 10 s (within rounding of 0.1 s steps). */
bool printedPoint(double t) { return fabs(t / 10.0 - nearbyint(t / 10.0)) < 1e-9; }

/* The whole text of one run. */
std::string runText(const GuardedRun& run) {
  std::string text;
  const Experiment& e = run.experiment;
  text += format("experiment %s start %.17g stop %.17g step %.17g tolerance %.17g\n", e.name,
                 e.start, e.stop, e.step, e.tolerance);
  const fmi2CallbackFunctions callbacks = {appendLogEntry, nullptr, nullptr, nullptr, &text};
  ExperimentRun r(e, &callbacks);
  if (!r.initialize(run.categories)) {
    text += "initialization failed\n";
    return text;
  }
  const ascent_pilot::CountingSolver& integrator = *ascent_pilot::countIntegrator(r.instance());

  uint64_t digest = 14695981039346656037ull;
  fmi2ValueReference all[ascent_pilot::kRealVariableCount];
  for (fmi2ValueReference vr = 0; vr < ascent_pilot::kRealVariableCount; ++vr) all[vr] = vr;
  double values[ascent_pilot::kRealVariableCount];
  size_t points = 0;
  for (size_t i = 0; i <= r.steps(); ++i) {
    if (i > 0) {
      const fmi2Status status = r.step(i - 1);
      if (status != fmi2OK) {
        text += format("step %zu status %d\n", i - 1, status);
        break;
      }
    }
    const double t = r.pointTime(i);
    if (fmi2GetReal(r.instance(), all, ascent_pilot::kRealVariableCount, values) != fmi2OK) {
      text += format("fmi2GetReal failed at %.17g\n", t);
      break;
    }
    digest = fnv1a(digest, &t, sizeof t);
    digest = fnv1a(digest, values, sizeof values);
    ++points;
    if (printedPoint(t) || i == r.steps()) {
      text += format("point %.17g", t);
      for (fmi2ValueReference vr : ascent_pilot::kStateAndOutputRefs) {
        text += format(" %.17g", values[vr]);
      }
      text += "\n";
    }
  }

  const DATA* d = static_cast<FMUInstance*>(r.instance())->data;
  const DASRTWorkCounts work = integrator.total();
  text += format("points %zu digest %016llx\n", points, static_cast<unsigned long long>(digest));
  text += format(
      "counters events %zu step_events %zu functionODE_calls %zu integrator_calls %zu "
      "restarts %zu roots %zu steps %d residuals %d jacobians %d root_functions %d "
      "largest_step %.17g smallest_step %.17g\n",
      d->nEvents, d->nStepEvents, d->nFunctionODECalls, integrator.calls, integrator.restarts,
      integrator.roots, work.steps, work.residuals, work.jacobians, work.rootFunctions,
      d->largestStepSize, d->smallestStepSize);
  return text;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

class AscentPilotRegressionGuard : public ::testing::TestWithParam<GuardedRun> {};

TEST_P(AscentPilotRegressionGuard, ReproducesTheStoredRunExactly) {
  const GuardedRun& run = GetParam();
  const std::string actual = runText(run);

  const std::string name = std::string(run.experiment.name) + ".txt";
  mkdir(REGRESSION_GUARD_ACTUAL_DIR, 0755);
  std::ofstream(std::string(REGRESSION_GUARD_ACTUAL_DIR) + "/" + name, std::ios::binary) << actual;

  const std::string storedPath = std::string(REGRESSION_GUARD_STORED_DIR) + "/" + name;
  const std::string stored = readFile(storedPath);
  ASSERT_FALSE(stored.empty()) << "no stored run at " << storedPath;
  const std::vector<std::string> want = lines(stored), got = lines(actual);
  for (size_t i = 0; i < want.size() && i < got.size(); ++i) {
    ASSERT_EQ(want[i], got[i]) << "first difference at line " << i + 1 << " of " << storedPath;
  }
  EXPECT_EQ(want.size(), got.size()) << "line counts differ from " << storedPath;
}

INSTANTIATE_TEST_SUITE_P(Experiments, AscentPilotRegressionGuard, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<GuardedRun>& info) {
                           return std::string(info.param.experiment.name);
                         });

}  // namespace
