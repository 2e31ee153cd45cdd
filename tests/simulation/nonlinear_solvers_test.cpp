// Homotopy continuation against systems with known solutions and paths.
#include "simulation/nonlinear_solvers.h"

#include <fenv.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log_minimal.h"
#include "simulation/nonlinear_solvers_impl.h"
#include "simulation/simulation_data.h"
#include "support/formatted.h"

namespace {

std::vector<std::string> logged;

void captureLogger(void*, debug_log_level_t, debug_subsys_t, const char* message, ...) {
  logged.emplace_back(message);
}

bool wasLogged(const std::string& text) {
  for (const auto& s : logged)
    if (s == text) return true;
  return false;
}

/* The "model" of a test system: what the solve callback stored last, and the
 * number of solve calls with their lambda values. */
struct Model {
  double lambda = 0.0;
  double x[2] = {0.0, 0.0};
  std::vector<double> solvedAt;
  int failSolveAt = -1;  // 0-based solve call that returns false
};
Model model;

class Homotopy : public ::testing::Test {
 protected:
  void SetUp() override {
    logged.clear();
    model = Model();
    callbacks.logger = captureLogger;
    callbacks.userData = nullptr;
    data.callbacks = &callbacks;
    setGlobalData(&data);
    setSubsysVerbosities(LOG_DEBUG, SUBSYS_NONLIN_SYS);
  }
  void TearDown() override { setGlobalData(nullptr); }

