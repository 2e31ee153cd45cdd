/* Solver utilities: stop times, output times, wall clock, tokenizer, steady state. */
#include "simulation/solver_utils.h"

#include <float.h>
#include <math.h>
#include <sys/time.h>

#include "c_runtime/oskm_global.h"
#include "simulation/common_utils.h"
#include "simulation/simulation_data.h"
#include "simulation/simulation_events.h"
#include "simulation/time_events.h"

namespace {

/* The larger of a and b when they are Equal, the smaller otherwise. */
double tolerantMin(double a, double b) {
  // Taking the larger of two nearly equal times merges them into one stop that lies before neither
  // of them.
  if (Equal(a, b)) return a > b ? a : b;
  return a < b ? a : b;
}

}  // namespace

double nextTStop(const double& tNext, const SIM_OPTIONS& options) {
  const bool finiteEnd = isFiniteEndTime(&options) != 0;
  if (timeEventQueueEmpty()) return finiteEnd ? options.stopTime : DBL_MAX;
  const double te = timeEventQueueTop();
  // On a tie the stop time wins over the event.
  if (finiteEnd && options.stopTime <= te) return options.stopTime;
  // With tNext = 0.5, an event at 0.8 gives 0.8, so the integrator may run past tNext up to the
  // event; an event at 0.4 gives 0.5.
  return te > tNext ? te : tNext;
}

double newTime(double t, double* nextOutput, DATA* data, const SIM_OPTIONS& options) {
  const double dt = options.outputInterval;
  // 4 * eps first, exactly: |t| * 4 would overflow above DBL_MAX / 4.
  const double tol = fabs(t) * (4.0 * options.comparisonEpsilon);
  const bool finiteEnd = isFiniteEndTime(&options) != 0;
  // tol absorbs rounding in the division: 0.3 / 0.1 comes out just below 3, and its floor of 2
  // would give the grid point 0.3 again instead of 0.4.
  const double grid = (floor((t + tol) / dt) + 1.0) * dt;
  *nextOutput = grid;

  // A candidate that is absent takes no part in the minimum (compared tolerantly with the
  // largest double, every time would count as equal to it).
  double next = grid;
  if (!timeEventQueueEmpty()) {
    const double te = timeEventQueueTop();
    // An event up to tol behind the grid point still takes part, while one at or before the
    // record's time is ignored, so the driver is not sent to a time it has already reached.
    if (te - grid <= tol && greaterThan(te, data->time)) next = tolerantMin(next, te);
  }
  if ((options.stopTime - grid <= tol || grid > options.stopTime) && finiteEnd) {
    next = tolerantMin(next, options.stopTime);
  }

  // With the last output at 0.2 and dt = 0.1, next = 0.3 marks an output point, but an event at
  // 0.25 does not and leaves lastOutputTime alone. The flag is only set here, never cleared.
  if (data->lastOutputTime + dt - next <= tol) {
    data->lastOutputTime = next;
    data->outputPointReached = 1;
  }
  if ((options.stopTime - next <= tol || next > options.stopTime) && finiteEnd) {
    *nextOutput = options.stopTime;
    // Returns the stop time itself, so a candidate within tol of it cannot end the run slightly
    // early or late.
    return options.stopTime;
  }
  return next;
}

int32_t get_Time() {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  // Unsigned 32-bit arithmetic wraps without undefined behaviour.
  const uint32_t seconds = static_cast<uint32_t>(tv.tv_sec);
  // The sum wraps after 2^32 milliseconds, about 49.7 days.
  const uint32_t millis = seconds * 1000u + static_cast<uint32_t>(tv.tv_usec / 1000);
  return static_cast<int32_t>(millis);
}

std::vector<std::string> tokenize(const std::string text, const std::string delimiters) {
  std::vector<std::string> result;
  if (text.empty()) return result;
  const size_t npos = std::string::npos;
  size_t start = text.find_first_not_of(delimiters);
  const size_t leading = start == npos ? text.size() : start;
  result.insert(result.end(), leading, std::string());
  // Text made up of delimiters alone gives one empty text more than it has characters: ",," split
  // at "," gives three.
  if (start == npos) result.emplace_back();
  size_t end = start == npos ? npos : text.find_first_of(delimiters, start);
  while (start != npos || end != npos) {
    result.push_back(text.substr(start, end == npos ? npos : end - start));
    const size_t next = end == npos ? npos : text.find_first_not_of(delimiters, end);
    if (end != npos) {
      const size_t run = (next == npos ? text.size() : next) - end;
      // A single delimiter only separates, so "a,b" gives two texts; a run of two or more adds one
      // empty text per delimiter, so "a,,b" gives a, two empty texts and b.
      if (run >= 2) result.insert(result.end(), run, std::string());
    }
    start = next;
    end = start == npos ? npos : text.find_first_of(delimiters, start);
  }
  return result;
}

SteadyStateChecker::SteadyStateChecker(double tol, int64_t n, const double* nominal)
    : tol(tol), n(n), hits(0), thresholds(n > 0 ? new double[n] : nullptr) {
  for (int64_t i = 0; i < n; ++i) {
    thresholds[i] = (nominal != nullptr && nominal[i] != 0.0) ? nominal[i] * tol : tol;
  }
}

SteadyStateChecker::~SteadyStateChecker() { delete[] thresholds; }

bool SteadyStateChecker::checkForSteadyState(const double* derivatives) {
  for (int64_t i = 0; i < n; ++i) {
    if (fabs(derivatives[i]) > thresholds[i]) {
      // One derivative above its threshold discards the whole count: after three quiet checks and
      // a loud one, four more quiet checks are needed.
      hits = 0;
      return false;
    }
  }
  ++hits;
  return hits > 3;
}

// Only reads the count left by the last checkForSteadyState, so asking repeatedly does not bring
// the steady state closer.
bool SteadyStateChecker::reachedSteadyState() const { return hits > 3; }
