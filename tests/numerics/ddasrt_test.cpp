// The DASRT integrator against problems with known solutions, its root
// location, its status codes and its messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dasrt_problem.h"
#include "numerics/numerics.h"
#include "support/std_capture.h"

using namespace dasrt_problems;

namespace {

// Every test leaves the process-wide stop flag as it found it.
class Dasrt : public ::testing::Test {
 protected:
  void TearDown() override { ierode_ = 0; }
};

// ---- Exponential decay y' = -y, y(0) = 1: y = exp(-t).

struct DecayCase {
  double tout;
  double tol;
};

class DasrtDecay : public ::testing::TestWithParam<DecayCase> {};

TEST_P(DasrtDecay, ReachesToutWithinTolerance) {
  const DecayCase c = GetParam();
  DasrtProblem p(1, 0, decay_res, c.tol);
  decay_start(p);
  ASSERT_EQ(p.call(c.tout), 3);
  EXPECT_EQ(p.t, c.tout);
  EXPECT_NEAR(p.y[0], std::exp(-c.tout), 10 * c.tol);
  EXPECT_NEAR(p.yprime[0], -std::exp(-c.tout), 100 * c.tol);
  EXPECT_EQ(p.info[0], 1);
  // One residual per corrector iteration at least; the matrix is reused.
  EXPECT_GT(p.nst(), 0);
  EXPECT_GE(p.nre(), p.nst());
  EXPECT_GE(p.nje(), 1);
  EXPECT_LT(p.nje(), p.nst());
  EXPECT_GE(p.tn(), c.tout);
}

INSTANTIATE_TEST_SUITE_P(Cases, DasrtDecay,
                         ::testing::Values(DecayCase{1.0, 1e-6}, DecayCase{1.0, 1e-9},
                                           DecayCase{10.0, 1e-6}, DecayCase{10.0, 1e-9}));

// ---- Root location.

int decay_half_root(int32_t*, double*, double* y, int32_t*, double* g, double*, int32_t*) {
  g[0] = y[0] - 0.5;
  return 0;
}

TEST_F(Dasrt, DecayRootAtLnTwo) {
  DasrtProblem p(1, 1, decay_res, 1e-10);
  p.g = decay_half_root;
  decay_start(p);
  ASSERT_EQ(p.call(2.0), 4);
  EXPECT_NEAR(p.t, std::log(2.0), 1e-8);
  EXPECT_EQ(p.jroot[0], 1);
  EXPECT_NEAR(p.y[0], 0.5, 1e-8);
  EXPECT_NEAR(p.yprime[0], -0.5, 1e-6);
  // The step went past the root; the next call goes on from there.
  EXPECT_GT(p.tn(), p.t);
  EXPECT_GT(p.nge(), 2);
  ASSERT_EQ(p.call(2.0), 3);
  EXPECT_EQ(p.t, 2.0);
  EXPECT_NEAR(p.y[0], std::exp(-2.0), 1e-8);
}

int decay_two_roots(int32_t*, double*, double* y, int32_t*, double* g, double*, int32_t*) {
  g[0] = y[0] - 0.49;
  g[1] = y[0] - 0.5;
  return 0;
}

TEST_F(Dasrt, TwoCrossingsAreReturnedInTimeOrder) {
  // Loose tolerances make steps long enough to hold both crossings.
  DasrtProblem p(1, 2, decay_res, 1e-4);
  p.g = decay_two_roots;
  decay_start(p);
  ASSERT_EQ(p.call(2.0), 4);
  EXPECT_NEAR(p.t, std::log(2.0), 1e-3);
  EXPECT_EQ(p.jroot[0], 0);
  EXPECT_EQ(p.jroot[1], 1);
  p.info[0] = 1;
  ASSERT_EQ(p.call(2.0), 4);
  EXPECT_NEAR(p.t, std::log(1.0 / 0.49), 1e-3);
  EXPECT_EQ(p.jroot[0], 1);
  EXPECT_EQ(p.jroot[1], 0);
  ASSERT_EQ(p.call(2.0), 3);
}

TEST_F(Dasrt, OscillatorRootsAtMultiplesOfHalfPi) {
  // y1 = sin t, y2 = cos t; g1 = y1 is exactly zero at the start, which is
  // accepted because it is non-zero a moment later.
  DasrtProblem p(2, 2, oscillator_res, 1e-10);
  p.g = oscillator_roots;
  p.y = {0.0, 1.0};
  p.yprime = {1.0, 0.0};
  for (int k = 1; k <= 6; ++k) {
    ASSERT_EQ(p.call(10.0), 4) << "root " << k;
    EXPECT_NEAR(p.t, k * kPi / 2, 1e-8) << "root " << k;
    // Odd multiples are zeros of cos (g2), even ones of sin (g1).
    EXPECT_EQ(p.jroot[0], k % 2 == 0 ? 1 : 0) << "root " << k;
    EXPECT_EQ(p.jroot[1], k % 2 == 1 ? 1 : 0) << "root " << k;
    // The global error grows over the periods.
    EXPECT_NEAR(p.y[0], std::sin(p.t), 1e-7);
    EXPECT_NEAR(p.y[1], std::cos(p.t), 1e-7);
  }
  ASSERT_EQ(p.call(10.0), 3);
  EXPECT_NEAR(p.y[0], std::sin(10.0), 1e-7);
}

// Height and velocity of a body dropped from 10 m: h = 10 - g t^2 / 2.
int falling_res(double*, double* y, double* yp, double* delta, int32_t*, double*, int32_t*) {
  delta[0] = y[1] - yp[0];
  delta[1] = -9.81 - yp[1];
  return 0;
}

int ground(int32_t*, double*, double* y, int32_t*, double* g, double*, int32_t*) {
  g[0] = y[0];
  return 0;
}

TEST_F(Dasrt, FallingBodyHitsTheGround) {
  DasrtProblem p(2, 1, falling_res, 1e-10);
  p.g = ground;
  p.y = {10.0, 0.0};
  p.yprime = {0.0, -9.81};
  ASSERT_EQ(p.call(5.0), 4);
  const double t_hit = std::sqrt(2.0 * 10.0 / 9.81);
  EXPECT_NEAR(p.t, t_hit, 1e-8);
  EXPECT_NEAR(p.y[0], 0.0, 1e-8);
  EXPECT_NEAR(p.y[1], -9.81 * t_hit, 1e-7);
  // The root is the right end of the bracket: never before the crossing of
  // the computed solution.
  EXPECT_LE(p.y[0], 0.0);
}

int always_zero(int32_t*, double*, double*, int32_t*, double* g, double*, int32_t*) {
  g[0] = 0.0;
  return 0;
}

TEST_F(Dasrt, RootFunctionZeroNearTheStartIsRejected) {
  DasrtProblem p(1, 1, decay_res);
  p.g = always_zero;
  decay_start(p);
  const std::string out = captured_stdout([&] { p.call(1.0); });
  EXPECT_EQ(out,
            " DASSL--  ONE OR MORE COMPONENTS OF G HAS A ROOT\n"
            "          TOO NEAR TO THE INITIAL POINT\n");
  EXPECT_EQ(p.idid, -33);
  EXPECT_EQ(p.info[0], -1);
  EXPECT_EQ(p.t, 0.0);
  EXPECT_EQ(p.nge(), 2);
}

// ---- The secant root finder on its own, by reverse communication.

struct RootSearchCase {
  const char* name;
  int32_t ng;
  void (*g)(double x, double* out);
  int32_t expected_jflag;
  double expected_x;  // the crossing, or the right end when nothing crosses
  std::vector<int32_t> expected_jroot;
};

class Droots : public ::testing::TestWithParam<RootSearchCase> {};

TEST_P(Droots, ReturnsTheRightEndOfABracketNoWiderThanHmin) {
  const RootSearchCase& c = GetParam();
  int32_t ng = c.ng, jflag = 0, imax = 0, last = 0;
  double hmin = 1e-10, x0 = 0.0, x1 = 1.0, x = -1.0, alpha = 0.0, x2 = 0.0;
  std::vector<double> g0(ng), g1(ng), gx(ng);
  std::vector<int32_t> jroot(ng, -1);
  c.g(x0, g0.data());
  c.g(x1, g1.data());
  int32_t evaluations = 0;
  for (;;) {
    droots_(&ng, &hmin, &jflag, &x0, &x1, g0.data(), g1.data(), gx.data(), &x, jroot.data(), &imax,
            &last, &alpha, &x2);
    if (jflag != 1) break;
    ASSERT_GT(x, x0);
    ASSERT_LT(x, x1);
    ASSERT_LT(++evaluations, 60) << "the bracket does not shrink";
    c.g(x, gx.data());
  }
  ASSERT_EQ(jflag, c.expected_jflag);
  EXPECT_EQ(x, x1);
  std::vector<double> at_x(ng);
  c.g(x, at_x.data());
  EXPECT_EQ(gx, at_x);
  if (jflag == 2) {
    // Never before the crossing, at most HMIN after it.
    EXPECT_GE(x, c.expected_x * (1.0 - 1e-15));
    EXPECT_LE(x, c.expected_x + hmin);
    EXPECT_LE(x1 - x0, hmin);
  } else {
    EXPECT_EQ(x, c.expected_x);
  }
  if (jflag != 4) {
    EXPECT_EQ(jroot, c.expected_jroot);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Functions, Droots,
    ::testing::Values(
        RootSearchCase{"Cubic",
                       1,
                       [](double x, double* g) { g[0] = x * x * x - 0.3; },
                       2,
                       std::cbrt(0.3),
                       {1}},
        // Strongly convex: plain regula falsi would keep the left end for
        // ever; the weighting of the secant rule moves it.
        RootSearchCase{"SteepExponential",
                       1,
                       [](double x, double* g) { g[0] = std::exp(30.0 * (x - 0.9)) - 1.0; },
                       2,
                       0.9,
                       {1}},
        // The earlier of two crossings is located; the later one stays
        // outside the final bracket.
        RootSearchCase{"EarlierOfTwo",
                       2,
                       [](double x, double* g) {
                         g[0] = std::exp(x) - 2.0;
                         g[1] = x * x * x - 0.3;
                       },
                       2,
                       std::cbrt(0.3),
                       {0, 1}},
        RootSearchCase{"ZeroAtRightEndOnly",
                       2,
                       [](double x, double* g) {
                         g[0] = x - 1.0;
                         g[1] = 1.0;
                       },
                       3,
                       1.0,
                       {1, 0}},
        RootSearchCase{"NoCrossing", 1, [](double x, double* g) { g[0] = x + 1.0; }, 4, 1.0, {}}),
    [](const ::testing::TestParamInfo<RootSearchCase>& i) { return std::string(i.param.name); });

// ---- Stiff and differential-algebraic problems.

// y' = -1e4 (y - cos t), y(0) = 0:
// y = A cos t + B sin t - A exp(-1e4 t), A = a^2 / (1 + a^2), B = a / (1 + a^2).
int stiff_res(double* t, double* y, double* yp, double* delta, int32_t*, double*, int32_t*) {
  delta[0] = -1.0e4 * (y[0] - std::cos(*t)) - yp[0];
  return 0;
}

TEST_F(Dasrt, StiffProblemInFewSteps) {
  DasrtProblem p(1, 0, stiff_res, 1e-6);
  p.yprime[0] = 1.0e4;
  ASSERT_EQ(p.call(1.0), 3);
  const double a = 1.0e4, A = a * a / (1 + a * a), B = a / (1 + a * a);
  EXPECT_NEAR(p.y[0], A * std::cos(1.0) + B * std::sin(1.0) - A * std::exp(-a), 1e-5);
  EXPECT_LT(p.nst(), 500);
}

struct RobertsonCase {
  const char* name;
  int32_t use_jac;
};

class DasrtRobertson : public ::testing::TestWithParam<RobertsonCase> {};

TEST_P(DasrtRobertson, ConservesMassAndMatchesReference) {
  DasrtProblem p(3, 0, robertson_res);
  if (GetParam().use_jac) {
    p.info[4] = 1;
    p.jac = robertson_jac;
  }
  robertson_start(p);
  for (double tout : {0.4, 4.0, 40.0}) {
    ASSERT_EQ(p.integrate_to(tout), 3);
    EXPECT_NEAR(p.y[0] + p.y[1] + p.y[2], 1.0, 1e-12) << "t = " << tout;
  }
  // Reference solution at t = 40.
  EXPECT_NEAR(p.y[0], kRobertsonAt40[0], 1e-6);
  EXPECT_NEAR(p.y[1], kRobertsonAt40[1], 1e-10);
  EXPECT_NEAR(p.y[2], kRobertsonAt40[2], 1e-6);
  EXPECT_GT(p.nje(), 0);
}

INSTANTIATE_TEST_SUITE_P(Jacobians, DasrtRobertson,
                         ::testing::Values(RobertsonCase{"DifferenceQuotients", 0},
                                           RobertsonCase{"Analytic", 1}),
                         [](const ::testing::TestParamInfo<RobertsonCase>& i) {
                           return std::string(i.param.name);
                         });

// ---- Options.

TEST_F(Dasrt, CoSimulationStepsReturnExactlyAtCommunicationPoints) {
  // The adapter's pattern: stop time = output time, continuation calls.
  DasrtProblem p(1, 0, decay_res, 1e-8);
  decay_start(p);
  p.info[3] = 1;
  for (int k = 1; k <= 10; ++k) {
    const double tout = 0.1 * k;
    p.rwork[0] = tout;
    const int32_t idid = p.call(tout);
    ASSERT_TRUE(idid == 2 || idid == 3) << "idid " << idid << " at step " << k;
    EXPECT_EQ(p.t, tout);
    EXPECT_LE(p.tn(), tout * (1 + 1e-15));
    EXPECT_NEAR(p.y[0], std::exp(-tout), 1e-7);
    EXPECT_NEAR(p.yprime[0], -std::exp(-tout), 1e-6);
    p.info[0] = 1;
  }
}

TEST_F(Dasrt, IntermediateOutputReturnsEveryStep) {
  DasrtProblem p(1, 0, decay_res, 1e-8);
  decay_start(p);
  p.info[2] = 1;
  double last = 0.0;
  int32_t returns = 0;
  while (p.call(1.0) == 1) {
    ++returns;
    EXPECT_GT(p.t, last);
    EXPECT_EQ(p.t, p.tn());
    EXPECT_EQ(p.nst(), returns);
    EXPECT_NEAR(p.y[0], std::exp(-p.t), 1e-7);
    last = p.t;
  }
  ASSERT_EQ(p.idid, 3);
  EXPECT_EQ(p.t, 1.0);
  EXPECT_EQ(p.nst(), returns + 1);
  // TN lies beyond 1.0: an earlier TOUT is answered from the history
  // without a step.
  ASSERT_GT(p.tn(), 1.0);
  const int32_t steps = p.nst();
  const double tout = 0.5 * (1.0 + p.tn());
  ASSERT_EQ(p.call(tout), 3);
  EXPECT_EQ(p.t, tout);
  EXPECT_EQ(p.nst(), steps);
  EXPECT_NEAR(p.y[0], std::exp(-tout), 1e-7);
}

TEST_F(Dasrt, StepSizeLimit) {
  DasrtProblem p(1, 0, decay_res, 1e-6);
  decay_start(p);
  p.info[6] = 1;
  p.rwork[1] = 0.01;
  ASSERT_EQ(p.call(1.0), 3);
  EXPECT_LE(p.hold(), 0.01);
  EXPECT_GE(p.nst(), 100);
}

// y1' = -y1, 0 = y2 - 2 y1: y1 = exp(-t), y2 = 2 exp(-t).
int semi_explicit_res(double*, double* y, double* yp, double* delta, int32_t*, double*, int32_t*) {
  delta[0] = -y[0] - yp[0];
  delta[1] = y[1] - 2.0 * y[0];
  return 0;
}

TEST_F(Dasrt, ComputesConsistentInitialDerivative) {
  DasrtProblem p(2, 0, semi_explicit_res, 1e-8);
  p.y = {1.0, 2.0};
  p.yprime = {0.0, 0.0};  // inconsistent: y1' must be -1
  p.info[10] = 1;
  ASSERT_EQ(p.call(1.0), 3);
  EXPECT_NEAR(p.y[0], std::exp(-1.0), 1e-7);
  EXPECT_NEAR(p.y[1], 2.0 * std::exp(-1.0), 1e-7);
  EXPECT_NEAR(p.yprime[0], -std::exp(-1.0), 1e-5);
}

struct MatrixCase {
  const char* name;
  int32_t band;
  dasrt_jac_fn jac;
  int32_t maxord;  // 0: default
  int32_t expected_mtype;
  int32_t residuals_per_matrix;  // difference quotients: NEQ dense, ML + MU + 1 band
};

class DasrtMatrix : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(DasrtMatrix, DiffusionFollowsItsEigenmode) {
  const MatrixCase c = GetParam();
  DasrtProblem p(kDiffusionN, 0, diffusion_res, 1e-9);
  diffusion_start(p);
  if (c.band) {
    p.info[5] = 1;
    p.iwork[0] = 1;
    p.iwork[1] = 1;
  }
  if (c.jac) {
    p.info[4] = 1;
    p.jac = c.jac;
  }
  if (c.maxord) {
    p.info[8] = 1;
    p.iwork[2] = c.maxord;
  }
  ASSERT_EQ(p.integrate_to(2.0), 3);
  for (int32_t i = 0; i < kDiffusionN; ++i) {
    EXPECT_NEAR(p.y[i], diffusion_exact(i, 2.0), 1e-6) << "component " << i;
  }
  EXPECT_EQ(p.iwork[3], c.expected_mtype);
  EXPECT_GE(p.nje(), 1);
  // NRE counts the corrector's residuals only, not those of the matrix.
  EXPECT_EQ(p.ipar[0], p.nre() + c.residuals_per_matrix * p.nje());
  if (c.maxord) {
    EXPECT_EQ(p.iwork[2], c.maxord);
    EXPECT_LE(p.kold(), c.maxord);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DasrtMatrix,
    ::testing::Values(MatrixCase{"DenseDifferences", 0, nullptr, 0, 2, kDiffusionN},
                      MatrixCase{"DenseJacobian", 0, diffusion_jac_dense, 0, 1, 0},
                      MatrixCase{"BandDifferences", 1, nullptr, 0, 5, 3},
                      MatrixCase{"BandJacobian", 1, diffusion_jac_band, 0, 4, 0},
                      MatrixCase{"BandDifferencesOrderTwo", 1, nullptr, 2, 5, 3}),
    [](const ::testing::TestParamInfo<MatrixCase>& i) { return std::string(i.param.name); });

// ---- Failures reported in IDID.

TEST_F(Dasrt, TooMuchWorkContinuesInChunksOf500Steps) {
  DasrtProblem p(2, 0, oscillator_res, 1e-10);
  p.y = {0.0, 1.0};
  p.yprime = {1.0, 0.0};
  int32_t chunks = 0;
  while (p.call(300.0) == -1) {
    ++chunks;
    EXPECT_EQ(p.info[0], -1);
    EXPECT_EQ(p.nst() - p.nstl(), 500);
    EXPECT_EQ(p.t, p.tn());
    EXPECT_NEAR(p.y[0], std::sin(p.t), 1e-6);
    p.info[0] = 1;
  }
  ASSERT_EQ(p.idid, 3);
  EXPECT_GE(chunks, 2);
  EXPECT_NEAR(p.y[0], std::sin(300.0), 1e-5);
}

TEST_F(Dasrt, TooTightTolerancesAreRaised) {
  DasrtProblem p(2, 0, oscillator_res, 1e-20);
  p.info[1] = 1;
  p.y = {0.0, 1.0};
  p.yprime = {1.0, 0.0};
  ASSERT_EQ(p.call(1.0), -2);
  EXPECT_EQ(p.info[0], -1);
  EXPECT_EQ(p.t, 0.0);
  EXPECT_EQ(p.nst(), 0);
  // Weights 1e-20 * |y| + 1e-20 = (1e-20, 2e-20); weighted norm of (0, 1)
  // is 5e19 / sqrt(2); every tolerance is multiplied by 100 u times that.
  const double factor = 100.0 * std::ldexp(1.0, -52) * 5e19 / std::sqrt(2.0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(p.rtol[i], 1e-20 * factor, 1e-20 * factor * 1e-12);
    EXPECT_NEAR(p.atol[i], 1e-20 * factor, 1e-20 * factor * 1e-12);
  }
}

// y1' = -y1, y2' = 0 with y2 = 0: the second component stays exactly zero.
int decay_and_zero_res(double*, double* y, double* yp, double* delta, int32_t*, double*, int32_t*) {
  delta[0] = -y[0] - yp[0];
  delta[1] = -yp[1];
  return 0;
}

TEST_F(Dasrt, ZeroWeightDuringIntegrationGivesMinus3) {
  DasrtProblem p(2, 0, decay_and_zero_res, 1e-8);
  p.info[1] = 1;
  p.y = {1.0, 0.0};
  p.yprime = {-1.0, 0.0};
  ASSERT_EQ(p.call(0.5), 3);
  // A pure relative test on the zero component: its weight is 0.
  p.atol[1] = 0.0;
  p.info[0] = 1;
  ASSERT_EQ(p.call(1.0), -3);
  EXPECT_EQ(p.info[0], -1);
  // The return is at TN, with the solution there.
  EXPECT_EQ(p.t, p.tn());
  EXPECT_GT(p.t, 0.5);
  EXPECT_NEAR(p.y[0], std::exp(-p.t), 1e-7);
  EXPECT_EQ(p.y[1], 0.0);
}

int singular_res(double*, double* y, double* yp, double* delta, int32_t*, double*, int32_t*) {
  delta[0] = -y[0] - yp[0];
  delta[1] = 0.0;  // depends on nothing: the iteration matrix has a zero row
  return 0;
}

TEST_F(Dasrt, SingularIterationMatrixGivesMinus8) {
  DasrtProblem p(2, 0, singular_res);
  p.y = {1.0, 0.0};
  p.yprime = {-1.0, 0.0};
  ASSERT_EQ(p.call(1.0), -8);
  EXPECT_EQ(p.info[0], -1);
  EXPECT_EQ(p.t, 0.0);
  EXPECT_EQ(p.y[0], 1.0);
  EXPECT_EQ(p.nst(), 0);
  EXPECT_EQ(p.nje(), 3);  // three singular matrices in the step
}

// Residual that refuses: IRES = ipar(2) from call ipar(3) on; ipar(1)
// counts the calls. Until then it is singular_res.
int refusing_res(double* t, double* y, double* yp, double* delta, int32_t* ires, double* rpar,
                 int32_t* ipar) {
  ++ipar[0];
  singular_res(t, y, yp, delta, ires, rpar, ipar);
  if (ipar[0] >= ipar[2]) *ires = ipar[1];
  return 0;
}

struct RefusalCase {
  const char* name;
  int32_t ires;       // value the residual sets
  int32_t from_call;  // first call that refuses
  int32_t info11;     // compute the initial derivative first
  int32_t expected_idid;
  int32_t expected_calls;  // 0: not checked
};

class DasrtRefusal : public ::testing::TestWithParam<RefusalCase> {
 protected:
  void TearDown() override { ierode_ = 0; }
};

TEST_P(DasrtRefusal, ReportsTheResidualsStop) {
  const RefusalCase c = GetParam();
  DasrtProblem p(2, 0, refusing_res);
  p.y = {1.0, 0.0};
  p.yprime = {-1.0, 0.0};
  p.ipar[1] = c.ires;
  p.ipar[2] = c.from_call;
  p.info[10] = c.info11;
  ASSERT_EQ(p.call(1.0), c.expected_idid);
  EXPECT_EQ(p.info[0], -1);
  EXPECT_EQ(p.t, 0.0);
  EXPECT_EQ(p.y[0], 1.0);
  if (c.expected_calls) {
    EXPECT_EQ(p.ipar[0], c.expected_calls);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DasrtRefusal,
    ::testing::Values(
        // IRES -1 every time: ten quarterings of the step, then -10.
        RefusalCase{"RecoverableEveryCall", -1, 1, 0, -10, 10},
        // IRES -2 stops at once.
        RefusalCase{"StopAtOnce", -2, 1, 0, -11, 1},
        // A singular matrix (calls 1 to 3), then a stop on the retry: the stop
        // is reported, not a third singular matrix.
        RefusalCase{"StopAfterSingularMatrix", -2, 4, 0, -11, 4},
        RefusalCase{"InitialDerivativeStop", -2, 1, 1, -12, 1},
        RefusalCase{"InitialDerivativeStopAfterSingularMatrix", -2, 4, 1, -12, 4}),
    [](const ::testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.name); });

TEST_F(Dasrt, FailedInitialDerivativeReportsItsLastStepSize) {
  // First H is 0.001 * (TOUT - T); one singular matrix quarters it before
  // the residual stops the computation.
  DasrtProblem p(2, 0, refusing_res);
  p.y = {1.0, 0.0};
  p.ipar[1] = -2;
  p.ipar[2] = 4;
  p.info[10] = 1;
  p.rwork[2] = 123.0;
  ASSERT_EQ(p.call(1.0), -12);
  EXPECT_EQ(p.hnext(), 0.001 * 0.25);
  EXPECT_EQ(p.tn(), 0.0);
}

TEST_F(Dasrt, ContinuingAfterFailedInitialDerivativeReportsItAgain) {
  // No history was built: a continuation call with IDID still -12 takes no
  // step and calls nothing, it only repeats the error return.
  DasrtProblem p(2, 0, refusing_res);
  p.y = {1.0, 0.0};
  p.ipar[1] = -2;
  p.ipar[2] = 4;
  p.info[10] = 1;
  ASSERT_EQ(p.call(1.0), -12);
  const int32_t residual_calls = p.ipar[0];
  p.info[0] = 1;
  EXPECT_EQ(p.call(1.0), -12);
  EXPECT_EQ(p.ipar[0], residual_calls);
  EXPECT_EQ(p.info[0], -1);
  EXPECT_EQ(p.t, 0.0);
  EXPECT_EQ(p.y[0], 1.0);
  EXPECT_EQ(p.y[1], 0.0);
  EXPECT_EQ(p.nst(), 0);
  EXPECT_EQ(p.hnext(), 0.001 * 0.25);
}

TEST_F(Dasrt, StaleSingularFlagOfAnEarlierProblemIsNotReused) {
  DasrtProblem a(2, 0, singular_res);
  a.y = {1.0, 0.0};
  a.yprime = {-1.0, 0.0};
  ASSERT_EQ(a.call(1.0), -8);
  DasrtProblem b(2, 0, refusing_res);
  b.y = {1.0, 0.0};
  b.yprime = {-1.0, 0.0};
  b.ipar[1] = -2;
  b.ipar[2] = 1;
  EXPECT_EQ(b.call(1.0), -11);
}

struct TestStop {};

int throwing_res(double* t, double* y, double* yp, double* delta, int32_t* ires, double* rpar,
                 int32_t* ipar) {
  if (++ipar[0] >= ipar[2]) throw TestStop{};
  return decay_res(t, y, yp, delta, ires, rpar, ipar);
}

TEST_F(Dasrt, ExceptionFromResidualUnwindsAndNextProblemRuns) {
  DasrtProblem p(1, 0, throwing_res);
  decay_start(p);
  p.ipar[2] = 20;
  EXPECT_THROW(p.call(1.0), TestStop);
  EXPECT_EQ(p.ipar[0], 20);
  DasrtProblem q(1, 0, decay_res, 1e-8);
  q.rpar[0] = 1.0;
  q.y[0] = 1.0;
  q.yprime[0] = -1.0;
  ASSERT_EQ(q.call(1.0), 3);
  EXPECT_NEAR(q.y[0], std::exp(-1.0), 1e-7);
}

TEST_F(Dasrt, StopFlagReturnsAfterFirstGuardedCall) {
  DasrtProblem p(1, 0, decay_res, 1e-8);
  decay_start(p);
  ASSERT_EQ(p.call(0.5), 3);
  p.info[0] = 1;
  const int32_t steps = p.nst(), residuals = p.nre();
  const double y = p.y[0];
  ierode_ = 1;
  p.call(1.0);
  // Stopped after the error weights of the first step: nothing else changed.
  EXPECT_EQ(p.idid, 3);
  EXPECT_EQ(p.t, 0.5);
  EXPECT_EQ(p.y[0], y);
  EXPECT_EQ(p.info[0], 1);
  EXPECT_EQ(p.nst(), steps);
  EXPECT_EQ(p.nre(), residuals);
  ierode_ = 0;
  EXPECT_EQ(p.call(1.0), 3);
  EXPECT_NEAR(p.y[0], std::exp(-1.0), 1e-7);
}

// ---- Illegal input: exact messages, IDID -33, nothing integrated.

struct IllegalCase {
  const char* name;
  std::function<void(DasrtProblem&, double&)> setup;
  const char* expected;
};

class DasrtIllegal : public ::testing::TestWithParam<IllegalCase> {};

TEST_P(DasrtIllegal, WritesItsMessage) {
  const IllegalCase& c = GetParam();
  DasrtProblem p(1, 0, decay_res);
  decay_start(p);
  p.g = always_zero;
  double tout = 1.0;
  c.setup(p, tout);
  const double t0 = p.t;
  const std::string out = captured_stdout([&] { p.call(tout); });
  EXPECT_EQ(out, c.expected);
  EXPECT_EQ(p.idid, -33);
  EXPECT_EQ(p.info[0], -1);
  EXPECT_EQ(p.t, t0);
  EXPECT_EQ(p.nst(), 0);
}

using P = DasrtProblem;

INSTANTIATE_TEST_SUITE_P(
    Inputs, DasrtIllegal,
    ::testing::Values(
        IllegalCase{"InfoOptionNotZeroOrOne", [](P& p, double&) { p.info[4] = 2; },
                    " DASSL--  SOME ELEMENT OF INFO VECTOR IS NOT ZERO OR ONE\n"},
        IllegalCase{"InfoOneNotZeroOrOne", [](P& p, double&) { p.info[0] = 2; },
                    " DASSL--  SOME ELEMENT OF INFO VECTOR IS NOT ZERO OR ONE\n"},
        IllegalCase{"NoEquations", [](P& p, double&) { p.neq = 0; },
                    " DASSL--  NEQ (=I1) .LE. 0\n      In above message,  I1 =         0\n"},
        IllegalCase{"MaxordOutOfRange",
                    [](P& p, double&) {
                      p.info[8] = 1;
                      p.iwork[2] = 6;
                    },
                    " DASSL--  MAXORD (=I1) NOT IN RANGE\n"
                    "      In above message,  I1 =         6\n"},
        IllegalCase{"LowerBandwidthTooLarge",
                    [](P& p, double&) {
                      p.info[5] = 1;
                      p.iwork[0] = 1;
                    },
                    " DASSL--  ML (=I1) ILLEGAL. EITHER .LT. 0 OR .GT. NEQ\n"
                    "      In above message,  I1 =         1\n"},
        IllegalCase{"UpperBandwidthNegative",
                    [](P& p, double&) {
                      p.info[5] = 1;
                      p.iwork[1] = -1;
                    },
                    " DASSL--  MU (=I1) ILLEGAL. EITHER .LT. 0 OR .GT. NEQ\n"
                    "      In above message,  I1 =        -1\n"},
        // 50 + 9 NEQ + NEQ^2 = 60 for NEQ = 1.
        IllegalCase{"RworkOneShort", [](P& p, double&) { p.lrw = 59; },
                    " DASSL--  RWORK LENGTH NEEDED, LENRW (=I1), EXCEEDS LRW (=I2)\n"
                    "      In above message,  I1 =        60   I2 =        59\n"},
        // Root functions add 3 NG.
        IllegalCase{"RworkWithoutRoomForRoots",
                    [](P& p, double&) {
                      p.ng = 2;
                      p.lrw = 65;
                    },
                    " DASSL--  RWORK LENGTH NEEDED, LENRW (=I1), EXCEEDS LRW (=I2)\n"
                    "      In above message,  I1 =        66   I2 =        65\n"},
        IllegalCase{"IworkOneShort", [](P& p, double&) { p.liw = 20; },
                    " DASSL--  IWORK LENGTH NEEDED, LENIW (=I1), EXCEEDS LIW (=I2)\n"
                    "      In above message,  I1 =        21   I2 =        20\n"},
        IllegalCase{"ToutEqualsT",
                    [](P& p, double& tout) {
                      p.t = 1.0;
                      tout = 1.0;
                    },
                    " DASSL--  TOUT (=R1) IS EQUAL TO T (=R2)\n"
                    "      In above,  R1 =   .1000000000000E+01   R2 =   .1000000000000E+01\n"},
        IllegalCase{"NegativeRootCount", [](P& p, double&) { p.ng = -1; },
                    " DASSL--  NG (=I1) .LT. 0\n      In above message,  I1 =        -1\n"},
        IllegalCase{"ZeroHmax",
                    [](P& p, double&) {
                      p.info[6] = 1;
                      p.rwork[1] = 0.0;
                    },
                    " DASSL--  HMAX (=R1) .LT. 0.0\n"
                    "      In above message,  R1 =   .0000000000000E+00\n"},
        IllegalCase{"NegativeRtol", [](P& p, double&) { p.rtol[0] = -1e-6; },
                    " DASSL--  SOME ELEMENT OF RTOL IS .LT. 0\n"},
        IllegalCase{"NegativeAtol", [](P& p, double&) { p.atol[0] = -1e-6; },
                    " DASSL--  SOME ELEMENT OF ATOL IS .LT. 0\n"},
        IllegalCase{"ZeroTolerances",
                    [](P& p, double&) {
                      p.rtol[0] = 0.0;
                      p.atol[0] = 0.0;
                    },
                    " DASSL--  ALL ELEMENTS OF RTOL AND ATOL ARE ZERO\n"},
        IllegalCase{"ZeroWeight",
                    [](P& p, double&) {
                      p.y[0] = 0.0;
                      p.atol[0] = 0.0;
                    },
                    " DASSL--  SOME ELEMENT OF WT IS .LE. 0.0\n"},
        // Closer than 4 u max(|T|, |TOUT|).
        IllegalCase{"ToutTooClose",
                    [](P& p, double& tout) {
                      p.t = 1.0;
                      tout = 1.0 + std::ldexp(1.0, -52);
                    },
                    " DASSL-- TOUT (=R1) TOO CLOSE TO T (=R2) TO START INTEGRATION\n"
                    "      In above,  R1 =   .1000000000000E+01   R2 =   .1000000000000E+01\n"},
        IllegalCase{"FirstStepAgainstDirection",
                    [](P& p, double&) {
                      p.info[7] = 1;
                      p.rwork[2] = -0.1;
                    },
                    " DASSL--  TOUT (=R1) BEHIND T (=R2)\n"
                    "      In above,  R1 =   .1000000000000E+01   R2 =   .0000000000000E+00\n"},
        IllegalCase{"ZeroFirstStep",
                    [](P& p, double&) {
                      p.info[7] = 1;
                      p.rwork[2] = 0.0;
                    },
                    " DASSL--  INFO(8)=1 AND H0=0.0\n"},
        IllegalCase{"TstopBehindT",
                    [](P& p, double&) {
                      p.info[3] = 1;
                      p.rwork[0] = -0.5;
                    },
                    " DASSL--  INFO(4)=1 AND TSTOP (=R1) BEHIND T (=R2)\n"
                    "      In above,  R1 =  -.5000000000000E+00   R2 =   .0000000000000E+00\n"},
        IllegalCase{"TstopBehindTout",
                    [](P& p, double&) {
                      p.info[3] = 1;
                      p.rwork[0] = 0.5;
                    },
                    " DASSL--  INFO(4) = 1 AND TSTOP (=R1) BEHIND TOUT (=R2)\n"
                    "      In above,  R1 =   .5000000000000E+00   R2 =   .1000000000000E+01\n"}),
    [](const ::testing::TestParamInfo<IllegalCase>& i) { return std::string(i.param.name); });

TEST_F(Dasrt, CallAfterFailureWithoutDecisionReportsAndChangesNothing) {
  DasrtProblem p(1, 0, decay_res);
  p.rpar[0] = 1.0;
  p.y[0] = 1.0;
  p.lrw = 10;
  captured_stdout([&] { p.call(1.0); });
  ASSERT_EQ(p.idid, -33);
  const std::string out = captured_stdout([&] { p.call(1.0); });
  EXPECT_EQ(out,
            " DASSL--  THE LAST STEP TERMINATED WITH A NEGATIVE\n"
            " DASSL--  VALUE (=I1) OF IDID AND NO APPROPRIATE\n"
            "      In above message,  I1 =       -33\n"
            " DASSL--  ACTION WAS TAKEN. RUN TERMINATED\n");
  EXPECT_EQ(p.idid, -33);
  EXPECT_EQ(p.info[0], -1);
  EXPECT_EQ(p.t, 0.0);
}

TEST_F(Dasrt, ContinuationWithToutEqualToT) {
  DasrtProblem p(1, 0, decay_res);
  decay_start(p);
  ASSERT_EQ(p.call(0.5), 3);
  p.info[0] = 1;
  const std::string out = captured_stdout([&] { p.call(0.5); });
  EXPECT_EQ(out,
            " DASSL--  TOUT (=R1) IS EQUAL TO T (=R2)\n"
            "      In above,  R1 =   .5000000000000E+00   R2 =   .5000000000000E+00\n");
  EXPECT_EQ(p.idid, -33);
}

// ---- Error control at a fixed tolerance.

TEST_F(Dasrt, ErrorControlOfTheOscillatorAtOneMillionth) {
  // y1 = sin t, y2 = cos t over [0, 10] with RTOL = ATOL = 1e-6. The error test accepts a
  // step when CK * ||E|| <= 1: that takes 173 steps with one error-test failure and ends
  // 1.5e-6 from sin 10. An error test twice as lax (threshold 2) takes 122 steps without a
  // failure and ends 1.8e-5 away: each of the three figures below tells them apart.
  DasrtProblem p(2, 0, oscillator_res, 1e-6);
  p.y = {0.0, 1.0};
  p.yprime = {1.0, 0.0};
  ASSERT_EQ(p.integrate_to(10.0), 3);
  EXPECT_LT(std::fabs(p.y[0] - std::sin(10.0)), 3e-6);
  EXPECT_LT(std::fabs(p.y[1] - std::cos(10.0)), 3e-6);
  EXPECT_GE(p.nst(), 165);
  EXPECT_LE(p.nst(), 180);
  EXPECT_EQ(p.iwork[13], 1);  // NETF, error-test failures
}

// ---- Values that are not a number end the call instead of the search or
// the step going on for ever.

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct NotANumberSearchCase {
  const char* name;
  double x1;
  void (*g)(double x, double* out);
};

class DrootsNotANumber : public ::testing::TestWithParam<NotANumberSearchCase> {};

TEST_P(DrootsNotANumber, EndsTheSearchAtOnce) {
  const NotANumberSearchCase& c = GetParam();
  int32_t ng = 1, jflag = 0, imax = 0, last = 0, jroot = -1;
  double hmin = 1e-10, x0 = 0.0, x1 = c.x1, x = -1.0, alpha = 0.0, x2 = 0.0;
  double g0, g1, gx = 0.0;
  c.g(x0, &g0);
  c.g(x1, &g1);
  int32_t calls = 0;
  for (;;) {
    droots_(&ng, &hmin, &jflag, &x0, &x1, &g0, &g1, &gx, &x, &jroot, &imax, &last, &alpha, &x2);
    ++calls;
    if (jflag != 1) break;
    ASSERT_LT(calls, 60) << "the search goes on";
    c.g(x, &gx);
  }
  EXPECT_EQ(jflag, 5);
  EXPECT_LE(calls, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrootsNotANumber,
    ::testing::Values(
        // The right end itself cannot be evaluated.
        NotANumberSearchCase{"AtTheRightEnd", 1.0,
                             [](double x, double* g) { *g = x < 0.5 ? 1.0 : kNaN; }},
        // A sign change between the ends, but the secant point hits a hole.
        NotANumberSearchCase{
            "AtTheTrialPoint", 1.0,
            [](double x, double* g) { *g = (x > 0.2 && x < 0.95) ? kNaN : x - 0.9; }},
        // An infinite right end makes the secant point itself not a number.
        NotANumberSearchCase{"TrialPointItself", kInf,
                             [](double x, double* g) { *g = x < 1.0 ? -1.0 : 1.0; }}),
    [](const ::testing::TestParamInfo<NotANumberSearchCase>& i) {
      return std::string(i.param.name);
    });

// g = y - 0.5 until t = 0.3, not a number from there on; y = exp(-t) never
// reaches 0.5 before t = 0.3.
int root_not_a_number_late(int32_t*, double* t, double* y, int32_t*, double* g, double*, int32_t*) {
  g[0] = *t < 0.3 ? y[0] - 0.5 : kNaN;
  return 0;
}

int root_not_a_number_at_start(int32_t*, double*, double*, int32_t*, double* g, double*, int32_t*) {
  g[0] = kNaN;
  return 0;
}

struct RootNotANumberCase {
  const char* name;
  dasrt_root_fn g;
  double last_time;  // the call ends at or before this time
};

class DasrtRootNotANumber : public ::testing::TestWithParam<RootNotANumberCase> {
 protected:
  void TearDown() override { ierode_ = 0; }
};

TEST_P(DasrtRootNotANumber, StopsWithMinus11AtTheLastStep) {
  const RootNotANumberCase& c = GetParam();
  DasrtProblem p(1, 1, decay_res, 1e-8);
  p.g = c.g;
  decay_start(p);
  ASSERT_EQ(p.call(2.0), -11);
  EXPECT_EQ(p.info[0], -1);
  // Returned at the integrator's own time with the solution there.
  EXPECT_EQ(p.t, p.tn());
  EXPECT_LE(p.t, c.last_time);
  EXPECT_NEAR(p.y[0], std::exp(-p.t), 1e-6);
  EXPECT_NEAR(p.yprime[0], -std::exp(-p.t), 1e-5);
  // One evaluation per step, and the search stops at the first bad value.
  EXPECT_LE(p.nge(), p.nst() + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DasrtRootNotANumber,
    ::testing::Values(RootNotANumberCase{"AtTheInitialPoint", root_not_a_number_at_start, 0.0},
                      // The step that passes t = 0.3 may reach beyond it.
                      RootNotANumberCase{"AfterSomeSteps", root_not_a_number_late, 1.0}),
    [](const ::testing::TestParamInfo<RootNotANumberCase>& i) {
      return std::string(i.param.name);
    });

// ---- Two root functions over one step: g1 is not a number somewhere inside
// the step (finite at both ends), g2 changes sign in it.

struct InsideStep {
  double a = 0, b = 0;            // the step searched
  double c = 0;                   // where g2 changes sign
  bool concave = false;           // g2 = t - c, or concave with its root just after c
  double s = 1;                   // scale of the concave g2
  double nan_lo = 0, nan_hi = 0;  // g1 is not a number on [nan_lo, nan_hi]
  std::vector<double> at;         // every time G was evaluated at
  std::vector<bool> nan;          // and whether g1 was not a number there
};
InsideStep inside;

// Records the times of its calls: with no root and INFO(3) = 0 those are the
// initial point and the end of every step.
int step_ends(int32_t*, double* t, double*, int32_t*, double* g, double*, int32_t*) {
  inside.at.push_back(*t);
  g[0] = 1.0;
  return 0;
}

int nan_inside_step(int32_t*, double* t, double*, int32_t*, double* g, double*, int32_t*) {
  const bool nan = *t >= inside.nan_lo && *t <= inside.nan_hi;
  inside.at.push_back(*t);
  inside.nan.push_back(nan);
  g[0] = nan ? kNaN : 1.0;
  if (!inside.concave) {
    g[1] = *t - inside.c;
  } else {
    // 1 - exp(-(t - r)/s) with r = c + half an ulp: no double is its root,
    // c gives a negative value and the next double a positive one.
    const double half_ulp = 0.5 * (std::nextafter(inside.c, 1.0) - inside.c);
    g[1] = 1.0 - std::exp(-((*t - inside.c) - half_ulp) / inside.s);
  }
  return 0;
}

struct InsideStepCase {
  const char* name;
  // Sets c, the shape of g2 and the window of g1 for the step [a, b] with
  // the root resolution hming of that step.
  void (*place)(double hming);
  // Trial points inside the step where g1 is finite, at least.
  long finite_trials;
};

void PrintTo(const InsideStepCase& c, std::ostream* os) { *os << c.name; }

class DasrtRootNotANumberInsideAStep : public ::testing::TestWithParam<InsideStepCase> {
 protected:
  void TearDown() override { ierode_ = 0; }
};

TEST_P(DasrtRootNotANumberInsideAStep, StopsWithMinus11AndNoRoot) {
  const InsideStepCase& c = GetParam();
  // The steps of y' = -y towards 2; the root functions do not change them.
  inside = InsideStep{};
  {
    DasrtProblem dry(1, 1, decay_res, 1e-6);
    dry.g = step_ends;
    decay_start(dry);
    ASSERT_EQ(dry.call(2.0), 3);
  }
  const int32_t k = 20;  // the step searched
  ASSERT_GT(inside.at.size(), static_cast<size_t>(k + 1));
  const double a = inside.at[k - 1], b = inside.at[k];
  // The resolution of every root decision after that step:
  // 100 UROUND (|TN| + |H|), UROUND = 2^-52.
  const double hming = 100.0 * std::ldexp(1.0, -52) * (std::fabs(b) + std::fabs(b - a));
  inside = InsideStep{};
  inside.a = a;
  inside.b = b;
  c.place(hming);
  ASSERT_TRUE(inside.nan_lo > a && inside.nan_hi < b);

  DasrtProblem p(1, 2, decay_res, 1e-6);
  p.g = nan_inside_step;
  decay_start(p);
  EXPECT_EQ(p.call(2.0), -11);
  EXPECT_EQ(p.info[0], -1);
  EXPECT_EQ(p.jroot[0], 0);
  EXPECT_EQ(p.jroot[1], 0);
  // The call ends at the step whose search met the value, with the solution
  // there.
  EXPECT_EQ(p.t, b);
  EXPECT_EQ(p.tn(), b);
  EXPECT_NEAR(p.y[0], std::exp(-b), 1e-5);
  // The search stops at the first value that is not a number.
  ASSERT_FALSE(inside.nan.empty());
  EXPECT_TRUE(inside.nan.back());
  EXPECT_EQ(std::count(inside.nan.begin(), inside.nan.end(), true), 1);
  long finite_trials = 0;
  for (size_t i = 0; i < inside.at.size(); ++i) {
    if (inside.at[i] > a && inside.at[i] < b && !inside.nan[i]) ++finite_trials;
  }
  EXPECT_GE(finite_trials, c.finite_trials);
}

INSTANTIATE_TEST_SUITE_P(Cases, DasrtRootNotANumberInsideAStep,
                         ::testing::Values(
                             // g1 is not a number on the middle half of the step, where g2 = t - c
                             // crosses zero; the first secant point falls there.
                             InsideStepCase{"InTheMiddleOfTheStep",
                                            [](double) {
                                              const double w = inside.b - inside.a;
                                              inside.c = inside.a + 0.5 * w;
                                              inside.nan_lo = inside.a + 0.25 * w;
                                              inside.nan_hi = inside.b - 0.25 * w;
                                            },
                                            0},
                             // g1 is not a number only within hming after the root of g2. A search
                             // that ends must take the right end of its final bracket, no wider
                             // than hming and holding the root, from there: the concave g2 is
                             // approached by finite trial points first, and the value appears at
                             // the one that closes the bracket.
                             InsideStepCase{"WithinTheRootResolution",
                                            [](double hming) {
                                              const double w = inside.b - inside.a;
                                              inside.c = inside.a + 0.5 * w;
                                              inside.concave = true;
                                              inside.s = 0.1 * w;
                                              inside.nan_lo = std::nextafter(inside.c, 1.0);
                                              inside.nan_hi = inside.c + hming;
                                            },
                                            5}),
                         [](const ::testing::TestParamInfo<InsideStepCase>& i) {
                           return std::string(i.param.name);
                         });

// Residual of the oscillator (coupled) or of two independent decays, whose
// second component is not a number from t = 0.5 on.
int oscillator_not_a_number_late(double* t, double* y, double* yp, double* delta, int32_t*, double*,
                                 int32_t*) {
  delta[0] = y[1] - yp[0];
  delta[1] = *t < 0.5 ? -y[0] - yp[1] : kNaN;
  return 0;
}

int decays_not_a_number_late(double* t, double* y, double* yp, double* delta, int32_t*, double*,
                             int32_t*) {
  delta[0] = -y[0] - yp[0];
  delta[1] = *t < 0.5 ? -y[1] - yp[1] : kNaN;
  return 0;
}

struct ErrorNotANumberCase {
  const char* name;
  dasrt_res_fn res;
  std::vector<double> y0, yp0;
};

class DasrtErrorNotANumber : public ::testing::TestWithParam<ErrorNotANumberCase> {
 protected:
  void TearDown() override { ierode_ = 0; }
};

TEST_P(DasrtErrorNotANumber, FailsTheErrorTestUntilTheStepIsTooSmall) {
  // The coupled system spreads the value to every component of the
  // correction, whose norm is then 0; the independent one keeps it in one
  // component, whose norm is not a number. Neither step may be accepted.
  const ErrorNotANumberCase& c = GetParam();
  DasrtProblem p(2, 0, c.res, 1e-8);
  p.y = c.y0;
  p.yprime = c.yp0;
  const int32_t idid = p.integrate_to(2.0);
  // The steps creep up to the hole until the shortened step falls below
  // HMIN: -6, repeated error-test failures.
  EXPECT_EQ(idid, -6);
  EXPECT_EQ(p.t, p.tn());
  EXPECT_LT(p.t, 0.5);
  EXPECT_GT(p.t, 0.5 - 1e-9);
  EXPECT_FALSE(std::isnan(p.y[0]) || std::isnan(p.y[1]));
  EXPECT_FALSE(std::isnan(p.yprime[0]) || std::isnan(p.yprime[1]));
  EXPECT_LT(p.nre(), 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DasrtErrorNotANumber,
    ::testing::Values(
        ErrorNotANumberCase{"Coupled", oscillator_not_a_number_late, {0.0, 1.0}, {1.0, 0.0}},
        ErrorNotANumberCase{"Independent", decays_not_a_number_late, {1.0, 1.0}, {-1.0, -1.0}}),
    [](const ::testing::TestParamInfo<ErrorNotANumberCase>& i) {
      return std::string(i.param.name);
    });

}  // namespace
