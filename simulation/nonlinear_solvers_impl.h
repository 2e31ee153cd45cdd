/* Message texts of the homotopy continuation, shared by its source and its tests. */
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

/* Correctors, bracket */
#define MSG_CORRECTOR_START "Homotopy corrector starting at lambda = %f"
#define MSG_CORRECTOR_STOPPED "Homotopy corrector stopped at residual norm: %f with %d iterations."
#define MSG_CORRECTOR_DIVERGED "Homotopy corrector failed to converge with contraction factor: %f"
#define MSG_CORRECTOR_CONVERGED \
  "Homotopy corrector converged to residual norm: %f with %d iterations."
#define MSG_CORRECTOR_DIRECTION "Homotopy corrector direction[%d]: %f"
#define MSG_BRACKET "Bracketed step size from %f to %f, is changed: %d"

#endif
