/* Tests of the AscentPilot derivative equations, relations, zero crossings and guarded division. */
#include <math.h>
#include <string.h>

#include "model/ascent_fmu_forms.h"
#include "simulation/model_interface.h"
#include "model_fixture.h"

namespace {

bool sameState(const memory_state_t& x, const memory_state_t& y) {
  return memcmp(&x, &y, sizeof x) == 0;
}

class FunctionODE : public ModelFixture {};

/* Start values, inputs 0, states 0, time 0, relations on current values:
 *   a20 = addD.k1*target + addD.k2*height = 0*7.5e6 - 0 = 0
 *   a23 = D.k*(a20 - x0)/D.T = 2000*0/200 = 0;  der x0 = 0/200 = 0
 *   a21 = 1*7.5e6 - 0 = 7.5e6; a22 = P.k*a21 = 7.5e6; a24 = a22 + (a23 + Izero) = 7.5e6
 *   a25 = gainPID.k*a24 = 10*7.5e6 = 7.5e7 > uMax 1e6, so a35 = 1e6; a36 = gain1.k*a35 = -1e6
 *   a28 = 1*target_force(0) - 1*a36 = 1e6; a29 = 1*a28 = 1e6; a27 = 0*0 - a36 = 1e6
 *   a30 = 1000*(a27 - x1)/100 = 1e7; a31 = a29 + (a30 + 0) = 1.1e7; a32 = 0.1*a31 = 1.1e6
 *   der x1 = (a27 - x1)/100 = 1e4 */
TEST_F(FunctionODE, StartValuesDuringInitialization) {
  data->initialization = 1;
  functionODE();
  struct {
    int index;
    double value;
  } expected[] = {{20, 0.0},   {23, 0.0}, {21, 7.5e6}, {22, 7.5e6}, {24, 7.5e6},
                  {25, 7.5e7}, {35, 1e6}, {36, -1e6},  {28, 1e6},   {29, 1e6},
                  {27, 1e6},   {30, 1e7}, {31, 1.1e7}, {32, 1.1e6}};
  for (const auto& e : expected) EXPECT_DOUBLE_EQ(a(e.index), e.value) << "a[" << e.index << "]";
  EXPECT_DOUBLE_EQ(data->derivatives[0], 0.0);
  EXPECT_DOUBLE_EQ(data->derivatives[1], 1e4);
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_NONE);
}

/* Outside events the limiter compares the last-event copy of a25 (0) with the limits:
 * neither holds, so the branch is the input's and a35 = current a25 = 7.5e7. */
TEST_F(FunctionODE, BetweenEventsKeepsTheBranchOfTheLastEvent) {
  double* const states = data->states;
  double* const derivatives = data->derivatives;
  double* const algebraics = data->algebraics;
  data->time = 3.0;
  data->lastEventTime = 1.0;
  functionODE();
  EXPECT_DOUBLE_EQ(a(25), 7.5e7);
  EXPECT_DOUBLE_EQ(a(35), 7.5e7);
  EXPECT_DOUBLE_EQ(a(36), -7.5e7);
  EXPECT_EQ(data->states, states);
  EXPECT_EQ(data->derivatives, derivatives);
  EXPECT_EQ(data->algebraics, algebraics);
  EXPECT_EQ(data->time, 3.0);
}

/* Inside the branch the value follows the current input; with the last event above the
 * upper limit the branch is uMax whatever the current input. */
TEST_F(FunctionODE, LastEventAboveTheLimitHoldsTheLimit) {
  data->lastEventAlgebraics[25] = 2e6;
  functionODE();
  EXPECT_DOUBLE_EQ(a(35), 1e6);
}

TEST_F(FunctionODE, SideEffects) {
  const memory_state_t before = get_memory_state();
  const size_t calls = data->nFunctionODECalls;
  modelErrorCode = MODEL_ERROR_INTERNAL;
  data->eventData->odeEvaluation = 7;
  functionODE();
  EXPECT_EQ(data->nFunctionODECalls, calls + 1);
  EXPECT_EQ(data->eventData->odeEvaluation, 0);
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_NONE);
  EXPECT_TRUE(sameState(before, get_memory_state()));
}

/* A zero gain is no derivative block: no division, output and derivative 0. */
TEST_F(FunctionODE, ZeroGainSkipsTheDivision) {
  data->initialization = 1;
  p(idx::controllerDk) = 0.0;
  p(idx::controllerDT) = 0.0;
  a(idx::height) = 3.0;
  functionODE();
  EXPECT_EQ(a(23), 0.0);
  EXPECT_EQ(data->derivatives[0], 0.0);
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_NONE);
  EXPECT_TRUE(queued().empty());
}

/* controller.D.T = 0: both equations divide by zero; each queues the message and counts
 * the quotient as 1.0, so a23 = k*1.0 = 2000 and der x0 = 1.0. */
TEST_F(FunctionODE, ZeroTimeConstantIsADivisionByZero) {
  data->initialization = 1;
  p(idx::controllerDT) = 0.0;
  functionODE();
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_DIVISION_BY_ZERO);
  EXPECT_DOUBLE_EQ(a(23), 2000.0);
  EXPECT_DOUBLE_EQ(data->derivatives[0], 1.0);
  const std::string msg =
      "Division by zero, (controller.addD.y - controller.D.x)/(controller.D.T) evaluates to "
      "0 / 0.0000000000000000E+00.";
  EXPECT_EQ(queued(), (std::vector<std::string>{msg, msg}));
}

