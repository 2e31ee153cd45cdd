/* Solver utilities: integrator stop times, output times, wall clock, text splitting and a
 * steady-state detector. */
#ifndef SOLVER_UTILS_H
#define SOLVER_UTILS_H

#include <stdint.h>

#include <string>
#include <vector>

#include "simulation/simulation_options.h"

struct DATA;

/* Stop time that the integrator call ending at tNext must not pass: the next queued time
 * event or the options' stopTime (or the largest finite double without a finite end);
 * never below tNext when a time event decides it. */
double nextTStop(const double& tNext, const SIM_OPTIONS& options);

/* Next time a driver with the output grid k * outputInterval should stop at: the next grid
 * point after t, an earlier queued time event, or the finite stop time. Writes the grid
 * point (or the stop time when that ends the run) to *nextOutput and updates the record's
 * lastOutputTime and outputPointReached. outputInterval must be positive. */
double newTime(double t, double* nextOutput, DATA* data, const SIM_OPTIONS& options);

/* Wall-clock milliseconds in 32-bit arithmetic (wraps); only differences are meaningful. */
int32_t get_Time();

/* Splits text at any character of delimiters; runs of delimiters give empty texts. */
std::vector<std::string> tokenize(const std::string text, const std::string delimiters);

/* Detects steady state: four consecutive checks with every |derivative| within its
 * threshold (tol, or nominal * tol where a nominal value is given and not 0). */
class SteadyStateChecker {
 public:
  SteadyStateChecker(double tol, int64_t n, const double* nominal);
  SteadyStateChecker(const SteadyStateChecker&) = delete;
  SteadyStateChecker& operator=(const SteadyStateChecker&) = delete;
  ~SteadyStateChecker();

  /* Counts a quiet check (a NaN derivative counts as quiet) or resets the count; true from
   * the fourth consecutive quiet check on. */
  bool checkForSteadyState(const double* derivatives);
  /* hits > 3 */
  bool reachedSteadyState() const;

 private:
  double tol;
  int64_t n;
  int32_t hits;
  double* thresholds;
};

#endif
