// The hybrid and KINSOL solvers: known roots, attempt sequences, statuses, guesses, scaling
// and limits.
#include <gtest/gtest.h>
#include <kinsol/kinsol.h>
#include <nvector/nvector_serial.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "simulation/nls_fixture.h"
#include "simulation/nonlinear_solvers.h"
#include "simulation/nonlinear_solvers_impl.h"
#include "simulation/simulation_error_codes.h"
#include "support/std_capture.h"

namespace {

/* ---- Test systems --------------------------------------------------------- */

// Circle and hyperbola: x^2 + y^2 = 4, x*y = 1. With y = 1/x, x^4 - 4x^2 + 1 = 0, so
// x^2 = 2 + sqrt(3) for the root near (2, 0.3): x = (sqrt(6) + sqrt(2))/2, y = 1/x.
void circleResidual(int*, double* x, double* f, int*) {
  // At the start (2, 0.3) the two equations miss by 0.09 and -0.4, so a solver has real work to do
  // before it can report convergence.
  f[0] = x[0] * x[0] + x[1] * x[1] - 4.0;
  f[1] = x[0] * x[1] - 1.0;
}
void circleResJac(int* n, double* x, double* f, double* J, int* ld, int* iflag) {
  // An iflag of 2 asks for the Jacobian and leaves f alone; any other value asks for the residual.
  // An analytic solve gets both from this one callback, so both branches must describe the same
  // system.
  if (*iflag != 2) return circleResidual(n, x, f, iflag);
  J[0] = 2.0 * x[0];
  J[1] = x[1];
  // The matrix is stored by columns with leading dimension *ld: J[row + col * *ld]. At (2, 0.3)
  // the first column is (4, 0.3) and the second, starting here, is (0.6, 2).
  J[*ld] = 2.0 * x[1];
  J[*ld + 1] = x[0];
}

// Powell's badly scaled problem: 1e4*x*y = 1, exp(-x) + exp(-y) = 1.0001; the published
// root from (0, 1) is (1.098159e-5, 9.106146).
void powellResidual(int*, double* x, double* f, int*) {
  f[0] = 1e4 * x[0] * x[1] - 1.0;
  // At the start (0, 1) this gives 1 + 0.3679 - 1.0001 = 0.3678, while the first equation gives
  // -1.
  f[1] = std::exp(-x[0]) + std::exp(-x[1]) - 1.0001;
}
void powellResJac(int* n, double* x, double* f, double* J, int* ld, int* iflag) {
  if (*iflag != 2) return powellResidual(n, x, f, iflag);
  // At the start (0, 1) the first row is (1e4, 0) and the second about (-1, -0.368). This gap
  // between the rows is what makes the problem hard to scale.
  J[0] = 1e4 * x[1];
  J[1] = -std::exp(-x[0]);
  J[*ld] = 1e4 * x[0];
  J[*ld + 1] = -std::exp(-x[1]);
}

// A two-unknown system in both callback forms, with its start and the root expected from there.
// The tests read exactly two entries of start and root, and a root entry must not be 0, because
// the allowed error is a fraction of it.
struct Problem {
  const char* name;
  nls_residual_fn_t residual;
  nls_residual_jacobian_fn_t resJac;
  std::vector<double> start;
  std::vector<double> root;
};

// The root is about (1.9319, 0.5176). It fits both equations exactly: the product is (6 - 2) / 4 =
// 1, and in the sum of squares the mixed terms cancel, leaving 16 / 4 = 4.
const Problem kCircle{
    "Circle",
    circleResidual,
    circleResJac,
    {2.0, 0.3},
    {(std::sqrt(6.0) + std::sqrt(2.0)) / 2.0, (std::sqrt(6.0) - std::sqrt(2.0)) / 2.0}};
const Problem kPowell{
    "Powell", powellResidual, powellResJac, {0.0, 1.0}, {1.098159329699e-5, 9.106146739867}};

// Pairs a library with the source of its Jacobian: the numeric kinds pass a plain residual and
// leave the differences to the solver, the analytic kinds pass the combined callback.
enum class Kind { HybridNumeric, HybridAnalytic, KinsolNumeric, KinsolAnalytic };

// The result becomes part of GoogleTest parameter names, so it must stay unique per kind and hold
// just letters, digits or underscores. The default branch covers KinsolAnalytic and gives every
// path a return value.
const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::HybridNumeric:
      return "HybridNumeric";
    case Kind::HybridAnalytic:
      return "HybridAnalytic";
    case Kind::KinsolNumeric:
      return "KinsolNumeric";
    default:
      return "KinsolAnalytic";
  }
}

