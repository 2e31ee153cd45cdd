/* Shared helpers of the engine: tolerant comparisons of doubles and path joining. */
#ifndef COMMON_UTILS_H
#define COMMON_UTILS_H

#include <float.h>
#include <math.h>

#include <string>

#include "c_runtime/oskm_global.h"
#include "simulation/simulation_data.h"

/* Eight times the smallest normal double (2^-1019): keeps values near zero equal. */
constexpr double MIN_EPS_FLOOR = 1.7800590868057611e-307;

/* The larger of |a| and |b| as the tolerant comparisons use it. Where either is a NaN, so
 * is a - b, and the comparison is false whatever this gives. */
inline double largerMagnitude(double a, double b) {
  const double fa = fabs(a), fb = fabs(b);
  return fa > fb ? fa : fb;
}

/* True when a == b, or when |a - b| < max(|a|, |b|) * 4 * eps + 2^-1019 (eight times the
 * smallest normal double). False when either is a NaN. Inline: the events, the step and the
 * generated relations call it hundreds of thousands of times a run. The factor 4 goes onto
 * eps first: max * 4 overflows above DBL_MAX / 4, and every finite pair would then count as
 * equal; 4 * eps is exact, so every product below that is the same to the bit. */
inline bool minEpsFrom(double a, double b, double eps) {
  if (a == b) return true;
  return largerMagnitude(a, b) * (4.0 * eps) + MIN_EPS_FLOOR > fabs(a - b);
}

/* True when a == b, or when |a - b| < max(|a|, |b|) * DBL_EPSILON; no absolute floor. False
 * when either is a NaN. */
inline bool minEps2From(double a, double b) {
  if (a == b) return true;
  return largerMagnitude(a, b) * DBL_EPSILON > fabs(a - b);
}

/* ---- Tolerant comparisons of the engine ----
 * Used by the event module, the solver utilities and the co-simulation step; the epsilon
 * is always the comparisonEpsilon of the experiment record of the record that globalData
 * names. */
inline bool Equal(double a, double b) {
  return minEpsFrom(a, b, globalData->experiment->comparisonEpsilon);
}
inline bool NotEqual(double a, double b) { return !Equal(a, b); }
inline bool lessThan(double a, double b) { return b > a && !Equal(a, b); }
inline bool lessThanEqual(double a, double b) { return b > a || Equal(a, b); }
inline bool greaterThan(double a, double b) { return a > b && !Equal(a, b); }
inline bool greaterThanEqual(double a, double b) { return a > b || Equal(a, b); }

/* `directory`, then "/" unless `directory` is exactly "/", then `fileName`. */
std::string filenameAppend(const char* directory, const std::string& fileName);

#endif
