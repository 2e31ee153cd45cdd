// The DASSL driver without root finding: the same answers as the
// root-finding driver without root functions, its smaller work arrays, and
// its messages through the SLATEC-style handler.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "dasrt_problem.h"
#include "numerics/numerics.h"
#include "support/std_capture.h"

using namespace dasrt_problems;

namespace {

using P = DasrtProblem;

// The frame xermsg_ puts around a recoverable message from DDASSL; BODY is
// the message's lines with their prefix.
std::string recoverable(const std::string& body, int32_t nerr) {
  return " ***MESSAGE FROM ROUTINE DDASSL IN LIBRARY SLATEC.\n"
         " ***POTENTIALLY RECOVERABLE ERROR, PROGRAM CONTINUES.\n" +
         body + " *  ERROR NUMBER = " + std::to_string(nerr) + "\n *   \n ***END OF MESSAGE\n \n";
}

// y' = -y, y(0) = 1 on the driver without root finding.
P decay(double tol = 1e-8) {
  P p = P::without_roots(1, decay_res, tol);
  decay_start(p);
  return p;
}

// ---- Same answers as ddasrt_ with NG = 0.

struct SameCase {
  const char* name;
  int32_t neq;
  dasrt_res_fn res;
  std::function<void(P&)> setup;
  std::vector<double> touts;
  // Known solution at the last TOUT, and how close the integrator must be.
  std::function<double(int32_t)> exact;
  double tol;
};

class DasslSameAsDasrt : public ::testing::TestWithParam<SameCase> {};

TEST_P(DasslSameAsDasrt, SameStepsAndValuesAsTheRootFindingDriver) {
  const SameCase& c = GetParam();
  P dassl = P::without_roots(c.neq, c.res);
  P dasrt(c.neq, 0, c.res);
  c.setup(dassl);
  c.setup(dasrt);
  for (double tout : c.touts) {
    // The methods, the step machinery and the unit roundoff (2^-52) are the
    // same: every value agrees to the last bit.
    ASSERT_EQ(dassl.integrate_to(tout), 3);
    ASSERT_EQ(dasrt.integrate_to(tout), 3);
    EXPECT_EQ(dassl.t, dasrt.t);
    EXPECT_EQ(dassl.y, dasrt.y) << "t = " << tout;
    EXPECT_EQ(dassl.yprime, dasrt.yprime) << "t = " << tout;
    EXPECT_EQ(dassl.nst(), dasrt.nst());
    EXPECT_EQ(dassl.nre(), dasrt.nre());
    EXPECT_EQ(dassl.nje(), dasrt.nje());
    EXPECT_EQ(dassl.tn(), dasrt.tn());
    EXPECT_EQ(dassl.hnext(), dasrt.hnext());
  }
  for (int32_t i = 0; i < c.neq; ++i) {
    EXPECT_NEAR(dassl.y[i], c.exact(i), c.tol) << "component " << i;
  }
  EXPECT_EQ(dassl.rwork[8], std::ldexp(1.0, -52));  // UROUND
  // LENPD is kept in IWORK(16), one element before the root finder's place.
  const int32_t lenpd = dasrt.iwork[16];
  EXPECT_EQ(dassl.iwork[15], lenpd);
}

void band(P& p) {
  p.info[5] = 1;
  p.iwork[0] = 1;
  p.iwork[1] = 1;
}

double diffusion_at_2(int32_t i) { return diffusion_exact(i, 2.0); }

INSTANTIATE_TEST_SUITE_P(Problems, DasslSameAsDasrt,
                         ::testing::Values(SameCase{"DecayToTen",
                                                    1,
                                                    decay_res,
                                                    decay_start,
                                                    {1.0, 10.0},
                                                    [](int32_t) { return std::exp(-10.0); },
                                                    1e-7},
                                           SameCase{"RobertsonDenseDifferences",
                                                    3,
                                                    robertson_res,
                                                    robertson_start,
                                                    {0.4, 4.0, 40.0},
                                                    [](int32_t i) { return kRobertsonAt40[i]; },
                                                    1e-6},
                                           SameCase{"RobertsonDenseJacobian",
                                                    3,
                                                    robertson_res,
                                                    [](P& p) {
                                                      robertson_start(p);
                                                      p.info[4] = 1;
                                                      p.jac = robertson_jac;
                                                    },
                                                    {0.4, 4.0, 40.0},
                                                    [](int32_t i) { return kRobertsonAt40[i]; },
                                                    1e-6},
                                           SameCase{"DiffusionBandDifferences",
                                                    kDiffusionN,
                                                    diffusion_res,
                                                    [](P& p) {
                                                      diffusion_start(p);
                                                      band(p);
                                                    },
                                                    {2.0},
                                                    diffusion_at_2,
                                                    1e-6},
                                           SameCase{"DiffusionBandJacobian",
                                                    kDiffusionN,
                                                    diffusion_res,
                                                    [](P& p) {
                                                      diffusion_start(p);
                                                      band(p);
                                                      p.info[4] = 1;
                                                      p.jac = diffusion_jac_band;
                                                    },
                                                    {2.0},
                                                    diffusion_at_2,
                                                    1e-6},
                                           SameCase{"DiffusionDenseJacobian",
                                                    kDiffusionN,
                                                    diffusion_res,
                                                    [](P& p) {
                                                      diffusion_start(p);
                                                      p.info[4] = 1;
                                                      p.jac = diffusion_jac_dense;
                                                    },
                                                    {2.0},
                                                    diffusion_at_2,
                                                    1e-6}),
                         [](const ::testing::TestParamInfo<SameCase>& i) {
                           return std::string(i.param.name);
                         });

// ---- A stop time shortens a user-given first step.

// y' = -k y - c with k = rpar(1), c = rpar(4); records in rpar(2) and
// rpar(3) the largest and the smallest T the residual was evaluated at.
int recording_res(double* t, double* y, double* yp, double* delta, int32_t*, double* rpar,
                  int32_t*) {
  rpar[1] = std::max(rpar[1], *t);
  rpar[2] = std::min(rpar[2], *t);
  delta[0] = -rpar[0] * y[0] - rpar[3] - yp[0];
  return 0;
}

struct FirstStepCase {
  const char* name;
  double t0;
  double k, c;   // y' = -k y - c, y(t0) = 1
  double tstop;  // also TOUT
  double h0;     // user-given first step, longer than TSTOP - T
  double tol;
  double ytol;   // how close Y must be to the closed form at TSTOP
  int32_t idid;  // 3: TN lands on TSTOP = TOUT; 2: just short of it
  double tn;     // where the last step ends
};

void PrintTo(const FirstStepCase& c, std::ostream* os) { *os << c.name; }

// y(t) = exp(-k (t - t0)) for the decay (c = 0), 1 - c (t - t0) for the
// ramp (k = 0).
double closed_form(const FirstStepCase& c, double t) {
  return c.k != 0.0 ? std::exp(-c.k * (t - c.t0)) : 1.0 - c.c * (t - c.t0);
}

class DriverFirstStepBeyondTstop
    : public ::testing::TestWithParam<std::tuple<bool, FirstStepCase>> {};

TEST_P(DriverFirstStepBeyondTstop, NeverEvaluatesBeyondTstopAndReturnsThere) {
  const bool root_finding = std::get<0>(GetParam());
  const FirstStepCase& c = std::get<1>(GetParam());
  P p = root_finding ? P(1, 0, recording_res, c.tol) : P::without_roots(1, recording_res, c.tol);
  p.t = c.t0;
  p.y[0] = 1.0;
  p.yprime[0] = -c.k - c.c;
  p.rpar[0] = c.k;
  p.rpar[1] = -std::numeric_limits<double>::infinity();
  p.rpar[2] = std::numeric_limits<double>::infinity();
  p.rpar[3] = c.c;
  p.info[3] = 1;  // stop time in RWORK(1)
  p.rwork[0] = c.tstop;
  p.info[7] = 1;  // first step in RWORK(3)
  p.rwork[2] = c.h0;
  const int32_t idid = p.call(c.tstop);
  // TOUT = TSTOP: reached as TOUT (3) or, when the last step ends just
  // short of it, as TSTOP (2); either way at TSTOP exactly.
  EXPECT_EQ(idid, c.idid);
  EXPECT_EQ(p.t, c.tstop);
  EXPECT_EQ(p.tn(), c.tn);
  EXPECT_LE(p.rpar[1], std::max(c.t0, c.tstop));
  EXPECT_GE(p.rpar[2], std::min(c.t0, c.tstop));
  EXPECT_NEAR(p.y[0], closed_form(c, c.tstop), c.ytol);
  EXPECT_NEAR(p.yprime[0], -c.k * closed_form(c, c.tstop) - c.c, 10 * c.ytol);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, DriverFirstStepBeyondTstop,
    ::testing::Combine(
        ::testing::Bool(),
        ::testing::Values(
            // From 0 to a power of two every step cut back to TSTOP,
            // h := TSTOP - TN, lands on it exactly: TN + h = TSTOP.
            //
            // Loose tolerances: one implicit Euler step of 1/64 may do,
            // 1/(1 + 1/64) against exp(-1/64), 1.2e-4 apart.
            FirstStepCase{"ShortForward", 0.0, 1.0, 0.0, 1.0 / 64, 1.0, 1e-4, 1e-3, 3, 1.0 / 64},
            FirstStepCase{"ShortBackward", 0.0, 1.0, 0.0, -1.0 / 64, -1.0, 1e-4, 1e-3, 3,
                          -1.0 / 64},
            // Tight tolerances: the first step, cut from 4 to 1, fails the
            // error test and shrinks; the last step is again cut back to land
            // on TSTOP.
            FirstStepCase{"LongForward", 0.0, 1.0, 0.0, 1.0, 4.0, 1e-8, 1e-6, 3, 1.0},
            FirstStepCase{"LongBackward", 0.0, 1.0, 0.0, -1.0, -4.0, 1e-8, 1e-5, 3, -1.0},
            // The ramp y = 1 - (t + 0.3) from -0.3 to 0.4: its predictor is
            // exact, so the first step passes the error test whatever its
            // length. h = 0.4 - (-0.3) rounds to 0.7 and
            // -0.3 + 0.7 to 0.39999999999999997, an ulp short of TSTOP, so
            // the call ends at TSTOP itself, not at TN.
            FirstStepCase{"LandsJustShort", -0.3, 0.0, 1.0, 0.4, 4.0, 1e-6, 1e-12, 2,
                          0.39999999999999997})),
    [](const ::testing::TestParamInfo<std::tuple<bool, FirstStepCase>>& i) {
      return std::string(std::get<0>(i.param) ? "Ddasrt" : "Ddassl") + std::get<1>(i.param).name;
    });

// ---- Illegal input: one message, IDID -33, INFO(1) = -1.

struct IllegalCase {
  const char* name;
  std::function<void(P&, double&)> setup;
  const char* body;
  int32_t nerr;
};

class DasslIllegal : public ::testing::TestWithParam<IllegalCase> {
 protected:
  void TearDown() override { xeruni_ = XerUnits{}; }
};

TEST_P(DasslIllegal, WritesItsMessageAndRefuses) {
  const IllegalCase& c = GetParam();
  P p = decay();
  double tout = 1.0;
  c.setup(p, tout);
  const double t0 = p.t;
  const std::string out = captured_stdout([&] { p.call(tout); });
  EXPECT_EQ(out, recoverable(c.body, c.nerr));
  EXPECT_EQ(p.idid, -33);
  EXPECT_EQ(p.info[0], -1);
  EXPECT_EQ(p.t, t0);
  EXPECT_EQ(p.nst(), 0);
}

// Integers in "(I8)", reals in "(1P,D15.6)" and a blank.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DasslIllegal,
    ::testing::Values(
        IllegalCase{"InfoOptionNotZeroOrOne", [](P& p, double&) { p.info[4] = 2; },
                    " *  SOME ELEMENT OF INFO VECTOR IS NOT ZERO OR ONE\n", 1},
        IllegalCase{"NoEquations", [](P& p, double&) { p.neq = 0; }, " *  NEQ =        0 .LE. 0\n",
                    2},
        // Too wide for eight characters.
        IllegalCase{"EquationCountTooWideForItsField", [](P& p, double&) { p.neq = -123456789; },
                    " *  NEQ = ******** .LE. 0\n", 2},
        IllegalCase{"MaxordSeven",
                    [](P& p, double&) {
                      p.info[8] = 1;
                      p.iwork[2] = 7;
                    },
                    " *  MAXORD =        7 NOT IN RANGE\n", 3},
        // 40 + 9 NEQ + NEQ^2 = 50 for NEQ = 1 (the fixture gives exactly that).
        IllegalCase{"RworkOneShort", [](P& p, double&) { p.lrw = 49; },
                    " *  RWORK LENGTH NEEDED, LENRW =       50, EXCEEDS LRW =       49\n", 4},
        IllegalCase{"IworkOneShort", [](P& p, double&) { p.liw = 20; },
                    " *  IWORK LENGTH NEEDED, LENIW =       21, EXCEEDS LIW =       20\n", 5},
        IllegalCase{"NegativeRtol", [](P& p, double&) { p.rtol[0] = -1e-6; },
                    " *  SOME ELEMENT OF RTOL IS .LT. 0\n", 6},
        IllegalCase{"NegativeAtol", [](P& p, double&) { p.atol[0] = -1e-6; },
                    " *  SOME ELEMENT OF ATOL IS .LT. 0\n", 7},
        IllegalCase{"ZeroTolerances",
                    [](P& p, double&) {
                      p.rtol[0] = 0.0;
                      p.atol[0] = 0.0;
                    },
                    " *  ALL ELEMENTS OF RTOL AND ATOL ARE ZERO\n", 8},
        IllegalCase{"TstopBehindTout",
                    [](P& p, double&) {
                      p.info[3] = 1;
                      p.rwork[0] = 0.5;
                    },
                    " *  INFO(4) = 1 AND TSTOP =    5.000000D-01  BEHIND TOUT =    1.000000D+00\n",
                    9},
        IllegalCase{"ZeroHmax",
                    [](P& p, double&) {
                      p.info[6] = 1;
                      p.rwork[1] = 0.0;
                    },
                    " *  HMAX =    0.000000D+00  .LT. 0.0\n", 10},
        IllegalCase{"FirstStepAgainstDirection",
                    [](P& p, double&) {
                      p.info[7] = 1;
                      p.rwork[2] = -0.1;
                    },
                    " *  TOUT =    1.000000D+00  BEHIND T =    0.000000D+00\n", 11},
        IllegalCase{"ZeroFirstStep",
                    [](P& p, double&) {
                      p.info[7] = 1;
                      p.rwork[2] = 0.0;
                    },
                    " *  INFO(8)=1 AND H0=0.0\n", 12},
        IllegalCase{"ZeroWeight",
                    [](P& p, double&) {
                      p.y[0] = 0.0;
                      p.atol[0] = 0.0;
                    },
                    " *  SOME ELEMENT OF WT IS .LE. 0.0\n", 13},
        // Closer than 4 u max(|T|, |TOUT|); the text wraps at its last blank
        // within 73 characters.
        IllegalCase{"ToutTooClose",
                    [](P& p, double& tout) {
                      p.t = 1.0;
                      tout = 1.0 + std::ldexp(1.0, -52);
                    },
                    " *  TOUT =    1.000000D+00  TOO CLOSE TO T =    1.000000D+00  TO START\n"
                    " *  INTEGRATION\n",
                    14},
        IllegalCase{"TstopBehindT",
                    [](P& p, double&) {
                      p.info[3] = 1;
                      p.rwork[0] = -0.5;
                    },
                    " *  INFO(4)=1 AND TSTOP =   -5.000000D-01  BEHIND T =    0.000000D+00\n", 15},
        IllegalCase{"LowerBandwidthTooLarge",
                    [](P& p, double&) {
                      p.info[5] = 1;
                      p.iwork[0] = 1;
                    },
                    " *  ML =        1 ILLEGAL.  EITHER .LT. 0 OR .GT. NEQ\n", 17},
        IllegalCase{"UpperBandwidthNegative",
                    [](P& p, double&) {
                      p.info[5] = 1;
                      p.iwork[1] = -1;
                    },
                    " *  MU =       -1 ILLEGAL.  EITHER .LT. 0 OR .GT. NEQ\n", 18},
        IllegalCase{"ToutEqualsT",
                    [](P& p, double& tout) {
                      p.t = 1.0;
                      tout = 1.0;
                    },
                    " *  TOUT = T =    1.000000D+00\n", 19},
        // A three-digit exponent takes the place of the exponent letter.
        IllegalCase{"ToutEqualsTWithThreeDigitExponent",
                    [](P& p, double& tout) {
                      p.t = 1e-100;
                      tout = 1e-100;
                    },
                    " *  TOUT = T =    1.000000-100\n", 19}),
    [](const ::testing::TestParamInfo<IllegalCase>& i) { return std::string(i.param.name); });