bool isHybrid(Kind kind) { return kind == Kind::HybridNumeric || kind == Kind::HybridAnalytic; }

// The reference points into system and must not outlive it. Start values have to be set, and
// results read, through the same solver that solveWith picks by this function, as the two solvers
// hold separate iterates.
NonlinearSolverBase& solverOf(NonlinearSolver& system, Kind kind) {
  if (isHybrid(kind)) return system.hybrid;
  return system.kinsol;
}

// Calls the chosen solver directly instead of system.solve, so no switch to the other solver can
// hide a failure: the status returned belongs to the kind under test. Just one of the two
// callbacks is used, depending on the kind.
NonlinearSolverStatus solveWith(NonlinearSolver& system, Kind kind, nls_residual_fn_t residual,
                                nls_residual_jacobian_fn_t resJac, unsigned long maxIter) {
  NonlinearSolverBase& solver = solverOf(system, kind);
  if (kind == Kind::HybridNumeric || kind == Kind::KinsolNumeric)
    return solver.solve_numeric(residual, maxIter);
  return solver.solve_analytic(resJac, maxIter);
}

const char* kNames[] = {"x", "y"};

const Kind kAllKinds[] = {Kind::HybridNumeric, Kind::HybridAnalytic, Kind::KinsolNumeric,
                          Kind::KinsolAnalytic};

/* ---- Known roots ---------------------------------------------------------- */

struct RootCase {
  Kind kind;
  const Problem* problem;
};

// NlsRecord already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class SolverRoot : public NlsRecord, public ::testing::WithParamInterface<RootCase> {};

TEST_P(SolverRoot, ReachesTheKnownRoot) {
  const RootCase& c = GetParam();
  NonlinearSolver system(2, kNames, false, BLT_ODE, 0);
  NonlinearSolverBase& solver = solverOf(system, c.kind);
  for (int i = 0; i < 2; ++i) solver.set_value(i, c.problem->start[i]);
  // ULONG_MAX stands for "no limit given" and selects the default of each library, 10000
  // evaluations for the hybrid solver and 200 iterations for KINSOL.
  EXPECT_EQ(solveWith(system, c.kind, c.problem->residual, c.problem->resJac, ULONG_MAX),
            NLS_CONVERGED);
  // The tolerance is relative because the unknowns differ so much in size. For Powell's x it is
  // about 1.1e-11; an absolute 1e-6 would accept an error of some 9 percent there.
  for (int i = 0; i < 2; ++i)
    EXPECT_NEAR(solver.get_value(i), c.problem->root[i], 1e-6 * std::fabs(c.problem->root[i]))
        << "x[" << i << "]";
}

// Crosses the four kinds with the two problems into eight cases. The cases hold pointers, which
// stay valid because the problems are namespace-scope constants.
std::vector<RootCase> rootCases() {
  std::vector<RootCase> cases;
  for (Kind kind : kAllKinds)
    for (const Problem* problem : {&kCircle, &kPowell}) cases.push_back({kind, problem});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Problems, SolverRoot, ::testing::ValuesIn(rootCases()),
                         [](const ::testing::TestParamInfo<RootCase>& info) {
                           return std::string(kindName(info.param.kind)) + info.param.problem->name;
                         });

/* ---- Attempt sequences ---------------------------------------------------- */

// The starting point of every attempt: the first residual call after a new log line.
const RecordingLogger* probeLogger = nullptr;
// Number of log entries at the last recorded start. It is compared with the current number to tell
// a new attempt from further calls within the same one.
size_t probeSeen = 0;
std::vector<double> attemptStarts;

// Called on each residual evaluation, but records x[0] just when the log has grown since the last
// record. An attempt logs its line and its iterate first, so the count goes from 0 to 2, the first
// call stores the start, and later calls still see 2 and return. This relies on the solver logging
// nothing between the evaluations of one attempt.
void noteStart(const double* x) {
  const size_t now = probeLogger->entries().size();
  if (now == probeSeen) return;
  probeSeen = now;
  attemptStarts.push_back(x[0]);
}