  oskm_callbacks_t callbacks{};
  DATA data{};
};

void startModel(double* x) { x[0] = model.x[0]; }
void startModel2(double* x) {
  x[0] = model.x[0];
  x[1] = model.x[1];
}

/* ---- Linear limiter path: H = x - (lambda*A + (1-lambda)*u), u = 0, A = 1 ---- */
// The path x = lambda is a straight line, so every predictor lands on it and the
// corrector measures residual 0 and contraction 0: the step-length formula gives 0/0.
double linearBlend(double lambda) { return lambda * 1.0 + (1.0 - lambda) * 0.0; }
int linearResidual(const double*, const double* lambda, const double* x, double* r) {
  r[0] = x[0] - linearBlend(*lambda);
  return 1;
}
int linearJacobian(const double*, const double*, const double*, double* column, int* j) {
  if (*j == 1) column[0] = -(1.0 - 0.0);
  if (*j == 2) column[0] = 1.0;
  return 0;
}
bool linearSolve(const double* lambda, double* x) {
  model.lambda = *lambda;
  model.x[0] = linearBlend(*lambda);
  model.solvedAt.push_back(*lambda);
  (void)x;
  return true;
}

/* The exceptions that a host may trap: invalid operations, divisions by zero, overflows. */
constexpr int kTrappedExceptions = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

TEST_F(Homotopy, LinearPathReachesOneWithoutNaN) {
  model.x[0] = 0.0;
  feclearexcept(FE_ALL_EXCEPT);
  execute_homotopy_sequencef(1, linearResidual, linearJacobian, linearSolve, startModel);
  EXPECT_EQ(fetestexcept(kTrappedExceptions), 0);
  EXPECT_EQ(model.lambda, 1.0);
  EXPECT_EQ(model.x[0], 1.0);
  // Two predictor steps: the first of length 1 along t = (1,1)/sqrt(2) to lambda
  // 0.707107, the second aimed at lambda = 1; two Jacobians per step.
  EXPECT_TRUE(wasLogged(formatted(MSG_HOMOTOPY_JACOBIANS, 4)));
  EXPECT_TRUE(wasLogged(formatted(MSG_HOMOTOPY_PATH_POINT, 0.0, 0.0)));
  EXPECT_TRUE(wasLogged(formatted(MSG_HOMOTOPY_PATH_POINT, std::sqrt(0.5), std::sqrt(0.5))));
  EXPECT_TRUE(wasLogged(formatted(MSG_HOMOTOPY_PATH_POINT, 1.0, 1.0)));
  EXPECT_FALSE(wasLogged(MSG_HOMOTOPY_STEP_FAILED));
  for (const auto& s : logged) EXPECT_EQ(s.find("nan"), std::string::npos) << s;
}

/* ---- Step length ---- */

/* One update of the step length: the last step's control, the step number k, the current
 * lambda, the tangents t (current point) and tp (last predicted point), and the length that
 * the update gives. */
struct StepLengthCase {
  const char* name;
  StepControl control;
  int k;
  double lambda;
  double t[2], tp[2];
  double expected;
};

void PrintTo(const StepLengthCase& c, std::ostream* os) { *os << c.name; }

class HomotopyStepLength : public Homotopy, public ::testing::WithParamInterface<StepLengthCase> {};

/* The new length, and no floating-point exception on the way: a host may trap them. */
TEST_P(HomotopyStepLength, FollowsTheLastCorrectorWithoutAnException) {
  const StepLengthCase& c = GetParam();
  StepControl sc = c.control;
  feclearexcept(FE_ALL_EXCEPT);
  updateStepLength(sc, c.k, c.lambda, c.t, c.tp, 2);
  EXPECT_EQ(fetestexcept(kTrappedExceptions), 0);
  EXPECT_DOUBLE_EQ(sc.h, c.expected);
}

const double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, HomotopyStepLength,
    ::testing::Values(
        // c0 = t . tp = 1: 0.5 * sqrt(0.25 * 0.01 / (0.2 * 0.2)) = 0.5 * 0.25; lambda stays
        // below 1.
        StepLengthCase{
            "FromTheLastCorrector", {0.5, 0.01, 0.2, 0.2}, 1, 0.2, {1.0, 0.0}, {1.0, 0.0}, 0.125},
        // The first step keeps its length unless it passes lambda = 1: 0.7 + 0.6 > 1, cut to
        // (1 - 0.7) / 0.6.
        StepLengthCase{
            "FirstStepCutAtLambdaOne", {1.0, 1.0, 0.25, 1.0}, 0, 0.7, {0.6, 0.8}, {1.0, 0.0}, 0.5},
        // A linear path: the predictor lands on it, so residual, contraction and prediction
        // error are 0, and the rule's 0/0 is no number: the step aims at lambda = 1 along t,
        // (1 - 0.25) / 0.6.
        StepLengthCase{"LinearPath", {0.5, 0.0, 0.0, 0.0}, 1, 0.25, {0.6, 0.8}, {0.6, 0.8}, 1.25},
        // The same with a tangent across the lambda axis: the last length stays.
        StepLengthCase{
            "LinearPathAcrossLambda", {0.5, 0.0, 0.0, 0.0}, 1, 0.25, {0.0, 1.0}, {0.0, 1.0}, 0.5},
        // A residual at the prediction over a contraction of 0 is +inf: cut at lambda = 1.
        StepLengthCase{
            "ZeroContraction", {0.5, 0.1, 0.0, 0.2}, 1, 0.25, {0.6, 0.8}, {0.6, 0.8}, 1.25},
        // Across the lambda axis nothing cuts it: the length stays the +inf that the rule gives.
        StepLengthCase{"ZeroContractionAcrossLambda",
                       {0.5, 0.1, 0.0, 0.2},
                       1,
                       0.25,
                       {0.0, 1.0},
                       {0.0, 1.0},
                       kInfinity},
        // A last length of 0 times +inf is no number: the step aims at lambda = 1.
        StepLengthCase{"ZeroLengthZeroContraction",
                       {0.0, 0.1, 0.0, 0.2},
                       1,
                       0.25,
                       {0.6, 0.8},
                       {0.6, 0.8},
                       1.25}),
    [](const ::testing::TestParamInfo<StepLengthCase>& info) {
      return std::string(info.param.name);
    });

