/* Nonlinear solver classes: Powell's hybrid method over MINPACK and KINSOL's Newton
 * iteration, each with its attempt sequence over eight guesses. */

/* Contents
 *   logging helpers, scaling factor, iteration limits
 *   NonlinearSolverBase: size, guesses
 *   HybridSolver
 *   KinsolSolver: set-up and release, callbacks, status, solves */

#include <kinsol/kinsol.h>
#include <kinsol/kinsol_ls.h>
#include <limits.h>
#include <minpack.h>
#include <nvector/nvector_serial.h>
#include <stdio.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunmatrix/sunmatrix_dense.h>

#include <cmath>

#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log_minimal.h"
#include "simulation/nonlinear_solvers.h"
#include "simulation/nonlinear_solvers_impl.h"
#include "simulation/simulation_data.h"
#include "simulation/simulation_error_codes.h"

namespace {

// Logging a start point walks the whole vector, so the attempt code asks here first and skips that
// work when debug messages are filtered out.
bool debugLogPasses() { return oskm_log_passes(LOG_DEBUG, SUBSYS_NONLIN_SYS); }

const char* labelText(const NonlinearSolver& owner) { return bltLabelStr(owner.bltLabel()); }

/* One "  x[i] = value" line per unknown of the starting point. */
void logIterate(unsigned long n, const double* x) {
  for (unsigned long i = 0; i < n; ++i)
    oskm_log_msg_fmt(globalData->callbacks, LOG_DEBUG, SUBSYS_NONLIN_SYS, MSG_NLS_ITERATE,
                     static_cast<int>(i), x[i]);
}

/* MINPACK refuses a non-positive diag and KINSOL a non-positive scale: a nominal value
 * that is 0 or not finite scales by 1. */
double scalingFactor(double nominal) {
  // Works on the magnitude, so the sign of a nominal value is irrelevant: -100 gives 0.01, while
  // 0, NaN and infinity give 1.
  if (nominal == 0.0 || !std::isfinite(nominal)) return 1.0;
  return 1.0 / std::fabs(nominal);
}

/* A failure that the next guess may cure. */
bool endsSolve(NonlinearSolverStatus status) {
  // NLS_NO_PROGRESS falls to the default and lets the attempts go on. A model error ends the solve
  // only when the global modelErrorCode is not a recoverable one, so that code must still describe
  // the latest callback failure when this runs.
  switch (status) {
    case NLS_FATAL:
    case NLS_CONVERGED:
    case NLS_MAX_ITERATIONS:
      return true;
    case NLS_MODEL_ERROR:
      return !recoverableModelError(modelErrorCode);
    default:
      return false;
  }
}

/* Step factors of the hybrid method, tried in this order. */
constexpr double kHybridFactors[] = {1.0, 10.0, 100.0, 0.1, 0.01, 0.001};

}  // namespace

// ULONG_MAX stands for "no limit given" and has to be tested first, because it would also pass the
// INT_MAX test below and become a huge limit instead of 10000. A request of 3000000000 is clamped
// to INT_MAX, since MINPACK takes an int. A limit of 0 passes through, and MINPACK rejects it as
// improper input, which status_of reports as NLS_FATAL.
int nls_hybrid_max_evaluations(unsigned long maxIter) {
  if (maxIter == ULONG_MAX) return 10000;
  if (maxIter > static_cast<unsigned long>(INT_MAX)) return INT_MAX;
  return static_cast<int>(maxIter);
}

// Same scheme as the hybrid limit, but counting Newton iterations instead of residual evaluations,
// hence the smaller default of 200.
long nls_kinsol_max_iterations(unsigned long maxIter) {
  if (maxIter == ULONG_MAX) return 200;
  if (maxIter > static_cast<unsigned long>(LONG_MAX)) return LONG_MAX;
  return static_cast<long>(maxIter);
}

/* ---- NonlinearSolverBase ------------------------------------------------- */

unsigned long NonlinearSolverBase::size() const { return owner.size(); }

