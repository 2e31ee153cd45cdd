// Tests of boolean arrays: logical operations, conversions at the borders, printing.
#include "c_runtime/boolean_array.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "support/array_support.h"

namespace {

using Bools = std::vector<modelica_boolean>;
using Sizes = std::vector<size_t>;

// Values are given in row-major order: in a {2, 3} array the sixth value is element (1, 2). The
// storage comes from the boolean pool through boolean_alloc.
boolean_array_t boolArray(const Sizes& dims, const Bools& values) {
  return makeArray<modelica_boolean>(dims, values, boolean_alloc);
}

using BooleanArray = PoolMarkTest;

// The one destination d starts without dimensions and then takes results of three and of two
// elements, so each operation has to give it the sizes of its operand.
TEST_F(BooleanArray, LogicalOperations) {
  boolean_array_t a = boolArray({3}, {1, 0, 0});
  boolean_array_t b = boolArray({3}, {0, 1, 0});
  boolean_array_t d{};
  copy_or_boolean_array(&a, &b, &d);
  EXPECT_EQ(elementsOf<modelica_boolean>(d), (Bools{1, 1, 0}));
  copy_and_boolean_array(&a, &b, &d);
  EXPECT_EQ(elementsOf<modelica_boolean>(d), (Bools{0, 0, 0}));
  boolean_array_t c = boolArray({2}, {1, 0});
  copy_not_boolean_array(&c, &d);
  EXPECT_EQ(sizesOf(d), Sizes{2});
  EXPECT_EQ(elementsOf<modelica_boolean>(d), (Bools{0, 1}));
  // Any non-zero byte is true; the results are 0 and 1.
  boolean_array_t t = boolArray({2}, {-1, 2});
  // A bitwise and of each byte with itself would give back -1 and 2, so {1, 1} tells the logical
  // operation from the bitwise one.
  copy_and_boolean_array(&t, &t, &d);
  EXPECT_EQ(elementsOf<modelica_boolean>(d), (Bools{1, 1}));
}

// The first operand sets the element count, so without the check the third step would read past
// the two elements of b. The message names the operation that refused.
TEST_F(BooleanArray, AndOrRefuseAShorterSecondOperand) {
  boolean_array_t a = boolArray({3}, {1, 0, 1});
  boolean_array_t b = boolArray({2}, {1, 1});
  boolean_array_t d{};
  Raised r = raisedBy([&] { copy_and_boolean_array(&a, &b, &d); });
  EXPECT_EQ(r.code, SIM_EXIT_MODELICA_ERROR);
  EXPECT_EQ(r.message, "Array sizes do not agree in copy_and_boolean_array.\n");
  r = raisedBy([&] { copy_or_boolean_array(&a, &b, &d); });
  EXPECT_EQ(r.message, "Array sizes do not agree in copy_or_boolean_array.\n");
}

// Each double is truncated to an integer, of which only the low byte is stored, as a signed value:
// 0.5 gives 0, 256.0 (0x100) gives 0, 257.9 gives 257 (0x101) and so 1, and -1.0 stays -1.
// Not-a-number is stored as 1.
TEST_F(BooleanArray, InitFromMemoryTruncatesAndKeepsTheLowByte) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double mem[] = {1.0, 0.0, 0.5, 256.0, 257.9, nan, -1.0};
  const size_t sizes[] = {7};
  boolean_array_t a{};
  boolean_array_init_from_mem(&a, 1, sizes, mem);
  EXPECT_EQ(elementsOf<modelica_boolean>(a), (Bools{1, 0, 0, 0, 1, 1, -1}));
  double out[7] = {};
  copy_boolean_array_data_mem(&a, out);
  EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{1.0, 0.0, 0.0}));
}

// A non-zero argument can end up false: 256 (0x100) and 512 (0x200) have a low byte of 0, while
// 257 (0x101) and 513 (0x201) have a low byte of 1.
TEST_F(BooleanArray, StoresKeepTheLowByte) {
  boolean_array_t a = boolArray({2}, {0, 0});
  boolean_set(&a, 0, 256);
  boolean_set(&a, 1, 257);
  EXPECT_EQ(elementsOf<modelica_boolean>(a), (Bools{0, 1}));
  fill_boolean_array(&a, 513);
  EXPECT_EQ(elementsOf<modelica_boolean>(a), (Bools{1, 1}));
  boolean_array_t v{};
  vector_boolean_scalar(512, &v);
  EXPECT_EQ(sizesOf(v), Sizes{1});
  EXPECT_EQ(scalar_boolean_array(&v), 0);
}

