/* Homotopy continuation for the nonlinear systems of the generated initial equations. */
#ifndef SIMULATION_NONLINEAR_SOLVERS_H
#define SIMULATION_NONLINEAR_SOLVERS_H

/* Contents
 *   callback types of the generated code
 *   continuation drivers (with Jacobian, without Jacobian, mixed)
 *   building blocks: Jacobian, tangent, correctors, bracket, line search
 *
 * A point y holds n+1 doubles: y[0] is the homotopy parameter lambda, y[1..n]
 * the unknowns x (the mixed variant appends the m discrete values). Matrices are
 * column-major, n rows by n+1 columns, leading dimension n; column 1 holds the
 * derivatives by lambda. Messages go to globalData's logger binding in the
 * nonlinear-system subsystem; none of these functions returns a status to the
 * generated code or sets a model error code. Exceptions thrown by a callback
 * pass through; every array is released on the way out. */

/* ---- Callback types (supplied by the generated code) -------------------- */

/* Writes the n residuals of H at (lambda, x); xs are the start values. Result not examined. */
typedef int (*homotopy_fn_t)(const double* xs, const double* lambda, const double* x,
                             double* residual);
/* Writes the n entries of Jacobian column *j (1-based) at (lambda, x). Result not examined. */
typedef int (*homotopy_jacobian_fn_t)(const double* xs, const double* lambda, const double* x,
                                      double* column, int* j);
/* Puts lambda and x into the model and runs the system's regular equations there. */
typedef bool (*homotopy_solve_fn_t)(const double* lambda, double* x);
/* Copies the system's current unknowns from the model into x. */
typedef void (*homotopy_start_fn_t)(double* x);
/* Computes the m discrete values that the unknowns x imply (mixed systems). */
typedef void (*homotopy_discrete_fn_t)(const double* x, double* d);

/* ---- Continuation drivers ---------------------------------------------- */

/* Follows H(lambda, x) = 0 from lambda = 0 (the start callback's values) to
 * lambda = 1 with tangent predictor, least-squares corrector and adaptive step;
 * ends with a solve at exactly lambda = 1 when the path stopped short of it.
 * The model keeps the values of the last callback. */
void execute_homotopy_sequencef(unsigned long n, homotopy_fn_t residual,
                                homotopy_jacobian_fn_t jacobian, homotopy_solve_fn_t solve,
                                homotopy_start_fn_t start);

/* Raises lambda in steps of 0.1 up to 1 and runs the solve callback at each
 * value; stops at the first solve that returns false. */
void execute_homotopy_sequence_nojacf(unsigned long n, homotopy_fn_t residual,
                                      homotopy_solve_fn_t solve, homotopy_start_fn_t start);
/* Identical to execute_homotopy_sequence_nojacf. */
void execute_mixed_homotopy_sequence_nojacf(unsigned long n, homotopy_fn_t residual,
                                            homotopy_solve_fn_t solve, homotopy_start_fn_t start);

/* Continuation for a system whose n unknowns determine m discrete values: the
 * predictor is shortened to the first change of the discrete values and the
 * corrector searches along each Newton direction. The start callback delivers
 * n+m values. */
void execute_mixed_homotopy_sequencef(unsigned long n, unsigned long m,
                                      homotopy_discrete_fn_t discrete, homotopy_fn_t residual,
                                      homotopy_jacobian_fn_t jacobian, homotopy_solve_fn_t solve,
                                      homotopy_start_fn_t start);

/* ---- Building blocks ---------------------------------------------------- */

/* Fills matrix (n x (n+1)) column by column through the Jacobian callback at
 * point y; adds 1 to *count (a count of whole Jacobians). */
void get_homotopy_jacobian(unsigned long n, homotopy_jacobian_fn_t jacobian, const double* xs,
                           const double* y, double* matrix, int* count);

/* Unit null vector of the n x (n+1) matrix (overwritten) by singular value
 * decomposition, into t (n+1 values). Oriented so that t[0] >= 0, or t[0] <= 0
 * when lambdaDecreased; a zero t[0] keeps the decomposition's sign. work holds
 * lwork doubles. Returns whether the decomposition succeeded. */
bool calculate_homotopy_tangent(unsigned long n, double* t, double* matrix, double* work, int lwork,
                                bool lambdaDecreased);

/* Minimum-norm least-squares Newton iteration from the predicted point y1 (with
 * its Jacobian in J, overwritten) into y2; at most 1000 iterations, stops when
 * the residual's sum of squares falls below 0.001 (converged), the contraction
 * factor exceeds 1 or the sum is not a number (not converged). Writes the residual
 * norm at y1 to *y0size and the first contraction factor to *theta0. Returns
 * whether it converged. */
bool homotopy_corrector(unsigned long n, homotopy_fn_t residual, homotopy_jacobian_fn_t jacobian,
                        const double* xs, const double* y1, double* y2, double* F, double* J,
                        double* work, int lwork, int* count, double* y0size, double* theta0);

/* Corrector of the mixed variant: at most 100 line-searched, bracketed Newton
 * steps; converged below a sum of squares of 0.1, not converged on a contraction
 * factor of 1 or more or a sum that is not a number. Points hold n+1+m values. */
bool homotopy_mixed_corrector(unsigned long n, unsigned long m, homotopy_discrete_fn_t discrete,
                              homotopy_fn_t residual, homotopy_jacobian_fn_t jacobian,
                              const double* xs, const double* y1, double* y2, double* F, double* J,
                              double* work, int lwork, int* count, double* y0size, double* theta0);

/* Golden-section search on [0, smax] for the step s minimising the residual's
 * sum of squares at y + s*d (n+1 components written to scratch); f0 is the value
 * at s = 0. Returns the step. */
double homotopy_mixed_corrector_linesearch(unsigned long n, homotopy_fn_t residual,
                                           const double* xs, double f0, double smax, double* F,
                                           const double* y, const double* d, double* scratch);

/* Shortens h to the first change of the discrete values along y + h*t (nc = n+1
 * continuous components, m discrete ones, current values in dcur) by bisection
 * to 1e-12; returns h unchanged when nothing changes at y + h*t. scratch holds
 * nc+m doubles. */
double homotopy_mixed_bracket(unsigned long nc, unsigned long m, const double* y,
                              const double* dcur, const double* t, homotopy_discrete_fn_t discrete,
                              double h, double* scratch);

/* True when some a[i] differs from b[i] (NaN counts as a difference). */
bool nonlinear_mixed_changed(unsigned long m, const double* a, const double* b);

#endif