/* ---- Cubic x^3 - 2x - 5 by fixed-point homotopy from x0 = 2 ---- */
// H = lambda*f(x) + (1-lambda)*(x - x0); the real root is 2.0945514815423265.
constexpr double kCubicRoot = 2.0945514815423265;
double cubic(double x) { return x * x * x - 2.0 * x - 5.0; }
int cubicResidual(const double* xs, const double* lambda, const double* x, double* r) {
  r[0] = *lambda * cubic(x[0]) + (1.0 - *lambda) * (x[0] - xs[0]);
  return 1;
}
int cubicJacobian(const double* xs, const double* lambda, const double* x, double* c, int* j) {
  if (*j == 1) c[0] = cubic(x[0]) - (x[0] - xs[0]);
  if (*j == 2) c[0] = *lambda * (3.0 * x[0] * x[0] - 2.0) + (1.0 - *lambda);
  return 0;
}
/* Stores the point: the model has no regular solver of its own. */
bool storeSolve(const double* lambda, double* x) {
  model.lambda = *lambda;
  model.x[0] = x[0];
  model.solvedAt.push_back(*lambda);
  return true;
}

TEST_F(Homotopy, CubicFixedPointHomotopyFindsRoot) {
  model.x[0] = 2.0;
  execute_homotopy_sequencef(1, cubicResidual, cubicJacobian, storeSolve, startModel);
  EXPECT_EQ(model.lambda, 1.0);
  // The corrector stops below a residual sum of squares of 0.001 and is
  // quadratically convergent near the root, so the last Newton step leaves far less.
  EXPECT_NEAR(model.x[0], kCubicRoot, 1e-6);
  EXPECT_LT(cubic(model.x[0]) * cubic(model.x[0]), 0.001);
  EXPECT_EQ(model.solvedAt.back(), 1.0);
}

/* ---- Size 2: x1^2 + x2^2 = 4, x1 = x2, by Newton homotopy from (1, 1) ---- */
// H = F(x) - (1-lambda)*F(x0); the solution at lambda = 1 is (sqrt 2, sqrt 2).
void circle(const double* x, double* F) {
  F[0] = x[0] * x[0] + x[1] * x[1] - 4.0;
  F[1] = x[0] - x[1];
}
int circleResidual(const double* xs, const double* lambda, const double* x, double* r) {
  double F[2], F0[2];
  circle(x, F);
  circle(xs, F0);
  for (int i = 0; i < 2; ++i) r[i] = F[i] - (1.0 - *lambda) * F0[i];
  return 1;
}
int circleJacobian(const double* xs, const double*, const double* x, double* c, int* j) {
  double F0[2];
  circle(xs, F0);
  switch (*j) {
    case 1:
      c[0] = F0[0];
      c[1] = F0[1];
      break;
    case 2:
      c[0] = 2.0 * x[0];
      c[1] = 1.0;
      break;
    case 3:
      c[0] = 2.0 * x[1];
      c[1] = -1.0;
      break;
  }
  return 0;
}
bool storeSolve2(const double* lambda, double* x) {
  model.lambda = *lambda;
  model.x[0] = x[0];
  model.x[1] = x[1];
  return true;
}