TEST(Dassl, ContinuationWithToutEqualToTIsRefused) {
  P p = decay();
  ASSERT_EQ(p.call(0.5), 3);
  p.info[0] = 1;
  const std::string out = captured_stdout([&] { p.call(0.5); });
  EXPECT_EQ(out, recoverable(" *  TOUT = T =    5.000000D-01\n", 19));
  EXPECT_EQ(p.idid, -33);
  EXPECT_EQ(p.info[0], -1);
}

// ---- Integration failures.

TEST(Dassl, FiveHundredStepsWithoutToutReturnMinusOneSilently) {
  P p = P::without_roots(2, oscillator_res, 1e-10);
  p.y = {0.0, 1.0};
  p.yprime = {1.0, 0.0};
  const std::string out = captured_stdout([&] { p.call(300.0); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(p.idid, -1);
  EXPECT_EQ(p.info[0], -1);
  EXPECT_EQ(p.nst(), 500);
  EXPECT_EQ(p.t, p.tn());
  EXPECT_NEAR(p.y[0], std::sin(p.t), 1e-6);
  // The caller may go on for 500 more.
  p.info[0] = 1;
  captured_stdout([&] { p.call(300.0); });
  EXPECT_EQ(p.nst(), 1000);
}

// Sets IRES = -2 (stop) on every call.
int stopping_res(double*, double* y, double* yp, double* delta, int32_t* ires, double*, int32_t*) {
  delta[0] = -y[0] - yp[0];
  *ires = -2;
  return 0;
}

// y' = 1e30 from y(0) = 1 (y'(0) stays -1): a slope that no step of at
// least HMIN follows within the tolerances 1e-2, so every try of the first
// step fails the error test.
int steep_res(double*, double*, double* yp, double* delta, int32_t*, double*, int32_t*) {
  delta[0] = 1e30 - yp[0];
  return 0;
}

// dF/dy + cj dF/dy' of steep_res. A difference quotient would lose cj dy'
// against 1e30 and find the matrix singular.
int steep_jac(double*, double*, double*, double* pd, double* cj, double*, int32_t*) {
  pd[0] = -*cj;
  return 0;
}

struct FailureCase {
  const char* name;
  std::function<void(P&)> setup;
  int32_t idid;
  const char* body;
  double h;  // RWORK(3) after the return
};

class DasslFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DasslFailure, WritesTheMessageWithTAndH) {
  const FailureCase& c = GetParam();
  P p = decay(1e-2);
  c.setup(p);
  const std::string out = captured_stdout([&] { p.call(1.0); });
  EXPECT_EQ(out, recoverable(c.body, c.idid));
  EXPECT_EQ(p.idid, c.idid);
  EXPECT_EQ(p.info[0], -1);
  EXPECT_EQ(p.t, 0.0);
  EXPECT_EQ(p.tn(), 0.0);
  EXPECT_DOUBLE_EQ(p.hnext(), c.h);
}

// With tolerances 1e-2 at y = 1, y' = -1 the first step is 0.001 (TOUT = 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, DasslFailure,
    ::testing::Values(
        FailureCase{"ResidualStops", [](P& p) { p.res = stopping_res; }, -11,
                    " *  AT T =    0.000000D+00  AND STEPSIZE H =    1.000000D-03  IRES WAS EQUAL\n"
                    " *  TO MINUS TWO\n",
                    1e-3},
        FailureCase{"ResidualStopsTheInitialDerivative",
                    [](P& p) {
                      p.res = stopping_res;
                      p.info[10] = 1;
                    },
                    -12,
                    " *  AT T =    0.000000D+00  AND STEPSIZE H =    1.000000D-03  THE INITIAL\n"
                    " *  YPRIME COULD NOT BE COMPUTED\n",
                    1e-3},
        // 100 u |y| / (2e-20) > 1: the tolerances are raised.
        FailureCase{"TooMuchAccuracy",
                    [](P& p) {
                      p.rtol[0] = 1e-20;
                      p.atol[0] = 1e-20;
                    },
                    -2,
                    " *  AT T =    0.000000D+00  TOO MUCH ACCURACY REQUESTED FOR PRECISION OF\n"
                    " *  MACHINE. RTOL AND ATOL WERE INCREASED TO APPROPRIATE VALUES\n",
                    // 0.5 / (|y'| / wt): the steep start shortens the first step.
                    1e-20},
        // The first step h0 = 0.001 is tried with h = h0 / 4^n. Each try is of
        // order 1 after a notional step h0 (PSI(1) keeps h0): ALPHA(2) =
        // SIGMA(2) = CK = h / (h0 + h). The corrector, exact for the linear
        // residual, gives E = 1e30 h; with wt = 0.01 |1| + 0.01 = 0.02,
        // CK ENORM = h / (h0 + h) * 5e31 h, about 5e34 h^2. The first try has
        // 2.5e28, so R = max(0.25, 0.9 (2 EST)^(-1/2)) = 0.25; later ones
        // take 0.25 too. HMIN = 4 u max(|TN|, |TOUT|) = 2^-50 = 8.88e-16:
        // h0 / 4^20 = 9.09e-16 is still tried and fails (CK ENORM = 4.1e4);
        // h0 / 4^21 = 2.2737367544e-16 falls below HMIN, and the call ends
        // at TN = 0 with that H.
        FailureCase{"ErrorTestFailsRepeatedly",
                    [](P& p) {
                      p.res = steep_res;
                      p.info[4] = 1;
                      p.jac = steep_jac;
                    },
                    -6,
                    " *  AT T =    0.000000D+00  AND STEPSIZE H =    2.273737D-16  THE ERROR TEST\n"
                    " *  FAILED REPEATEDLY OR WITH ABS(H)=HMIN\n",
                    std::ldexp(1e-3, -42)}),
    [](const ::testing::TestParamInfo<FailureCase>& i) { return std::string(i.param.name); });

// ---- A call after a failure without deciding how to go on.

TEST(DasslDeathTest, CallWithInfoMinusOneIsFatal) {
  P p = decay();
  p.lrw = 10;
  captured_stdout([&] { p.call(1.0); });
  ASSERT_EQ(p.idid, -33);
  ASSERT_EQ(p.info[0], -1);
  EXPECT_EXIT(
      {
        dup2(2, 1);
        p.call(1.0);
      },
      ::testing::ExitedWithCode(0),
      ::testing::Eq(std::string(
          " ***MESSAGE FROM ROUTINE DDASSL IN LIBRARY SLATEC.\n"
          " ***FATAL ERROR, PROGRAM ABORTED.\n"
          " *  THE LAST STEP TERMINATED WITH A NEGATIVE VALUE OF IDID =      -33 AND NO\n"
          " *  APPROPRIATE ACTION WAS TAKEN.  RUN TERMINATED\n"
          " *  ERROR NUMBER = -998\n"
          " *   \n"
          " ***END OF MESSAGE\n"
          " \n"
          " ***JOB ABORT DUE TO FATAL ERROR.\n")));
}

}  // namespace
