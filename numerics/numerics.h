/* Numerical routines: DAE integration with root finding (DASRT) and without
 * (DASSL), the DASSL step machinery, the LINPACK LU subset, the message
 * writer and machine constants, the SLATEC-style message handler, and the
 * derivative-free minimisers NEWUOA and Nelder-Mead.
 *
 * Every routine keeps the calling style of its published Fortran version:
 * every argument by reference, 32-bit integers, arrays counted from 1,
 * matrices stored column by column, work arrays owned by the caller, status
 * returned in an argument. Scratch values live in static storage, so only one
 * integration may be inside these routines at a time in a process.
 *
 * Callbacks may throw C++ exceptions; the routines hold no resources, so an
 * exception unwinds cleanly through them. The work arrays are then left in
 * an intermediate state: start the problem again with INFO(1) = 0.
 */
#ifndef ASCENT_NUMERICS_H
#define ASCENT_NUMERICS_H

#include <stdint.h>

#include "c_runtime/ascent_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Callbacks of the DAE integrators ---------------------------------- */

/* Residual F(T, Y, YPRIME) into DELTA(1..NEQ). IRES is 0 on entry; -1 marks
 * the point as unacceptable (the step is retried smaller), below -1 stops
 * the integration (IDID -11, or -12 while computing the initial YPRIME). */
typedef int (*dasrt_res_fn)(double* t, double* y, double* yprime, double* delta, int32_t* ires,
                            double* rpar, int32_t* ipar);

/* Adds dF/dY + CJ * dF/dYPRIME into PD, which has been zeroed. Dense: PD(i,j)
 * with leading dimension NEQ. Band: row i, column j at PD(i-j+ML+MU+1, j)
 * with leading dimension 2*ML+MU+1. */
typedef int (*dasrt_jac_fn)(double* t, double* y, double* yprime, double* pd, double* cj,
                            double* rpar, int32_t* ipar);

/* The NG root functions g(T, Y) into GOUT(1..NG). */
typedef int (*dasrt_root_fn)(int32_t* neq, double* t, double* y, int32_t* ng, double* gout,
                             double* rpar, int32_t* ipar);

/* Status IDID of the DAE drivers ddasrt_ and ddassl_. */
enum DaeStatus : int32_t {
  IDID_INTERMEDIATE_STEP = 1,       /* one step taken (INFO(3) = 1) */
  IDID_REACHED_TSTOP = 2,           /* stopped exactly at TSTOP */
  IDID_REACHED_TOUT = 3,            /* passed TOUT; Y interpolated there */
  IDID_ROOT_FOUND = 4,              /* a root of G; JROOT tells which (ddasrt_ only) */
  IDID_TOO_MUCH_WORK = -1,          /* 500 steps since the last call */
  IDID_TOO_STRINGENT = -2,          /* tolerances too small for the machine */
  IDID_ZERO_WEIGHT = -3,            /* an error weight became zero */
  IDID_ERROR_TEST_FAILED = -6,      /* repeated error-test failures */
  IDID_CORRECTOR_FAILED = -7,       /* the corrector could not converge */
  IDID_SINGULAR_MATRIX = -8,        /* the iteration matrix is singular */
  IDID_CORRECTOR_AND_ERROR = -9,    /* corrector and error-test failures together */
  IDID_RESIDUAL_FAILED = -10,       /* the residual reported IRES = -1 repeatedly */
  IDID_RESIDUAL_STOP = -11,         /* IRES = -2, or the root functions cannot be watched */
  IDID_INITIAL_YPRIME_FAILED = -12, /* no consistent initial YPRIME */
  IDID_ILLEGAL_INPUT = -33          /* illegal input; a message has been written */
};

/* ---- DASRT driver (ddasrt.cpp) ------------------------------------------ */

/* When positive after one of the integrator's guarded internal calls, the
 * call returns at once, leaving T, Y, YPRIME, IDID, INFO and the work arrays
 * as they stand. Zero at load; nothing in the unit sets it. */
ASCENT_EXPORT extern int32_t ierode_;