// The external side holds int elements. 256 is non-zero there but arrives as 0, because the low
// byte is kept. The sevens in out show that every element is overwritten on the way back.
TEST_F(BooleanArray, ExternalCopies) {
  boolean_array_t a = boolArray({3}, {0, 0, 0});
  const int in[] = {1, 0, 256};
  boolean_array_copy_from_ext_C(&a, in);
  EXPECT_EQ(elementsOf<modelica_boolean>(a), (Bools{1, 0, 0}));
  // With a single dimension there is nothing to reorder, so the F77 variants must agree with the C
  // ones.
  boolean_array_copy_from_ext_F77(&a, in);
  EXPECT_EQ(elementsOf<modelica_boolean>(a), (Bools{1, 0, 0}));
  int out[3] = {7, 7, 7};
  boolean_array_copy_to_ext_C(&a, out);
  EXPECT_EQ(std::vector<int>(out, out + 3), (std::vector<int>{1, 0, 0}));
  boolean_array_copy_to_ext_F77(&a, out);
  EXPECT_EQ(out[0], 1);
}

TEST_F(BooleanArray, ElementsAndAddresses) {
  double mem[6] = {};
  // Measured in bytes, the result shows the stride of a double: row 1, column 2 in rows of 3 is
  // element 5, and 5 * 8 = 40.
  EXPECT_EQ(reinterpret_cast<char*>(boolean_array_element_addr2_mem(mem, 1, 2, 3)) -
                reinterpret_cast<char*>(mem),
            40);
  boolean_array_t m = boolArray({2, 3}, {1, 0, 1, 0, 0, 1});
  EXPECT_EQ(boolean_get2(&m, 1, 2), 1);
  // Row 1, column 0 in rows of 3 has the flat index 3, the same slot that the put below changes
  // and boolean_get reads back.
  EXPECT_EQ(boolean_array_element_addr2(&m, 1, 0) - boolean_ptrget(&m, 0), 3);
  put_boolean_matrix_element(1, 1, 0, &m);
  EXPECT_EQ(boolean_get(&m, 3), 1);
  EXPECT_EQ(boolean_array_nr_of_elements(&m), 6u);
}

TEST_F(BooleanArray, Printing) {
  boolean_array_t v = boolArray({3}, {1, 0, 1});
  boolean_array_t m = boolArray({2, 2}, {1, 0, 0, 1});
  boolean_array_t none = boolArray({2, 0}, {});
  StdCapture capture;
  print_boolean_array(&v);
  print_boolean_array(&none);
  print_boolean_matrix(&m);
  print_boolean_matrix(&v);
  // A vector ends without a newline and the empty array prints nothing, so the matrix header
  // follows the last T directly. In a matrix every element is followed by a tab. Given a vector,
  // the matrix printer reports only the number of dimensions.
  EXPECT_EQ(capture.out(), "T, F, T2 X 2 matrix:\nT\tF\t\nF\tT\t\narray with 1 dimensions\n");
}

TEST_F(BooleanArray, CatConstructorCopiesAndTranspose) {
  boolean_array_t x = boolArray({1}, {1});
  boolean_array_t y = boolArray({2}, {0, 1});
  const boolean_array_t* parts[] = {&x, &y};
  boolean_array_t d{};
  cat_boolean_array(1, &d, 2, parts);
  EXPECT_EQ(elementsOf<modelica_boolean>(d), (Bools{1, 0, 1}));
  // Using y twice as a row gives {{0, 1}, {0, 1}}, whose transpose is {{0, 0}, {1, 1}}.
  const boolean_array_t* rows[] = {&y, &y};
  boolean_array_t m{};
  array_alloc_boolean_array(&m, 2, rows);
  EXPECT_EQ(sizesOf(m), (Sizes{2, 2}));
  boolean_array_t t{};
  transpose_alloc_boolean_array(&m, &t);
  EXPECT_EQ(elementsOf<modelica_boolean>(t), (Bools{0, 0, 1, 1}));
  boolean_array_t c{};
  copy_boolean_array(&t, &c);
  EXPECT_EQ(elementsOf<modelica_boolean>(c), (Bools{0, 0, 1, 1}));
  // The counter is read just before the call, so the difference of 4 is the 2 * 2 result alone:
  // the transposing copy leaves no scratch elements in the pool.
  const size_t before = current_state.boolean_buffer_ptr;
  boolean_array_t f{};
  transpose_alloc_boolean_array_to_f77(&m, &f);
  EXPECT_EQ(elementsOf<modelica_boolean>(f), (Bools{0, 0, 1, 1}));
  EXPECT_EQ(current_state.boolean_buffer_ptr - before, 4u);
}

}  // namespace
