/* Front end of the nonlinear solvers: solver switching, stored solutions, condition
 * estimates, the status-to-error mapping and the Jacobian check. */

/* Contents
 *   LAPACK prototypes
 *   NonlinearSolver: construction, variables, extrapolation, solves, condition estimate,
 *   stored solutions
 *   solverStatusToModelErrorCode, nls_x_equal, checkJacobian */

#include <stddef.h>

#include <cmath>
#include <iostream>
#include <vector>

#include "c_runtime/oskm_assert.h"
#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log.h"
#include "c_runtime/oskm_log_minimal.h"
#include "simulation/lapack_routines.h"
#include "simulation/nonlinear_solvers.h"
#include "simulation/nonlinear_solvers_impl.h"
#include "simulation/simulation_data.h"

/* ---- NonlinearSolver ----------------------------------------------------- */

NonlinearSolver::NonlinearSolver(unsigned long n, const char** names, bool useAnalyticJacobian,
                                 debug_blt_label_t label, unsigned long equationSystemIndex)
    : hybrid(*this),
      kinsol(*this),
      current(&hybrid),
      n(n),
      useAnalyticJacobian(useAnalyticJacobian),
      label(label),
      equationSystemIndex(equationSystemIndex),
      names(names),
      xA(n, 0.0),
      xB(n, 0.0),
      tA(globalData->time),
      tB(globalData->time) {
  // Only the analytic path needs these arrays, and without it they stay empty. jac is an n by n
  // matrix stored by columns. The 4n reals and n integers of workspace are what dgecon_ requires
  // for a general matrix.
  if (useAnalyticJacobian) {
    jac.assign(n * n, 0.0);
    ipiv.assign(n, 0);
    work.assign(4 * n, 0.0);
    iwork.assign(n, 0);
    rcondPoint.assign(n, 0.0);
  }
  /* Should the second one throw, the members (both solvers) are destroyed on the way out. */
  hybrid.initialize();
  kinsol.initialize();
}

// Loads the starting point into both solvers, not just the current one, so that solveWithSwitch
// can hand over to the other without copying an iterate.
void NonlinearSolver::read_variables() {
  OSKM_ASSERT(n == 0 || variables != nullptr);
  for (unsigned long i = 0; i < n; ++i) {
    hybrid.set_value(static_cast<int>(i), *variables[i]);
    kinsol.set_value(static_cast<int>(i), *variables[i]);
  }
}

// Takes the values from whichever solver is current. The solve methods may have changed that and
// do not call this themselves, so call it after them.
void NonlinearSolver::write_variables() {
  OSKM_ASSERT(n == 0 || variables != nullptr);
  for (unsigned long i = 0; i < n; ++i) *variables[i] = current->get_value(static_cast<int>(i));
}

void NonlinearSolver::set_scaling(const double* nominal) {
  hybrid.set_scaling(nominal);
  kinsol.set_scaling(nominal);
}

void NonlinearSolver::switch_solver() {
  if (current == &kinsol)
    current = &hybrid;
  else
    current = &kinsol;
}

// Predicts x on the straight line through the two stored solutions. With xA = 3 at tA = 1 and xB =
// 5 at tB = 2, time 2.5 gives 3 + 1.5 * 2 / 1 = 6.
void NonlinearSolver::extrapolate(double* x) const {
  const double t = globalData->time;
  // Without two distinct solution times, or when time has not moved past the newer one, x keeps
  // the caller's values. The test also keeps tB - tA from being a zero divisor.
  if (!(t > tB && tB > tA) || n == 0) return;
  for (unsigned long i = 0; i < n; ++i) x[i] = xA[i] + (t - tA) * (xB[i] - xA[i]) / (tB - tA);
}

// Makes at most two attempts, one per solver. A switch that succeeds is kept, so the next solve
// begins with the solver that worked last.
template <typename Callback>
NonlinearSolverStatus NonlinearSolver::solveWithSwitch(Callback callback, unsigned long maxIter,
                                                       bool switchOnModelError) {
  NonlinearSolverStatus status = callback(*current, maxIter);
  // NLS_FATAL from the first attempt is returned without trying the other solver. A model error
  // leads to a second attempt only if the caller allows it.
  if (status == NLS_NO_PROGRESS || (switchOnModelError && status == NLS_MODEL_ERROR)) {
    switch_solver();
    status = callback(*current, maxIter);
    /* The other solver failed as well: back to the first. */
    if (status == NLS_NO_PROGRESS || status == NLS_MODEL_ERROR || status == NLS_FATAL)
      switch_solver();
  }
  // Stopping at the iteration limit also counts as a solution to store. This has to follow the
  // switching above, because update_solution reads from current.
  if (status == NLS_CONVERGED || status == NLS_MAX_ITERATIONS) update_solution();
  return status;
}