// atan(x) + 2 = 0 has no root: atan stays above -pi/2 > -2.
void atanResidual(int*, double* x, double* f, int*) {
  noteStart(x);
  f[0] = std::atan(x[0]) + 2.0;
}
// The residual branch goes through atanResidual so that analytic solves record their starts too. A
// Jacobian request records nothing.
void atanResJac(int* n, double* x, double* f, double* J, int*, int* iflag) {
  if (*iflag == 2)
    J[0] = 1.0 / (1.0 + x[0] * x[0]);
  else
    atanResidual(n, x, f, iflag);
}

struct SequenceCase {
  Kind kind;
  bool initializing;
};

class AttemptSequence : public NlsRecord, public ::testing::WithParamInterface<SequenceCase> {
 protected:
  // The probe variables are globals that outlive a test case, while each case gets a new recorder.
  // Without the reset, the pointer would refer to a destroyed recorder, and an old count that
  // happened to match would hide a start.
  void SetUp() override {
    // This override replaces the base version, so the base set-up has to be called explicitly; it
    // installs globalData and the log level that lets the attempt lines through.
    NlsRecord::SetUp();
    probeLogger = &recorder;
    probeSeen = 0;
    attemptStarts.clear();
  }
};

// Guesses from the start value 0 with the stored solutions 1 at t = 1 and 2 at t = 2,
// solved at t = 3: guess 0 extrapolates to 3.
double guessValue(int guess, bool initializing) {
  // Index 0 is 1 + (3 - 1) * (2 - 1) / (2 - 1) = 3. Index 1 is the start value itself, with an
  // exact 0 replaced by 1e-20 during initialization, and indices 2 and 3 shift it by 1.1e-12 up
  // and down. The rest are constants. The index must lie in 0 to 7.
  const double values[] = {
      3.0, initializing ? 1e-20 : 0.0, 1.1e-12, -1.1e-12, 100.0, 1000.0, 10000.0, 1e6};
  return values[guess];
}

TEST_P(AttemptSequence, WalksEveryGuessWithoutAFatalCode) {
  const SequenceCase& c = GetParam();
  NonlinearSolver system(1, kNames, false, BLT_INIT, 3);
  // Two solutions at different times, both before the solve time, are what guess 0 needs to
  // extrapolate. They are written straight into the members, so no earlier solves are needed.
  system.xA = {1.0};
  system.xB = {2.0};
  system.tA = 1.0;
  system.tB = 2.0;
  data.time = 3.0;
  data.initialization = c.initializing ? 1 : 0;
  NonlinearSolverBase& solver = solverOf(system, c.kind);
  solver.set_value(0, 0.0);

  const NonlinearSolverStatus status =
      solveWith(system, c.kind, atanResidual, atanResJac, ULONG_MAX);
  // The equation has no root, so NLS_CONVERGED would be a false success. Which of the remaining
  // statuses the last attempt ends with is left open, as it depends on the solver.
  EXPECT_NE(status, NLS_FATAL);
  EXPECT_NE(status, NLS_CONVERGED);

  // attempt -> (guess that the attempt starts from, -1 for the given value), log line
  std::vector<int> fromGuess;
  std::vector<std::string> lines;
  if (isHybrid(c.kind)) {
    // Six factors with eight attempts each give the 48 attempts. The factor changes in the outer
    // round, a / 8, and the guess in the inner one, a % 8.
    const double factors[] = {1.0, 10.0, 100.0, 0.1, 0.01, 0.001};
    for (size_t a = 0; a < 48; ++a) {
      const int g = static_cast<int>(a % 8);
      // A guess is written after an attempt fails, so each attempt starts from the guess before
      // its own number. Attempt 9 has g = 1 and starts from guess 0, the value 3. Attempt 8 opens
      // the second round with g = 0 and starts from guess 7, the value 1e6 left by the first
      // round.
      fromGuess.push_back(g > 0 ? g - 1 : (a == 0 ? -1 : 7));
      lines.push_back(formatted(MSG_NLS_HYBRID_ATTEMPT, "init", size_t{3}, a, factors[a / 8], g));
    }
  } else {
    // per pass: strategy and analytic flag of each attempt
    std::vector<std::pair<int, int>> pass = {{1, 0}, {0, 0}};
    // With an analytic Jacobian a pass has three attempts: line search, then the plain Newton
    // strategy, then the plain strategy with a difference Jacobian. Eight passes thus make 24
    // attempts, against 16 for the numeric kind.
    if (c.kind == Kind::KinsolAnalytic) pass = {{1, 1}, {0, 1}, {0, 0}};
    int a = 0;
    for (int g = 0; g < 8; ++g) {
      for (size_t k = 0; k < pass.size(); ++k, ++a) {
        // The new guess comes after the first attempt of a pass, not at its end. It serves the
        // rest of that pass and the first attempt of the next one: in the analytic case guess 0
        // starts attempts 1, 2 and 3, and guess 1 starts attempt 4.
        fromGuess.push_back(a == 0 ? -1 : (k == 0 ? g - 1 : g));
        lines.push_back(
            formatted(MSG_NLS_KINSOL_ATTEMPT, "init", size_t{3}, a, pass[k].first, pass[k].second));
      }
    }
  }
  EXPECT_EQ(logged("attempt:"), lines);
  // This has to be an ASSERT, since the loop below indexes attemptStarts by the length of
  // fromGuess.
  ASSERT_EQ(attemptStarts.size(), fromGuess.size());
  for (size_t a = 0; a < fromGuess.size(); ++a) {
    const double expected = fromGuess[a] < 0 ? 0.0 : guessValue(fromGuess[a], c.initializing);
    // Exact equality is intended: an attempt must begin at the guess itself, not at the point
    // where the attempt before it stopped.
    EXPECT_EQ(attemptStarts[a], expected) << "attempt " << a;
  }
}

