// The DASRT integrator against problems with known solutions, its root
// location, its status codes and its messages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dasrt_problem.h"
#include "numerics/numerics.h"
#include "stdout_capture.h"

using namespace dasrt_problems;

namespace {

const double kPi = 3.14159265358979323846;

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
  p.rpar[0] = 1.0;
  p.y[0] = 1.0;
  p.yprime[0] = -1.0;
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
  p.rpar[0] = 1.0;
  p.y[0] = 1.0;
  p.yprime[0] = -1.0;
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
  p.rpar[0] = 1.0;
  p.y[0] = 1.0;
  p.yprime[0] = -1.0;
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
  p.rpar[0] = 1.0;
  p.y[0] = 1.0;
  p.yprime[0] = -1.0;
  const std::string out = captured_stdout([&] { p.call(1.0); });
  EXPECT_EQ(out,
            " DASSL--  ONE OR MORE COMPONENTS OF G HAS A ROOT\n"
            "          TOO NEAR TO THE INITIAL POINT\n");
  EXPECT_EQ(p.idid, -33);
  EXPECT_EQ(p.info[0], -1);
  EXPECT_EQ(p.t, 0.0);
  EXPECT_EQ(p.nge(), 2);
}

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
  p.info[1] = 1;
  p.rtol = {1e-8, 1e-8, 1e-8};
  // y2 stays below 4e-5 and needs a small absolute tolerance of its own.
  p.atol = {1e-8, 1e-12, 1e-8};
  p.y = {1.0, 0.0, 0.0};
  p.yprime = {-0.04, 0.04, 0.0};
  for (double tout : {0.4, 4.0, 40.0}) {
    ASSERT_EQ(p.integrate_to(tout), 3);
    EXPECT_NEAR(p.y[0] + p.y[1] + p.y[2], 1.0, 1e-12) << "t = " << tout;
  }
  // Reference solution at t = 40.
  EXPECT_NEAR(p.y[0], 0.7158270687193941, 1e-6);
  EXPECT_NEAR(p.y[1], 9.185534764557e-6, 1e-10);
  EXPECT_NEAR(p.y[2], 0.2841637457458, 1e-6);
  EXPECT_GT(p.nje(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Jacobians, DasrtRobertson,
    ::testing::Values(RobertsonCase{"DifferenceQuotients", 0}, RobertsonCase{"Analytic", 1}),
    [](const ::testing::TestParamInfo<RobertsonCase>& i) { return std::string(i.param.name); });

}  // namespace
