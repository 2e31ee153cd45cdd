// Tests of integer arrays: what differs from the real arrays, the integer-only operations
// and the wrapping arithmetic.
#include "c_runtime/integer_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/array_support.h"

namespace {

using Ints = std::vector<modelica_integer>;
using Sizes = std::vector<size_t>;

// The values are taken in row-major order, the last subscript moving fastest, and stored in the
// integer pool.
integer_array_t intArray(const Sizes& dims, const Ints& values) {
  return makeArray<modelica_integer>(dims, values, integer_alloc);
}

using IntegerArray = PoolMarkTest;

// The element count is the product of the sizes, and a product of no factors is 1. Such an array
// therefore takes one pool element and can be filled and read like a scalar; the null size list is
// never needed.
TEST_F(IntegerArray, NoDimensionsCountsOneElement) {
  integer_array_t a{};
  const size_t before = current_state.integer_buffer_ptr;
  alloc_integer_array(&a, 0, nullptr);
  EXPECT_EQ(integer_array_nr_of_elements(&a), 1u);
  EXPECT_EQ(current_state.integer_buffer_ptr - before, 1u);
  fill_integer_array(&a, 4);
  EXPECT_EQ(integer_get(&a, 0), 4);
}

// The flat index in a row of 3 is row * 3 + column: (1, 2) is 5 and holds 6, (0, 1) is 1, and (1,
// 0) is 3 and holds 4. The accessors for three and four subscripts follow the same order.
TEST_F(IntegerArray, ElementsAndMatrixElements) {
  integer_array_t m = intArray({2, 3}, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(integer_get2(&m, 1, 2), 6);
  put_integer_matrix_element(9, 0, 1, &m);
  EXPECT_EQ(integer_get(&m, 1), 9);
  EXPECT_EQ(*integer_array_element_addr2(&m, 1, 0), 4);
  integer_array_t c = intArray({1, 2, 2}, {1, 2, 3, 4});
  EXPECT_EQ(integer_get3(&c, 0, 1, 1), 4);
  integer_array_t h = intArray({1, 1, 1, 2}, {1, 2});
  EXPECT_EQ(integer_get4(&h, 0, 0, 0, 1), 2);
  double mem[6] = {};
  // The memory holds doubles even though the array type is integer, so the address is five doubles
  // on: 1 * 3 + 2.
  EXPECT_EQ(integer_array_element_addr2_mem(mem, 1, 2, 3), mem + 5);
}

// A plain C++ cast is undefined for a not-a-number or a value outside the integer range, so these
// cases need fixed results: 0 for not-a-number and the nearest limit for 1e300 and -1e300.
// Ordinary fractions are cut toward zero, -2.9 to -2 and not to -3.
TEST_F(IntegerArray, ConversionsFromDoublesTruncateAndSaturate) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double mem[] = {2.9, -2.9, nan, 1e300, -1e300};
  const size_t sizes[] = {5};
  integer_array_t a{};
  integer_array_init_from_mem(&a, 1, sizes, mem);
  EXPECT_EQ(elementsOf<modelica_integer>(a), (Ints{2, -2, 0, INT64_MAX, INT64_MIN}));
  integer_array_t v{};
  vector_integer_scalar(3.7, &v);
  EXPECT_EQ(sizesOf(v), Sizes{1});
  EXPECT_EQ(integer_get(&v, 0), 3);
  vector_integer_scalar(nan, &v);
  EXPECT_EQ(integer_get(&v, 0), 0);
  // Reading the single element gives a double, although the array stores integers.
  EXPECT_EQ(scalar_integer_array(&v), 0.0);
  double out[5] = {};
  copy_integer_array_data_mem(&a, out);
  // Only the small values are compared on the way back; INT64_MAX has no exact representation as a
  // double.
  EXPECT_EQ(out[0], 2.0);
  EXPECT_EQ(out[1], -2.0);
}

// The step comes last here, as in the arguments of range_alloc_integer_array, whereas a Modelica
// range is written start : step : stop.
struct RangeCase {
  modelica_integer start, stop, step;
  Ints expected;
};

class IntegerArrayRange : public PoolMarkTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(IntegerArrayRange, Elements) {
  integer_array_t d{};
  range_alloc_integer_array(GetParam().start, GetParam().stop, GetParam().step, &d);
  // An empty range still has one dimension, of size 0.
  EXPECT_EQ(sizesOf(d), Sizes{GetParam().expected.size()});
  EXPECT_EQ(elementsOf<modelica_integer>(d), GetParam().expected);
}

// The count is the distance divided by the step, plus one: 9 / 3 + 1 = 4, and from 10 down to 1 by
// 4 it is 9 / 4 + 1 = 3. For 5 to 4 by 2 the quotient also truncates to 0, which would give one
// element, so the direction has to be looked at first. From INT64_MIN to INT64_MAX the distance is
// 2^64 - 1; divided by INT64_MAX that is 2, hence three elements.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerArrayRange,
    ::testing::Values(RangeCase{1, 10, 3, {1, 4, 7, 10}}, RangeCase{10, 1, -4, {10, 6, 2}},
                      RangeCase{5, 5, 1, {5}}, RangeCase{3, 3, -1, {3}},
                      // Empty ranges, one and two steps away.
                      RangeCase{5, 4, 2, {}}, RangeCase{1, 0, 1, {}}, RangeCase{1, -10, 1, {}},
                      // The difference does not overflow.
                      RangeCase{INT64_MAX, INT64_MIN, INT64_MAX, {}},
                      RangeCase{INT64_MIN, INT64_MAX, INT64_MAX, {INT64_MIN, -1, INT64_MAX - 1}}));

