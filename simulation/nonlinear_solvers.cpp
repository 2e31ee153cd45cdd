/* Homotopy continuation: predictor-corrector path following for the generated nonlinear systems. */

/* Contents
 *   LAPACK prototypes, logging helper
 *   get_homotopy_jacobian, calculate_homotopy_tangent
 *   homotopy_corrector
 *   step-length control (shared by both continuations)
 *   execute_homotopy_sequencef
 *   execute_homotopy_sequence_nojacf, execute_mixed_homotopy_sequence_nojacf
 *   nonlinear_mixed_changed, homotopy_mixed_bracket, homotopy_mixed_corrector_linesearch,
 *   homotopy_mixed_corrector, execute_mixed_homotopy_sequencef */

#include "simulation/nonlinear_solvers.h"

#include <stddef.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log_minimal.h"
#include "simulation/lapack_routines.h"
#include "simulation/nonlinear_solvers_impl.h"
#include "simulation/simulation_data.h"

/* Logs through globalData's binding; the binding is read only when the message passes. */
#define HOMOTOPY_LOG(level, ...)                                                      \
  do {                                                                                \
    if (oskm_log_passes(level, SUBSYS_NONLIN_SYS))                                    \
      oskm_log_msg_fmt(globalData->callbacks, level, SUBSYS_NONLIN_SYS, __VA_ARGS__); \
  } while (0)

