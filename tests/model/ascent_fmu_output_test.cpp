/* Tests of the AscentPilot output equations: coverage, aliases, linear equations, assertions. */
#include <math.h>
#include <string.h>

#include <iterator>

#include "model/ascent_fmu_forms.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_error_codes.h"
#include "model_fixture.h"

namespace {

using namespace ascent_model;
#include "model/ascent_fmu_alias_copies.inc"

class FunctionDAEOutput : public ModelFixture {
 protected:
  /* Runs functionDAE_output; returns the assertion's exception message, or "" when none. */
  std::string outputAssertion() {
    try {
      functionDAE_output();
    } catch (const TerminateSimulationException& e) {
      EXPECT_EQ(e.getTerminateCode(), SIM_EXIT_ASSERT);
      return e.getMessage();
    }
    return "";
  }
};

/* Every algebraic variable but the inputs is written by functionODE and
 * functionDAE_output, and every alias equals its source afterwards. The inputs are
 * non-zero so that no linear equation keeps an old value. */
TEST_F(FunctionDAEOutput, WritesEveryAlgebraicAndAlias) {
  const double sentinel = -123456.789;
  for (int i = 0; i < data->nAlgebraics; ++i) a(i) = sentinel;
  const double inputs[] = {1.0, -2.0, 3.0, 7.0e6, 0.5, 0.0, -5.0};
  for (int i = 0; i < 7; ++i) a(idx::direction1 + i) = inputs[i];
  data->initialization = 1;
  data->discreteEvaluation = 1;
  functionODE();
  functionDAE_output();
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_NONE);
  for (int i = 0; i < idx::direction1; ++i) EXPECT_NE(a(i), sentinel) << "a[" << i << "]";
  auto checkAliases = [&](const AliasCopy* copies, size_t n) {
    for (size_t k = 0; k < n; ++k)
      EXPECT_EQ(a(copies[k].target), valueOf(data, copies[k].source))
          << "a[" << copies[k].target << "]";
  };
  checkAliases(outputBlock6Copies, std::size(outputBlock6Copies));
  checkAliases(outputBlock7Copies, std::size(outputBlock7Copies));
}

/* position = (0, 0, 5), direction = 0, before the launch (time 0 < 500):
 *   a3 = |0| + |0| + |5| = 5, a6 = 5/5 = 1, a4 = a5 = 0
 *   launchSwitch.y a37 = 0, so the switches give altitudeConverter*.const.k = 0
 *   steps give their offsets: a38 = -2319344.33895888, a39 = -1348580.9065405, ...
 *   y[1] = a38 + a39 = -3667925.24549938
 *   y[2] = -726055.60277378 + 1966024.53833199 = 1239968.93555821
 *   y[3] = 5485752.91997554 - 309962.986807952 = 5175789.933167588
 * The direction equations (a13 = 0, b = 0) take the warning path: old values, no error. */
TEST_F(FunctionDAEOutput, PositionBeforeLaunch) {
  a(idx::position1 + 2) = 5.0;
  a(14) = a(15) = a(16) = 0.25;
  data->initialization = 1;
  functionODE();
  functionDAE_output();
  EXPECT_EQ(a(6), 1.0);
  EXPECT_EQ(a(4), 0.0);
  EXPECT_EQ(a(38), -2319344.33895888);
  EXPECT_EQ(a(47), 0.0);
  EXPECT_EQ(a(48), 0.0);
  EXPECT_EQ(a(49), 0.0);
  EXPECT_DOUBLE_EQ(a(56), -3667925.24549938);
  EXPECT_DOUBLE_EQ(a(57), 1239968.93555821);
  EXPECT_DOUBLE_EQ(a(58), 5175789.933167588);
  EXPECT_EQ(a(14), 0.25);
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_NONE);
  EXPECT_TRUE(queued().empty());
}

/* The warning of a zero coefficient with a zero right-hand side, through the binding. */
TEST_F(FunctionDAEOutput, LinearEquationWarningText) {
  a(idx::position1 + 2) = 5.0;
  data->initialization = 1;
  functionODE();
  functionDAE_output();
  std::vector<std::string> warnings;
  for (const auto& m : logged)
    if (m.level == LOG_WARNING && m.subsys == SUBSYS_LIN_SYS) warnings.push_back(m.text);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0],
            "[ode:5] No unique solution when solving for "
            "altitudeConverter2.directionConverter1.satelliteNormalize1.y3 in linear equation "
            "altitudeConverter2.directionConverter1.satelliteNormalize1.division3.u2 * "
            "altitudeConverter2.directionConverter1.satelliteNormalize1.y3 = direction[3] at "
            "time 0.00000000000000000.  Using old value: 0.000000");
}