// Overwrites x with the start point for the next attempt; x0 is only read. Guess 0 asks the owner
// to extrapolate, 1 to 3 stay at or very near x0, and 4 to 7 give every unknown the same constant,
// from 100 up to 1e6. Any other number gives all zeros.
void NonlinearSolverBase::new_guess(double* x, const double* x0, int guess) const {
  switch (guess) {
    case 0:
      owner.extrapolate(x);
      break;
    case 1:
      disturb1(x, x0);
      break;
    case 2:
      disturb2(x, x0, 1.1e-12);
      break;
    case 3:
      disturb2(x, x0, -1.1e-12);
      break;
    case 4:
      disturb3(x, 100.0);
      break;
    case 5:
      disturb3(x, 1000.0);
      break;
    case 6:
      disturb3(x, 10000.0);
      break;
    case 7:
      disturb3(x, 1e6);
      break;
    default:
      disturb3(x, 0.0);
      break;
  }
}

// Goes back to x0. During initialization an exact zero becomes 1e-20, so that an expression
// singular at zero can still be evaluated; other values are copied unchanged.
void NonlinearSolverBase::disturb1(double* x, const double* x0) const {
  const bool initializing = globalData->initialization != 0;
  for (unsigned long i = 0; i < size(); ++i) x[i] = (initializing && x0[i] == 0.0) ? 1e-20 : x0[i];
}

// Moves only the unknowns that are practically zero. With delta 1.1e-12, a start of (0, 2) becomes
// (1.1e-12, 2); the negative delta used by guess 3 tries the other side of zero.
void NonlinearSolverBase::disturb2(double* x, const double* x0, double delta) const {
  for (unsigned long i = 0; i < size(); ++i)
    x[i] = std::fabs(x0[i]) < 1e-14 ? x0[i] + delta : x0[i];
}

void NonlinearSolverBase::disturb3(double* x, double value) const {
  for (unsigned long i = 0; i < size(); ++i) x[i] = value;
}

/* ---- HybridSolver -------------------------------------------------------- */

void HybridSolver::initialize() {
  const size_t n = size();
  x.assign(n, 0.0);
  x0.assign(n, 0.0);
  fvec.assign(n, 0.0);
  // MINPACK stores the upper triangle of the QR factor packed, so n = 3 needs 6 entries. The
  // solves pass this length on as lr.
  r.assign(n * (n + 1) / 2, 0.0);
  qtf.assign(n, 0.0);
  wa1.assign(n, 0.0);
  wa2.assign(n, 0.0);
  wa3.assign(n, 0.0);
  wa4.assign(n, 0.0);
  fjac.assign(n * n, 0.0);
  diag.assign(n, 0.0);
  // Mode 1 lets MINPACK choose the variable scaling itself and write it into diag. It holds until
  // set_scaling supplies values.
  mode = 1;
}

// Call it after initialize, which sizes diag and puts mode back to 1. Mode 2 makes MINPACK use
// diag as given, so each entry has to be positive; scalingFactor takes care of zero and non-finite
// nominals.
void HybridSolver::set_scaling(const double* nominal) {
  for (size_t i = 0; i < diag.size(); ++i) diag[i] = scalingFactor(nominal[i]);
  mode = 2;
}

// Writes both the working vector and the reference start: x is consumed by the solve, while x0 has
// to survive for the guesses derived from it.
void HybridSolver::set_value(int i, double v) {
  x[i] = v;
  x0[i] = v;
}

double HybridSolver::get_value(int i) const { return x[i]; }