namespace {

/* Largest number of predictor steps, attempts per step and corrector iterations. */
constexpr int kMaxSteps = 1000;
// Each failed attempt multiplies the step by 0.7, so after all ten the fallback works with 0.7^10,
// about 0.028 of the step first tried. With the five attempts of the mixed variant it is about
// 0.17.
constexpr int kAttempts = 10;
constexpr int kMixedAttempts = 5;
constexpr int kCorrectorIterations = 1000;
constexpr int kMixedCorrectorIterations = 100;
// Passed to dgelss_, which treats singular values below this fraction of the largest as zero. A
// nearly rank-deficient Jacobian then gives a bounded correction instead of a huge one.
constexpr double kRcond = 1e-12;

// A NaN in any residual makes the sum NaN, which is what stopsOnNaN looks for. With n = 0 the sum
// is 0.
double sumOfSquares(unsigned long n, const double* F) {
  double s = 0.0;
  for (unsigned long i = 0; i < n; ++i) s += F[i] * F[i];
  return s;
}

/* b := -F over n components. */
void negate(unsigned long n, const double* F, double* b) {
  for (unsigned long i = 0; i < n; ++i) b[i] = -F[i];
}

/* Minimum-norm least-squares solution of J d = b (J n x (n+1), overwritten); b holds
 * n+1 doubles and receives d. */
void leastSquares(unsigned long n, double* J, double* b, double* s, double* work, int lwork) {
  const int m = static_cast<int>(n);
  const int cols = m + 1;
  const int nrhs = 1;
  const int lda = m;
  // b is longer than the n equations because dgelss_ returns the n+1 unknowns in the same array,
  // so its leading dimension has to cover the longer of the two.
  const int ldb = cols;
  int rank = 0;
  int info = 0;
  dgelss_(&m, &cols, &nrhs, J, &lda, b, &ldb, s, &kRcond, &rank, work, &lwork, &info);
}

/* 0.25 y0size / (c0 (predictionError theta0)) for the non-negative measures of the step
 * control, as IEEE division gives it (+inf for a positive numerator over 0, NaN for 0/0), but
 * without dividing by 0: a host may run with the division-by-zero and invalid exceptions
 * trapped, and a linear path makes both terms 0. */
double stepLengthRatio(const StepControl& sc, double c0) {
  // With y0size 0.04, c0 1, predictionError 0.1 and theta0 0.1 both terms are 0.01 and the ratio
  // is 1, so the step keeps its length. A larger prediction error or a slower contraction lowers
  // the ratio.
  const double numerator = 0.25 * sc.y0size;
  const double divisor = c0 * (sc.predictionError * sc.theta0);
  // A NaN numerator may be divided even by 0: a quiet NaN operand passes through without raising
  // the invalid exception.
  if (divisor != 0.0 || std::isnan(numerator)) return numerator / divisor;
  return numerator != 0.0 ? std::numeric_limits<double>::infinity()
                          : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

// Sets the length of the next predictor step. t is the tangent at the current point and tp the one
// at the last predicted point. At k = 0 there are no measurements yet, so the initial h is only
// clipped: from lambda 0.8 with h 1 and t[0] 0.5 the step would land at 1.3, so h becomes 0.4 and
// lands on 1.
void updateStepLength(StepControl& sc, int k, double lambda, const double* t, const double* tp,
                      unsigned long nc) {
  if (k > 0) {
    double dot = 0.0;
    for (unsigned long i = 0; i < nc; ++i) dot += t[i] * tp[i];
    // Both tangents are unit vectors, so dot is the cosine of the angle between them. The floor
    // keeps c0 positive and the later square root real. With the constant as first argument
    // std::max also returns 1e-12 when dot is NaN.
    const double c0 = std::max(1e-12, dot);
    HOMOTOPY_LOG(LOG_DEBUG, MSG_HOMOTOPY_STEP_CONTROL, sc.y0size, sc.predictionError, sc.theta0,
                 c0);
    // Kept because sc.h is overwritten before the NaN test. It is the length to go on with when
    // t[0] is 0 and no step along the tangent can reach lambda = 1.
    const double previous = sc.h;
    const double ratio = stepLengthRatio(sc, c0);
    /* A step of length 0 times an infinite ratio gives NaN; taken without the multiplication,
     * which would raise the invalid exception. */
    sc.h = (sc.h == 0.0 && std::isinf(ratio)) ? std::numeric_limits<double>::quiet_NaN()
                                              : sc.h * std::sqrt(ratio);
    /* A predictor that lands exactly on the path (a linear path) gives 0/0: aim
     * at lambda = 1 along the tangent instead of continuing with NaN. */
    if (std::isnan(sc.h)) sc.h = (t[0] != 0.0) ? (1.0 - lambda) / t[0] : previous;
  }
  /* t[0] first: an infinite step times a zero t[0] would raise the invalid exception. */
  if (t[0] != 0.0 && std::fabs(lambda + sc.h * t[0]) > 1.0) sc.h = (1.0 - lambda) / t[0];
}

namespace {

/* Euclidean distance over nc components. */
double distance(unsigned long nc, const double* a, const double* b) {
  // Component 0 is lambda, so the distance covers the parameter as well as the unknowns. The mixed
  // driver passes nc too, which leaves the discrete values out of the measure.
  double s = 0.0;
  for (unsigned long i = 0; i < nc; ++i) s += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(s);
}

void logPath(const std::vector<double>& lambdas, const std::vector<double>& values) {
  HOMOTOPY_LOG(LOG_DEBUG, "%s", MSG_HOMOTOPY_PATH);
  for (size_t i = 0; i < lambdas.size(); ++i)
    HOMOTOPY_LOG(LOG_DEBUG, MSG_HOMOTOPY_PATH_POINT, lambdas[i], values[i]);
}

/* A residual sum of squares that is not a number passes neither the convergence nor the
 * divergence test: the corrector stops at once as not converged, with its stop message. */
bool stopsOnNaN(double s, int k) {
  if (!std::isnan(s)) return false;
  HOMOTOPY_LOG(LOG_DEBUG, MSG_CORRECTOR_STOPPED, s, k);
  return true;
}

/* The same before the first iteration, which would have set the contraction factor that
 * steers the next step from that sum: it is not a number either. */
bool stopsOnNaNAtStart(double s0, double* theta0) {
  if (!std::isnan(s0)) return false;
  *theta0 = s0;
  return stopsOnNaN(s0, 0);
}

// One length serves both dgesvd_ and dgelss_. For an n by n+1 matrix they need at least max(4n+1,
// 5n) and 3n + max(2n, n+1) doubles; n = 2 gives 28 here against 10 for either.
int lapackWorkLength(unsigned long n) { return static_cast<int>((n + 5) * (n + 2)); }

/* A path that stopped short of lambda = 1 or passed it ends with a solve at exactly 1;
 * the point's lambda and component `recorded` join the path. */
void finishAtLambdaOne(double* y, unsigned long recorded, homotopy_solve_fn_t solve,
                       homotopy_start_fn_t start, std::vector<double>& lambdas,
                       std::vector<double>& values) {
  // The comparison is exact on purpose: the drivers leave their loops within a tolerance of 1 or
  // at the step limit, and any lambda other than 1 still needs the closing solve.
  if (y[0] == 1.0) return;
  if (y[0] < 1.0)
    HOMOTOPY_LOG(LOG_DEBUG, MSG_HOMOTOPY_SHORT, 1.0 - y[0]);
  else
    HOMOTOPY_LOG(LOG_DEBUG, MSG_HOMOTOPY_OVERSHOT, y[0] - 1.0);
  y[0] = 1.0;
  // solve leaves its result in the model, so start has to follow it to bring the unknowns back
  // into y before the point is recorded.
  solve(&y[0], &y[1]);
  start(&y[1]);
  lambdas.push_back(y[0]);
  values.push_back(y[recorded]);
}

}  // namespace

/* ---- Jacobian and tangent ---------------------------------------------- */

void get_homotopy_jacobian(unsigned long n, homotopy_jacobian_fn_t jacobian, const double* xs,
                           const double* y, double* matrix, int* count) {
  for (unsigned long j = 1; j <= n + 1; ++j) {
    // The callback takes the column number by address, so it gets a copy and cannot disturb the
    // loop counter. Columns lie n doubles apart: with n = 2, column 3 starts at matrix[4].
    int column = static_cast<int>(j);
    jacobian(xs, &y[0], &y[1], &matrix[(j - 1) * n], &column);
  }
  *count += 1;
}

// Moving along the path keeps H at 0, so the tangent t satisfies J t = 0. J has one column more
// than rows, so such a vector exists. JOBVT = 'A' is needed because the reduced form would deliver
// only n of the n+1 right singular vectors and leave this one out.
bool calculate_homotopy_tangent(unsigned long n, double* t, double* matrix, double* work, int lwork,
                                bool lambdaDecreased) {
  const int m = static_cast<int>(n);
  const int cols = m + 1;
  const int lda = m;
  const int ldu = m;
  const int ldvt = cols;
  int info = 0;
  std::vector<double> s(n + 1);
  std::vector<double> vt((n + 1) * (n + 1));
  double u = 0.0; /* not referenced with JOBU = 'N' */
  dgesvd_("N", "A", &m, &cols, matrix, &lda, s.data(), &u, &ldu, vt.data(), &ldvt, work, &lwork,
          &info, 1, 1);
  /* The last row of VT is the right singular vector of the smallest singular value. */
  for (unsigned long j = 0; j <= n; ++j) t[j] = vt[n + j * (n + 1)];
  // The decomposition fixes the vector only up to its sign, so the previous direction of travel
  // decides. With lambdaDecreased false, (-0.6, 0.8) becomes (0.6, -0.8), which is still a unit
  // null vector.
  const bool flip = lambdaDecreased ? (t[0] > 0.0) : (t[0] < 0.0);
  if (flip)
    for (unsigned long j = 0; j <= n; ++j) t[j] = -t[j];
  return info == 0;
}

/* ---- Corrector --------------------------------------------------------- */

bool homotopy_corrector(unsigned long n, homotopy_fn_t residual, homotopy_jacobian_fn_t jacobian,
                        const double* xs, const double* y1, double* y2, double* F, double* J,
                        double* work, int lwork, int* count, double* y0size, double* theta0) {
  const unsigned long nc = n + 1;
  std::vector<double> b(nc, 0.0);
  std::vector<double> sv(nc);
  // The iteration works on y2 and leaves y1 as predicted, because the driver later measures the
  // prediction error as the distance between the two.
  std::copy(y1, y1 + nc, y2);
  HOMOTOPY_LOG(LOG_DEBUG, MSG_CORRECTOR_START, y1[0]);

  residual(xs, &y1[0], &y1[1], F);
  const double s0 = sumOfSquares(n, F);
  negate(n, F, b.data());
  // Keeps the first contraction factor defined when the prediction is exact. The correction is
  // then 0 too, so y0size, theta0 and the prediction error all become 0, and updateStepLength
  // answers that 0/0 by aiming at lambda = 1.
  double r = (s0 == 0.0) ? 1e-12 : s0;
  *y0size = std::sqrt(s0);
  if (stopsOnNaNAtStart(s0, theta0)) return false;
  // The first direction uses the Jacobian the caller computed at y1. dgelss_ destroys J, so each
  // later direction needs a fresh one.
  leastSquares(n, J, b.data(), sv.data(), work, lwork);

  double s = s0;
  for (int k = 0; k < kCorrectorIterations; ++k) {
    for (unsigned long i = 0; i < nc; ++i) y2[i] += b[i];
    residual(xs, &y2[0], &y2[1], F);
    s = sumOfSquares(n, F);
    // Has to come after the update of y2, which still needs the old direction in b. Only the first
    // n entries are set; the last is filled by the next least-squares solution.
    negate(n, F, b.data());
    // Ratio of the new residual norm to the previous one: a sum of squares falling from 4 to 1
    // gives 0.5.
    const double theta = std::sqrt(s / r);
    // Stored before any exit of the loop, since the step control uses it whether or not the
    // corrector converges.
    if (k == 0) *theta0 = theta;
    if (stopsOnNaN(s, k)) return false;
    // Tested before the divergence test, so a residual that grew but is still small is accepted:
    // from 0.0001 to 0.0004 the factor is 2, yet the point counts as converged.
    if (s < 0.001) {
      HOMOTOPY_LOG(LOG_DEBUG, MSG_CORRECTOR_STOPPED, s, k);
      return true;
    }
    if (theta > 1.0) {
      HOMOTOPY_LOG(LOG_DEBUG, MSG_CORRECTOR_DIVERGED, theta);
      HOMOTOPY_LOG(LOG_DEBUG, MSG_CORRECTOR_STOPPED, s, k);
      return false;
    }
    get_homotopy_jacobian(n, jacobian, xs, y2, J, count);
    leastSquares(n, J, b.data(), sv.data(), work, lwork);
    r = s;
  }
  HOMOTOPY_LOG(LOG_DEBUG, MSG_CORRECTOR_STOPPED, s, kCorrectorIterations);
  return false;
}

/* ---- Continuation with Jacobian --------------------------------------- */

void execute_homotopy_sequencef(unsigned long n, homotopy_fn_t residual,
                                homotopy_jacobian_fn_t jacobian, homotopy_solve_fn_t solve,
                                homotopy_start_fn_t start) {
  const unsigned long nc = n + 1;
  /* Points, tangents, start vector, residual and both matrices in one block. */
  std::vector<double> block((2 * n + 9) * nc, 0.0);
  // The block is cut into five points of nc doubles, xs and F of n each, and two matrices of
  // nc*nc. For n = 2 that is 15 + 4 + 18 = 37 of the 39 allocated. The pointers stay valid because
  // the block is not resized; a new array here needs a larger block.
  double* y = block.data();
  double* y1 = y + nc;
  double* y2 = y1 + nc;
  double* t = y2 + nc;
  double* tp = t + nc;
  double* xs = tp + nc;
  double* F = xs + n;
  double* J = F + n;
  double* Jcopy = J + nc * nc;
  const int lwork = lapackWorkLength(n);
  std::vector<double> work(static_cast<size_t>(lwork));
  std::vector<double> pathLambda;
  std::vector<double> pathX;

  int count = 0;
  int k = 0;
  bool lambdaDecreased = false;
  StepControl sc;
  tp[0] = 1.0;

  y[0] = 0.0;
  // xs keeps these start values for the whole run and goes unchanged to every residual and
  // Jacobian call, while y moves along the path.
  start(xs);
  std::copy(xs, xs + n, y + 1);
  pathLambda.push_back(y[0]);
  pathX.push_back(y[1]);
  HOMOTOPY_LOG(LOG_VERBOSE, MSG_HOMOTOPY_START, static_cast<int>(n));

  // A lambda that has become NaN also ends the loop, because the comparison is then false.
  while (std::fabs(y[0] - 1.0) > 1e-6 && k <= kMaxSteps - 1) {
    get_homotopy_jacobian(n, jacobian, xs, y, J, &count);
    std::copy(J, J + n * nc, Jcopy);
    // Without a tangent there is no direction to follow. The return also skips the closing solve
    // at lambda = 1 and the path log.
    if (!calculate_homotopy_tangent(n, t, Jcopy, work.data(), lwork, lambdaDecreased)) {
      HOMOTOPY_LOG(LOG_ERROR, "%s", MSG_HOMOTOPY_INTERNAL_ERROR);
      return;
    }
    // Must run before the attempts: it compares t with the tp left by the previous step, and the
    // attempts overwrite tp.
    updateStepLength(sc, k, y[0], t, tp, nc);
    for (unsigned long i = 0; i < nc; ++i)
      HOMOTOPY_LOG(LOG_DEBUG, MSG_HOMOTOPY_TANGENT, static_cast<int>(i), t[i]);

    bool converged = false;
    for (int attempt = 0; attempt < kAttempts && !converged; ++attempt) {
      for (unsigned long i = 0; i < nc; ++i) y1[i] = y[i] + sc.h * t[i];
      HOMOTOPY_LOG(LOG_DEBUG, MSG_HOMOTOPY_STEPPING, y1[0], sc.h);
      get_homotopy_jacobian(n, jacobian, xs, y1, J, &count);
      // The decomposition overwrites its matrix, but the corrector needs the Jacobian at y1 intact
      // for its first direction, so the tangent is computed from a copy.
      std::copy(J, J + n * nc, Jcopy);
      calculate_homotopy_tangent(n, tp, Jcopy, work.data(), lwork, lambdaDecreased);
      converged = homotopy_corrector(n, residual, jacobian, xs, y1, y2, F, J, work.data(), lwork,
                                     &count, &sc.y0size, &sc.theta0);
      if (!converged) {
        HOMOTOPY_LOG(LOG_DEBUG, "%s", MSG_HOMOTOPY_STEP_FAILED);
        // The shortened length stays in sc.h, so the next step is scaled from the length that
        // worked and not from the one first tried.
        sc.h *= 0.7;
      }
    }
    if (!converged) {
      for (unsigned long i = 0; i < nc; ++i) y1[i] = y[i] + sc.h * t[i];
      HOMOTOPY_LOG(LOG_DEBUG, MSG_HOMOTOPY_FALLBACK, y1[0]);
      // When no attempt converged, the model's own equations are solved at the predicted lambda.
      // start delivers only the unknowns, so lambda is copied into y2 separately.
      solve(&y1[0], &y1[1]);
      start(&y2[1]);
      y2[0] = y1[0];
    }

    HOMOTOPY_LOG(LOG_DEBUG, MSG_HOMOTOPY_AFTER_CORRECTION, y2[0]);
    // The prediction error and the direction need the old y, the predicted y1 and the corrected
    // y2, so both are taken before y is overwritten.
    sc.predictionError = distance(nc, y1, y2);
    // Judged by the predicted step: from 0.5 to 0.4 gives true, and the next tangents are turned
    // to t[0] <= 0. This carries the path around a turning point instead of sending it back.
    lambdaDecreased = (y1[0] - y[0] < 0.0);
    std::copy(y2, y2 + nc, y);
    // Brings the model to the corrected point and takes back the unknowns its equations give
    // there. The fallback has done this already, so it is not repeated.
    if (converged) {
      solve(&y[0], &y[1]);
      start(&y[1]);
    }
    ++k;
    pathLambda.push_back(y[0]);
    pathX.push_back(y[1]);
    HOMOTOPY_LOG(LOG_DEBUG, MSG_HOMOTOPY_GOT_TO, y[0]);
  }

  finishAtLambdaOne(y, 1, solve, start, pathLambda, pathX);
  HOMOTOPY_LOG(LOG_VERBOSE, MSG_HOMOTOPY_JACOBIANS, count);
  logPath(pathLambda, pathX);
}

/* ---- Continuation without Jacobian ------------------------------------ */

void execute_homotopy_sequence_nojacf(unsigned long n, homotopy_fn_t residual,
                                      homotopy_solve_fn_t solve, homotopy_start_fn_t start) {
  std::vector<double> y(n + 1, 0.0);
  std::vector<double> xs(n, 0.0);
  std::vector<double> F(n, 0.0);
  double* x = y.data() + 1;
  y[0] = 0.0;
  start(xs.data());
  std::copy(xs.begin(), xs.end(), x);
  HOMOTOPY_LOG(LOG_VERBOSE, MSG_HOMOTOPY_NOJAC_START, static_cast<int>(n));
  while (y[0] < 1.0) {
    // Ten additions of 0.1 give 0.9999999999999999 in double arithmetic, so an eleventh pass
    // follows and std::min sets lambda to exactly 1.
    y[0] = std::min(1.0, y[0] + 0.1);
    if (!solve(&y[0], x)) break;
    // The solution found here is the starting point for the solve at the next lambda.
    start(x);
    residual(xs.data(), &y[0], x, F.data());
  }
}

void execute_mixed_homotopy_sequence_nojacf(unsigned long n, homotopy_fn_t residual,
                                            homotopy_solve_fn_t solve, homotopy_start_fn_t start) {
  execute_homotopy_sequence_nojacf(n, residual, solve, start);
}

/* ---- Mixed systems ----------------------------------------------------- */

bool nonlinear_mixed_changed(unsigned long m, const double* a, const double* b) {
  for (unsigned long i = 0; i < m; ++i)
    if (!(a[i] == b[i])) return true;
  return false;
}

double homotopy_mixed_bracket(unsigned long nc, unsigned long m, const double* y,
                              const double* dcur, const double* t, homotopy_discrete_fn_t discrete,
                              double h, double* scratch) {
  /* Discrete values at y + step*t, compared with the current ones. */
  auto changedAt = [&](double step) {
    for (unsigned long i = 0; i < nc; ++i) scratch[i] = y[i] + step * t[i];
    discrete(&scratch[1], &scratch[nc]);
    return nonlinear_mixed_changed(m, &scratch[nc], dcur);
  };
  // Only the end point is examined, so a discrete value that changes and changes back before h
  // does not shorten the step.
  if (!changedAt(h)) return h;

  double r = h;
  /* A non-finite h, or one whose neighbouring doubles lie further apart than the
   * bisection's width, would keep the loop from ending. */
  if (h > 1e-12 && std::isfinite(h)) {
    // The discrete values at hi differ from the current ones, and lo starts at the current point
    // and moves only to steps without a change. With h = 1 and a change at 0.3 the interval
    // shrinks to [0, 0.5], [0.25, 0.5], [0.25, 0.375] and ends after 40 halvings.
    double lo = 0.0;
    double hi = h;
    while (hi - lo > 1e-12) {
      const double mid = (lo + hi) / 2.0;
      if (mid <= lo || mid >= hi) break;
      if (changedAt(mid))
        hi = mid;
      else
        lo = mid;
    }
    r = (lo + hi) / 2.0;
  }
  // The midpoint may lie on either side of the change, so the values are computed once more to log
  // which side was hit.
  const bool changed = changedAt(r);
  HOMOTOPY_LOG(LOG_DEBUG, MSG_BRACKET, h, r, static_cast<int>(changed));
  return r;
}

double homotopy_mixed_corrector_linesearch(unsigned long n, homotopy_fn_t residual,
                                           const double* xs, double f0, double smax, double* F,
                                           const double* y, const double* d, double* scratch) {
  auto f = [&](double step) {
    for (unsigned long i = 0; i <= n; ++i) scratch[i] = y[i] + step * d[i];
    residual(xs, &scratch[0], &scratch[1], F);
    return sumOfSquares(n, F);
  };
  double a = 0.0, fa = f0;
  double b = smax, fb = f(b);
  // The inner point lies at 0.618 of the interval. Its mirror image e = a + b - c can then be the
  // only new evaluation of each pass.
  double c = smax / 1.618033988, fc = f(c);
  // Each pass keeps 0.618 of the interval, so ten leave about 0.8 percent of smax at a cost of 12
  // residual evaluations. For smax = 1 the first points are c = 0.618 and e = 0.382; if e is
  // better, b moves to 0.618 and the next e is 0.236.
  for (int i = 0; i < 10; ++i) {
    const double e = a + b - c;
    const double fe = f(e);
    // The interval loses the part beyond the worse of the two inner points, and c remains the best
    // inner point. On a tie c stays.
    if (fe >= fc) {
      if (e < c) {
        a = e;
        fa = fe;
      } else {
        b = e;
        fb = fe;
      }
    } else {
      if (e < c) {
        b = c;
        fb = fc;
      } else {
        a = c;
        fa = fc;
      }
      c = e;
      fc = fe;
    }
  }
  // An end point wins only when it is strictly better than both others. A result of 0 means that
  // no trial step improved on f0.
  if (fa < fc && fa < fb) return a;
  if (fb < fc && fb < fa) return b;
  return c;
}

bool homotopy_mixed_corrector(unsigned long n, unsigned long m, homotopy_discrete_fn_t discrete,
                              homotopy_fn_t residual, homotopy_jacobian_fn_t jacobian,
                              const double* xs, const double* y1, double* y2, double* F, double* J,
                              double* work, int lwork, int* count, double* y0size, double* theta0) {
  const unsigned long nc = n + 1;
  const unsigned long np = nc + m;
  std::vector<double> scratch(np, 0.0);
  std::vector<double> d(nc, 0.0);
  std::vector<double> sv(nc);

  HOMOTOPY_LOG(LOG_DEBUG, MSG_CORRECTOR_START, y1[0]);
  std::copy(y1, y1 + np, y2);
  /* y1 is the caller's predicted point; its discrete values are computed into y2. */
  discrete(&y2[1], &y2[nc]);
  residual(xs, &y2[0], &y2[1], F);
  const double s0 = sumOfSquares(n, F);
  negate(n, F, d.data());
  *y0size = std::sqrt(s0);
  double r = (s0 == 0.0) ? 1e-12 : s0;
  if (stopsOnNaNAtStart(s0, theta0)) return false;
  // The prediction is accepted as it stands. No iteration has measured a contraction, so theta0 is
  // set here. y2 equals y1, the prediction error is 0, and the next step control therefore aims at
  // lambda = 1 unless t[0] is 0.
  if (r < 0.1) {
    *theta0 = 1.0;
    HOMOTOPY_LOG(LOG_DEBUG, MSG_CORRECTOR_CONVERGED, r, 0);
    return true;
  }
  get_homotopy_jacobian(n, jacobian, xs, y2, J, count);
  leastSquares(n, J, d.data(), sv.data(), work, lwork);
  for (unsigned long i = 0; i < nc; ++i)
    HOMOTOPY_LOG(LOG_DEBUG, MSG_CORRECTOR_DIRECTION, static_cast<int>(i), d[i]);

  for (int k = 0; k < kMixedCorrectorIterations; ++k) {
    const double target = (d[0] < 0.0) ? 0.0 : 1.0;
    // The search may not carry lambda past the end it is heading for. From lambda 0.4, d[0] = 0.02
    // allows a step of 30, while d[0] = 0.001 would allow 600 and is cut to 100.
    const double smax = std::min(100.0, (target - y2[0]) / d[0]);
    double step = homotopy_mixed_corrector_linesearch(n, residual, xs, r, smax, F, y2, d.data(),
                                                      scratch.data());
    // Applied after the line search, because the best step by residual may cross a change of the
    // discrete values; the update then stops at that change.
    step = homotopy_mixed_bracket(nc, m, y2, &y2[nc], d.data(), discrete, step, scratch.data());
    for (unsigned long i = 0; i < nc; ++i) y2[i] += step * d[i];
    discrete(&y2[1], &y2[nc]);
    // The line search leaves F at its last trial point, which need not be the step chosen, so the
    // residual is computed again at the new y2.
    residual(xs, &y2[0], &y2[1], F);
    const double s = sumOfSquares(n, F);
    negate(n, F, d.data());
    const double theta = std::sqrt(s / r);
    if (k == 0) *theta0 = theta;
    if (stopsOnNaN(s, k)) return false;
    if (s < 0.1) {
      HOMOTOPY_LOG(LOG_DEBUG, MSG_CORRECTOR_CONVERGED, s, k);
      return true;
    }
    r = s;
    // Equality counts as divergence here: a step of 0 from the line search leaves the residual as
    // it was, gives a factor of exactly 1, and would otherwise repeat until the iteration limit.
    if (theta >= 1.0) {
      HOMOTOPY_LOG(LOG_DEBUG, MSG_CORRECTOR_DIVERGED, theta);
      HOMOTOPY_LOG(LOG_DEBUG, MSG_CORRECTOR_STOPPED, s, k);
      return false;
    }
    get_homotopy_jacobian(n, jacobian, xs, y2, J, count);
    leastSquares(n, J, d.data(), sv.data(), work, lwork);
  }
  HOMOTOPY_LOG(LOG_DEBUG, MSG_CORRECTOR_STOPPED, r, kMixedCorrectorIterations);
  return false;
}

void execute_mixed_homotopy_sequencef(unsigned long n, unsigned long m,
                                      homotopy_discrete_fn_t discrete, homotopy_fn_t residual,
                                      homotopy_jacobian_fn_t jacobian, homotopy_solve_fn_t solve,
                                      homotopy_start_fn_t start) {
  const unsigned long nc = n + 1;
  const unsigned long np = nc + m;
  std::vector<double> y(np, 0.0), y1(np, 0.0), y2(np, 0.0), scratch(np, 0.0);
  std::vector<double> t(nc, 0.0), tp(nc, 0.0);
  std::vector<double> xs(n + m, 0.0), F(n, 0.0);
  std::vector<double> J(nc * nc, 0.0), Jcopy(nc * nc, 0.0);
  const int lwork = lapackWorkLength(n);
  std::vector<double> work(static_cast<size_t>(lwork));
  std::vector<double> pathLambda;
  std::vector<double> pathValue;
  /* The path records component 6 when the point has one, else the first unknown. */
  const unsigned long recorded = (np >= 7) ? 6 : 1;

  int count = 0;
  int k = 0;
  bool lambdaDecreased = false;
  StepControl sc;
  tp[0] = 1.0;

  y[0] = 0.0;
  start(xs.data());
  std::copy(xs.begin(), xs.end(), y.begin() + 1);
  // start has filled the discrete places as well; they are computed again so that they match the
  // unknowns, since homotopy_mixed_bracket compares against them.
  discrete(&y[1], &y[nc]);
  pathLambda.push_back(y[0]);
  pathValue.push_back(y[recorded]);
  HOMOTOPY_LOG(LOG_VERBOSE, MSG_HOMOTOPY_MIXED_START, static_cast<int>(n));

  // Wider than the 1e-6 of the plain driver: a path that arrives at 0.995 ends here and
  // finishAtLambdaOne solves at 1.
  while (std::fabs(y[0] - 1.0) > 0.01 && k <= kMaxSteps - 1) {
    get_homotopy_jacobian(n, jacobian, xs.data(), y.data(), J.data(), &count);
    Jcopy = J;
    if (!calculate_homotopy_tangent(n, t.data(), Jcopy.data(), work.data(), lwork,
                                    lambdaDecreased)) {
      HOMOTOPY_LOG(LOG_ERROR, "%s", MSG_HOMOTOPY_INTERNAL_ERROR);
      return;
    }
    updateStepLength(sc, k, y[0], t.data(), tp.data(), nc);
    for (unsigned long i = 0; i < nc; ++i)
      HOMOTOPY_LOG(LOG_DEBUG, MSG_HOMOTOPY_TANGENT, static_cast<int>(i), t[i]);
    const double unbracketed = sc.h;
    sc.h =
        homotopy_mixed_bracket(nc, m, y.data(), &y[nc], t.data(), discrete, sc.h, scratch.data());
    const bool bracketChanged = !(sc.h == unbracketed);

    bool converged = false;
    for (int attempt = 0; attempt < kMixedAttempts && !converged; ++attempt) {
      y1 = y;
      for (unsigned long i = 0; i < nc; ++i) y1[i] = y[i] + sc.h * t[i];
      // y1 was copied with the discrete values of y; they are renewed for the moved unknowns.
      discrete(&y1[1], &y1[nc]);
      HOMOTOPY_LOG(LOG_DEBUG, MSG_HOMOTOPY_STEPPING, y1[0], sc.h);
      get_homotopy_jacobian(n, jacobian, xs.data(), y1.data(), J.data(), &count);
      Jcopy = J;
      calculate_homotopy_tangent(n, tp.data(), Jcopy.data(), work.data(), lwork, lambdaDecreased);
      converged = homotopy_mixed_corrector(n, m, discrete, residual, jacobian, xs.data(), y1.data(),
                                           y2.data(), F.data(), J.data(), work.data(), lwork,
                                           &count, &sc.y0size, &sc.theta0);
      if (!converged) {
        HOMOTOPY_LOG(LOG_DEBUG, "%s", MSG_HOMOTOPY_STEP_FAILED);
        sc.h *= 0.7;
      }
    }
    if (!converged) {
      y1 = y;
      for (unsigned long i = 0; i < nc; ++i) y1[i] = y[i] + sc.h * t[i];
      HOMOTOPY_LOG(LOG_DEBUG, MSG_HOMOTOPY_FALLBACK, y1[0]);
      discrete(&y1[1], &y1[nc]);
      solve(&y1[0], &y1[1]);
      start(&y2[1]);
      y2[0] = y1[0];
    }

    HOMOTOPY_LOG(LOG_DEBUG, MSG_HOMOTOPY_AFTER_CORRECTION, y2[0]);
    sc.predictionError = distance(nc, y1.data(), y2.data());
    lambdaDecreased = (y1[0] - y[0] < 0.0);
    y = y2;
    if (converged) {
      solve(&y[0], &y[1]);
      start(&y[1]);
    }
    // solve and start may have changed the unknowns, and the bracket of the next step needs the
    // discrete values that belong to them.
    discrete(&y[1], &y[nc]);
    // A step cut at a discrete change can be tiny. Scaling the next one from it would make the
    // path crawl, so the step control starts again from length 1.
    if (bracketChanged) sc.h = 1.0;
    ++k;
    pathLambda.push_back(y[0]);
    pathValue.push_back(y[recorded]);
    HOMOTOPY_LOG(LOG_DEBUG, MSG_HOMOTOPY_GOT_TO, y[0]);
  }

  finishAtLambdaOne(y.data(), recorded, solve, start, pathLambda, pathValue);
  HOMOTOPY_LOG(LOG_VERBOSE, MSG_HOMOTOPY_JACOBIANS, count);
  logPath(pathLambda, pathValue);
}