/* Integrates F(t, y, y') = 0 from T towards TOUT and stops at the first root
 * of the NG functions G. Status in IDID: 1 intermediate step, 2 TSTOP, 3 TOUT,
 * 4 root (JROOT tells which), -1..-12 integration failures, -33 illegal input
 * (a message has been written to standard output). Needs
 * LRW >= 50 + (MAXORD+4)*NEQ + LENPD + 3*NG (LENPD = NEQ*NEQ dense,
 * (2*ML+MU+1)*NEQ band, plus 2*(NEQ/(ML+MU+1))+2 for band differences) and
 * LIW >= NEQ + 20. Always returns 0. */
int ddasrt_(dasrt_res_fn res, int32_t* neq, double* t, double* y, double* yprime, double* tout,
            int32_t* info, double* rtol, double* atol, int32_t* idid, double* rwork, int32_t* lrw,
            int32_t* iwork, int32_t* liw, double* rpar, int32_t* ipar, dasrt_jac_fn jac,
            dasrt_root_fn g, int32_t* ng, int32_t* jroot);

/* Root check of the integrator: JOB 1 at the initial point, 2 at the start of
 * a continuation call, 3 over the interval just covered. IRT: 0 nothing,
 * 1 a root at RWORK(41) with JROOT set, -1 a function stays zero at the start,
 * -2 a root-function value or trial point is not a number (or the search
 * took more trial points than any bracket of doubles needs): the functions
 * cannot be watched there, and the driver stops with IDID -11. */
int drchek_(int32_t* job, dasrt_root_fn g, int32_t* ng, int32_t* neq, double* tn, double* tout,
            double* y, double* yp, double* phi, double* psi, int32_t* kold, double* g0, double* g1,
            double* gx, int32_t* jroot, int32_t* irt, double* uround, int32_t* info3, double* rwork,
            int32_t* iwork, double* rpar, int32_t* ipar);

/* Locates a root of G in [X0, X1] by a weighted secant rule, by reverse
 * communication: JFLAG 1 asks for GX = g(X); 2 root at X; 3 a g is exactly
 * zero at X1; 4 no root in the interval; 5 a value of G or the trial point is
 * not a number, and the search ends without a root. */
int droots_(int32_t* ng, double* hmin, int32_t* jflag, double* x0, double* x1, double* g0,
            double* g1, double* gx, double* x, int32_t* jroot, int32_t* imax, int32_t* last,
            double* alpha, double* x2);

/* ---- DASSL driver without root finding (ddassl_driver.cpp) -------------- */

/* Integrates F(t, y, y') = 0 from T towards TOUT: ddasrt_ without root
 * functions (no G, NG, JROOT; IDID 4 never occurs). Needs
 * LRW >= 40 + (MAXORD+4)*NEQ + LENPD (plus 2*(NEQ/(ML+MU+1))+2 for band
 * differences) and LIW >= NEQ + 20; IWORK(16) keeps LENPD. Illegal input
 * (IDID -33) and the failures IDID -2, -3 and -6..-12 are reported through
 * xermsg_ from routine "DDASSL" of library "SLATEC"; IDID -1 (500 steps in
 * this call) is not. A call with INFO(1) = -1 is a fatal message: the
 * process ends. Always returns 0. */
int ddassl_(dasrt_res_fn res, int32_t* neq, double* t, double* y, double* yprime, double* tout,
            int32_t* info, double* rtol, double* atol, int32_t* idid, double* rwork, int32_t* lrw,
            int32_t* iwork, int32_t* liw, double* rpar, int32_t* ipar, dasrt_jac_fn jac);

/* ---- DASSL step machinery (ddassl.cpp) ---------------------------------- */

/* One step of the BDF method from X. IDID 1 success, else -6..-11 with X, Y,
 * YPRIME back at the last accepted point. */
int ddastp_(double* x, double* y, double* yprime, int32_t* neq, dasrt_res_fn res, dasrt_jac_fn jac,
            double* h, double* wt, int32_t* jstart, int32_t* idid, double* rpar, int32_t* ipar,
            double* phi, double* delta, double* e, double* wm, int32_t* iwm, double* alpha,
            double* beta, double* gamma, double* psi, double* sigma, double* cj, double* cjold,
            double* hold, double* s, double* hmin, double* uround, int32_t* iphase, int32_t* jcalc,
            int32_t* k, int32_t* kold, int32_t* ns, int32_t* nonneg, int32_t* ntemp);