// Reads fvec and residualTolerance as well as info, so it must run right after the MINPACK call,
// with fvec matching the final x. A negative info is the negative iflag with which a callback
// stopped the iteration.
NonlinearSolverStatus HybridSolver::status_of(int info) const {
  if (info < 0) return NLS_MODEL_ERROR;
  switch (info) {
    case 1:
      return NLS_CONVERGED;
    case 2:
      return NLS_MAX_ITERATIONS;
    case 3:
      return NLS_NO_PROGRESS;
    case 4:
    case 5: {
      // MINPACK stopped for slow progress, yet the point may already be good enough, so the
      // residual's Euclidean norm decides. Residuals 3e-7 and 4e-7 have norm 5e-7 and pass a
      // tolerance of 1e-6. The comparison is strict, and a NaN residual fails it.
      double sum = 0.0;
      for (double f : fvec) sum += f * f;
      return residualTolerance > std::sqrt(sum) ? NLS_CONVERGED : NLS_NO_PROGRESS;
    }
    default: /* 0: improper input; above 5: unknown */
      return NLS_FATAL;
  }
}

namespace {

/* The attempt loop of both hybrid solves: `call` runs MINPACK once with the given factor
 * and returns INFO. */
template <typename Call>
NonlinearSolverStatus hybridAttempts(HybridSolver& solver, Call call) {
  // The first attempt starts from the values given by set_value. Each failure then installs the
  // guess for the following attempt, so guess g is tried one attempt after its own index. The
  // vector is not reset when the factor changes: with eight guesses, attempt 8 is the first with
  // factor 10 and starts from guess 7, all unknowns at 1e6.
  const NonlinearSolver& owner = solver.owner;
  const unsigned long n = solver.size();
  NonlinearSolverStatus status = NLS_FATAL;
  size_t attempt = 0;
  for (double factor : kHybridFactors) {
    for (int guess = 0; guess < NonlinearSolverBase::max_guess(); ++guess, ++attempt) {
      if (debugLogPasses()) {
        oskm_log_msg_fmt(globalData->callbacks, LOG_DEBUG, SUBSYS_NONLIN_SYS,
                         MSG_NLS_HYBRID_ATTEMPT, labelText(owner), owner.eqSysIndex(), attempt,
                         factor, guess);
        logIterate(n, solver.x.data());
      }
      status = solver.status_of(call(factor));
      // Has to return before new_guess, which would overwrite the solution in x. When all attempts
      // fail, x is left holding the last guess, not the last iterate.
      if (endsSolve(status)) return status;
      solver.new_guess(solver.x.data(), solver.x0.data(), guess);
    }
  }
  return status;
}

}  // namespace

NonlinearSolverStatus HybridSolver::solve_numeric(nls_residual_fn_t res, unsigned long maxIter) {
  // MINPACK rejects n = 0 as improper input, which would come back as fatal; an empty system is
  // solved by definition.
  if (size() == 0) return NLS_CONVERGED;
  int n = static_cast<int>(size());
  double epsfcn = std::sqrt(globalData->experiment->comparisonEpsilon);
  int maxfev = nls_hybrid_max_evaluations(maxIter);
  // Bandwidths of n - 1 below and above the diagonal declare the Jacobian full, so hybrd
  // differences every column separately.
  int ml = n - 1;
  int mu = n - 1;
  int nprint = 0;
  int lr = static_cast<int>(r.size());
  int ldfjac = n;
  // Set before the attempts because it serves twice: as MINPACK's relative tolerance on x and as
  // the residual limit in status_of.
  residualTolerance = globalData->experiment->residualTolerance;
  return hybridAttempts(*this, [&](double factor) {
    int info = 0;
    int nfev = 0;
    hybrd_(res, &n, x.data(), fvec.data(), &residualTolerance, &maxfev, &ml, &mu, &epsfcn,
           diag.data(), &mode, &factor, &nprint, &info, &nfev, fjac.data(), &ldfjac, r.data(), &lr,
           qtf.data(), wa1.data(), wa2.data(), wa3.data(), wa4.data());
    return info;
  });
}

