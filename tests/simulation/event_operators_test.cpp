/* Tests of the Modelica event operators. */
#include <gtest/gtest.h>
#include <math.h>
#include <stdint.h>

#include "event_fixture.h"
#include "simulation/simulation_error_codes.h"
#include "simulation/simulation_events.h"
#include "simulation/event_operators.h"

namespace {

/* div truncates toward zero; mod takes the sign of b; rem the sign of a. */
struct DivisionCase {
  int64_t a, b, div, mod, rem;
};

void PrintTo(const DivisionCase& c, std::ostream* os) { *os << "(" << c.a << ", " << c.b << ")"; }

class IntegerDivision : public ::testing::TestWithParam<DivisionCase> {};

// The same table drives the integer and the real forms. For -7 and 2 the quotient truncates to -3,
// the remainder is -7 - (-3 * 2) = -1, and mod adds the divisor to reach 1.
TEST_P(IntegerDivision, IntegerAndRealFormsAgree) {
  const DivisionCase& c = GetParam();
  modelica_integer i = 0;
  modelica_function_div(&i, c.a, c.b);
  EXPECT_EQ(c.div, i);
  modelica_function_mod(&i, c.a, c.b);
  EXPECT_EQ(c.mod, i);
  modelica_function_rem(&i, c.a, c.b);
  EXPECT_EQ(c.rem, i);

  // The small table values convert to double exactly, so the results can be compared without a
  // tolerance.
  const double a = static_cast<double>(c.a), b = static_cast<double>(c.b);
  double d = 0.0;
  modelica_event_div(&d, a, b);
  EXPECT_EQ(c.div, d);
  modelica_function_div(&d, a, b);
  EXPECT_EQ(c.div, d);
  modelica_function_mod(&d, a, b);
  EXPECT_EQ(c.mod, d);
  modelica_function_rem(&d, a, b);
  EXPECT_EQ(c.rem, d);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IntegerDivision,
    ::testing::Values(DivisionCase{-7, 2, -3, 1, -1}, DivisionCase{7, -2, -3, -1, 1},
                      DivisionCase{7, 2, 3, 1, 1}, DivisionCase{-7, -2, 3, -1, -1},
                      DivisionCase{6, -3, -2, 0, 0}, DivisionCase{0, 5, 0, 0, 0}));

// The true quotient 2^63 is one more than INT64_MAX, and plain C++ division would be undefined
// here. The expected quotient wraps to INT64_MIN with remainder 0. Dividing by 2 checks that the
// smallest integer is otherwise divided normally.
TEST(IntegerDivision, SmallestIntegerByMinusOneDoesNotTrap) {
  modelica_integer out = 1;
  modelica_function_div(&out, INT64_MIN, -1);
  EXPECT_EQ(INT64_MIN, out);
  modelica_function_mod(&out, INT64_MIN, -1);
  EXPECT_EQ(0, out);
  modelica_function_rem(&out, INT64_MIN, -1);
  EXPECT_EQ(0, out);
  modelica_function_div(&out, INT64_MIN, 2);
  EXPECT_EQ(INT64_MIN / 2, out);
}

// Naming the exact signature selects the integer form when an operator name is stored in the
// table, since the same names also accept doubles.
typedef void (*IntegerOperator)(modelica_integer*, modelica_integer, modelica_integer);

struct NamedOperator {
  const char* name;
  IntegerOperator op;
};

void PrintTo(const NamedOperator& c, std::ostream* os) { *os << c.name; }

class IntegerDivisionByZero : public ::testing::TestWithParam<NamedOperator> {};

TEST_P(IntegerDivisionByZero, RaisesDivisionByZeroError) {
  modelica_integer out = 0;
  try {
    GetParam().op(&out, 7, 0);
    // Reached only if the operator returned. FAIL records the failure and leaves the test
    // function.
    FAIL() << "no error raised";
  } catch (const TerminateSimulationException& e) {
    EXPECT_EQ(SIM_EXIT_DIVISION_BY_ZERO, e.getTerminateCode());
  }
}

INSTANTIATE_TEST_SUITE_P(DivModRem, IntegerDivisionByZero,
                         ::testing::Values(NamedOperator{"div", modelica_function_div},
                                           NamedOperator{"mod", modelica_function_mod},
                                           NamedOperator{"rem", modelica_function_rem}));

// The integer conversion rounds down instead of truncating: -1.5 gives -2, and 3.99 gives 3. For
// the real mod, 5.5 / -2 = -2.75 rounds down to -3, and 5.5 - (-3 * -2) = -0.5.
TEST(EventOperators, RoundingOfNegativeValues) {
  double d = 0.0;
  modelica_event_floor(&d, -1.5);
  EXPECT_EQ(-2.0, d);
  modelica_event_ceil(&d, -1.5);
  EXPECT_EQ(-1.0, d);
  modelica_event_integer(&d, -1.5);
  EXPECT_EQ(-2.0, d);
  modelica_integer i = 0;
  modelica_event_integer(&i, -1.5);
  EXPECT_EQ(-2, i);
  EXPECT_EQ(-2, modelica_function_integer(-1.5));
  EXPECT_EQ(3, modelica_function_integer(3.99));
  modelica_function_mod(&d, 5.5, -2.0);
  EXPECT_EQ(-0.5, d);
}

TEST(EventOperators, EdgeAndChangeOnlyDuringDiscreteEvaluation) {
  // edge and change take no record argument; the flag set below reaches them through the global
  // record that this object installs.
  EventRecord r(0, 0, 0);
  r->discreteEvaluation = 1;
  EXPECT_TRUE(edge(0.0, 1.0));
  EXPECT_FALSE(edge(1.0, 1.0));
  EXPECT_FALSE(edge(0.0, 0.0));
  EXPECT_TRUE(change(1.0, 2.0));
  EXPECT_FALSE(change(2.0, 2.0));
  // NaN compares unequal even to itself, so it counts as changed.
  EXPECT_TRUE(change(NAN, NAN));
  // With the flag cleared, pairs that gave true above must give false.
  r->discreteEvaluation = 0;
  EXPECT_FALSE(edge(0.0, 1.0));
  EXPECT_FALSE(change(1.0, 2.0));
}

}  // namespace
