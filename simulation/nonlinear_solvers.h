/* Nonlinear algebraic systems: homotopy continuation for the generated initial equations,
 * the solver classes over MINPACK and KINSOL with their front end, and mixed systems. */
#ifndef SIMULATION_NONLINEAR_SOLVERS_H
#define SIMULATION_NONLINEAR_SOLVERS_H

#include <sundials/sundials_context.h>
#include <sundials/sundials_linearsolver.h>
#include <sundials/sundials_matrix.h>
#include <sundials/sundials_nvector.h>

#include <vector>

#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_log_minimal.h"
#include "simulation/simulation_events.h"

/* Contents
 *   Homotopy continuation
 *     callback types of the generated code
 *     continuation drivers (with Jacobian, without Jacobian, mixed)
 *     building blocks: Jacobian, tangent, correctors, bracket, line search
 *   Solver classes (nonlinear_solvers_classes.cpp)
 *     status, callback types, NonlinearSolverBase, HybridSolver, KinsolSolver
 *   Front end (nonlinear_solvers_front_end.cpp)
 *     NonlinearSolver, solverStatusToModelErrorCode, nls_x_equal, checkJacobian
 *   Mixed systems (nonlinear_solvers_mixed.cpp)
 *     solve_nonlinear_mixed, determineMixedSystemStep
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

/* ==== Solver classes ======================================================
 * Two solvers of a square system F(x) = 0 of size n behind one interface:
 * HybridSolver (MINPACK's Powell hybrid method) and KinsolSolver (KINSOL with
 * its dense direct linear solver). Both belong to a NonlinearSolver, which
 * gives them size, block label and system index. They read residualTolerance,
 * comparisonEpsilon, initialization and time of the record that globalData
 * points to, and log their attempts at LOG_DEBUG of SUBSYS_NONLIN_SYS through
 * that record's binding. No solver throws during a solve or logs a failure:
 * the status says what happened. A system of size 0 is solved at once
 * (NLS_CONVERGED) without calling MINPACK or KINSOL. */

/* Result of every solve. */
enum NonlinearSolverStatus : int {
  NLS_CONVERGED = 0,
  NLS_MAX_ITERATIONS = 1, /* the iteration or evaluation limit was reached */
  NLS_NO_PROGRESS = 2,
  NLS_MODEL_ERROR = 3, /* a callback reported a failure of its evaluation */
  NLS_FATAL = 4        /* improper input or an internal failure of the library */
};

/* Residual and Jacobian of the system, in MINPACK's shape; all arguments by address.
 * *iflag 1: write the n residuals at x into fvec (fjac and ldfjac may be null). *iflag 2:
 * write the n x n Jacobian at x into fjac, column-major with leading dimension *ldfjac
 * (fvec may be null). Setting *iflag negative reports a failed evaluation. */
typedef void (*nls_residual_jacobian_fn_t)(int* n, double* x, double* fvec, double* fjac,
                                           int* ldfjac, int* iflag);
/* Residual of the system: writes the n residuals at x into fvec for any non-negative
 * *iflag (MINPACK passes 1, and 2 inside its difference Jacobian); setting *iflag
 * negative reports a failed evaluation. */
typedef void (*nls_residual_fn_t)(int* n, double* x, double* fvec, int* iflag);

class NonlinearSolver;

/* Interface of the two solvers. A solver holds an iterate x and a start vector x0;
 * between failed attempts it replaces x by the next of max_guess() guesses. */
class NonlinearSolverBase {
 public:
  explicit NonlinearSolverBase(NonlinearSolver& owner) : owner(owner) {}
  NonlinearSolverBase(const NonlinearSolverBase&) = delete;
  NonlinearSolverBase& operator=(const NonlinearSolverBase&) = delete;

  virtual ~NonlinearSolverBase() = default;
  /* Allocates what the library needs for the owner's size; once, before any other call.
   * A failure throws TerminateSimulationException (exit code 102) after releasing what
   * was already made. */
  virtual void initialize() = 0;
  /* Scales unknown i by 1/|nominal[i]|, by 1.0 where nominal[i] is 0 or not finite. */
  virtual void set_scaling(const double* nominal) = 0;
  /* Sets unknown i of both the iterate and the start vector. */
  virtual void set_value(int i, double v) = 0;
  /* Unknown i of the iterate. */
  virtual double get_value(int i) const = 0;
  /* Solves with the callback's Jacobian; maxIter bounds the library's work per attempt
   * (ULONG_MAX: its default, see the solvers). */
  virtual NonlinearSolverStatus solve_analytic(nls_residual_jacobian_fn_t resJac,
                                               unsigned long maxIter) = 0;
  /* Solves with a difference Jacobian. */
  virtual NonlinearSolverStatus solve_numeric(nls_residual_fn_t res, unsigned long maxIter) = 0;

