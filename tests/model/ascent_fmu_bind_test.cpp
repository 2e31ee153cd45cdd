/* Tests of the AscentPilot parameter binding. */
#include <string.h>

#include "simulation/model_interface.h"
#include "model_fixture.h"

namespace {

class BoundParameters : public ModelFixture {};

/* The start values already satisfy every binding equation. */
TEST_F(BoundParameters, StartValuesStayBitForBit) {
  data->states[0] = 3.0;
  data->states[1] = 4.0;
  EXPECT_EQ(bound_parameters(1), 0);
  EXPECT_EQ(memcmp(data->parameters, data->parameters_start, sizeof(double) * data->nParameters),
            0);
  EXPECT_EQ(data->states[0], 0.0);
  EXPECT_EQ(data->states[1], 0.0);
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_NONE);
  EXPECT_TRUE(queued().empty());
}

TEST_F(BoundParameters, WithoutStatesLeavesThem) {
  data->states[0] = 3.0;
  p(idx::controllerYMax) = 7.0;
  bound_parameters(0);
  EXPECT_EQ(data->states[0], 3.0);
  EXPECT_EQ(p(idx::controllerYMin), -7.0);
}

struct BindCase {
  const char* name;
  int changed;
  double value;
  struct {
    int index;
    double value;
  } expected[3];
};

void PrintTo(const BindCase& c, std::ostream* os) { *os << c.name; }

class BindingRows : public ModelFixture, public ::testing::WithParamInterface<BindCase> {};

TEST_P(BindingRows, DerivedParameters) {
  const BindCase& c = GetParam();
  p(c.changed) = c.value;
  bound_parameters(1);
  for (const auto& e : c.expected)
    EXPECT_EQ(p(e.index), e.value) << c.name << " p[" << e.index << "]";
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_NONE);
}

/* yMin = -yMax, limiter.uMax = yMax, limiter.uMin = yMin (read after yMin was bound).
 * Td = 0: D.k = Td = 0, zeroGain = (|0| < 2^-53) = 1, D.T = max(0/Nd, 1e-14) = 1e-14.
 * A value set for a bound parameter (controller.D.T) is overwritten: 2000/10 = 200. */
INSTANTIATE_TEST_SUITE_P(
    Cases, BindingRows,
    ::testing::Values(
        BindCase{"forwardLimit",
                 idx::forwardYMax,
                 5.0,
                 {{idx::forwardYMin, -5.0}, {idx::forwardUMax, 5.0}, {idx::forwardUMin, -5.0}}},
        BindCase{
            "controllerLimit",
            idx::controllerYMax,
            5.0,
            {{idx::controllerYMin, -5.0}, {idx::controllerUMax, 5.0}, {idx::controllerUMin, -5.0}}},
        BindCase{"zeroTd",
                 idx::controllerTd,
                 0.0,
                 {{idx::controllerDk, 0.0},
                  {idx::controllerDzeroGain, 1.0},
                  {idx::controllerDT, 1e-14}}},
        BindCase{"boundOverwritten",
                 idx::controllerDT,
                 5.0,
                 {{idx::controllerDT, 200.0},
                  {idx::controllerDk, 2000.0},
                  {idx::controllerDzeroGain, 0.0}}}),
    [](const ::testing::TestParamInfo<BindCase>& info) { return std::string(info.param.name); });

/* Nd = 0: the guarded quotient is 1.0 and is evaluated twice (before the bound test and
 * as the result of max(1.0, 1e-14)), so its message is queued twice. */
TEST_F(BoundParameters, ZeroNdIsADivisionByZero) {
  p(idx::forwardNd) = 0.0;
  bound_parameters(1);
  EXPECT_EQ(modelErrorCode, MODEL_ERROR_DIVISION_BY_ZERO);
  EXPECT_EQ(p(idx::forwardDT), 1.0);
  const std::string msg =
      "Division by zero, (forward_controller.Td)/(forward_controller.Nd) evaluates to 1000 / "
      "0.0000000000000000E+00.";
  EXPECT_EQ(queued(), (std::vector<std::string>{msg, msg}));
}

TEST_F(BoundParameters, ReleasesItsPoolMark) {
  const memory_state_t before = get_memory_state();
  bound_parameters(1);
  bound_variables();
  const memory_state_t after = get_memory_state();
  EXPECT_EQ(memcmp(&before, &after, sizeof before), 0);
}

}  // namespace