NonlinearSolverStatus NonlinearSolver::solve(nls_residual_jacobian_fn_t resJac,
                                             unsigned long maxIter) {
  // A negative rcond[0] means that no reference estimate has been taken. The first one is made
  // before solving and kept in rcond[0], while later calls renew only rcond[1].
  if (useAnalyticJacobian && rcond[0] < 0.0) {
    update_rcond(resJac);
    rcond[0] = rcond[1];
  }
  const NonlinearSolverStatus status = solveWithSwitch(
      [resJac](NonlinearSolverBase& solver, unsigned long limit) {
        return solver.solve_analytic(resJac, limit);
      },
      maxIter, false);
  if (useAnalyticJacobian) update_rcond(resJac);
  return status;
}

// Without an analytic Jacobian no condition estimate is made, and here a model error does allow a
// second attempt with the other solver.
NonlinearSolverStatus NonlinearSolver::solve(nls_residual_fn_t res, unsigned long maxIter) {
  return solveWithSwitch([res](NonlinearSolverBase& solver,
                               unsigned long limit) { return solver.solve_numeric(res, limit); },
                         maxIter, true);
}

// Estimates the reciprocal condition number in the 1-norm at the current variable values and
// leaves it in rcond[1]. Values near 0 mean nearly singular: diag(1, 0.001) has norm 1 and an
// inverse of norm 1000, hence 0.001.
void NonlinearSolver::update_rcond(nls_residual_jacobian_fn_t resJac) {
  /* Reference LAPACK ends the process for a leading dimension of 0. */
  if (!useAnalyticJacobian || n == 0) return;
  OSKM_ASSERT(variables != nullptr);
  for (unsigned long i = 0; i < n; ++i) rcondPoint[i] = *variables[i];
  int size = static_cast<int>(n);
  int ld = size;
  // An iflag of 2 asks the callback for the Jacobian, so it must cope with the null residual
  // pointer passed here. checkJacobian uses 1 to ask for residuals.
  int iflag = 2;
  resJac(&size, rcondPoint.data(), nullptr, jac.data(), &ld, &iflag);

  const char norm = '1';
  // The norm must be taken before dgetrf_ overwrites jac with its LU factors, since dgecon_ needs
  // the norm of the original matrix.
  const double anorm = dlange_(&norm, &size, &size, jac.data(), &ld, work.data(), 1);
  int info = 0;
  dgetrf_(&size, &size, jac.data(), &ld, ipiv.data(), &info);
  // LAPACK reports an illegal argument k as INFO = -k, so -info is its position. rcond[1] keeps
  // its previous value on this path.
  if (info < 0) {
    modelErrorCode = MODEL_ERROR_INTERNAL;
    oskm_log_msg_fmt(globalData->callbacks, LOG_ERROR, SUBSYS_NONLIN_SYS, MSG_NLS_DGETRF_FAILED,
                     bltLabelStr(label), equationSystemIndex, globalData->time, -info);
    return;
  }
  /* A positive INFO (an exactly singular factor) is left to the estimate. */
  dgecon_(&norm, &size, jac.data(), &ld, &anorm, &rcond[1], work.data(), iwork.data(), &info, 1);
  if (info < 0) {
    modelErrorCode = MODEL_ERROR_INTERNAL;
    oskm_log_msg_fmt(globalData->callbacks, LOG_ERROR, SUBSYS_NONLIN_SYS, MSG_NLS_DGECON_FAILED,
                     bltLabelStr(label), equationSystemIndex, globalData->time, -info);
  }
}

void NonlinearSolver::update_solution() {
  const double t = globalData->time;
  // Another solution at the same time replaces only B. Shifting here would make tA equal tB and
  // lose the slope.
  if (t == tB) {
    for (unsigned long i = 0; i < n; ++i) xB[i] = current->get_value(static_cast<int>(i));
  } else if (t > tB) {
    // B must move to A before it is overwritten, for the time as well as for each value below.
    tA = tB;
    tB = t;
    for (unsigned long i = 0; i < n; ++i) {
      xA[i] = xB[i];
      xB[i] = current->get_value(static_cast<int>(i));
    }
  }
  // Only logging follows, so the early return must stay below the update of the stored points.
  if (!oskm_log_passes(LOG_DEBUG, SUBSYS_NONLIN_SYS)) return;
  oskm_log_msg_fmt(globalData->callbacks, LOG_DEBUG, SUBSYS_NONLIN_SYS, MSG_NLS_FOUND_SOLUTION,
                   bltLabelStr(label), equationSystemIndex, t);
  for (unsigned long i = 0; i < n; ++i)
    oskm_log_msg_fmt(globalData->callbacks, LOG_DEBUG, SUBSYS_NONLIN_SYS, MSG_NLS_SOLUTION_VALUE,
                     names[i], current->get_value(static_cast<int>(i)));
}