  /* The owner's system size. */
  unsigned long size() const;
  /* Number of guesses, 8. */
  static int max_guess() { return 8; }
  /* Writes guess `guess` into x (n values), from the start values x0:
   * 0 the owner's extrapolation in time (x unchanged when it has none), 1 disturb1,
   * 2 and 3 disturb2 with +1.1e-12 and -1.1e-12, 4 to 7 disturb3 with 100, 1000,
   * 10000 and 1e6; any other guess 0.0 everywhere. */
  void new_guess(double* x, const double* x0, int guess) const;
  /* x := x0; while the record is initializing, a zero x0[i] gives 1e-20. */
  void disturb1(double* x, const double* x0) const;
  /* x := x0, plus delta where |x0[i]| < 1e-14. */
  void disturb2(double* x, const double* x0, double delta) const;
  /* Every element of x := value. */
  void disturb3(double* x, double value) const;

  NonlinearSolver& owner; /* embeds this solver; source of size, label and index */
};

/* Iteration limit handed to MINPACK for maxIter: ULONG_MAX gives 10000, values above
 * INT_MAX give INT_MAX, others themselves (0 stays 0, which MINPACK refuses). */
int nls_hybrid_max_evaluations(unsigned long maxIter);
/* Iteration limit handed to KINSOL for maxIter: ULONG_MAX gives 200, values above
 * LONG_MAX give LONG_MAX, others themselves. */
long nls_kinsol_max_iterations(unsigned long maxIter);

/* Powell hybrid method through hybrd_ (difference Jacobian) and hybrj_ (the callback's
 * Jacobian). Each solve runs up to 48 attempts: the step factors 1, 10, 100, 0.1, 0.01,
 * 0.001, each with the eight guesses; attempt 8*factorIndex + g starts from guess g - 1
 * (the first one from the iterate given). */
class HybridSolver : public NonlinearSolverBase {
 public:
  explicit HybridSolver(NonlinearSolver& owner) : NonlinearSolverBase(owner) {}

  void initialize() override;                       /* arrays for n unknowns, diag zero, mode 1 */
  void set_scaling(const double* nominal) override; /* into diag, mode 2 */
  void set_value(int i, double v) override;
  double get_value(int i) const override;
  NonlinearSolverStatus solve_analytic(nls_residual_jacobian_fn_t resJac,
                                       unsigned long maxIter) override;
  NonlinearSolverStatus solve_numeric(nls_residual_fn_t res, unsigned long maxIter) override;

  /* Status of MINPACK's INFO: 0 and above 5 NLS_FATAL, 1 NLS_CONVERGED, 2
   * NLS_MAX_ITERATIONS, 3 NLS_NO_PROGRESS, 4 and 5 NLS_CONVERGED when the residual
   * norm in fvec is below residualTolerance (else NLS_NO_PROGRESS), negative
   * NLS_MODEL_ERROR. */
  NonlinearSolverStatus status_of(int info) const;

  double residualTolerance = 0.0; /* XTOL and the status threshold, read at each solve */
  std::vector<double> x;          /* iterate */
  std::vector<double> x0;         /* start values from set_value, source of the guesses */
  std::vector<double> fvec, r, qtf, wa1, wa2, wa3, wa4, fjac, diag; /* MINPACK's arrays */
  int mode = -1; /* -1 before initialize, 1 automatic scaling, 2 scaling by diag */
};

/* KINSOL with the dense direct linear solver. A numeric solve runs up to 16 attempts
 * (each guess with line search, then without global strategy), an analytic one up to 24
 * (each guess with the callback's Jacobian and both strategies, then with KINSOL's
 * difference quotients without global strategy). Each failed attempt of pass g resets
 * the iterate to guess g. KINSOL holds the address of this object. */
class KinsolSolver : public NonlinearSolverBase {
 public:
  explicit KinsolSolver(NonlinearSolver& owner) : NonlinearSolverBase(owner) {}
  ~KinsolSolver() override;