std::vector<SequenceCase> sequenceCases() {
  std::vector<SequenceCase> cases;
  for (Kind kind : kAllKinds)
    for (bool initializing : {false, true}) cases.push_back({kind, initializing});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Solvers, AttemptSequence, ::testing::ValuesIn(sequenceCases()),
                         [](const ::testing::TestParamInfo<SequenceCase>& info) {
                           return std::string(kindName(info.param.kind)) +
                                  (info.param.initializing ? "Initializing" : "Simulating");
                         });

// The comparison covers the whole log, so it also shows that a solver called directly logs one
// attempt and its two iterates and nothing about a found solution.
TEST_F(NlsRecord, AttemptLogListsTheStartingPoint) {
  NonlinearSolver system(2, kNames, false, BLT_ODE, 7);
  system.hybrid.set_value(0, 2.0);
  system.hybrid.set_value(1, 0.3);
  EXPECT_EQ(system.hybrid.solve_numeric(circleResidual, ULONG_MAX), NLS_CONVERGED);
  const std::vector<std::string> expected = {
      formatted(MSG_NLS_HYBRID_ATTEMPT, "ode", size_t{7}, size_t{0}, 1.0, 0),
      formatted(MSG_NLS_ITERATE, 0, 2.0), formatted(MSG_NLS_ITERATE, 1, 0.3)};
  std::vector<std::string> texts;
  for (const auto& e : recorder.entries()) {
    EXPECT_EQ(e.level, LOG_DEBUG);
    EXPECT_EQ(e.subsys, SUBSYS_NONLIN_SYS);
    texts.push_back(e.message);
  }
  EXPECT_EQ(texts, expected);
}

/* ---- A residual that reports a failure ------------------------------------ */

ModelErrorCode failingCode = MODEL_ERROR_NONE;
// Counts evaluations so that the test can tell a reported failure from a solve that never called
// the residual.
int failingCalls = 0;

void failingResidual(int*, double*, double* f, int* iflag) {
  ++failingCalls;
  f[0] = 1.0;
  // The model error code is a global beside iflag: the negative iflag says that the evaluation
  // failed, and this code decides whether the hybrid solver tries another guess or gives up.
  modelErrorCode = failingCode;
  *iflag = -1;
}
// Fails for residual and Jacobian requests alike, whatever iflag asks for.
void failingResJac(int* n, double* x, double* f, double*, int*, int* iflag) {
  failingResidual(n, x, f, iflag);
}

struct FailureCase {
  Kind kind;
  ModelErrorCode code;
  // Expected number of attempt lines. For the hybrid solver 48 means that all six factors and
  // eight guesses were tried, and 1 that the first failure ended the solve.
  size_t attempts;
  NonlinearSolverStatus status;
};