/* Forms the iteration matrix dF/dY + CJ dF/dYPRIME in WM (by IWM(4) = MTYPE)
 * and factors it; IER is the factorisation's INFO; IRES < 0 from RES ends it
 * early. */
int ddajac_(int32_t* neq, double* x, double* y, double* yprime, double* delta, double* cj,
            double* h, int32_t* ier, double* wt, double* e, double* wm, int32_t* iwm,
            dasrt_res_fn res, int32_t* ires, double* uround, dasrt_jac_fn jac, double* rpar,
            int32_t* ipar, int32_t* ntemp);

/* Solves with the factored iteration matrix in place in DELTA. */
int ddaslv_(int32_t* neq, double* delta, double* wm, int32_t* iwm);

/* Interpolates solution and derivative at XOUT from the history ending at X. */
int ddatrp_(double* x, double* xout, double* yout, double* ypout, int32_t* neq, int32_t* kold,
            double* phi, double* psi);

/* Error weights WT(i) = RTOL*|Y(i)| + ATOL (vectors when IWT != 0). */
int ddawts_(int32_t* neq, int32_t* iwt, double* rtol, double* atol, double* y, double* wt,
            double* rpar, int32_t* ipar);

/* Weighted root-mean-square norm of V. */
double ddanrm_(int32_t* neq, double* v, double* wt, double* rpar, int32_t* ipar);

/* Consistent initial YPRIME by an implicit Euler step; IDID -12 on failure. */
int ddaini_(double* x, double* y, double* yprime, int32_t* neq, dasrt_res_fn res, dasrt_jac_fn jac,
            double* h, double* wt, int32_t* idid, double* rpar, int32_t* ipar, double* phi,
            double* delta, double* e, double* wm, int32_t* iwm, double* hmin, double* uround,
            int32_t* nonneg, int32_t* ntemp);

/* ---- LINPACK LU subset (dlinpk.cpp) ------------------------------------- */

/* LU factorisation with partial pivoting of A(LDA, N); INFO = k > 0 for a
 * zero pivot at step k. */
int dgefa_(double* a, int32_t* lda, int32_t* n, int32_t* ipvt, int32_t* info);

/* Solves A X = B (JOB 0) or A' X = B (JOB != 0) with the factors of dgefa_. */
int dgesl_(double* a, int32_t* lda, int32_t* n, int32_t* ipvt, double* b, int32_t* job);

/* LU factorisation of a band matrix in LINPACK band storage. */
int dgbfa_(double* abd, int32_t* lda, int32_t* n, int32_t* ml, int32_t* mu, int32_t* ipvt,
           int32_t* info);

/* Solves with the factors of dgbfa_ (JOB as dgesl_). */
int dgbsl_(double* abd, int32_t* lda, int32_t* n, int32_t* ml, int32_t* mu, int32_t* ipvt,
           double* b, int32_t* job);

/* ---- Messages and machine constants (daux.cpp) -------------------------- */

/* Writes the first NMES characters of MSG, and NI integer and NR real values,
 * to standard output; LEVEL 2 ends the process. MSG_LEN is the hidden Fortran
 * length of MSG (libf2c's ftnlen). */
int xerrwv_(char* msg, int32_t* nmes, int32_t* nerr, int32_t* level, int32_t* ni, int32_t* i1,
            int32_t* i2, int32_t* nr, double* r1, double* r2, int32_t msg_len);

/* Unit roundoff 2^-52, whatever I. */
double d1mach_(int32_t* i);

/* Integer machine constants I = 1..16; another I ends the process. */
int32_t i1mach_(int32_t* i);

/* ---- SLATEC-style message handler (xermsg.cpp) -------------------------- */
/* Character arguments are followed, after the last ordinary argument, by
 * their hidden Fortran lengths (libf2c's ftnlen) in the same order. Unit
 * numbers are libf2c units; 0 stands for the standard error-message unit 6,
 * which libf2c connects to standard output. */

