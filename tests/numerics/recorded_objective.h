// An objective for the minimisers that records every call it receives.
#ifndef ASCENT_TESTS_NUMERICS_RECORDED_OBJECTIVE_H
#define ASCENT_TESTS_NUMERICS_RECORDED_OBJECTIVE_H

#include <cstdint>
#include <vector>

// Every call of the objective, as the minimiser made it.
struct CallLog {
  double (*f)(int32_t, const double*) = nullptr;
  const int32_t* n_address = nullptr;
  std::vector<std::vector<double>> points;
  bool scribble = false;  // overwrite X after each call
};

inline CallLog calls;

// The objective handed to the minimisers: calls.f, recorded in calls.
inline void recorded_objective(int32_t* n, double* x, double* f) {
  calls.n_address = n;
  calls.points.emplace_back(x, x + *n);
  *f = calls.f(*n, x);
  if (calls.scribble)
    for (int32_t i = 0; i < *n; ++i) x[i] = 1e300;
}

// Starts a new record for F.
inline void record(double (*f)(int32_t, const double*)) {
  calls = CallLog{};
  calls.f = f;
}

#endif