TEST_F(IntegerArray, RangeRefusesStepZeroAndHandsHugeCountsToThePool) {
  integer_array_t d{};
  // The step would be the divisor of the count, so zero is refused first. The message lists start,
  // stop and step in argument order.
  Raised r = raisedBy([&] { range_alloc_integer_array(1, 5, 0, &d); });
  EXPECT_EQ(r.code, SIM_EXIT_MODELICA_ERROR);
  EXPECT_EQ(r.message, "Cannot allocate array for range with step 0: 1 : 5 : 0.\n");
  // The range has 2^64 elements, one more than a size_t can hold. The request is expected at the
  // largest size_t, 2^64 - 1, which the pool refuses; a count wrapped to 0 would pass as an empty
  // range.
  r = raisedBy([&] { range_alloc_integer_array(INT64_MIN, INT64_MAX, 1, &d); });
  EXPECT_EQ(r.code, SIM_EXIT_OUT_OF_MEMORY);
  EXPECT_EQ(r.message,
            "Failed to allocate Integer memory of size 18446744073709551615 from heap of fixed "
            "size 1000000.\n");
}

// linspace into four elements of 7: n >= 2 writes the first n, fewer write nothing.
struct LinspaceCase {
  const char* name;
  double x1, x2;
  int n;
  Ints expected;
};

void PrintTo(const LinspaceCase& c, std::ostream* os) { *os << c.name; }

class IntegerArrayLinspace : public PoolMarkTest,
                             public ::testing::WithParamInterface<LinspaceCase> {};