  /* Context, four vectors, KINSOL memory with a silent error handler, and (n > 0) the
   * dense matrix and linear solver; residual tolerance from the record, 10000 iterations. */
  void initialize() override;
  void set_scaling(const double* nominal) override; /* into uscale */
  void set_value(int i, double v) override;
  double get_value(int i) const override;
  NonlinearSolverStatus solve_analytic(nls_residual_jacobian_fn_t resJac,
                                       unsigned long maxIter) override;
  NonlinearSolverStatus solve_numeric(nls_residual_fn_t res, unsigned long maxIter) override;

  /* Status of KINSol's flag: 0, 1, 2 NLS_CONVERGED; -6 NLS_MAX_ITERATIONS; -5, -7, -8, -9
   * NLS_NO_PROGRESS; -11, -12 NLS_MODEL_ERROR; everything else NLS_FATAL. */
  static NonlinearSolverStatus status_of(int flag);

  N_Vector x = nullptr;                        /* iterate */
  N_Vector x0 = nullptr;                       /* start values */
  N_Vector uscale = nullptr;                   /* scaling of the unknowns, 1.0 until set_scaling */
  N_Vector fscale = nullptr;                   /* scaling of the residuals, 1.0 */
  nls_residual_jacobian_fn_t resJac = nullptr; /* callback of the current solve */
  nls_residual_fn_t res = nullptr;
  bool analytic = false; /* the current solve is solve_analytic */
  void* kinsolMemory = nullptr;
  SUNContext context = nullptr;
  SUNMatrix matrix = nullptr; /* null for n = 0 */
  SUNLinearSolver linearSolver = nullptr;

 private:
  /* KINSOL's residual and Jacobian functions: call the current callback; 1 (recoverable)
   * when it set its flag negative, else 0. */
  static int residualWrapper(N_Vector u, N_Vector f, void* userData);
  static int jacobianWrapper(N_Vector u, N_Vector f, SUNMatrix J, void* userData, N_Vector,
                             N_Vector);
  /* One KINSol call from the current iterate, logged first with the attempt counter;
   * status := its result. True when that ends the solve; otherwise the iterate becomes
   * guess `guess` and the counter grows. */
  bool attempt(int guess, int strategy, bool analyticJacobian, int& counter,
               NonlinearSolverStatus& status);
  /* Frees everything made so far, in reverse order, and clears the pointers. */
  void release();
};

/* ==== Front end =========================================================== */

/* One square nonlinear system: starts with the hybrid solver and switches to KINSOL (and
 * back, when that fails too) when a solve makes no progress; moves the unknowns between
 * model and solvers through pointers; keeps the last two solutions for extrapolation and,
 * with an analytic Jacobian, a reciprocal condition estimate. Messages begin
 * "[<block>:<index>] " and go to globalData's binding in SUBSYS_NONLIN_SYS; the current
 * time is globalData->time. Neither copyable nor movable: KINSOL holds its address. */
class NonlinearSolver {
 public:
  /* Builds and initializes both solvers; xA, xB start at 0.0, tA, tB at the current
   * time, rcond at -1.0. A failing initialization leaves through its exception, with
   * everything released. */
  NonlinearSolver(unsigned long n, const char** names, bool useAnalyticJacobian,
                  debug_blt_label_t label, unsigned long equationSystemIndex);
  NonlinearSolver(const NonlinearSolver&) = delete;
  NonlinearSolver& operator=(const NonlinearSolver&) = delete;
  ~NonlinearSolver() = default;

  debug_blt_label_t bltLabel() const { return label; }
  unsigned long eqSysIndex() const { return equationSystemIndex; }
  unsigned long size() const { return n; }

  /* Stores the n pointers to the model's unknowns (not owned). */
  void set_variables(double** pointers) { variables = pointers; }
  /* Both solvers' iterates and start vectors := the model's unknowns. */
  void read_variables();
  /* The model's unknowns := the current solver's iterate. */
  void write_variables();
  /* set_scaling of both solvers. */
  void set_scaling(const double* nominal);
  /* Current solver := the other one. */
  void switch_solver();
  /* When the current time t > tB > tA and n > 0, x := linear extrapolation of xA, xB to
   * t; otherwise x stays. */
  void extrapolate(double* x) const;