NonlinearSolverStatus HybridSolver::solve_analytic(nls_residual_jacobian_fn_t resJac,
                                                   unsigned long maxIter) {
  if (size() == 0) return NLS_CONVERGED;
  int n = static_cast<int>(size());
  int maxfev = nls_hybrid_max_evaluations(maxIter);
  int nprint = 0;
  int lr = static_cast<int>(r.size());
  int ldfjac = n;
  residualTolerance = globalData->experiment->residualTolerance;
  return hybridAttempts(*this, [&](double factor) {
    int info = 0;
    int nfev = 0;
    int njev = 0;
    hybrj_(resJac, &n, x.data(), fvec.data(), fjac.data(), &ldfjac, &residualTolerance, &maxfev,
           diag.data(), &mode, &factor, &nprint, &info, &nfev, &njev, r.data(), &lr, qtf.data(),
           wa1.data(), wa2.data(), wa3.data(), wa4.data());
    // Info 1 is accepted without a look at fvec, so the extra evaluation is spent only on the
    // other outcomes. With iflag 1 the callback is asked for the residual, not the Jacobian.
    if (info != 1) {
      /* fvec must belong to the final x for the status test. */
      int iflag = 1;
      resJac(&n, x.data(), fvec.data(), fjac.data(), &ldfjac, &iflag);
    }
    return info;
  });
}

/* ---- KinsolSolver -------------------------------------------------------- */

namespace {

/* KINSOL prints nothing: failures reach the caller as the solve's status. */
void silentErrorHandler(int, const char*, const char*, char*, void*) {}

}  // namespace

KinsolSolver::~KinsolSolver() { release(); }

// Frees the solver memory before the linear solver, matrix and vectors it refers to, and the
// context last because all of them were created in it. Each pointer is checked and then nulled, so
// this works on a half-finished set-up and may run again from the destructor.
void KinsolSolver::release() {
  if (kinsolMemory != nullptr) KINFree(&kinsolMemory);
  kinsolMemory = nullptr;
  if (linearSolver != nullptr) SUNLinSolFree(linearSolver);
  linearSolver = nullptr;
  if (matrix != nullptr) SUNMatDestroy(matrix);
  matrix = nullptr;
  for (N_Vector* v : {&fscale, &uscale, &x0, &x}) {
    if (*v != nullptr) N_VDestroy(*v);
    *v = nullptr;
  }
  if (context != nullptr) SUNContext_Free(&context);
  context = nullptr;
}

void KinsolSolver::initialize() {
  const sunindextype n = static_cast<sunindextype>(size());
  // Checks one set-up step. On failure it releases whatever exists so far, then throws with the
  // name of the step, so no caller goes on with a partly built solver.
  auto require = [this](bool ok, const char* step) {
    if (ok) return;
    release();
    char message[256];
    snprintf(message, sizeof message, MSG_NLS_KINSOL_SETUP, labelText(owner), owner.eqSysIndex(),
             step);
    throw TerminateSimulationException(message, SIM_EXIT_OUT_OF_MEMORY);
  };
  require(SUNContext_Create(nullptr, &context) == 0 && context != nullptr, "SUNContext_Create");
  for (N_Vector* v : {&x, &x0, &uscale, &fscale}) {
    *v = N_VNew_Serial(n, context);
    require(*v != nullptr, "N_VNew_Serial");
  }
  // Unit scales are the default. set_scaling later replaces only uscale; fscale stays 1, so KINSOL
  // tests the residual unscaled.
  N_VConst(1.0, uscale);
  N_VConst(1.0, fscale);
  kinsolMemory = KINCreate(context);
  require(kinsolMemory != nullptr, "KINCreate");
  require(KINSetErrHandlerFn(kinsolMemory, silentErrorHandler, nullptr) == KIN_SUCCESS,
          "KINSetErrHandlerFn");
  // x serves here as the template for KINSOL's internal vectors, so it must already exist.
  require(KINInit(kinsolMemory, residualWrapper, x) == KIN_SUCCESS, "KINInit");
  /* SUNDenseMatrix(0, 0) gives no matrix; a system of size 0 never reaches KINSol. */
  if (n > 0) {
    matrix = SUNDenseMatrix(n, n, context);
    require(matrix != nullptr, "SUNDenseMatrix");
    linearSolver = SUNLinSol_Dense(x, matrix, context);
    require(linearSolver != nullptr, "SUNLinSol_Dense");
    // The linear solver has to be attached before either solve calls KINSetJacFn, which acts on
    // the attached linear solver interface.
    require(KINSetLinearSolver(kinsolMemory, linearSolver, matrix) == KINLS_SUCCESS,
            "KINSetLinearSolver");
  }
  // KINSOL hands this pointer back to both wrappers, so the object must stay at the same address
  // for as long as the solver memory is used.
  require(KINSetUserData(kinsolMemory, this) == KIN_SUCCESS, "KINSetUserData");
  require(KINSetFuncNormTol(kinsolMemory, globalData->experiment->residualTolerance) == KIN_SUCCESS,
          "KINSetFuncNormTol");
  require(KINSetNumMaxIters(kinsolMemory, 10000) == KIN_SUCCESS, "KINSetNumMaxIters");
}