TEST_P(IntegerArrayLinspace, WritesTheTruncatedPoints) {
  // The array always has four elements, whatever n is, so a 7 left in place shows which elements
  // were not written.
  integer_array_t d = intArray({4}, {7, 7, 7, 7});
  linspace_integer_array(GetParam().x1, GetParam().x2, GetParam().n, &d);
  EXPECT_EQ(elementsOf<modelica_integer>(d), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntegerArrayLinspace,
                         ::testing::Values(
                             // k * 10 / 3 = 0, 3.33, 6.67, 10 truncated.
                             LinspaceCase{"FourFrom0To10", 0, 10, 4, {0, 3, 6, 10}},
                             // k / 2 = 0, 0.5, 1 truncated; the fourth element stays.
                             LinspaceCase{"ThreeFrom0To1", 0, 1, 3, {0, 0, 1, 7}},
                             // The formula would divide 0 by 0 (a not-a-number, stored as 0) or
                             // give 5: either write replaces the 7.
                             LinspaceCase{"OneWritesNothing", 5, 6, 1, {7, 7, 7, 7}},
                             LinspaceCase{"ZeroWritesNothing", 5, 6, 0, {7, 7, 7, 7}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Truncation turns -7 / 2 into -3, where rounding down would give -4.
TEST_F(IntegerArray, DivisionTruncatesTowardZero) {
  integer_array_t a = intArray({3}, {7, -7, INT64_MIN});
  integer_array_t d = intArray({3}, {0, 0, 0});
  div_integer_array_scalar(&a, 2, &d);
  EXPECT_EQ(elementsOf<modelica_integer>(d), (Ints{3, -3, INT64_MIN / 2}));
  // INT64_MIN / -1 would be 2^63, one more than INT64_MAX. In C++ that division is undefined, and
  // on x86 it traps, so the divisor -1 needs its own care; the wrapped result is INT64_MIN again.
  div_integer_array_scalar(&a, -1, &d);
  EXPECT_EQ(elementsOf<modelica_integer>(d), (Ints{-7, 7, INT64_MIN}));
  // Division by zero has an exit code of its own, distinct from the general Modelica error, and
  // names the operation.
  const Raised r = raisedBy([&] { div_integer_array_scalar(&a, 0, &d); });
  EXPECT_EQ(r.code, SIM_EXIT_DIVISION_BY_ZERO);
  EXPECT_EQ(r.message, "Division by zero in div_integer_array_scalar.\n");
  integer_array_t e{};
  div_alloc_integer_array_scalar(&a, 7, &e);
  EXPECT_EQ(elementsOf<modelica_integer>(e), (Ints{1, -1, INT64_MIN / 7}));
}

// Signed overflow is undefined in C++, so the expected results are fixed as arithmetic modulo
// 2^64: INT64_MAX + 1 is INT64_MIN, INT64_MIN - 1 is INT64_MAX, INT64_MAX * 2 = 2^64 - 2 is -2,
// and INT64_MIN * 2 = -2^64 is 0.
TEST_F(IntegerArray, ArithmeticWraps) {
  integer_array_t a = intArray({2}, {INT64_MAX, INT64_MIN});
  integer_array_t one = intArray({2}, {1, 1});
  integer_array_t d = intArray({2}, {0, 0});
  add_integer_array(&a, &one, &d);
  EXPECT_EQ(elementsOf<modelica_integer>(d), (Ints{INT64_MIN, INT64_MIN + 1}));
  sub_integer_array(&a, &one, &d);
  EXPECT_EQ(elementsOf<modelica_integer>(d), (Ints{INT64_MAX - 1, INT64_MAX}));
  mul_integer_array_scalar(&a, 2, &d);
  EXPECT_EQ(elementsOf<modelica_integer>(d), (Ints{-2, 0}));
  // The negative of INT64_MIN does not fit, so it maps to itself; negation below gives the same
  // pair as this product.
  mul_scalar_integer_array(-1, &a, &d);
  EXPECT_EQ(elementsOf<modelica_integer>(d), (Ints{INT64_MIN + 1, INT64_MIN}));
  // This one works in place, so a no longer holds its starting values afterwards.
  negate_integer_array(&a);
  EXPECT_EQ(elementsOf<modelica_integer>(a), (Ints{INT64_MIN + 1, INT64_MIN}));
  integer_array_t m = intArray({2, 2}, {INT64_MAX, 0, 0, 1});
  integer_array_t p = intArray({2, 2}, {0, 0, 0, 0});
  // The square of 2^63 - 1 is 2^126 - 2^64 + 1, which leaves 1 modulo 2^64.
  exp_integer_array(&m, 2, &p);
  EXPECT_EQ(elementsOf<modelica_integer>(p), (Ints{1, 0, 0, 1}));
  integer_array_t r{};
  // The last element is INT64_MAX itself; a further step beyond it would overflow.
  range_alloc_integer_array(INT64_MAX - 1, INT64_MAX, 1, &r);
  EXPECT_EQ(elementsOf<modelica_integer>(r), (Ints{INT64_MAX - 1, INT64_MAX}));
}

// The smart product chooses by the dimension counts of its operands: matrix by matrix, vector by
// matrix, or matrix by vector. The shared destination d takes a new shape each time.
TEST_F(IntegerArray, ProductsAndMatrixFunctions) {
  integer_array_t m = intArray({2, 2}, {1, 2, 3, 4});
  integer_array_t u = intArray({2}, {1, 2});
  integer_array_t d{};
  // The first row is 1*1 + 2*3 = 7 and 1*2 + 2*4 = 10, the second 3 + 12 = 15 and 6 + 16 = 22.
  mul_alloc_integer_matrix_product_smart(&m, &m, &d);
  EXPECT_EQ(elementsOf<modelica_integer>(d), (Ints{7, 10, 15, 22}));
  mul_alloc_integer_matrix_product_smart(&u, &m, &d);
  EXPECT_EQ(elementsOf<modelica_integer>(d), (Ints{7, 10}));
  // With the vector on the right, each row is multiplied by it: 1*1 + 2*2 = 5 and 3*1 + 4*2 = 11.
  // Swapped operands would give 7 and 10.
  mul_alloc_integer_matrix_product_smart(&m, &u, &d);
  EXPECT_EQ(elementsOf<modelica_integer>(d), (Ints{5, 11}));
  EXPECT_EQ(mul_integer_scalar_product(&u, &u), 5.0);
  integer_array_t x = intArray({3}, {1, 2, 3});
  // The sevens show that the zeros of the diagonal are written too and not taken for granted; the
  // identity matrix below is tested the same way.
  integer_array_t s = intArray({3, 3}, Ints(9, 7));
  skew_integer_array(&x, &s);
  EXPECT_EQ(elementsOf<modelica_integer>(s), (Ints{0, -3, 2, 3, 0, -1, -2, 1, 0}));
  integer_array_t sym{};
  // The upper triangle is mirrored downwards: the 2 above the diagonal replaces the 3 below it.
  symmetric_alloc_integer_array(&m, &sym);
  EXPECT_EQ(elementsOf<modelica_integer>(sym), (Ints{1, 2, 2, 4}));
  integer_array_t id = intArray({2, 2}, Ints(4, 7));
  identity_integer_array(2, &id);
  EXPECT_EQ(elementsOf<modelica_integer>(id), (Ints{1, 0, 0, 1}));
  integer_array_t e{};
  // The power 0 gives the identity matrix whatever the elements are, while a negative power is
  // refused, as an integer matrix has in general no integer inverse.
  exp_alloc_integer_array(&m, 0, &e);
  EXPECT_EQ(elementsOf<modelica_integer>(e), (Ints{1, 0, 0, 1}));
  const Raised r = raisedBy([&] { exp_integer_array(&m, -2, &e); });
  EXPECT_EQ(r.message, "Compute negative matrix power: -2.\n");
}

// a = (3, -4, 7), b = (2, 5, -6):
//   a2*b3 - a3*b2 = 24 - 35 = -11,  a3*b1 - a1*b3 = 14 + 18 = 32,  a1*b2 - a2*b1 = 15 + 8 = 23;
// every component non-zero and distinct, so a sign or subscript error in any one shows;
// b x a = -(a x b) shows swapped operands.
TEST_F(IntegerArray, CrossProductEveryComponent) {
  integer_array_t a = intArray({3}, {3, -4, 7});
  integer_array_t b = intArray({3}, {2, 5, -6});
  // 99 occurs in neither expected result, so a component left unwritten would show.
  integer_array_t z = intArray({3}, Ints(3, 99));
  cross_integer_array(&a, &b, &z);
  EXPECT_EQ(elementsOf<modelica_integer>(z), (Ints{-11, 32, 23}));
  cross_integer_array(&b, &a, &z);
  EXPECT_EQ(elementsOf<modelica_integer>(z), (Ints{11, -32, -23}));
}

// The results are doubles although the elements are integers. The maximum of an empty array is
// 0.0, which a caller cannot tell from a true maximum of 0.
TEST_F(IntegerArray, ReductionsAreDoubles) {
  integer_array_t a = intArray({3}, {1, 2, 3});
  integer_array_t b = intArray({2}, {2, 3});
  integer_array_t empty = intArray({0}, {});
  EXPECT_EQ(sum_integer_array(&a), 6.0);
  EXPECT_EQ(product_integer_array(&b), 6.0);
  EXPECT_EQ(max_integer_array(&empty), 0.0);
  EXPECT_EQ(max_integer_array(&a), 3.0);
  EXPECT_EQ(min_integer_array(&a), 1.0);
}

// The external int is narrower than the element. 2^32 + 5 loses its high half and arrives as 5,
// while -1 survives the cut. In the other direction -1 must be widened with its sign, or it would
// become 4294967295.
TEST_F(IntegerArray, ExternalCopiesKeepTheLow32BitsAndSignExtend) {
  integer_array_t a = intArray({2}, {(modelica_integer{1} << 32) + 5, -1});
  int ext[2] = {};
  integer_array_copy_to_ext_C(&a, ext);
  EXPECT_EQ(ext[0], 5);
  EXPECT_EQ(ext[1], -1);
  integer_array_copy_to_ext_F77(&a, ext);
  EXPECT_EQ(ext[0], 5);
  const int in[] = {-1, 7};
  integer_array_copy_from_ext_C(&a, in);
  EXPECT_EQ(elementsOf<modelica_integer>(a), (Ints{-1, 7}));
  integer_array_copy_from_ext_F77(&a, in);
  EXPECT_EQ(elementsOf<modelica_integer>(a), (Ints{-1, 7}));
}

TEST_F(IntegerArray, SizesAndIndexLists) {
  integer_array_t a = intArray({2, 3}, Ints(6, 0));
  integer_array_t s{};
  integer_array_alloc_base_array_size(&a, &s);
  EXPECT_EQ(elementsOf<modelica_integer>(s), (Ints{2, 3}));
  integer_array_t list = intArray({2}, {3, 1});
  // The result is a bare list without a length, so the caller has to know the count from the
  // integer array. The subscripts keep their values: no shift between counting from 1 and from 0
  // takes place.
  const size_t* l = integer_array_make_index_array(&list);
  EXPECT_EQ(Sizes(l, l + 2), (Sizes{3, 1}));
}

TEST_F(IntegerArray, Printing) {
  integer_array_t v = intArray({2}, {1, -2});
  integer_array_t m = intArray({2, 2}, {1, 2, 3, 4});
  integer_array_t none = intArray({0, 2}, {});
  StdCapture capture;
  print_integer_matrix(&v);
  print_integer_matrix(&none);
  print_integer_matrix(&m);
  print_integer_array(&v);
  print_integer_array(&none);
  // The matrix printer writes nothing for a vector or an empty matrix, so the output opens with
  // the rows of m. Unlike the boolean printer it has no header line. The vector ends without a
  // newline.
  EXPECT_EQ(capture.out(), "1\t2\t\n3\t4\t\n1, -2");
}

TEST_F(IntegerArray, CopiesConstructorAndCat) {
  integer_array_t x = intArray({1}, {1});
  integer_array_t y = intArray({2}, {2, 3});
  const integer_array_t* parts[] = {&x, &y};
  integer_array_t d{};
  cat_integer_array(1, &d, 2, parts);
  EXPECT_EQ(elementsOf<modelica_integer>(d), (Ints{1, 2, 3}));
  const integer_array_t* rows[] = {&y, &y};
  // The destination that held three elements is reused and becomes a 2 by 2 matrix with y as both
  // rows, {{2, 3}, {2, 3}}; transposing it gives {{2, 2}, {3, 3}}.
  array_alloc_integer_array(&d, 2, rows);
  EXPECT_EQ(sizesOf(d), (Sizes{2, 2}));
  integer_array_t c{};
  copy_integer_array(&d, &c);
  EXPECT_EQ(elementsOf<modelica_integer>(c), (Ints{2, 3, 2, 3}));
  integer_array_t t{};
  transpose_alloc_integer_array(&c, &t);
  EXPECT_EQ(elementsOf<modelica_integer>(t), (Ints{2, 2, 3, 3}));
}

// The size checks of the shared operations hold for integers too.
TEST_F(IntegerArray, OperandsThatDoNotFitAreRefused) {
  integer_array_t v2 = intArray({2}, {1, 2});
  integer_array_t v3 = intArray({3}, {1, 2, 3});
  integer_array_t m23 = intArray({2, 3}, Ints(6, 1));
  // Each entry breaks one size rule: a short second operand (add), a short destination (sub),
  // inner sizes 3 and 2 that do not meet (matrix products), a 3 by 3 result for a 2 by 3
  // destination (outer product), or a matrix that is not square (symmetric, exp). The closures
  // share the arrays by reference, and some name an operand as destination too.
  const std::vector<std::pair<std::function<void()>, std::string>> calls = {
      {[&] { add_integer_array(&v3, &v2, &v3); }, "add_integer_array"},
      {[&] { sub_integer_array(&v3, &v3, &v2); }, "sub_integer_array"},
      {[&] { mul_integer_scalar_product(&v3, &v2); }, "mul_integer_scalar_product"},
      {[&] { mul_integer_matrix_product(&m23, &m23, &m23); }, "mul_integer_matrix_product"},
      {[&] { mul_integer_matrix_vector(&m23, &v2, &v2); }, "mul_integer_matrix_vector"},
      {[&] { mul_integer_vector_matrix(&v3, &m23, &v3); }, "mul_integer_vector_matrix"},
      {[&] { outer_product_integer_array(&v3, &v3, &m23); }, "outer_product_integer_array"},
      {[&] { cross_integer_array(&v2, &v3, &v3); }, "cross_integer_array"},
      {[&] { symmetric_integer_array(&m23, &m23); }, "symmetric_integer_array"},
      {[&] { exp_integer_array(&m23, 2, &m23); }, "exp_integer_array"},
  };
  for (const auto& [call, operation] : calls) {
    const Raised r = raisedBy(call);
    // The operation is added to the failure text because all entries run in one loop.
    EXPECT_EQ(r.code, SIM_EXIT_MODELICA_ERROR) << operation;
    EXPECT_EQ(r.message, "Array sizes do not agree in " + operation + ".\n");
  }
}

using IntegerArrayDeathTest = IntegerArray;

TEST_F(IntegerArrayDeathTest, AssertionsNameTheIntegerChecks) {
  // In this style the child process starts the test binary anew and runs only this test up to the
  // assertion, instead of going on from a fork of the current process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  integer_array_t v = intArray({2}, {1, 2});
  integer_array_t m = intArray({2, 2}, {1, 2, 3, 4});
  // The expected text is a regular expression, so the parentheses of the condition are escaped.
  // The arrays differ in shape: two elements against two by two.
  EXPECT_DEATH(copy_integer_array_data(&v, &m), "integer_array_shape_eq\\(src, dst\\)");
  // Two dimensions are declared, but there is neither a size list nor data, so the descriptor
  // itself is malformed.
  integer_array_t noSizes{2, nullptr, nullptr};
  EXPECT_DEATH(identity_integer_array(2, &noSizes), "integer_array_ok\\(dst\\)");
  // One part has one dimension and the other two, which is checked before any sizes could be
  // compared.
  const integer_array_t* parts[] = {&v, &m};
  EXPECT_DEATH(check_integer_array_dim_sizes(parts, 2), "Not same number of dimensions");
}

}  // namespace
