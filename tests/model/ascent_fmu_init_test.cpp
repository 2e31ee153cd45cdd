// AscentPilot initial equations: the two homotopy systems, their callbacks and the values they
// reach.
#include "model/ascent_fmu_init.h"

#include <math.h>

#include "c_runtime/oskm_error_codes.h"
#include "simulation/model_interface.h"
#include "model_fixture.h"

namespace {

/* Variables of the two limiter systems (names as in the model tables). */
constexpr int gain1U = 35, controllerLimiterU = 25;
constexpr int forwardY = 34, forwardLimiterU = 32, gain1Y = 36;
// These two index parameters and go through p(); the indexes above go through a().
constexpr int controllerXStart = 17, forwardXStart = 55;

// The base SetUp has to run first because it provides the record whose two flags are set here.
// With both flags on, the equations take their initialization branches and may assign discrete
// values and states.
class InitialEquations : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    data->initialization = 1;
    data->discreteEvaluation = 1;
  }
};

/* With the start values and all inputs 0 the controller's limiter input is 75000000,
 * far above its limit 1000000, so the first continuation ends at that limit; the forward
 * controller then sees 1100000 and ends at its own upper limit 1000000. */
TEST_F(InitialEquations, StartValuesReachTheLimiterBounds) {
  initial_function();
  EXPECT_EQ(data->states[0], 0.0);
  EXPECT_EQ(data->states[1], 0.0);
  EXPECT_EQ(a(controllerLimiterU), 75000000.0);
  EXPECT_EQ(a(gain1U), 1000000.0);
  EXPECT_EQ(a(gain1Y), -1000000.0);
  // With state 1 at 0 the derivative part is 1000 * (1e6 - 0) / 100 = 1e7 and the proportional
  // part 1e6, so the limiter input is 0.1 * 1.1e7 = 1.1e6. It depends on gain1U, which is why the
  // first system has to be solved before the second.
  EXPECT_EQ(a(forwardLimiterU), 1100000.0);
  EXPECT_EQ(a(forwardY), 1000000.0);
  // A lambda of 1 means the continuation went all the way from the simplified equation to the
  // actual one.
  EXPECT_EQ(data->homotopyLambda[0], 1.0);
  EXPECT_EQ(data->homotopyLambda[1], 1.0);
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_NONE);
}

// The start parameters 7 and 8 differ from the states 3 and 4, so copying them into the states
// would be noticed. That copy takes place only while discreteEvaluation is set.
TEST_F(InitialEquations, StatesKeepTheirValuesWithoutDiscreteEvaluation) {
  data->discreteEvaluation = 0;
  data->states[0] = 3.0;
  data->states[1] = 4.0;
  p(controllerXStart) = 7.0;
  p(forwardXStart) = 8.0;
  initial_function();
  EXPECT_EQ(data->states[0], 3.0);
  EXPECT_EQ(data->states[1], 4.0);
}

// The residual is x - (lambda * limited + (1 - lambda) * unlimited), where the limited value of
// 75000000 is 1000000. At lambda 0.5 the blend is 38000000, so r = 5 - 38000000 = -37999995. The
// callback reads lambda and the limiter input from the record and writes x back to gain1U.
TEST_F(InitialEquations, ResidualAtBothEndsOfThePath) {
  a(controllerLimiterU) = 75000000.0;
  const double x = 5.0;
  double r = NAN;
  data->homotopyLambda[0] = 0.0;
  chunkFunction_1_homotopy_residual(&x, &r);
  EXPECT_EQ(r, x - 75000000.0);
  data->homotopyLambda[0] = 1.0;
  chunkFunction_1_homotopy_residual(&x, &r);
  EXPECT_EQ(r, x - 1000000.0);
  data->homotopyLambda[0] = 0.5;
  chunkFunction_1_homotopy_residual(&x, &r);
  EXPECT_EQ(r, x - (0.5 * 1000000.0 + 0.5 * 75000000.0));
  EXPECT_EQ(a(gain1U), x);
}

// Column 1 is the derivative by lambda, -(1000000 - 75000000) = 74000000, and column 2 the
// derivative by x, which is 1. Neither depends on the lambda of 0.3, but the callback still stores
// lambda and x in the record.
TEST_F(InitialEquations, JacobianColumns) {
  a(controllerLimiterU) = 75000000.0;
  const double lambda = 0.3, x = 2.0;
  double j = NAN;
  int column = 1;
  chunkFunction_1_homotopy_jacobian(nullptr, &lambda, &x, &j, &column);
  EXPECT_EQ(j, 74000000.0);
  column = 2;
  chunkFunction_1_homotopy_jacobian(nullptr, &lambda, &x, &j, &column);
  EXPECT_EQ(j, 1.0);
  // The preset -1.0 shows that a column outside 1 and 2 leaves the result untouched.
  j = -1.0;
  column = 3;
  chunkFunction_1_homotopy_jacobian(nullptr, &lambda, &x, &j, &column);
  EXPECT_EQ(j, -1.0);
  EXPECT_EQ(data->homotopyLambda[0], lambda);
  EXPECT_EQ(a(gain1U), x);
}

// The check point separates "before" from "since". The call with an error set has to come first:
// it keeps both messages, whereas the call without an error rolls back to the check point,
// dropping "since" and using up the check point.
TEST_F(InitialEquations, JacobianDropsQueuedMessagesOnlyWithoutModelError) {
  oskm_log_queue_t* q = data->logQueue->queue;
  oskm_log_queue_append_fmt(q, LOG_ERROR, SUBSYS_GENERAL, "before");
  oskm_log_queue_check_point(q);
  oskm_log_queue_append_fmt(q, LOG_ERROR, SUBSYS_GENERAL, "since");
  const double lambda = 0.0, x = 0.0;
  double j = 0.0;
  int column = 2;
  modelErrorCode = MODEL_ERROR_DIVISION_BY_ZERO;
  chunkFunction_3_homotopy_jacobian(nullptr, &lambda, &x, &j, &column);
  EXPECT_EQ(queued(), (std::vector<std::string>{"before", "since"}));
  modelErrorCode = MODEL_ERROR_NONE;
  chunkFunction_3_homotopy_jacobian(nullptr, &lambda, &x, &j, &column);
  EXPECT_EQ(queued(), (std::vector<std::string>{"before"}));
  EXPECT_EQ(q->checkPoint, nullptr);
}

// Each callback hands the solver the current value of its own unknown; the different values 11 and
// 12 would expose a mix-up.
TEST_F(InitialEquations, StartCallbackReadsIterationVariable) {
  a(gain1U) = 11.0;
  a(forwardY) = 12.0;
  double x = 0.0;
  chunkFunction_1_homotopy_init(&x);
  EXPECT_EQ(x, 11.0);
  chunkFunction_3_homotopy_init(&x);
  EXPECT_EQ(x, 12.0);
}

TEST_F(InitialEquations, HelpersClearModelErrorCode) {
  modelErrorCode = MODEL_ERROR_INTERNAL;
  EXPECT_EQ(initial_residual(), 0);
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_NONE);
  // The code is set again because the first call has already cleared it.
  modelErrorCode = MODEL_ERROR_INTERNAL;
  EXPECT_EQ(initialize_blocks_init(nullptr), 0);
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_NONE);
}

}  // namespace