/* The list of output units: NUNIT, then IUNIT(1..NUNIT). Zero at load (an
 * empty list, read as the single unit 0). */
struct XerUnits {
  int32_t nunit;
  int32_t iunit[5];
};
extern struct XerUnits xeruni_;

/* Writes MESSG from routine SUBROU of library LIBRAR, framed by a title, its
 * seriousness and the error number NERR. LEVEL -1 and 0 informative, 1
 * potentially recoverable, 2 fatal: the process ends with exit status 0
 * after the message. NERR outside -9999999..99999999, NERR 0 or LEVEL
 * outside -1..2 end the process after a message of their own. Returns 0. */
int xermsg_(const char* librar, const char* subrou, const char* messg, int32_t* nerr,
            int32_t* level, int32_t librar_len, int32_t subrou_len, int32_t messg_len);

/* Prints MESSG on every unit of the list, each line headed by the first
 * NPREF characters of PREFIX (NPREF < 0: all of it), at most 16; "$$" breaks
 * a line, longer lines wrap at a blank within NWRAP (clamped to 16..132)
 * characters. Returns 0. */
int xerprn_(const char* prefix, int32_t* npref, const char* messg, int32_t* nwrap,
            int32_t prefix_len, int32_t messg_len);

/* Ends the process with exit status 0, printing nothing. */
int xerhlt_(void);

/* The unit list into IUNITA(1..N) and its length into N (at most 5); an
 * empty list first becomes the single unit 0. Returns 0. */
int xgetua_(int32_t* iunita, int32_t* n);

/* Sets the unit list to IUNITA(1..N) for N = 1..5; another N is a fatal
 * message (the process ends). Returns 0. */
int xsetua_(int32_t* iunita, int32_t* n);

/* ---- Minimisers ---------------------------------------------------------- */

/* The objective of the minimisers: stores F(X) into *F for the N values X.
 * N is the very address the caller gave the minimiser. */
typedef void (*minimiser_fn)(int32_t* n, double* x, double* f);

/* ---- NEWUOA (newuoa.cpp, newuob.cpp, trsapp.cpp, biglag.cpp, bigden.cpp,
 *      update.cpp) ---------------------------------------------------------- */

/* Minimises CALFUN over N variables from X without derivatives by a quadratic
 * model interpolating F at NPT points, N+2 <= NPT <= (N+1)(N+2)/2 (otherwise a
 * message, X unchanged, CALFUN not called). RHO falls from RHOBEG to RHOEND
 * (RHOBEG > RHOEND > 0, the caller's to ensure); at most max(MAXFUN, 1) calls.
 * W needs (NPT+13)*(NPT+N) + 3*N*(N+3)/2 doubles. IPRINT 0..3: the amount of
 * output on standard output. On return X is the best point found. No status:
 * early stops are only printed. Always returns 0. */
int newuoa_(int32_t* n, int32_t* npt, double* x, double* rhobeg, double* rhoend, int32_t* iprint,
            int32_t* maxfun, double* w, minimiser_fn calfun);

/* The calculation of newuoa_ on the sub-arrays of its work array; NDIM =
 * NPT+N is the leading dimension of BMAT. Always returns 0. */
int newuob_(int32_t* n, int32_t* npt, double* x, double* rhobeg, double* rhoend, int32_t* iprint,
            int32_t* maxfun, double* xbase, double* xopt, double* xnew, double* xpt, double* fval,
            double* gq, double* hq, double* pq, double* bmat, double* zmat, int32_t* ndim,
            double* d, double* vlag, double* w, minimiser_fn calfun);

/* Trust-region step: STEP approximately minimises the model (gradient GQ at
 * the base point, Hessian HQ packed + sum_k PQ(k) x_k x_k') from XOPT within
 * the radius DELTA; CRVMIN is the least curvature met by the conjugate
 * gradients, 0 when the step reached the boundary or the gradient is zero.
 * D, G, HD, HS are N-element scratch. Always returns 0. */
int trsapp_(int32_t* n, int32_t* npt, double* xopt, double* xpt, double* gq, double* hq, double* pq,
            double* delta, double* step, double* d, double* g, double* hd, double* hs,
            double* crvmin);