/* ---- Free functions ------------------------------------------------------ */

ModelErrorCode solverStatusToModelErrorCode(debug_blt_label_t label, unsigned long index,
                                            unsigned long size, ModelErrorCode code,
                                            NonlinearSolverStatus status) {
  // Cases that return bypass the failure message, while those that break reach the log call and
  // MODEL_ERROR_NONLINEAR_SYSTEM below.
  switch (status) {
    case NLS_CONVERGED:
      return code;
    case NLS_MAX_ITERATIONS:
      // For a single unknown, reaching the iteration limit is accepted and the caller's code
      // passes through. Larger systems count as failed.
      if (size == 1) return code;
      break;
    case NLS_MODEL_ERROR:
      // An error already recorded by the model is more specific than a general solver failure, so
      // it takes precedence.
      if (modelErrorCode != MODEL_ERROR_NONE) return modelErrorCode;
      break;
    case NLS_FATAL:
      return MODEL_ERROR_INTERNAL;
    default:
      break;
  }
  // The message is deferred, not printed: osk_model_accepted_step and osk_model_reset clear this
  // queue, which discards failures that a later attempt got past.
  if (globalData->logQueue != nullptr && globalData->logQueue->queue != nullptr)
    oskm_log_queue_append_fmt(globalData->logQueue->queue, LOG_ERROR, SUBSYS_NONLIN_SYS,
                              MSG_NLS_SOLVE_FAILED, bltLabelStr(label), index, globalData->time);
  return MODEL_ERROR_NONLINEAR_SYSTEM;
}

// The tolerance is absolute and applies to each component separately. A difference equal to it
// still passes, and n = 0 gives true.
bool nls_x_equal(unsigned long n, const double* x, double** pointers, double tolerance) {
  for (unsigned long i = 0; i < n; ++i) {
    if (std::fabs(*pointers[i] - x[i]) > tolerance) return false;
  }
  return true;
}

// Compares the analytic Jacobian with forward differences and prints the elements that disagree.
// For f = x * x at x = 3 the difference quotient is about 6.000001 against 6, a relative error
// near 1.7e-7, which passes.
void checkJacobian(nls_residual_jacobian_fn_t resJac, unsigned long systemNumber, unsigned long n,
                   double* x) {
  constexpr double kStep = 1e-6;
  constexpr double kThreshold = 1e-6;
  std::vector<double> analytic(n * n), numeric(n * n), xc(x, x + n), f0(n), f1(n), x0(x, x + n);
  int size = static_cast<int>(n);
  int ld = size;
  int iflag = 2;
  resJac(&size, xc.data(), f0.data(), analytic.data(), &ld, &iflag);
  if (n == 0) return;

  for (unsigned long j = 0; j < n; ++j) {
    // The callback receives a writable pointer, so the point is restored before each call. This
    // also removes the previous column's step.
    xc = x0;
    iflag = 1;
    resJac(&size, xc.data(), f0.data(), nullptr, &ld, &iflag);
    xc = x0;
    xc[j] += kStep;
    iflag = 1;
    resJac(&size, xc.data(), f1.data(), nullptr, &ld, &iflag);
    // Row i and column j sit at i + j * n, the column order that resJac fills with leading
    // dimension n.
    for (unsigned long i = 0; i < n; ++i) numeric[i + j * n] = (f1[i] - f0[i]) / kStep;
  }

  for (unsigned long i = 0; i < n; ++i) {
    for (unsigned long j = 0; j < n; ++j) {
      const double num = numeric[i + j * n];
      const double ana = analytic[i + j * n];
      const double diff = std::fabs(num - ana);
      // The relative test applies only where the numeric value is clearly not zero, which also
      // protects the division. With 2 numeric and 2.1 analytic the ratio is 0.05, so the element
      // is reported.
      const bool wrongValue = std::fabs(num) > kThreshold && diff / std::fabs(num) > kThreshold;
      // Catches an analytic entry where the difference quotient is practically zero, such as 0.5
      // against 0. No relative difference is printed for it.
      const bool wrongZero =
          !wrongValue && std::fabs(num) < kThreshold && std::fabs(ana) > kThreshold;
      if (!wrongValue && !wrongZero) continue;
      std::cout << MSG_JACOBIAN_SYSTEM << systemNumber << MSG_JACOBIAN_ELEMENT << i << "," << j
                << MSG_JACOBIAN_WRONG << std::endl;
      if (wrongValue) std::cout << MSG_JACOBIAN_REL_DIFF << diff / std::fabs(num);
      std::cout << MSG_JACOBIAN_DIFF << diff << std::endl;
      std::cout << MSG_JACOBIAN_NUMERIC << num << MSG_JACOBIAN_ANALYTIC << ana << std::endl;
      std::cout << std::endl;
    }
  }
}