TEST_F(FunctionODE, BooleanStepOnlyDuringDiscreteEvaluation) {
  data->initialization = 1;
  data->atEvent = 1;
  data->time = 1700.0;  // launchSwitch.startTime: the step has come, y = not startValue
  a(37) = 0.5;
  functionODE();
  EXPECT_EQ(a(37), 0.5);
  data->discreteEvaluation = 1;
  functionODE();
  EXPECT_EQ(a(37), 1.0);
}

TEST(Hooks, DoNothing) {
  modelErrorCode = MODEL_ERROR_DIVISION_BY_ZERO;
  EXPECT_EQ(initialize_blocks_ode(nullptr), 0);
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_NONE);
  EXPECT_EQ(input_function(), 0);
  double matrix[4] = {1, 2, 3, 4};
  EXPECT_EQ(jacODE(matrix, nullptr, 10), 0);
  EXPECT_EQ(matrix[0], 1);
}

class DivisionWrapper : public ModelFixture {};

TEST_F(DivisionWrapper, NegativeZeroIsADivisionByZero) {
  const double n = 5.0, d = -0.0;
  EXPECT_EQ(division_wrapper(&n, "n", &d, "d", 0), 1.0);
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_DIVISION_BY_ZERO);
  EXPECT_EQ(queued(), std::vector<std::string>{
                          "Division by zero, (n)/(d) evaluates to 5 / -0.0000000000000000E+00."});
}

TEST_F(DivisionWrapper, NaNDenominatorDivides) {
  const double n = 5.0, d = NAN;
  EXPECT_TRUE(isnan(division_wrapper(&n, "n", &d, "d", 0)));
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_NONE);
  EXPECT_TRUE(queued().empty());
}

class ZeroCrossings : public ModelFixture {};

/* After functionODE at the start values (a32 = 1.1e6, a25 = 7.5e7; limits +-1e6) the
 * hysteresis update sets each offset to -eps where the relation is false and +eps where
 * it holds; value = scaledDiff(a, b) - offset with scaledDiff = (a-b)/((|a|+|b|)/2):
 *   0: (1.1e6 - -1e6)/1.05e6 = 2,         false -> 2 + 1e-10
 *   1: (1e6 - 1.1e6)/1.05e6 = -2/21,      holds -> -2/21 - 1e-10
 *   2: (1e6 - 7.5e7)/3.8e7 = -37/19,      holds -> -37/19 - 1e-10
 *   3: (7.5e7 - -1e6)/3.8e7 = 2,          false -> 2 + 1e-10 */
TEST_F(ZeroCrossings, ValuesAfterTheHysteresisUpdate) {
  data->initialization = 1;
  functionODE();
  const size_t calls = data->nFunctionODECalls;
  updateZeroCrossingEps(data);
  EXPECT_EQ(data->nFunctionODECalls, calls);  // the equations are not evaluated
  const double expected[] = {2.0000000001, -0.09523809533809523, -1.9473684211526316, 2.0000000001};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(data->eventData->zeroCrossings[i], expected[i], 1e-15) << i;
    EXPECT_EQ(data->zeroCrossingEps[i], expected[i] > 0 ? -1e-10 : 1e-10) << i;
  }
}

/* The crossing evaluates the equations at (t, y) and leaves the record as it was. */
TEST_F(ZeroCrossings, RestoresTheRecord) {
  double* const states = data->states;
  double* const derivatives = data->derivatives;
  double* const algebraics = data->algebraics;
  data->time = 2.0;
  data->states[0] = 0.25;
  data->states[1] = 0.5;
  double y[2] = {1.0, 2.0};
  double t = 4.0;
  double gout[4];
  function_zeroCrossing(&data->nStates, &t, y, &data->nZeroCrossings, gout, nullptr, nullptr);
  EXPECT_EQ(data->states, states);
  EXPECT_EQ(data->derivatives, derivatives);
  EXPECT_EQ(data->algebraics, algebraics);
  EXPECT_EQ(data->time, 2.0);
  EXPECT_EQ(data->states[0], 0.25);
  EXPECT_EQ(data->states[1], 0.5);
  EXPECT_EQ(y[0], 1.0);
  // Evaluated at y: der x0 = (a20 - y0)/T = (0 - 1)/200.
  EXPECT_DOUBLE_EQ(data->derivatives[0], -1.0 / 200.0);
}

TEST(ZeroCrossingTexts, Table) {
  const struct {
    int index;
    const char* text;
  } cases[] = {{0, "forward_controller.limiter.u < forward_controller.limiter.uMin"},
               {1, "forward_controller.limiter.u > forward_controller.limiter.uMax"},
               {2, "controller.limiter.u > controller.limiter.uMax"},
               {3, "controller.limiter.u < controller.limiter.uMin"},
               {4, "Unknown zero crossing"},
               {-1, "Unknown zero crossing"}};
  for (const auto& c : cases) EXPECT_STREQ(getZeroCrossingExpStr(c.index), c.text) << c.index;
}

}  // namespace
