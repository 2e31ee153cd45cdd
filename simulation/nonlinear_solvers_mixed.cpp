/* Mixed systems: continuous unknowns solved with their relations held fixed, iterated until
 * the relations that the solution implies agree with those it was solved with. */

/* Contents
 *   determineMixedSystemStep
 *   solve_nonlinear_mixed */

#include <algorithm>
#include <vector>

#include "simulation/nonlinear_solvers.h"
#include "simulation/simulation_events.h"

namespace {

/* Passes of the mixed iteration; width of the bracket around a relation change, as a
 * fraction of the step. */
constexpr int kMixedPasses = 50;
constexpr double kStepBracket = 1e-5;

}  // namespace

void determineMixedSystemStep(RelationFunction relationsOf, unsigned long n, unsigned long m,
                              const double* x0, const double* r0, double* x1) {
  std::vector<double> dx(n), trial(n), trialRelations(m);
  for (unsigned long i = 0; i < n; ++i) dx[i] = x1[i] - x0[i];
  if (changedRelation(0.0, relationsOf, x0, dx, r0, trial, trialRelations)) {
    std::copy(x0, x0 + n, x1);
    return;
  }
  /* Invariant: no change at lo, a change at hi (or hi = 1, the untested end of the step). */
  double lo = 0.0;
  double hi = 1.0;
  do {
    const double mid = (lo + hi) / 2.0;
    if (changedRelation(mid, relationsOf, x0, dx, r0, trial, trialRelations))
      hi = mid;
    else
      lo = mid;
  } while (hi - lo > kStepBracket);
  if (hi < 1.0) std::transform(x0, x0 + n, dx.begin(), x1, AddScaled<double>(hi));
}

bool solve_nonlinear_mixed(unsigned long n, unsigned long m, double* x, double* relations,
                           nls_mixed_solve_fn_t solve, RelationFunction relationsOf) {
  std::vector<double> previousX(n), previousRelations(m);
  for (int pass = 0; pass < kMixedPasses; ++pass) {
    relationsOf(x, relations);
    std::copy(x, x + n, previousX.begin());
    const NonlinearSolverStatus status = solve(x, relations, 1);
    if (status != NLS_CONVERGED && status != NLS_MAX_ITERATIONS) return false;
    std::copy(relations, relations + m, previousRelations.begin());
    relationsOf(x, relations);
    if (status == NLS_CONVERGED && !nonlinear_mixed_changed(m, relations, previousRelations.data()))
      return true;
    /* Relations changed, or the solve stopped at its limit: retreat to the first change. */
    determineMixedSystemStep(relationsOf, n, m, previousX.data(), previousRelations.data(), x);
  }
  return false;
}
