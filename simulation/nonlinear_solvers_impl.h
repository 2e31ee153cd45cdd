/* Message texts of the nonlinear-system solvers (homotopy continuation, solver classes,
 * front end), shared by their sources and their tests, and the continuation's step-length
 * control. */
#ifndef SIMULATION_NONLINEAR_SOLVERS_IMPL_H
#define SIMULATION_NONLINEAR_SOLVERS_IMPL_H

/* Continuation */
#define MSG_HOMOTOPY_START "Starting homotopy solver of size %d."
#define MSG_HOMOTOPY_MIXED_START "Staring homotopy solver of size %d."
#define MSG_HOMOTOPY_NOJAC_START \
  "Staring homotopy solver for mixed system with continuous size %d, without jacobian."
#define MSG_HOMOTOPY_INTERNAL_ERROR "Internal error in homotopy calculation."
#define MSG_HOMOTOPY_STEP_CONTROL "y0size: %f, prediction_error: %f, theta0: %f, c0: %f"
#define MSG_HOMOTOPY_TANGENT "Homotopy curve tangent(%d): %f"
#define MSG_HOMOTOPY_STEPPING "Homotopy solver stepping to lambda = %f using step length: %f"
#define MSG_HOMOTOPY_STEP_FAILED "Step failed, shortening step length."
#define MSG_HOMOTOPY_FALLBACK "Corrector failed repeatedly, trying regular solver with lambda: %f"
#define MSG_HOMOTOPY_AFTER_CORRECTION "After correction, lambda = %f"
#define MSG_HOMOTOPY_GOT_TO "Homotopy solver got to lambda = %f"
#define MSG_HOMOTOPY_SHORT \
  "Homotopy solver did not get to lambda = 1.0 (diff: %f), trying to correct."
#define MSG_HOMOTOPY_OVERSHOT \
  "Homotopy solver overshot lambda = 1.0, (diff: %f), trying to correct."
#define MSG_HOMOTOPY_JACOBIANS "Homotopy executed with %d Jacobian evaluations."
#define MSG_HOMOTOPY_PATH "Homotopy path:"
#define MSG_HOMOTOPY_PATH_POINT "{%f, %f}"

/* The step control of a continuation: the step length and the measures of the last predictor
 * and corrector that set the next one. */
struct StepControl {
  double h = 1.0;               /* step length */
  double y0size = 1.0;          /* residual norm at the last predicted point */
  double theta0 = 0.25;         /* contraction factor of the last corrector's first iteration */
  double predictionError = 1.0; /* distance between the last predicted and corrected points */
};

/* The step length of step k from the point at `lambda` with the unit tangent t there and tp at
 * the last predicted point (nc components each): for k > 0 the last step's length times
 * sqrt(0.25 y0size / (c0 predictionError theta0)), c0 = max(1e-12, t . tp); where that is
 * no number (0/0 on a linear path) the length that reaches lambda = 1 along t, or the last
 * length when t[0] is 0. Then, when t[0] is not 0, a step that would take lambda past +-1 is
 * cut to reach lambda = 1. A zero divisor raises no floating-point exception. */
void updateStepLength(StepControl& sc, int k, double lambda, const double* t, const double* tp,
                      unsigned long nc);

/* Correctors, bracket */
#define MSG_CORRECTOR_START "Homotopy corrector starting at lambda = %f"
#define MSG_CORRECTOR_STOPPED "Homotopy corrector stopped at residual norm: %f with %d iterations."
#define MSG_CORRECTOR_DIVERGED "Homotopy corrector failed to converge with contraction factor: %f"
#define MSG_CORRECTOR_CONVERGED \
  "Homotopy corrector converged to residual norm: %f with %d iterations."
#define MSG_CORRECTOR_DIRECTION "Homotopy corrector direction[%d]: %f"
#define MSG_BRACKET "Bracketed step size from %f to %f, is changed: %d"

/* Solver classes: one line per attempt (block label, system index, ...), then one per
 * unknown of the starting point. */
#define MSG_NLS_HYBRID_ATTEMPT "[%s:%zu] attempt: %zu factor: %f case: %d"
#define MSG_NLS_KINSOL_ATTEMPT "[%s:%zu] attempt: %d strategy: %d analytic: %d"
#define MSG_NLS_ITERATE "  x[%d] = %f"
/* Text of the TerminateSimulationException when KINSOL cannot be set up. */
#define MSG_NLS_KINSOL_SETUP "[%s:%zu] Could not set up the KINSOL solver (%s)."

/* Front end */
#define MSG_NLS_DGETRF_FAILED "[%s:%zu] dgetrf_ failed at time %.17f, argument %d illegal."
#define MSG_NLS_DGECON_FAILED "[%s:%zu] dgecon_ failed at time %.17f, argument %d illegal."
#define MSG_NLS_FOUND_SOLUTION "[%s:%zu] Found solution at time %.17f."
#define MSG_NLS_SOLUTION_VALUE " %s = %f"
#define MSG_NLS_SOLVE_FAILED "[%s:%zu] Solving non-linear system at time %.17f failed."

/* Jacobian check, written to standard output between the numbers. */
#define MSG_JACOBIAN_SYSTEM " for nonlinear system "
#define MSG_JACOBIAN_ELEMENT " jacobian elt jac["
#define MSG_JACOBIAN_WRONG "] is wrong!"
#define MSG_JACOBIAN_REL_DIFF " rel. diff: "
#define MSG_JACOBIAN_DIFF " diff: "
#define MSG_JACOBIAN_NUMERIC "   numeric value: "
#define MSG_JACOBIAN_ANALYTIC " analytic value: "

#endif