/* A zero coefficient with a right-hand side beyond the tolerance: add31.k3 = 0 makes
 * a13 = |d1| + |d2| + 0*|d3| = 0 while direction[3] = 5. */
TEST_F(FunctionDAEOutput, LinearEquationWithoutSolutionIsAnError) {
  p(13) = 0.0;
  a(idx::direction1 + 2) = 5.0;
  a(16) = 0.75;
  data->initialization = 1;
  data->time = 0.5;
  functionODE();
  functionDAE_output();
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_LINEAR_SYSTEM);
  EXPECT_EQ(a(16), 0.75);
  EXPECT_EQ(a(135), 0.75);  // blocks 6 and 7 still ran: the alias of a16
  EXPECT_EQ(queued(), std::vector<std::string>{
                          "[ode:5] Solving for "
                          "altitudeConverter2.directionConverter1.satelliteNormalize1.y3 in "
                          "linear equation "
                          "altitudeConverter2.directionConverter1.satelliteNormalize1.division3.u2"
                          " * altitudeConverter2.directionConverter1.satelliteNormalize1.y3 = "
                          "direction[3] at time 0.50000000000000000 failed; equation has "
                          "infinite solution."});
}

/* forward_controller.yMax = -5 bound: uMax -5 < uMin 5. */
TEST_F(FunctionDAEOutput, AssertionGatedByFlags) {
  p(idx::forwardYMax) = -5.0;
  bound_parameters(0);
  const std::string forward =
      "[ode:61] In component: forward_controller.limiter: Limiter: Limits must be consistent. "
      "However, uMax (=-5) < uMin (=5)";
  const struct {
    uint32_t check, discrete;
    const char* message;
  } cases[] = {
      {0, 0, ""}, {1, 0, forward.c_str()}, {0, 1, forward.c_str()}, {1, 1, forward.c_str()}};
  for (const auto& c : cases) {
    data->checkAssertions = c.check;
    data->discreteEvaluation = c.discrete;
    EXPECT_EQ(outputAssertion(), c.message) << c.check << c.discrete;
  }
}

/* Both pairs inconsistent: the forward controller's assertion comes first. */
TEST_F(FunctionDAEOutput, ForwardControllerAssertionFirst) {
  p(idx::forwardYMax) = -5.0;
  p(idx::controllerYMax) = -1e6;
  bound_parameters(0);
  data->checkAssertions = 1;
  EXPECT_EQ(outputAssertion(),
            "[ode:61] In component: forward_controller.limiter: Limiter: Limits must be "
            "consistent. However, uMax (=-5) < uMin (=5)");
}

TEST_F(FunctionDAEOutput, ControllerAssertionWithInitLabel) {
  p(idx::controllerYMax) = -1e6;
  bound_parameters(0);
  data->discreteEvaluation = 1;
  const memory_state_t mark = get_memory_state();
  modelica_string buffers[ASSERTION_BUFFERS];
  allocAssertionBuffers(buffers);
  try {
    limiterAssertions(data, BLT_INIT, 65, 66, buffers);
    ADD_FAILURE() << "no assertion";
  } catch (const TerminateSimulationException& e) {
    EXPECT_EQ(e.getTerminateCode(), SIM_EXIT_ASSERT);
    EXPECT_EQ(e.getMessage(),
              "[init:66] In component: controller.limiter: Limiter: Limits must be consistent. "
              "However, uMax (=-1e+06) < uMin (=1e+06)");
  }
  restore_memory_state(mark);
}

TEST_F(FunctionDAEOutput, EqualLimitsPass) {
  p(idx::forwardUMax) = p(idx::forwardUMin) = 3.0;
  p(idx::controllerUMax) = p(idx::controllerUMin) = -2.0;
  data->checkAssertions = 1;
  data->discreteEvaluation = 1;
  EXPECT_EQ(outputAssertion(), "");
}

TEST_F(FunctionDAEOutput, ReleasesItsPoolMark) {
  const memory_state_t before = get_memory_state();
  functionDAE_output();
  const memory_state_t after = get_memory_state();
  EXPECT_EQ(memcmp(&before, &after, sizeof before), 0);
}

TEST_F(FunctionDAEOutput, Output2ClearsDiscreteEvaluation) {
  for (uint32_t before : {0u, 1u}) {
    data->discreteEvaluation = before;
    modelErrorCode = MODEL_ERROR_LINEAR_SYSTEM;
    EXPECT_EQ(functionDAE_output2(), 0);
    EXPECT_EQ(data->discreteEvaluation, 0u);
    EXPECT_EQ(modelErrorCode, MODEL_ERROR_NONE);
  }
}

}  // namespace