  /* Solves with the callback's Jacobian. NLS_NO_PROGRESS switches solvers for a second
   * solve; a second NLS_NO_PROGRESS, NLS_MODEL_ERROR or NLS_FATAL switches back. A
   * converged or limited result is stored (update_solution); the solver that gave it
   * stays current. With useAnalyticJacobian the condition estimate is made before the
   * first solve (rcond[0]) and after every solve (rcond[1]). */
  NonlinearSolverStatus solve(nls_residual_jacobian_fn_t resJac, unsigned long maxIter);
  /* As above with a difference Jacobian: NLS_MODEL_ERROR switches as well; no condition
   * estimate. */
  NonlinearSolverStatus solve(nls_residual_fn_t res, unsigned long maxIter);

  /* rcond[1] := LAPACK's reciprocal 1-norm condition estimate of the Jacobian at the
   * model's unknowns (gathered into a scratch vector, which the callback gets as x).
   * An illegal-argument report of dgetrf_ or dgecon_ sets modelErrorCode to
   * MODEL_ERROR_INTERNAL and logs an error. Nothing without an analytic Jacobian or for
   * n = 0. */
  void update_rcond(nls_residual_jacobian_fn_t resJac);
  /* Stores the current solver's iterate as the newest solution (replacing it at an equal
   * time, shifting at a later one, nothing at an earlier one) and logs it at LOG_DEBUG. */
  void update_solution();

  HybridSolver hybrid;
  KinsolSolver kinsol;
  NonlinearSolverBase* current; /* the solver in use */
  unsigned long n;
  bool useAnalyticJacobian;
  debug_blt_label_t label;
  unsigned long equationSystemIndex;
  const char** names;             /* n names of the unknowns, not owned */
  double** variables = nullptr;   /* n pointers to the model's unknowns, not owned */
  std::vector<double> xA, xB;     /* older and newer stored solution */
  double tA, tB;                  /* their times */
  double rcond[2] = {-1.0, -1.0}; /* first and latest condition estimate */
  /* LAPACK arrays and the point of the estimate; empty without an analytic Jacobian. */
  std::vector<double> jac;
  std::vector<int> ipiv;
  std::vector<double> work;
  std::vector<int> iwork;
  std::vector<double> rcondPoint;

 private:
  template <typename Callback>
  NonlinearSolverStatus solveWithSwitch(Callback callback, unsigned long maxIter,
                                        bool switchOnModelError);
};

/* Model error code of a solve: the given code when it converged (or, for a system of
 * size 1, hit its limit); the nonzero global modelErrorCode for NLS_MODEL_ERROR;
 * MODEL_ERROR_INTERNAL for NLS_FATAL. Any other case is a failure: it queues
 * "[<block>:<index>] Solving non-linear system at time <t> failed." at LOG_ERROR in
 * globalData's log queue and returns MODEL_ERROR_NONLINEAR_SYSTEM. */
ModelErrorCode solverStatusToModelErrorCode(debug_blt_label_t label, unsigned long index,
                                            unsigned long size, ModelErrorCode code,
                                            NonlinearSolverStatus status);

/* True when no |*pointers[i] - x[i]| exceeds tolerance (a NaN difference does not). */
bool nls_x_equal(unsigned long n, const double* x, double** pointers, double tolerance);

/* Debugging aid: compares the callback's Jacobian at x with forward differences (step
 * 1e-6) and writes every disagreeing element to standard output. */
void checkJacobian(nls_residual_jacobian_fn_t resJac, unsigned long systemNumber, unsigned long n,
                   double* x);

/* ==== Mixed systems ======================================================= */

/* Solves the continuous part in place in x with the relation values held fixed; always
 * called with flag 1. */
typedef NonlinearSolverStatus (*nls_mixed_solve_fn_t)(double* x, const double* relations,
                                                      unsigned long flag);

/* Iterates continuous solve and relations (at most 50 passes) until a converged solution
 * leaves the m relations unchanged; after a change, or a solve that hit its limit, x
 * moves back along the last step to just past the first relation change. x (n values)
 * and relations (m values) are updated in place. True when consistent relations were
 * found; false after a failed solve or 50 passes. */
bool solve_nonlinear_mixed(unsigned long n, unsigned long m, double* x, double* relations,
                           nls_mixed_solve_fn_t solve, RelationFunction relationsOf);

/* Along the step from x0 (relations r0) to x1, bisects (to 1e-5 of the step) for the first
 * change of the relations and puts x1 just past it; x1 := x0 when they change at x0
 * already; x1 stays when no change is found. */
void determineMixedSystemStep(RelationFunction relationsOf, unsigned long n, unsigned long m,
                              const double* x0, const double* r0, double* x1);

#endif