/* Model step: D of length DELTA from XOPT making the KNEW-th Lagrange
 * function large in modulus; ALPHA is the KNEW-th diagonal element of the
 * leading block of H. HCOL (NPT), GC, GD, S, W (N) are scratch. Always
 * returns 0. */
int biglag_(int32_t* n, int32_t* npt, double* xopt, double* xpt, double* bmat, double* zmat,
            int32_t* idz, int32_t* ndim, int32_t* knew, double* delta, double* d, double* alpha,
            double* hcol, double* gc, double* gd, double* s, double* w);

/* Alternative model step: turns D (same length) to make the denominator of
 * the update large in modulus; sets VLAG (with 1 added at KOPT), BETA and W
 * (NDIM) for the new D. S (N), WVEC and PROD (NDIM x 5) are scratch. Always
 * returns 0. */
int bigden_(int32_t* n, int32_t* npt, double* xopt, double* xpt, double* bmat, double* zmat,
            int32_t* idz, int32_t* ndim, int32_t* kopt, int32_t* knew, double* d, double* w,
            double* vlag, double* beta, double* s, double* wvec, double* prod);

/* Updates BMAT, ZMAT and IDZ of the inverse H of the interpolation system for
 * the replacement of point KNEW by the trial point with H-vector VLAG and
 * parameter BETA; VLAG(KNEW) ends 1 smaller; W (NDIM) is scratch. Always
 * returns 0. */
int update_(int32_t* n, int32_t* npt, double* bmat, double* zmat, int32_t* idz, int32_t* ndim,
            double* vlag, double* beta, int32_t* knew, double* w);

/* ---- Nelder-Mead (nelmead.cpp) ------------------------------------------------- */

/* Minimises FUNCTN over the NOP (1..20) values P from P by the simplex method;
 * STEP(i) is the initial step of parameter i, 0 freezing it (STEP is halved in
 * place when the search restarts). The search ends when two convergence tests
 * in a row, NLOOP iterations apart, find the spread of the values below STOPCR
 * and their means closer than STOPCR, or once MAX evaluations are spent (checked
 * at the tests only). P and FUNC: the centroid of the final simplex and its
 * value. IQUAD >= 1 fits a quadratic surface about it (vertices within SIMP of
 * FUNC widened first) and writes the variances into VAR. IPRINT < 0 prints
 * nothing but a restart, 0 results, > 0 also progress every IPRINT evaluations.
 * IFAULT: 0 converged, 1 MAX exceeded, 2 the fitted second derivatives not
 * positive definite with MAX spent (or the printed information matrix not
 * invertible), 3 NOP < 1, 4 NLOOP < 1, 5 NOP > 20 (3, 4 and 5: nothing
 * evaluated, P and FUNC untouched). Always returns 0. */
int nelmead_(double* p, double* step, int32_t* nop, double* func, int32_t* max, int32_t* iprint,
             double* stopcr, int32_t* nloop, int32_t* iquad, double* simp, double* var,
             minimiser_fn functn, int32_t* ifault);

/* Cholesky factor U (U U' = A) of the packed symmetric positive semi-definite
 * matrix A of order N (U may be A); a diagonal element within rounding of zero
 * is taken as zero and counted in NULLTY. RMAX and R(1..N): bounds on the
 * relative accuracy of U's diagonal. IFAULT 1 for N < 1, 2 when A is not
 * positive semi-definite, else 0. Always returns 0. */
int chola_(double* a, int32_t* n, double* u, int32_t* nullty, int32_t* ifault, double* rmax,
           double* r);

/* Inverse AINV (packed, may be A) of the packed symmetric positive semi-definite
 * matrix A of order N through chola_; for a singular A a generalized inverse
 * whose rows and columns of the zero diagonal elements of the factor are zero.
 * W: N doubles of work. NULLTY, IFAULT, RMAX as from chola_. Always returns 0. */
int syminv_(double* a, int32_t* n, double* ainv, double* w, int32_t* nullty, int32_t* ifault,
            double* rmax);

#ifdef __cplusplus
}
#endif

#endif