void KinsolSolver::set_scaling(const double* nominal) {
  double* u = N_VGetArrayPointer(uscale);
  for (unsigned long i = 0; i < size(); ++i) u[i] = scalingFactor(nominal[i]);
}

void KinsolSolver::set_value(int i, double v) {
  N_VGetArrayPointer(x)[i] = v;
  N_VGetArrayPointer(x0)[i] = v;
}

double KinsolSolver::get_value(int i) const { return N_VGetArrayPointer(x)[i]; }

// Adapts KINSOL's residual callback to the MINPACK-style signature. The analytic flag picks the
// callback, so each solve sets flag and pointer before KINSol runs. The combined callback gets
// null Jacobian arguments here and must not touch them when iflag is 1.
int KinsolSolver::residualWrapper(N_Vector u, N_Vector f, void* userData) {
  auto* self = static_cast<KinsolSolver*>(userData);
  int n = static_cast<int>(self->size());
  int iflag = 1;
  if (self->analytic)
    self->resJac(&n, N_VGetArrayPointer(u), N_VGetArrayPointer(f), nullptr, nullptr, &iflag);
  else
    self->res(&n, N_VGetArrayPointer(u), N_VGetArrayPointer(f), &iflag);
  // A negative iflag becomes a positive return, which KINSOL treats as recoverable: it may try a
  // shorter step instead of giving up at once.
  return iflag < 0 ? 1 : 0;
}

// With iflag 2 the callback fills the Jacobian directly in the matrix storage. That works without
// a copy because SUNDIALS dense matrices are column-major, like MINPACK's fjac, with n as leading
// dimension.
int KinsolSolver::jacobianWrapper(N_Vector u, N_Vector f, SUNMatrix J, void* userData, N_Vector,
                                  N_Vector) {
  auto* self = static_cast<KinsolSolver*>(userData);
  int n = static_cast<int>(self->size());
  int iflag = 2;
  self->resJac(&n, N_VGetArrayPointer(u), N_VGetArrayPointer(f), SUNDenseMatrix_Data(J), &n,
               &iflag);
  return iflag < 0 ? 1 : 0;
}

NonlinearSolverStatus KinsolSolver::status_of(int flag) {
  switch (flag) {
    case KIN_SUCCESS:          /* 0 */
    case KIN_INITIAL_GUESS_OK: /* 1 */
    case KIN_STEP_LT_STPTOL:   /* 2 */
      return NLS_CONVERGED;
    case KIN_MAXITER_REACHED: /* -6 */
      return NLS_MAX_ITERATIONS;
    case KIN_LINESEARCH_NONCONV:  /* -5 */
    case KIN_MXNEWT_5X_EXCEEDED:  /* -7 */
    case KIN_LINESEARCH_BCFAIL:   /* -8 */
    case KIN_LINSOLV_NO_RECOVERY: /* -9 */
      return NLS_NO_PROGRESS;
    case KIN_LSETUP_FAIL: /* -11, also a failing Jacobian callback */
    case KIN_LSOLVE_FAIL: /* -12 */
      return NLS_MODEL_ERROR;
    default:
      /* KIN_MEM_NULL -1, KIN_ILL_INPUT -2, KIN_NO_MALLOC -3, KIN_MEM_FAIL -4,
       * KIN_LINIT_FAIL -10, KIN_SYSFUNC_FAIL -13, KIN_FIRST_SYSFUNC_ERR -14 (the residual
       * failed at the start point), KIN_REPTD_SYSFUNC_ERR -15, KIN_VECTOROP_ERR -16,
       * KIN_CONTEXT_ERR -17, KIN_WARNING 99 and anything else. */
      return NLS_FATAL;
  }
}