TEST_F(Homotopy, SizeTwoSystemReachesKnownSolution) {
  model.x[0] = 1.0;
  model.x[1] = 1.0;
  execute_homotopy_sequencef(2, circleResidual, circleJacobian, storeSolve2, startModel2);
  EXPECT_EQ(model.lambda, 1.0);
  EXPECT_NEAR(model.x[0], std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(model.x[1], std::sqrt(2.0), 1e-6);
}

/* ---- An exception out of a callback leaves the routine ---- */
struct Thrown {};
int throwingResidual(const double*, const double*, const double*, double*) { throw Thrown{}; }

TEST_F(Homotopy, CallbackExceptionPassesThrough) {
  model.x[0] = 0.0;
  EXPECT_THROW(
      execute_homotopy_sequencef(1, throwingResidual, linearJacobian, linearSolve, startModel),
      Thrown);
}

/* ---- Tangent: null vectors of small matrices and the sign rule ---- */
struct TangentCase {
  unsigned long n;
  std::vector<double> matrix;  // column-major, n x (n+1)
  bool lambdaDecreased;
  std::vector<double> expected;
};

void PrintTo(const TangentCase& c, std::ostream* os) {
  *os << "n=" << c.n << (c.lambdaDecreased ? " lowered" : " raised");
}

class HomotopyTangent : public ::testing::TestWithParam<TangentCase> {};

TEST_P(HomotopyTangent, IsOrientedUnitNullVector) {
  const TangentCase& c = GetParam();
  std::vector<double> matrix = c.matrix;
  std::vector<double> t(c.n + 1);
  std::vector<double> work((c.n + 5) * (c.n + 2));
  ASSERT_TRUE(calculate_homotopy_tangent(c.n, t.data(), matrix.data(), work.data(),
                                         static_cast<int>(work.size()), c.lambdaDecreased));
  for (size_t i = 0; i <= c.n; ++i) EXPECT_NEAR(t[i], c.expected[i], 1e-12) << i;
}

const double r2 = std::sqrt(0.5);
const double r3 = 1.0 / std::sqrt(3.0);
INSTANTIATE_TEST_SUITE_P(
    Matrices, HomotopyTangent,
    ::testing::Values(
        // [1 1]: null vector (1, -1)/sqrt 2, lambda component positive unless lowered.
        TangentCase{1, {1.0, 1.0}, false, {r2, -r2}}, TangentCase{1, {1.0, 1.0}, true, {-r2, r2}},
        // [0 1]: the path runs straight along lambda.
        TangentCase{1, {0.0, 1.0}, false, {1.0, 0.0}},
        TangentCase{1, {0.0, 1.0}, true, {-1.0, 0.0}},
        // [[1 0 -1], [0 1 -1]]: null vector (1, 1, 1)/sqrt 3.
        TangentCase{2, {1.0, 0.0, 0.0, 1.0, -1.0, -1.0}, false, {r3, r3, r3}},
        TangentCase{2, {1.0, 0.0, 0.0, 1.0, -1.0, -1.0}, true, {-r3, -r3, -r3}}),
    [](const ::testing::TestParamInfo<TangentCase>& info) {
      return "Case" + std::to_string(info.index);
    });

TEST(HomotopyTangentZero, ZeroLambdaComponentKeepsSign) {
  // [1 0]: null vector (0, +-1); no orientation applies, either flag gives the same.
  double a[2] = {1.0, 0.0}, b[2] = {1.0, 0.0};
  double ta[2], tb[2];
  double work[18];
  ASSERT_TRUE(calculate_homotopy_tangent(1, ta, a, work, 18, false));
  ASSERT_TRUE(calculate_homotopy_tangent(1, tb, b, work, 18, true));
  EXPECT_EQ(ta[0], 0.0);
  EXPECT_DOUBLE_EQ(std::fabs(ta[1]), 1.0);
  EXPECT_EQ(ta[1], tb[1]);
}

/* ---- Variant without Jacobian ---- */
int ignoredResidual(const double*, const double*, const double*, double* r) {
  r[0] = 0.0;
  return 1;
}
bool countingSolve(const double* lambda, double* x) {
  const int call = static_cast<int>(model.solvedAt.size());
  model.solvedAt.push_back(*lambda);
  model.x[0] = x[0];
  return call != model.failSolveAt;
}

TEST_F(Homotopy, NoJacobianVisitsElevenLambdaValues) {
  execute_homotopy_sequence_nojacf(1, ignoredResidual, countingSolve, startModel);
  ASSERT_EQ(model.solvedAt.size(), 11u);
  double sum = 0.0;
  for (int i = 0; i < 10; ++i) {
    sum += 0.1;
    EXPECT_EQ(model.solvedAt[i], sum) << i;
  }
  EXPECT_LT(model.solvedAt[9], 1.0);
  EXPECT_EQ(model.solvedAt[10], 1.0);
  EXPECT_TRUE(wasLogged(formatted(MSG_HOMOTOPY_NOJAC_START, 1)));
}

TEST_F(Homotopy, NoJacobianStopsAtFailedSolve) {
  model.failSolveAt = 3;
  execute_mixed_homotopy_sequence_nojacf(1, ignoredResidual, countingSolve, startModel);
  ASSERT_EQ(model.solvedAt.size(), 4u);
  EXPECT_DOUBLE_EQ(model.solvedAt[3], 0.4);
}

/* ---- Mixed systems: change test, bracket, line search, continuation ---- */
TEST(HomotopyMixed, ChangedComparesExactlyAndCountsNaN) {
  const double a[3] = {1.0, 2.0, NAN};
  const double b[3] = {1.0, 2.0, NAN};
  EXPECT_FALSE(nonlinear_mixed_changed(0, a, b));
  EXPECT_FALSE(nonlinear_mixed_changed(2, a, b));
  EXPECT_TRUE(nonlinear_mixed_changed(3, a, b));
  const double c[2] = {1.0, 2.0 + 1e-15};
  EXPECT_TRUE(nonlinear_mixed_changed(2, a, c));
}

void stepAt03(const double* x, double* d) { d[0] = x[0] > 0.3 ? 1.0 : 0.0; }

TEST_F(Homotopy, BracketFindsFirstDiscreteChange) {
  const double y[2] = {0.0, 0.0};
  const double t[2] = {0.0, 1.0};
  const double d0[1] = {0.0};
  double scratch[3];
  EXPECT_NEAR(homotopy_mixed_bracket(2, 1, y, d0, t, stepAt03, 1.0, scratch), 0.3, 1e-12);
  // No change within the step: the step comes back unchanged, nothing logged.
  logged.clear();
  EXPECT_EQ(homotopy_mixed_bracket(2, 1, y, d0, t, stepAt03, 0.25, scratch), 0.25);
  EXPECT_TRUE(logged.empty());
  // A step whose neighbouring doubles lie more than 1e-12 apart still ends.
  EXPECT_NEAR(homotopy_mixed_bracket(2, 1, y, d0, t, stepAt03, 1e6, scratch), 0.3, 1e-9);
}

int offsetResidual(const double*, const double*, const double* x, double* r) {
  r[0] = x[0] - 0.4;
  return 1;
}

TEST(HomotopyMixed, LineSearchMinimisesAlongDirection) {
  // f(s) = (s - 0.4)^2 on [0, 1]: ten golden-section steps narrow the bracket
  // to about 0.618^10 of its length.
  const double y[2] = {0.0, 0.0};
  const double d[2] = {0.0, 1.0};
  double F[1], scratch[2];
  const double s =
      homotopy_mixed_corrector_linesearch(1, offsetResidual, nullptr, 0.16, 1.0, F, y, d, scratch);
  EXPECT_NEAR(s, 0.4, 0.01);
}

/* H = x - lambda*2 with one discrete value d = (x > 1); the path x = 2*lambda
 * crosses the discrete change at lambda = 0.5 and ends at x = 2. */
int mixedResidual(const double*, const double* lambda, const double* x, double* r) {
  r[0] = x[0] - 2.0 * *lambda;
  return 1;
}
int mixedJacobian(const double*, const double*, const double*, double* c, int* j) {
  c[0] = (*j == 1) ? -2.0 : 1.0;
  return 0;
}
void mixedDiscrete(const double* x, double* d) { d[0] = x[0] > 1.0 ? 1.0 : 0.0; }
bool mixedSolve(const double* lambda, double* x) {
  model.lambda = *lambda;
  model.x[0] = 2.0 * *lambda;
  (void)x;
  return true;
}
void mixedStart(double* x) {
  x[0] = model.x[0];
  x[1] = model.x[0] > 1.0 ? 1.0 : 0.0;
}

TEST_F(Homotopy, MixedContinuationEndsAtSolution) {
  execute_mixed_homotopy_sequencef(1, 1, mixedDiscrete, mixedResidual, mixedJacobian, mixedSolve,
                                   mixedStart);
  EXPECT_EQ(model.lambda, 1.0);
  EXPECT_EQ(model.x[0], 2.0);
  EXPECT_TRUE(wasLogged(formatted(MSG_HOMOTOPY_MIXED_START, 1)));
}

/* ---- Residuals that are not numbers end the corrector at once ---- */

// x - lambda, not a number from x = 0.5 on; the number of evaluations is counted.
int residualCalls = 0;
int holedResidual(const double*, const double* lambda, const double* x, double* r) {
  ++residualCalls;
  r[0] = x[0] >= 0.5 ? NAN : x[0] - *lambda;
  return 1;
}
int holedJacobian(const double*, const double*, const double*, double* column, int* j) {
  column[0] = *j == 1 ? -1.0 : 1.0;
  return 0;
}
void holedDiscrete(const double*, double* d) { d[0] = 0.0; }

/* Whether the corrector's stop message was logged for k iterations with a sum that is not a
 * number (printed "nan" or "-nan"). */
bool stoppedOnNaNAfter(int k) {
  for (const auto& s : logged) {
    if (s.find("Homotopy corrector stopped at residual norm: ") == 0 &&
        s.find("nan with " + std::to_string(k) + " iterations.") != std::string::npos)
      return true;
  }
  return false;
}

struct NaNCorrectorCase {
  const char* name;
  bool mixed;
  double lambda, x;  // the predicted point
  int evaluations;   // residual evaluations until the corrector gives up
  int iterations;    // as its stop message reports them
};

void PrintTo(const NaNCorrectorCase& c, std::ostream* os) { *os << c.name; }

class HomotopyNaNCorrector : public Homotopy,
                             public ::testing::WithParamInterface<NaNCorrectorCase> {};

TEST_P(HomotopyNaNCorrector, StopsAsNotConverged) {
  const NaNCorrectorCase& c = GetParam();
  residualCalls = 0;
  const double xs[1] = {0.0};
  double y1[3] = {c.lambda, c.x, 0.0}, y2[3] = {0.0, 0.0, 0.0}, F[1] = {0.0};
  double J[2] = {-1.0, 1.0};
  double work[18];
  int count = 0;
  double y0size = 0.0, theta0 = 0.25;
  const bool converged =
      c.mixed ? homotopy_mixed_corrector(1, 1, holedDiscrete, holedResidual, holedJacobian, xs, y1,
                                         y2, F, J, work, 18, &count, &y0size, &theta0)
              : homotopy_corrector(1, holedResidual, holedJacobian, xs, y1, y2, F, J, work, 18,
                                   &count, &y0size, &theta0);
  EXPECT_FALSE(converged);
  EXPECT_EQ(residualCalls, c.evaluations);
  EXPECT_TRUE(stoppedOnNaNAfter(c.iterations));
  EXPECT_TRUE(std::isnan(theta0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HomotopyNaNCorrector,
    ::testing::Values(
        // Not a number at the predicted point itself.
        NaNCorrectorCase{"AtThePrediction", false, 0.4, 0.6, 1, 0},
        NaNCorrectorCase{"MixedAtThePrediction", true, 0.4, 0.6, 1, 0},
        // Residual -0.6 at (0.9, 0.3); the minimum-norm Newton step along the Jacobian
        // (-1, 1) is (-0.3, 0.3), onto (0.6, 0.6) inside the hole: the first iterate.
        NaNCorrectorCase{"AfterTheFirstStep", false, 0.9, 0.3, 2, 0}),
    [](const ::testing::TestParamInfo<NaNCorrectorCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(Homotopy, ContinuationIntoAHoleShortensItsStepsAndEndsWithBoundedWork) {
  // The path x = lambda runs into the hole at 0.5; the Jacobian (-1, 1) gives the tangent
  // t = (1, 1)/sqrt 2 everywhere. Every corrector from a predicted point in the hole stops on
  // its first residual evaluation (where correctors running their 1000 iterations took
  // millions of them), so the count follows from the step control alone:
  //  - First step, length 1: predicted (0.707107, 0.707107) lies in the hole, 1 evaluation;
  //    the step fails and shrinks to 0.7: predicted (0.494975, 0.494975) lies on the path,
  //    residual 0, one Newton step of length 0 leaves residual 0: converged, 2 evaluations.
  //  - Every later step: the last corrector landed exactly on the path (residual, contraction
  //    and prediction error all 0) or stopped on a residual that is not a number, so the
  //    step-length rule gives no number and the step aims at lambda = 1, length
  //    (1 - lambda)/t0. Its ten attempts, of lengths 0.7^0 to 0.7^9 of that, all predict
  //    x >= 0.5 (the smallest from lambda = 0.494975 reaches x = 0.494975 + 0.7^9 * 0.505025
  //    = 0.5154), 1 evaluation each; the fallback then moves to the point of the length that
  //    the tenth failure left, so 1 - lambda shrinks by the factor q = 1 - 0.7^10 per step.
  //  - From 1 - lambda = 1 - 0.7/sqrt 2 = 0.505025, the loop runs until 1 - lambda <= 1e-6:
  //    0.505025 q^458 = 1.0088e-6, 0.505025 q^459 = 0.9803e-6, so 459 such steps.
  // Evaluations: 1 + 2 + 459 * 10 = 4593. Jacobians: 3 in the first step (current point and
  // both predicted points; the converged corrector stops before its next one), 11 in each
  // later step: 3 + 459 * 11 = 5052. Without the shrinking, the first step's ten attempts
  // and its fallback would all stay at length 1, and the second would reach lambda = 1.
  residualCalls = 0;
  model.x[0] = 0.0;
  execute_homotopy_sequencef(1, holedResidual, holedJacobian, storeSolve, startModel);
  EXPECT_EQ(residualCalls, 4593);
  EXPECT_TRUE(wasLogged(formatted(MSG_HOMOTOPY_JACOBIANS, 5052)));
  EXPECT_TRUE(wasLogged(formatted(MSG_HOMOTOPY_STEPPING, std::sqrt(0.5), 1.0)));
  EXPECT_TRUE(wasLogged(formatted(MSG_HOMOTOPY_STEPPING, 0.7 * std::sqrt(0.5), 0.7)));
  EXPECT_EQ(model.lambda, 1.0);
}

/* ---- Step control: a failed corrector is retried at 0.7 of the step length ---- */

// The path x = p(lambda) = c - w ln(1 + exp((c - lambda)/w)), c = 0.6, w = 0.02, is a smoothed
// minimum of lambda and c: it runs along the diagonal x = lambda and turns by 45 degrees onto
// x = 0.6 within a few w of lambda = 0.6. The residual atan(K (x - p)), K = 20, flattens away
// from the path, so that a Newton step from a point far off it overshoots (Newton's iteration
// on the arctangent diverges from |K u| > 1.39), while one from close to it converges.
constexpr double kTurnAt = 0.6, kTurnWidth = 0.02, kTurnGain = 20.0;
double turnPath(double lambda) {
  const double z = (kTurnAt - lambda) / kTurnWidth;
  return kTurnAt - kTurnWidth * (std::max(z, 0.0) + std::log1p(std::exp(-std::fabs(z))));
}
double turnSlope(double lambda) { return 1.0 / (1.0 + std::exp((lambda - kTurnAt) / kTurnWidth)); }
double turn(double lambda, double x) { return std::atan(kTurnGain * (x - turnPath(lambda))); }
/* The gradient (by lambda, by x). */
void turnGradient(double lambda, double x, double* g) {
  const double u = kTurnGain * (x - turnPath(lambda));
  g[0] = -kTurnGain * turnSlope(lambda) / (1.0 + u * u);
  g[1] = kTurnGain / (1.0 + u * u);
}
int turnResidual(const double*, const double* lambda, const double* x, double* r) {
  r[0] = turn(*lambda, x[0]);
  return 1;
}
int turnJacobian(const double*, const double* lambda, const double* x, double* column, int* j) {
  double g[2];
  turnGradient(*lambda, x[0], g);
  column[0] = g[*j - 1];
  return 0;
}
/* The model's regular equations solve the system exactly at lambda. */
bool turnSolve(const double* lambda, double* x) {
  model.lambda = *lambda;
  model.x[0] = turnPath(*lambda);
  model.solvedAt.push_back(*lambda);
  (void)x;
  return true;
}

/* The text of a message before its first conversion. */
std::string prefixOf(const char* format) {
  const std::string text = format;
  return text.substr(0, text.find('%'));
}

/* The continuation's attempts as its log shows them: the stepping message, and whether the
 * step failed after it; a new step starts after each correction. */
struct Attempt {
  std::string stepping;
  bool failed;
};
std::vector<std::vector<Attempt>> loggedSteps() {
  const std::string stepping = prefixOf(MSG_HOMOTOPY_STEPPING);
  const std::string corrected = prefixOf(MSG_HOMOTOPY_AFTER_CORRECTION);
  std::vector<std::vector<Attempt>> steps(1);
  for (const auto& s : logged) {
    if (s.compare(0, stepping.size(), stepping) == 0) steps.back().push_back({s, false});
    if (s == MSG_HOMOTOPY_STEP_FAILED && !steps.back().empty()) steps.back().back().failed = true;
    if (s.compare(0, corrected.size(), corrected) == 0) steps.emplace_back();
  }
  if (steps.back().empty()) steps.pop_back();
  return steps;
}

TEST_F(Homotopy, FailedFullStepIsRetriedShortenedAndConverges) {
  // At (0, p(0)) the slope p'(0) = 1/(1 + e^-30) is 1 to 1e-13: the tangent is (1, 1)/sqrt 2
  // and the first step, of length 1, predicts (0.707107, 0.707107), past the turn. There the
  // path has already turned onto x = 0.59991, K u = 2.14: the Newton step (computed below)
  // overshoots to a residual larger than the first, the corrector fails, and the step is
  // retried at 0.7 of its length: (0.494975, 0.494975), before the turn, where
  // u = w e^-5.25 = 1.05e-4 and one Newton step brings the residual's square far below 0.001:
  // converged, without the fallback to the regular solver.
  // The rest of the path, from an independent evaluation of the step rules for this residual:
  // the corrector from 0.494975 ends at lambda = 0.495027 with a first contraction of 4.8e-7,
  // so the step-length rule gives far more than the clip, and the second step aims at
  // lambda = 1: length (1 - 0.495027)/t0 = 0.712276. Past the turn again, it fails at that
  // length and at 0.7 and 0.49 of it, and converges at 0.343 of it, to lambda = 0.671269.
  // The rule gives 0.244311 sqrt(0.25 * 0.936 / (c0 * 0.0678 * 0.979)) >= 0.458 there, more
  // than the clip again: the third step reaches lambda = 1 at length 0.328856 and converges.
  model.x[0] = turnPath(0.0);
  execute_homotopy_sequencef(1, turnResidual, turnJacobian, turnSolve, startModel);

  const double s0 = turnSlope(0.0);
  const double t[2] = {1.0 / std::sqrt(1.0 + s0 * s0), s0 / std::sqrt(1.0 + s0 * s0)};
  const double y1[2] = {t[0], turnPath(0.0) + t[1]};
  // One minimum-norm Newton step from y1: d = -H g / |g|^2.
  double g[2];
  turnGradient(y1[0], y1[1], g);
  const double H1 = turn(y1[0], y1[1]);
  const double scale = -H1 / (g[0] * g[0] + g[1] * g[1]);
  const double theta = std::fabs(turn(y1[0] + scale * g[0], y1[1] + scale * g[1]) / H1);
  ASSERT_GT(theta, 1.0);
  EXPECT_TRUE(wasLogged(formatted(MSG_CORRECTOR_DIVERGED, theta)));

  const double h2 = 0.712276, h3 = 0.328856;
  const std::vector<std::vector<std::pair<double, double>>> expected = {
      {{t[0], 1.0}, {0.7 * t[0], 0.7}},
      {{1.0, h2}, {0.848508, 0.7 * h2}, {0.742464, 0.49 * h2}, {0.668233, 0.343 * h2}},
      {{1.0, h3}}};
  const auto steps = loggedSteps();
  ASSERT_EQ(steps.size(), expected.size());
  for (size_t k = 0; k < steps.size(); ++k) {
    ASSERT_EQ(steps[k].size(), expected[k].size()) << k;
    for (size_t i = 0; i < steps[k].size(); ++i) {
      EXPECT_EQ(steps[k][i].stepping,
                formatted(MSG_HOMOTOPY_STEPPING, expected[k][i].first, expected[k][i].second))
          << k << ", " << i;
      // Every attempt but the last of its step fails; the last converges.
      EXPECT_EQ(steps[k][i].failed, i + 1 < steps[k].size()) << k << ", " << i;
    }
  }
  for (const auto& s : logged) EXPECT_NE(s.rfind(prefixOf(MSG_HOMOTOPY_FALLBACK), 0), 0u) << s;
  EXPECT_EQ(model.lambda, 1.0);
  EXPECT_DOUBLE_EQ(model.x[0], turnPath(1.0));
}

}  // namespace