class FailingResidual : public NlsRecord, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailingResidual, RecoverableCodesMoveOnOthersStop) {
  const FailureCase& c = GetParam();
  failingCode = c.code;
  failingCalls = 0;
  NonlinearSolver system(1, kNames, false, BLT_INIT, 0);
  EXPECT_EQ(solveWith(system, c.kind, failingResidual, failingResJac, ULONG_MAX), c.status);
  // The hybrid rows all end in NLS_MODEL_ERROR, so the status alone cannot tell a recoverable code
  // from one that stops; the number of attempts does.
  EXPECT_EQ(logged("attempt:").size(), c.attempts);
  EXPECT_GT(failingCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FailingResidual,
    ::testing::Values(
        FailureCase{Kind::HybridNumeric, MODEL_ERROR_NONE, 48, NLS_MODEL_ERROR},
        FailureCase{Kind::HybridAnalytic, MODEL_ERROR_NONE, 48, NLS_MODEL_ERROR},
        FailureCase{Kind::HybridNumeric, MODEL_ERROR_INVALID_DOMAIN, 48, NLS_MODEL_ERROR},
        FailureCase{Kind::HybridNumeric, MODEL_ERROR_INTERNAL, 1, NLS_MODEL_ERROR},
        FailureCase{Kind::HybridAnalytic, MODEL_ERROR_MEMORY_ALLOCATION, 1, NLS_MODEL_ERROR},
        // KINSOL ends at a residual that fails at the start point (-14).
        FailureCase{Kind::KinsolNumeric, MODEL_ERROR_NONE, 1, NLS_FATAL},
        FailureCase{Kind::KinsolAnalytic, MODEL_ERROR_NONE, 1, NLS_FATAL}),
    [](const ::testing::TestParamInfo<FailureCase>& info) {
      // GoogleTest needs unique names, so a row added here must differ from the others in its kind
      // or its code.
      return std::string(kindName(info.param.kind)) + "Code" +
             std::to_string(static_cast<int>(info.param.code));
    });

/* ---- Limits --------------------------------------------------------------- */

class EachSolver : public NlsRecord, public ::testing::WithParamInterface<Kind> {};

// A limit of 1 means one evaluation for the hybrid solver and one iteration for KINSOL, too few
// for Powell's problem. Reaching the limit ends the solve: the single attempt line shows that no
// further guess is tried.
TEST_P(EachSolver, OneIterationStopsAtTheLimit) {
  NonlinearSolver system(2, kNames, false, BLT_ODE, 0);
  NonlinearSolverBase& solver = solverOf(system, GetParam());
  for (int i = 0; i < 2; ++i) solver.set_value(i, kPowell.start[i]);
  EXPECT_EQ(solveWith(system, GetParam(), powellResidual, powellResJac, 1), NLS_MAX_ITERATIONS);
  EXPECT_EQ(logged("attempt:").size(), 1u);
}

// A limit above the largest int (MINPACK) or long (KINSOL) is clamped, not wrapped into
// a negative count that the library refuses.
TEST_P(EachSolver, LimitAboveTheLibrarysRangeStillSolves) {
  // The cast comes before the addition because INT_MAX + 1 would overflow as a signed int.
  // ULONG_MAX would not do as the large value here, since it selects the default limit instead of
  // being clamped.
  const unsigned long limit = isHybrid(GetParam()) ? static_cast<unsigned long>(INT_MAX) + 1
                                                   : static_cast<unsigned long>(LONG_MAX) + 1;
  NonlinearSolver system(2, kNames, false, BLT_ODE, 0);
  NonlinearSolverBase& solver = solverOf(system, GetParam());
  for (int i = 0; i < 2; ++i) solver.set_value(i, kCircle.start[i]);
  EXPECT_EQ(solveWith(system, GetParam(), circleResidual, circleResJac, limit), NLS_CONVERGED);
}

INSTANTIATE_TEST_SUITE_P(Solvers, EachSolver, ::testing::ValuesIn(kAllKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           return kindName(info.param);
                         });

// ULONG_MAX maps to the default, and its neighbour ULONG_MAX - 1 is an ordinary value that is
// clamped to the largest count the library can take. Small values, including 0, pass through
// unchanged.
TEST(NonlinearSolverLimits, MapsTheCallersLimitIntoEachLibrarysRange) {
  EXPECT_EQ(nls_hybrid_max_evaluations(ULONG_MAX), 10000);
  EXPECT_EQ(nls_hybrid_max_evaluations(static_cast<unsigned long>(INT_MAX) + 1), INT_MAX);
  EXPECT_EQ(nls_hybrid_max_evaluations(static_cast<unsigned long>(INT_MAX)), INT_MAX);
  EXPECT_EQ(nls_hybrid_max_evaluations(ULONG_MAX - 1), INT_MAX);
  EXPECT_EQ(nls_hybrid_max_evaluations(50), 50);
  EXPECT_EQ(nls_hybrid_max_evaluations(0), 0);
  EXPECT_EQ(nls_kinsol_max_iterations(ULONG_MAX), 200);
  EXPECT_EQ(nls_kinsol_max_iterations(static_cast<unsigned long>(LONG_MAX) + 1), LONG_MAX);
  EXPECT_EQ(nls_kinsol_max_iterations(ULONG_MAX - 1), LONG_MAX);
  EXPECT_EQ(nls_kinsol_max_iterations(50), 50);
  EXPECT_EQ(nls_kinsol_max_iterations(0), 0);
}

/* ---- Status tables -------------------------------------------------------- */

TEST_F(NlsRecord, HybridStatusFollowsInfo) {
  NonlinearSolver system(1, kNames, false, BLT_ODE, 0);
  HybridSolver& hybrid = system.hybrid;
  hybrid.residualTolerance = 1e-12;
  // The residual is set by hand to lie below the tolerance, as no solve runs here. With it,
  // MINPACK's slow-progress codes 4 and 5 count as converged, whereas code 3 stays without
  // progress even though the residual is just as small.
  hybrid.fvec = {1e-13};
  const std::pair<int, NonlinearSolverStatus> small[] = {
      {0, NLS_FATAL},       {1, NLS_CONVERGED},    {2, NLS_MAX_ITERATIONS},
      {3, NLS_NO_PROGRESS}, {4, NLS_CONVERGED},    {5, NLS_CONVERGED},
      {6, NLS_FATAL},       {-1, NLS_MODEL_ERROR}, {-7, NLS_MODEL_ERROR}};
  for (const auto& row : small) EXPECT_EQ(hybrid.status_of(row.first), row.second) << row.first;
  hybrid.fvec = {1e-12};  // not below the tolerance
  EXPECT_EQ(hybrid.status_of(4), NLS_NO_PROGRESS);
  EXPECT_EQ(hybrid.status_of(5), NLS_NO_PROGRESS);
}

TEST(KinsolStatus, FollowsTheFlagTable) {
  // A step below the step tolerance counts as converged, and failures in the linear solver's
  // set-up or solve count as model errors. The last row, 3, is a value without a named constant
  // and shows that an unlisted positive flag is fatal, not a success.
  const std::pair<int, NonlinearSolverStatus> rows[] = {{KIN_SUCCESS, NLS_CONVERGED},
                                                        {KIN_INITIAL_GUESS_OK, NLS_CONVERGED},
                                                        {KIN_STEP_LT_STPTOL, NLS_CONVERGED},
                                                        {KIN_MAXITER_REACHED, NLS_MAX_ITERATIONS},
                                                        {KIN_LINESEARCH_NONCONV, NLS_NO_PROGRESS},
                                                        {KIN_MXNEWT_5X_EXCEEDED, NLS_NO_PROGRESS},
                                                        {KIN_LINESEARCH_BCFAIL, NLS_NO_PROGRESS},
                                                        {KIN_LINSOLV_NO_RECOVERY, NLS_NO_PROGRESS},
                                                        {KIN_LSETUP_FAIL, NLS_MODEL_ERROR},
                                                        {KIN_LSOLVE_FAIL, NLS_MODEL_ERROR},
                                                        {KIN_MEM_NULL, NLS_FATAL},
                                                        {KIN_ILL_INPUT, NLS_FATAL},
                                                        {KIN_NO_MALLOC, NLS_FATAL},
                                                        {KIN_MEM_FAIL, NLS_FATAL},
                                                        {KIN_LINIT_FAIL, NLS_FATAL},
                                                        {KIN_SYSFUNC_FAIL, NLS_FATAL},
                                                        {KIN_FIRST_SYSFUNC_ERR, NLS_FATAL},
                                                        {KIN_REPTD_SYSFUNC_ERR, NLS_FATAL},
                                                        {KIN_VECTOROP_ERR, NLS_FATAL},
                                                        {KIN_CONTEXT_ERR, NLS_FATAL},
                                                        {KIN_WARNING, NLS_FATAL},
                                                        {3, NLS_FATAL}};
  for (const auto& row : rows)
    EXPECT_EQ(KinsolSolver::status_of(row.first), row.second) << row.first;
}

/* ---- Guesses -------------------------------------------------------------- */

struct GuessCase {
  // Index passed to new_guess. The rows with 8 and -1 lie outside the eight guesses and expect
  // zeros.
  int guess;
  bool initializing;
  std::vector<double> expected;  // from x0 = {0, 5e-15, 3}, x = {7, 7, 7}
};

class NewGuess : public NlsRecord, public ::testing::WithParamInterface<GuessCase> {};

TEST_P(NewGuess, WritesTheGuessFromTheStartValues) {
  const GuessCase& c = GetParam();
  NonlinearSolver system(3, nullptr, false, BLT_ODE, 0);  // no stored solutions
  data.initialization = c.initializing ? 1 : 0;
  // The 7s mark entries that new_guess leaves untouched, which is what guess 0 must do when there
  // are no stored solutions.
  std::vector<double> x = {7.0, 7.0, 7.0};
  // Each start value tests a different rule: the exact 0 is replaced during initialization, the
  // tiny 5e-15 is kept by guess 1 but shifted by guesses 2 and 3, and 3.0 is too large to be
  // shifted at all.
  const std::vector<double> x0 = {0.0, 5e-15, 3.0};
  system.hybrid.new_guess(x.data(), x0.data(), c.guess);
  EXPECT_EQ(x, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Guesses, NewGuess,
    ::testing::Values(
        GuessCase{0, false, {7.0, 7.0, 7.0}},  // nothing to extrapolate
        GuessCase{1, false, {0.0, 5e-15, 3.0}}, GuessCase{1, true, {1e-20, 5e-15, 3.0}},
        GuessCase{2, false, {1.1e-12, 5e-15 + 1.1e-12, 3.0}},
        GuessCase{3, true, {-1.1e-12, 5e-15 - 1.1e-12, 3.0}},
        GuessCase{4, false, {100.0, 100.0, 100.0}}, GuessCase{5, false, {1000.0, 1000.0, 1000.0}},
        GuessCase{6, false, {10000.0, 10000.0, 10000.0}}, GuessCase{7, false, {1e6, 1e6, 1e6}},
        GuessCase{8, false, {0.0, 0.0, 0.0}}, GuessCase{-1, false, {0.0, 0.0, 0.0}}));

/* ---- Scaling -------------------------------------------------------------- */

TEST_F(NlsRecord, ScalingIsTheReciprocalMagnitudeOrOne) {
  // The scale is 1 / |nominal|, so -4 gives 0.25 and 0.5 gives 2. Zero, NaN and infinity have no
  // usable reciprocal and fall back to 1.
  const double nominal[] = {0.0, NAN, INFINITY, -4.0, 0.5};
  const std::vector<double> expected = {1.0, 1.0, 1.0, 0.25, 2.0};
  NonlinearSolver system(5, nullptr, false, BLT_ODE, 0);
  // In mode 1 MINPACK chooses its own scaling; in mode 2 it uses diag. Setting a scaling therefore
  // has to change the mode as well, or diag would have no effect.
  EXPECT_EQ(system.hybrid.mode, 1);
  system.set_scaling(nominal);
  EXPECT_EQ(system.hybrid.diag, expected);
  EXPECT_EQ(system.hybrid.mode, 2);
  const double* uscale = N_VGetArrayPointer(system.kinsol.uscale);
  EXPECT_EQ(std::vector<double>(uscale, uscale + 5), expected);
}

// Generated tables carry 0.0 where no nominal value is given; both libraries refuse a
// non-positive scale, so such a system must still solve.
TEST_P(EachSolver, NominalZeroStillSolves) {
  NonlinearSolver system(2, kNames, false, BLT_ODE, 0);
  const double nominal[] = {0.0, 0.0};
  system.set_scaling(nominal);
  NonlinearSolverBase& solver = solverOf(system, GetParam());
  for (int i = 0; i < 2; ++i) solver.set_value(i, kCircle.start[i]);
  EXPECT_EQ(solveWith(system, GetParam(), circleResidual, circleResJac, ULONG_MAX), NLS_CONVERGED);
  EXPECT_NEAR(solver.get_value(0), kCircle.root[0], 1e-9);
}

/* ---- Callbacks of earlier solves ------------------------------------------- */

int circleJacobians = 0;
void countingCircleResJac(int* n, double* x, double* f, double* J, int* ld, int* iflag) {
  // Counts just the Jacobian requests, so the residual evaluations of the analytic solve do not
  // blur the count.
  if (*iflag == 2) ++circleJacobians;
  circleResJac(n, x, f, J, ld, iflag);
}

// An analytic solve that converges at its first attempt leaves KINSOL's Jacobian function
// set; the next numeric solve must not reach the earlier solve's callback through it.
TEST_F(NlsRecord, KinsolNumericSolveUsesNoEarlierJacobian) {
  NonlinearSolver system(2, kNames, false, BLT_ODE, 0);
  KinsolSolver& kinsol = system.kinsol;
  for (int i = 0; i < 2; ++i) kinsol.set_value(i, kCircle.start[i]);
  EXPECT_EQ(kinsol.solve_analytic(countingCircleResJac, ULONG_MAX), NLS_CONVERGED);
  // The counter is never reset, so the later check compares it with this snapshot. The check above
  // zero proves that the first solve did use the callback.
  const int jacobians = circleJacobians;
  EXPECT_GT(jacobians, 0);
  // The second solve uses a different problem, so a leftover circle Jacobian would show in the
  // counter and would also describe the wrong equations.
  for (int i = 0; i < 2; ++i) kinsol.set_value(i, kPowell.start[i]);
  EXPECT_EQ(kinsol.solve_numeric(powellResidual, ULONG_MAX), NLS_CONVERGED);
  EXPECT_EQ(circleJacobians, jacobians);
  EXPECT_NEAR(kinsol.get_value(1), kPowell.root[1], 1e-6 * kPowell.root[1]);
}

/* ---- Size 0 and set-up ---------------------------------------------------- */

int emptyCalls = 0;
// Neither callback writes any output, as with no unknowns there is nothing to write; a single call
// from any of the four kinds makes the final count nonzero.
void countingResidual(int*, double*, double*, int*) { ++emptyCalls; }
void countingResJac(int*, double*, double*, double*, int*, int*) { ++emptyCalls; }

TEST_F(NlsRecord, EmptySystemConvergesWithoutCallingTheLibraries) {
  NonlinearSolver system(0, nullptr, true, BLT_ODE, 0);
  EXPECT_EQ(system.kinsol.matrix, nullptr);
  EXPECT_EQ(system.kinsol.linearSolver, nullptr);
  emptyCalls = 0;
  for (Kind kind : kAllKinds)
    EXPECT_EQ(solveWith(system, kind, countingResidual, countingResJac, ULONG_MAX), NLS_CONVERGED)
        << kindName(kind);
  EXPECT_EQ(emptyCalls, 0);
  EXPECT_TRUE(logged("attempt:").empty());
}

// KINSOL refuses a negative residual tolerance: the set-up ends in the exception, with
// everything made so far released (the sanitizer build checks for leaks). KINSOL reports
// this refusal on standard error past any error handler.
TEST_F(NlsRecord, FailedKinsolSetUpThrowsOutOfMemory) {
  // Must be changed before the solver is constructed, because the constructor hands the tolerance
  // to KINSOL. The record points at this experiment, so the new value is seen there.
  experiment.residualTolerance = -1.0;
  // Holds back what KINSOL prints on standard error, so that the expected refusal does not clutter
  // the test output.
  StdCapture capture;
  try {
    NonlinearSolver system(2, kNames, false, BLT_ODE, 4);
    // Reached when the constructor returns normally; without it a set-up that accepted the
    // tolerance would pass unnoticed.
    FAIL() << "no exception";
  } catch (const TerminateSimulationException& e) {
    EXPECT_EQ(e.getTerminateCode(), SIM_EXIT_OUT_OF_MEMORY);
    // The message names the KINSOL call that was refused, which ties the exception to the
    // tolerance and not to some other step of the set-up.
    EXPECT_EQ(e.getMessage(),
              formatted(MSG_NLS_KINSOL_SETUP, "ode", size_t{4}, "KINSetFuncNormTol"));
  }
}

}  // namespace