// Runs KINSol once from the current x. True means the solve is over and status and x are final;
// false means x already holds the given guess for the next call.
bool KinsolSolver::attempt(int guess, int strategy, bool analyticJacobian, int& counter,
                           NonlinearSolverStatus& status) {
  if (debugLogPasses()) {
    oskm_log_msg_fmt(globalData->callbacks, LOG_DEBUG, SUBSYS_NONLIN_SYS, MSG_NLS_KINSOL_ATTEMPT,
                     labelText(owner), owner.eqSysIndex(), counter, strategy,
                     analyticJacobian ? 1 : 0);
    logIterate(size(), N_VGetArrayPointer(x));
  }
  status = status_of(KINSol(kinsolMemory, x, strategy, uscale, fscale));
  if (endsSolve(status)) return true;
  // The callers pass the same guess to every attempt of a round. In solve_numeric, attempt 0
  // starts from the set values, attempts 1 and 2 both from guess 0, attempts 3 and 4 from guess 1.
  new_guess(N_VGetArrayPointer(x), N_VGetArrayPointer(x0), guess);
  ++counter;
  return false;
}

NonlinearSolverStatus KinsolSolver::solve_numeric(nls_residual_fn_t callback,
                                                  unsigned long maxIter) {
  if (size() == 0) return NLS_CONVERGED;
  KINSetNumMaxIters(kinsolMemory, nls_kinsol_max_iterations(maxIter));
  analytic = false;
  res = callback;
  /* An earlier analytic solve may have left its Jacobian function set. */
  KINSetJacFn(kinsolMemory, nullptr);
  NonlinearSolverStatus status = NLS_FATAL;
  int counter = 0;
  for (int guess = 0; guess < max_guess(); ++guess) {
    // Line search comes first, then the plain Newton step. The short-circuit keeps the second
    // attempt from running, and from changing x, once the first has ended the solve.
    if (attempt(guess, KIN_LINESEARCH, false, counter, status) ||
        attempt(guess, KIN_NONE, false, counter, status))
      return status;
  }
  return status;
}

NonlinearSolverStatus KinsolSolver::solve_analytic(nls_residual_jacobian_fn_t callback,
                                                   unsigned long maxIter) {
  if (size() == 0) return NLS_CONVERGED;
  KINSetNumMaxIters(kinsolMemory, nls_kinsol_max_iterations(maxIter));
  analytic = true;
  resJac = callback;
  NonlinearSolverStatus status = NLS_FATAL;
  int counter = 0;
  for (int guess = 0; guess < max_guess(); ++guess) {
    // Set again in every round, because the last attempt of the previous round removed it.
    KINSetJacFn(kinsolMemory, jacobianWrapper);
    if (attempt(guess, KIN_LINESEARCH, true, counter, status) ||
        attempt(guess, KIN_NONE, true, counter, status))
      return status;
    KINSetJacFn(kinsolMemory, nullptr); /* KINSOL's difference quotients */
    // Only the Jacobian is differenced here. The residual still comes from resJac, since analytic
    // stays true; this helps where the supplied Jacobian itself is what stops progress.
    if (attempt(guess, KIN_NONE, false, counter, status)) return status;
  }
  return status;
}
