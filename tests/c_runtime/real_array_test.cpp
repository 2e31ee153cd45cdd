// Tests of real arrays: elements, creation, ranges, copies, layouts, printing, arithmetic.
#include "c_runtime/real_array.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "c_runtime/index_spec.h"
#include "support/array_support.h"

namespace {

using Doubles = std::vector<double>;
using Sizes = std::vector<size_t>;

using RealArray = PoolMarkTest;

/* ---- Elements ---- */

TEST_F(RealArray, ElementsAreRowMajor) {
  // The elements equal their own offsets, so a value read back is the offset used: subscripts (1,
  // 2, 1) in sizes (2, 3, 2) give (1*3 + 2)*2 + 1 = 11.
  real_array_t a = realArray({2, 3, 2}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  EXPECT_EQ(real_get(&a, 5), 5.0);
  EXPECT_EQ(real_get3(&a, 1, 2, 1), 11.0);
  real_array_t m = realArray({3, 4}, Doubles(12, 0.0));
  // Row 1, column 2 of a matrix with four columns is offset 1*4 + 2 = 6. Subscripts here count
  // from 0.
  put_real_matrix_element(9.5, 1, 2, &m);
  EXPECT_EQ(real_get(&m, 6), 9.5);
  EXPECT_EQ(real_get2(&m, 1, 2), 9.5);
  // The ways to address an element have to agree on one address; equal values alone could come
  // from two different places.
  EXPECT_EQ(real_array_element_addr2(&m, 1, 2), real_ptrget(&m, 6));
  const size_t subs[] = {1, 2};
  EXPECT_EQ(calc_real_index(2, subs, &m), real_ptrget(&m, 6));
  EXPECT_EQ(real_array_element_addr(&m, 2, subs), real_array_element_addr1(&m, 6));
  // Each of the three setters writes one of the first three elements, and the sum 1.5 + 2.5 + 3.5
  // = 7.5 checks them together.
  put_real_element(1.5, 0, &m);
  real_set(&m, 1, 2.5);
  set_reduction_real_array(&m, 2, 3.5);
  EXPECT_EQ(elementsOf<double>(m)[0] + elementsOf<double>(m)[1] + elementsOf<double>(m)[2], 7.5);
  real_array_t h = realArray({1, 1, 1, 2}, {0, 4});
  EXPECT_EQ(real_get4(&h, 0, 0, 0, 1), 4.0);
}

TEST_F(RealArray, ValueMemoryIsRowMajorOverTheGivenSizes) {
  double mem[24];
  for (int i = 0; i < 24; ++i) mem[i] = i;
  EXPECT_EQ(real_get_mem(mem, 4), 4.0);
  // The subscripts come first, then the sizes without the leading one, which the offset does not
  // need: 1*3 + 2 = 5.
  EXPECT_EQ(real_get_mem2(mem, 1, 2, 3), 5.0);
  EXPECT_EQ(real_get_mem3(mem, 1, 2, 3, 3, 4), 23.0);
  // Subscripts (1, 0, 1, 1) with trailing sizes 2, 2, 3 give ((1*2 + 0)*2 + 1)*3 + 1 = 16.
  EXPECT_EQ(real_get_mem4(mem, 1, 0, 1, 1, 2, 2, 3), 16.0);
  EXPECT_EQ(real_array_element_addr2_mem(mem, 1, 2, 3), mem + 5);
  EXPECT_EQ(real_array_element_addr1_mem(mem, 7), mem + 7);
  // Unlike the forms with a fixed number of subscripts, this one is given every size, including
  // the leading one.
  const size_t subs[] = {1, 2, 3}, sizes[] = {2, 3, 4};
  EXPECT_EQ(real_array_element_addr_mem(mem, 3, subs, sizes), mem + 23);
}

TEST_F(RealArray, ArraySetReductionFillsOneBlock) {
  real_array_t d = realArray({3, 2}, Doubles(6, 0.0));
  real_array_t row = realArray({2}, {7, 8});
  // Block 1 of a 3 x 2 array starts at offset 1*2 = 2, and the zeros on both sides show that
  // nothing else is written.
  array_set_reduction_real_array(&d, 1, &row);
  EXPECT_EQ(elementsOf<double>(d), (Doubles{0, 0, 7, 8, 0, 0}));
}

TEST_F(RealArray, ScalarAndCount) {
  // The number of dimensions is free, but there must be exactly one element; an array with two
  // stops the process, as the death test shows.
  real_array_t one = realArray({1, 1}, {4.5});
  EXPECT_EQ(scalar_real_array(&one), 4.5);
  real_array_t m = realArray({2, 3}, Doubles(6, 0.0));
  EXPECT_EQ(real_array_nr_of_elements(&m), 6u);
}

/* ---- Creation ---- */

TEST_F(RealArray, AllocFormsTakeSizesAndElementsFromThePools) {
  // Taken before the allocation, so the differences below are what it alone took from the pools.
  const memory_state_t before = get_memory_state();
  real_array_t a{};
  const size_t sizes[] = {2, 3};
  alloc_real_array(&a, 2, sizes);
  fill_real_array(&a, 1.25);
  EXPECT_EQ(sizesOf(a), (Sizes{2, 3}));
  EXPECT_EQ(elementsOf<double>(a), Doubles(6, 1.25));
  const memory_state_t after = get_memory_state();
  // Two sizes and 2*3 = 6 elements, with no extra room taken from either pool.
  EXPECT_EQ(after.size_buffer_ptr - before.size_buffer_ptr, 2u);
  EXPECT_EQ(after.real_buffer_ptr - before.real_buffer_ptr, 6u);
  // Gives the elements back to the real pool by lowering its counter to where it stood before the
  // allocation.
  free_real_array_data(&a);
  EXPECT_EQ(current_state.real_buffer_ptr, before.real_buffer_ptr);
}

TEST_F(RealArray, InitFormsStoreOrCopyOrView) {
  size_t sizes[] = {2};
  double elements[] = {1, 2};
  real_array_t a{};
  const memory_state_t before = get_memory_state();
  real_array_init(&a, 1, sizes, elements);
  // real_array_init keeps the pointers it is given and takes nothing from the pools, so sizes and
  // elements must outlive the array.
  EXPECT_EQ(counters(get_memory_state()), counters(before));
  EXPECT_EQ(a.dim_size, sizes);
  real_array_t copy{};
  // Takes its own elements from the pool and copies the values, so later writes to the source do
  // not reach it.
  real_array_alloc_init(&copy, 1, sizes, elements);
  EXPECT_NE(copy.data, static_cast<void*>(elements));
  EXPECT_EQ(elementsOf<double>(copy), (Doubles{1, 2}));
  real_array_t view{};
  real_array_init_from_mem(&view, 1, sizes, elements);
  // Writes through the view to prove that it shares the caller's memory and holds no copy.
  real_set(&view, 1, 9);
  EXPECT_EQ(elements[1], 9.0);
}

TEST_F(RealArray, SimpleAllocsVectorsAndPromotion) {
  real_array_t v{}, m{}, s{}, p{}, view{};
  simple_alloc_real_array1(&v, 3);
  simple_alloc_real_array2(&m, 2, 3);
  EXPECT_EQ(sizesOf(v), Sizes{3});
  EXPECT_EQ(sizesOf(m), (Sizes{2, 3}));
  vector_real_scalar(2.5, &s);
  EXPECT_EQ(sizesOf(s), Sizes{1});
  EXPECT_EQ(elementsOf<double>(s), Doubles{2.5});
  real_array_t a = realArray({2, 2}, {1, 2, 3, 4});
  // Promotion by 1 appends one dimension of size 1, so {2, 2} becomes {2, 2, 1}. The element order
  // stays, but the elements are copied to new storage.
  promote_alloc_real_array(&a, 1, &p);
  EXPECT_EQ(sizesOf(p), (Sizes{2, 2, 1}));
  EXPECT_EQ(elementsOf<double>(p), (Doubles{1, 2, 3, 4}));
  EXPECT_NE(p.data, a.data);
  // The vector form of the same array is a view: 2*2 elements under the single size 4, on shared
  // data.
  vector_real_array(&a, &view);
  EXPECT_EQ(view.data, a.data);
  EXPECT_EQ(sizesOf(view), Sizes{4});
  real_array_t c{}, r{};
  clone_real_array_spec(&m, &c);
  // Only the sizes are carried over, in reverse order; no element of m is involved.
  clone_reverse_real_array_spec(&m, &r);
  EXPECT_EQ(sizesOf(c), (Sizes{2, 3}));
  EXPECT_EQ(sizesOf(r), (Sizes{3, 2}));
  // Takes the elements in a separate step, which works from the sizes that the clone has already
  // set.
  alloc_real_array_data(&r);
  EXPECT_NE(r.data, nullptr);
}

TEST_F(RealArray, ConstructorStacksTheArrays) {
  real_array_t x = realArray({2}, {1, 2});
  real_array_t y = realArray({2}, {3, 4});
  const real_array_t* parts[] = {&x, &y};
  real_array_t d{};
  // The number of parts becomes a new leading dimension: two vectors of size 2 give a 2 x 2 array
  // with one part per row.
  array_alloc_real_array(&d, 2, parts);
  EXPECT_EQ(sizesOf(d), (Sizes{2, 2}));
  EXPECT_EQ(elementsOf<double>(d), (Doubles{1, 2, 3, 4}));
}

TEST_F(RealArray, CatJoinsAlongTheDimension) {
  real_array_t x = realArray({1}, {1});
  real_array_t y = realArray({2}, {2, 3});
  const real_array_t* parts[] = {&x, &y};
  real_array_t d{};
  // The dimension counts from 1, unlike the subscripts. The sizes along it add up, here 1 + 2 = 3.
  cat_real_array(1, &d, 2, parts);
  EXPECT_EQ(elementsOf<double>(d), (Doubles{1, 2, 3}));
  real_array_t m = realArray({1, 2}, {1, 2});
  const real_array_t* bad[] = {&x, &m};
  // A vector and a matrix cannot be joined. This is raised as an error, which the test catches,
  // and does not stop the process.
  const Raised r = raisedBy([&] { cat_real_array(1, &d, 2, bad); });
  EXPECT_EQ(r.message, "Array sizes do not agree in cat_real_array.\n");
}

/* ---- Ranges ---- */

struct RangeCase {
  double start, stop, step;
  Doubles expected;
};

class RealArrayRange : public PoolMarkTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RealArrayRange, Elements) {
  real_array_t d{};
  range_alloc_real_array(GetParam().start, GetParam().stop, GetParam().step, &d);
  ASSERT_EQ(sizesOf(d), Sizes{GetParam().expected.size()});
  const Doubles got = elementsOf<double>(d);
  // A tolerant comparison is needed because 0.3 has no exact double and its multiples carry
  // rounding error.
  for (size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], GetParam().expected[i]);
}

// A range has floor((stop - start) / step) + 1 elements. For 0 to 1 by 0.3 that is 3 + 1 = 4,
// ending at 0.9 because 1.2 would pass the stop; for 3 to 1 by -1 it is 2 + 1 = 3.
INSTANTIATE_TEST_SUITE_P(Cases, RealArrayRange,
                         ::testing::Values(RangeCase{1, 2, 0.5, {1, 1.5, 2}},
                                           RangeCase{0, 1, 0.3, {0, 0.3, 0.6, 0.9}},
                                           RangeCase{1, 1, 1, {1}},
                                           RangeCase{3, 1, -1, {3, 2, 1}}));

struct RefusedRangeCase {
  const char* name;
  double start, stop, step;
  int code;
  const char* message;
};

void PrintTo(const RefusedRangeCase& c, std::ostream* os) { *os << c.name; }

class RealArrayRefusedRange : public PoolMarkTest,
                              public ::testing::WithParamInterface<RefusedRangeCase> {};

TEST_P(RealArrayRefusedRange, RaisesItsError) {
  const RefusedRangeCase& c = GetParam();
  real_array_t d{};
  const Raised r = raisedBy([&] { range_alloc_real_array(c.start, c.stop, c.step, &d); });
  EXPECT_EQ(r.code, c.code);
  EXPECT_EQ(r.message, c.message);
}

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Step zero is refused even if start equals stop, where the quotient would be 0/0. For 1e300 and
// infinity the count does not fit size_t, where a plain conversion would be undefined, so it is
// capped at SIZE_MAX and the pool refuses it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealArrayRefusedRange,
    ::testing::Values(
        RefusedRangeCase{"Empty", 2, 1, 1, 99,
                         "Cannot allocate array for empty range: 2 : 1 : 1.\n"},
        RefusedRangeCase{"StepZero", 1, 2, 0, 99,
                         "Cannot allocate array for empty range: 1 : 2 : 0.\n"},
        RefusedRangeCase{"StepZeroEmptySpan", 1, 1, 0, 99,
                         "Cannot allocate array for empty range: 1 : 1 : 0.\n"},
        RefusedRangeCase{"NotANumber", 0, NaN, 1, 99,
                         "Cannot allocate array for empty range: 0 : nan : 1.\n"},
        // Counts beyond any pool reach the pool as the largest size.
        RefusedRangeCase{"Huge", 0, 1e300, 1, 102,
                         "Failed to allocate Real memory of size 18446744073709551615 from heap "
                         "of fixed size 10000000.\n"},
        RefusedRangeCase{"Infinite", 0, INF, 1, 102,
                         "Failed to allocate Real memory of size 18446744073709551615 from heap "
                         "of fixed size 10000000.\n"}));

// Counts computed from the arguments (a product of dimension sizes, a number of
// dimensions) that pass size_t reach the pool as the largest size and are refused; wrapped,
// 2^32 * 2^32 = 2^64 would be 0 and SIZE_MAX + 1 dimensions 0, and a request for nothing
// would be granted.
struct HugeCountCase {
  const char* name;
  // Receives an empty destination and builds its operands inside, because no pool array can exist
  // yet when the table of cases is set up.
  std::function<void(real_array_t*)> call;
  const char* pool;      // kind text of the pool's message
  const char* capacity;  // the pool's capacity in its message
};

void PrintTo(const HugeCountCase& c, std::ostream* os) { *os << c.name; }

class RealArrayHugeCount : public PoolMarkTest,
                           public ::testing::WithParamInterface<HugeCountCase> {};

TEST_P(RealArrayHugeCount, IsRefusedByThePool) {
  real_array_t d{};
  const Raised r = raisedBy([&] { GetParam().call(&d); });
  EXPECT_EQ(r.code, SIM_EXIT_OUT_OF_MEMORY);
  // The size in the text is SIZE_MAX for every case. A wrapped count would either be granted or be
  // reported as some other number.
  EXPECT_EQ(r.message, std::string("Failed to allocate ") + GetParam().pool +
                           " memory of size 18446744073709551615 from heap of fixed size " +
                           GetParam().capacity + ".\n");
}

// The smallest power of two whose square no longer fits a 64-bit size_t.
constexpr size_t TWO_TO_32 = size_t{1} << 32;

INSTANTIATE_TEST_SUITE_P(
    Cases, RealArrayHugeCount,
    ::testing::Values(
        HugeCountCase{"AllocOfSizes",
                      [](real_array_t* d) {
                        const size_t sizes[] = {TWO_TO_32, TWO_TO_32};
                        alloc_real_array(d, 2, sizes);
                      },
                      "Real", "10000000"},
        HugeCountCase{"SimpleAllocOfRowsAndColumns",
                      [](real_array_t* d) { simple_alloc_real_array2(d, TWO_TO_32, TWO_TO_32); },
                      "Real", "10000000"},
        // Operands without elements: 2^32 x 0 times 0 x 2^32 is a 2^32 x 2^32 matrix.
        HugeCountCase{"SmartProductOfEmptyOperands",
                      [](real_array_t* d) {
                        // Both operands have 0 elements and their inner sizes agree, so the shape
                        // check passes and the first obstacle is the size of the result, the rows
                        // of a by the columns of b.
                        real_array_t a = realArray({TWO_TO_32, 0}, {});
                        real_array_t b = realArray({0, TWO_TO_32}, {});
                        mul_alloc_real_matrix_product_smart(&a, &b, d);
                      },
                      "Real", "10000000"},
        // The whole of value memory of sizes (2^32, 2^32), whose count is never formed there.
        HugeCountCase{"IndexAllocOfValueMemory",
                      [](real_array_t* d) {
                        const size_t ones[] = {1, 1};
                        // "WW" takes both dimensions whole, so neither needs an index list.
                        size_t* const noLists[] = {nullptr, nullptr};
                        index_spec_t whole{};
                        create_index_spec(&whole, 2, ones, noLists, "WW");
                        const size_t sizes[] = {TWO_TO_32, TWO_TO_32};
                        // One element is enough because the allocation is refused before anything
                        // is copied from this memory.
                        const double mem[1] = {0};
                        index_alloc_real_array_mem(mem, &whole, d, sizes);
                      },
                      "Real", "10000000"},
        HugeCountCase{"PromoteBySizeMax",
                      [](real_array_t* d) {
                        real_array_t v = realArray({2}, {1, 2});
                        // The vector has one dimension, and 1 + SIZE_MAX wraps to 0. The message
                        // names the size pool, since the dimension vector is requested before the
                        // elements.
                        promote_alloc_real_array(&v, SIZE_MAX, d);
                      },
                      "size", "1000000"}),
    [](const auto& info) { return std::string(info.param.name); });

/* ---- Copies ---- */

TEST_F(RealArray, CopyFlexibleReshapesOnlyADestinationThatIsTooSmall) {
  real_array_t src = realArray({2, 3}, {1, 2, 3, 4, 5, 6});
  real_array_t small = realArray({1, 4}, {0, 0, 0, 0});
  void* const smallData = small.data;
  // The source has 6 elements and the destination room for 4, so the destination gets the source's
  // sizes and new storage.
  copy_real_array_data_flexible(&src, &small);
  EXPECT_EQ(sizesOf(small), (Sizes{2, 3}));
  EXPECT_NE(small.data, smallData);
  EXPECT_EQ(elementsOf<double>(small), (Doubles{1, 2, 3, 4, 5, 6}));
  real_array_t large = realArray({3, 3}, Doubles(9, 0.0));
  void* const largeData = large.data;
  // Nine elements are room enough, so sizes and storage stay. The six values go in from the front
  // in row-major order, and the last three elements keep what they held.
  copy_real_array_data_flexible(&src, &large);
  EXPECT_EQ(sizesOf(large), (Sizes{3, 3}));
  EXPECT_EQ(large.data, largeData);
  EXPECT_EQ(elementsOf<double>(large), (Doubles{1, 2, 3, 4, 5, 6, 0, 0, 0}));
}

TEST_F(RealArray, CopiesIntoArraysAndValueMemory) {
  real_array_t src = realArray({2, 2}, {1, 2, 3, 4});
  real_array_t dst = realArray({2, 2}, Doubles(4, 0.0));
  // Needs a destination of the same shape; another shape stops the process, as the death test
  // shows.
  copy_real_array_data(&src, &dst);
  EXPECT_EQ(elementsOf<double>(dst), (Doubles{1, 2, 3, 4}));
  real_array_t fresh{};
  // Starts from an empty destination and gives it sizes and elements of its own.
  copy_real_array(&src, &fresh);
  EXPECT_EQ(sizesOf(fresh), (Sizes{2, 2}));
  EXPECT_NE(fresh.data, src.data);
  EXPECT_EQ(elementsOf<double>(fresh), (Doubles{1, 2, 3, 4}));
  double mem[4] = {};
  // Plain memory carries no size, so the caller must provide room for all elements, here four.
  copy_real_array_data_mem(&src, mem);
  EXPECT_EQ(Doubles(mem, mem + 4), (Doubles{1, 2, 3, 4}));
}

/* ---- Layouts ---- */

TEST_F(RealArray, ColumnMajorRoundTrip) {
  real_array_t a = realArray({2, 3}, {1, 2, 3, 4, 5, 6});
  real_array_t f{}, back{};
  // The sizes stay 2 x 3 and only the order changes: the columns (1, 4), (2, 5) and (3, 6) follow
  // each other.
  transpose_alloc_real_array_to_f77(&a, &f);
  EXPECT_EQ(sizesOf(f), (Sizes{2, 3}));
  EXPECT_EQ(elementsOf<double>(f), (Doubles{1, 4, 2, 5, 3, 6}));
  // Reads the elements as column-major and restores the row-major order, so the pair of calls must
  // return the original.
  transpose_alloc_real_array_from_f77(&f, &back);
  EXPECT_EQ(sizesOf(back), (Sizes{2, 3}));
  EXPECT_EQ(elementsOf<double>(back), (Doubles{1, 2, 3, 4, 5, 6}));
  real_array_t v = realArray({3}, {7, 8, 9});
  // One dimension has the same layout in both orders, so a vector comes out unchanged.
  transpose_alloc_real_array_to_f77(&v, &f);
  EXPECT_EQ(elementsOf<double>(f), (Doubles{7, 8, 9}));
}

TEST_F(RealArray, TransposeReversesTheSizes) {
  real_array_t a = realArray({2, 3}, {1, 2, 3, 4, 5, 6});
  real_array_t t{};
  // The element order is the same as in the column-major conversion of this array; what sets a
  // transpose apart is that the sizes are reversed as well.
  transpose_alloc_real_array(&a, &t);
  EXPECT_EQ(sizesOf(t), (Sizes{3, 2}));
  EXPECT_EQ(elementsOf<double>(t), (Doubles{1, 4, 2, 5, 3, 6}));
  real_array_t u = realArray({3, 2}, Doubles(6, 0.0));
  transpose_real_array(&a, &u);
  EXPECT_EQ(elementsOf<double>(u), (Doubles{1, 4, 2, 5, 3, 6}));
}

// Only the number of dimensions is at fault here; the sizes and both buffers fit each other, so
// the refusal cannot come from anything else.
TEST_F(RealArray, LayoutConversionOfThreeDimensionsIsRefused) {
  const size_t sizes[] = {2, 2, 2};
  double src[8] = {}, dst[8] = {};
  const Raised r = raisedBy([&] { row_major_to_column_major_real_data(3, sizes, src, dst); });
  EXPECT_EQ(r.code, SIM_EXIT_MODELICA_ERROR);
  EXPECT_EQ(r.message,
            "Conversion from row-major to column-major is not implemented for 3 dimensions.\n");
}

/* ---- Printing ---- */

struct PrintCase {
  const char* name;
  Sizes sizes;
  Doubles values;
  // Lets the same test run both print functions, whose formats differ.
  void (*print)(const real_array_t*);
  const char* expected;
};

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class RealArrayPrint : public PoolMarkTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(RealArrayPrint, WritesTheFormat) {
  real_array_t a = realArray(GetParam().sizes, GetParam().values);
  StdCapture capture;
  GetParam().print(&a);
  EXPECT_EQ(capture.out(), GetParam().expected);
}

// The separator line stands between two blocks and not after the last. Without elements nothing is
// printed, and print_real_matrix given a vector reports the number of dimensions and prints no
// elements.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealArrayPrint,
    ::testing::Values(
        PrintCase{"Vector", {2}, {1, 2.5}, print_real_array, "1.000000, 2.500000"},
        PrintCase{"Blocks",
                  {2, 2, 2},
                  {1, 2, 3, 4, 5, 6, 7, 8},
                  print_real_array,
                  "1.000000, 2.000000\n3.000000, 4.000000\n\n ================= \n"
                  "5.000000, 6.000000\n7.000000, 8.000000\n"},
        // d1 lines of d0 consecutive elements.
        PrintCase{"Matrix",
                  {3, 2},
                  {1, 2, 3, 4, 5, 6},
                  print_real_array,
                  "1.000000, 2.000000, 3.000000\n4.000000, 5.000000, 6.000000\n"},
        PrintCase{"EmptySecondDimension", {2, 0, 3}, {}, print_real_array, ""},
        PrintCase{"EmptyFirstDimension", {0, 2}, {}, print_real_array, ""},
        PrintCase{"MatrixRows",
                  {2, 2},
                  {1, 2, 3, 4},
                  print_real_matrix,
                  "2 X 2 matrix:\n1.000000e+00\t2.000000e+00\t\n3.000000e+00\t4.000000e+00\t\n"},
        PrintCase{"MatrixOfAVector", {2}, {1, 2}, print_real_matrix, "array with 1 dimensions\n"}));

/* ---- Element-wise arithmetic ---- */

TEST_F(RealArray, ElementWiseAndScalarOperations) {
  real_array_t a = realArray({3}, {1, 2, 4});
  real_array_t b = realArray({3}, {2, 2, 2});
  // One destination serves all the operations, so each of them has to overwrite every element left
  // by the one before.
  real_array_t d = realArray({3}, Doubles(3, 0.0));
  add_real_array(&a, &b, &d);
  EXPECT_EQ(elementsOf<double>(d), (Doubles{3, 4, 6}));
  sub_real_array(&a, &b, &d);
  EXPECT_EQ(elementsOf<double>(d), (Doubles{-1, 0, 2}));
  negate_real_array(&d);
  // Negation works in place on the last difference, (-1, 0, 2). The zero becomes -0.0, which
  // compares equal to 0.0, so its sign is not tested.
  EXPECT_EQ(elementsOf<double>(d), (Doubles{1, -0.0, -2}));
  mul_real_array_elementwise(&a, &b, &d);
  EXPECT_EQ(elementsOf<double>(d), (Doubles{2, 4, 8}));
  div_real_array_elementwise(&a, &b, &d);
  EXPECT_EQ(elementsOf<double>(d), (Doubles{0.5, 1, 2}));
  mul_scalar_real_array(3, &a, &d);
  EXPECT_EQ(elementsOf<double>(d), (Doubles{3, 6, 12}));
  mul_real_array_scalar(&a, -1, &d);
  EXPECT_EQ(elementsOf<double>(d), (Doubles{-1, -2, -4}));
  div_real_array_scalar(&a, 4, &d);
  EXPECT_EQ(elementsOf<double>(d), (Doubles{0.25, 0.5, 1}));
  pow_real_array_scalar(&a, 0.5, &d);
  EXPECT_EQ(elementsOf<double>(d), (Doubles{1, std::sqrt(2.0), 2}));
  double mem[3] = {};
  // Writes the difference into plain memory, which must have room for as many elements as the
  // operands.
  sub_real_array_data_mem(&a, &b, mem);
  EXPECT_EQ(Doubles(mem, mem + 3), (Doubles{-1, 0, 2}));
}

TEST_F(RealArray, ElementWiseProductOfUnequalCountsWritesNothing) {
  real_array_t a = realArray({3}, {1, 2, 3});
  real_array_t b = realArray({4}, {1, 2, 3, 4});
  real_array_t d = realArray({3}, {7, 7, 7});
  // With 3 against 4 elements the product and the quotient return without writing and without an
  // error, whereas add_real_array raises one for unequal sizes. The sevens survive both calls.
  mul_real_array_elementwise(&a, &b, &d);
  div_real_array_elementwise(&a, &b, &d);
  EXPECT_EQ(elementsOf<double>(d), (Doubles{7, 7, 7}));
}

TEST_F(RealArray, CastConvertsIntegers) {
  integer_array_t a = makeArray<modelica_integer>({2}, {1, -2}, integer_alloc);
  real_array_t d{};
  // The destination starts empty; the cast gives it the sizes of the source and real elements of
  // its own.
  cast_real_array(&d, &a);
  EXPECT_EQ(elementsOf<double>(d), (Doubles{1.0, -2.0}));
}

// Each alloc form takes exactly its destination's dimension vector and elements.
struct AllocCase {
  const char* name;
  // Takes only the destination. The operands come from static members, because the table is built
  // before any fixture object exists.
  std::function<void(real_array_t*)> call;
  Sizes shape;
  Doubles expected;
};

void PrintTo(const AllocCase& c, std::ostream* os) { *os << c.name; }

// Holds the operands that the cases share. They are static and public so that lambdas outside the
// class can name them.
class RealArrayAllocForm : public PoolMarkTest, public ::testing::WithParamInterface<AllocCase> {
 protected:
  void SetUp() override {
    // Overriding hides the base version and GoogleTest calls only the override, so the base has to
    // be called explicitly.
    PoolMarkTest::SetUp();
    v = realArray({2}, {1, 2});
    w = realArray({2}, {3, 5});
    m = realArray({2, 2}, {1, 1, 0, 1});
    r = realArray({2, 3}, {1, 2, 3, 4, 5, 6});
  }

 public:
  static real_array_t v, w, m, r;
};
real_array_t RealArrayAllocForm::v, RealArrayAllocForm::w, RealArrayAllocForm::m,
    RealArrayAllocForm::r;

TEST_P(RealArrayAllocForm, TakesExactlyItsDestination) {
  // Taken after SetUp has built the operands, so they do not count towards what the call takes.
  const memory_state_t before = get_memory_state();
  real_array_t d{};
  GetParam().call(&d);
  // Starts from the old counters and raises only two of them. Comparing the whole list also
  // catches a temporary left in any pool, for example by the matrix power.
  std::vector<size_t> expected = counters(before);
  expected[0] += GetParam().expected.size();  // real pool
  expected[4] += GetParam().shape.size();     // size pool
  EXPECT_EQ(counters(get_memory_state()), expected);
  EXPECT_EQ(sizesOf(d), GetParam().shape);
  EXPECT_EQ(elementsOf<double>(d), GetParam().expected);
}

using A = RealArrayAllocForm;
// Worked values: (1, 2) times the 2 x 3 matrix is (1 + 8, 2 + 10, 3 + 12) = (9, 12, 15). FromF77
// reads 1 to 6 column by column, which gives the rows (1, 3, 5) and (2, 4, 6). Symmetric copies
// the upper 1 of m over the lower 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealArrayAllocForm,
    ::testing::Values(
        AllocCase{
            "Add", [](real_array_t* d) { add_alloc_real_array(&A::v, &A::w, d); }, {2}, {4, 7}},
        AllocCase{
            "Sub", [](real_array_t* d) { sub_alloc_real_array(&A::v, &A::w, d); }, {2}, {-2, -3}},
        AllocCase{"MulElementwise",
                  [](real_array_t* d) { mul_alloc_real_array_elementwise(&A::v, &A::w, d); },
                  {2},
                  {3, 10}},
        AllocCase{"DivElementwise",
                  [](real_array_t* d) { div_alloc_real_array_elementwise(&A::w, &A::v, d); },
                  {2},
                  {3, 2.5}},
        AllocCase{"ScalarTimesArray",
                  [](real_array_t* d) { mul_alloc_scalar_real_array(2, &A::v, d); },
                  {2},
                  {2, 4}},
        AllocCase{"ArrayTimesScalar",
                  [](real_array_t* d) { mul_alloc_real_array_scalar(&A::v, 3, d); },
                  {2},
                  {3, 6}},
        AllocCase{"DivScalar",
                  [](real_array_t* d) { div_alloc_real_array_scalar(&A::v, 2, d); },
                  {2},
                  {0.5, 1}},
        AllocCase{"PowScalar",
                  [](real_array_t* d) { pow_alloc_real_array_scalar(&A::w, 2, d); },
                  {2},
                  {9, 25}},
        AllocCase{"MatrixPower",
                  [](real_array_t* d) { exp_alloc_real_array(&A::m, 3, d); },
                  {2, 2},
                  {1, 3, 0, 1}},
        AllocCase{"Transpose",
                  [](real_array_t* d) { transpose_alloc_real_array(&A::r, d); },
                  {3, 2},
                  {1, 4, 2, 5, 3, 6}},
        AllocCase{"FromF77",
                  [](real_array_t* d) { transpose_alloc_real_array_from_f77(&A::r, d); },
                  {2, 3},
                  {1, 3, 5, 2, 4, 6}},
        AllocCase{"Diagonal",
                  [](real_array_t* d) { diagonal_alloc_real_array(&A::v, d); },
                  {2, 2},
                  {1, 0, 0, 2}},
        AllocCase{"Symmetric",
                  [](real_array_t* d) { symmetric_alloc_real_array(&A::m, d); },
                  {2, 2},
                  {1, 1, 1, 1}},
        AllocCase{"SmartVectorMatrix",
                  [](real_array_t* d) { mul_alloc_real_matrix_product_smart(&A::v, &A::r, d); },
                  {3},
                  {9, 12, 15}},
        AllocCase{"Promote",
                  [](real_array_t* d) { promote_alloc_real_array(&A::v, 1, d); },
                  {2, 1},
                  {1, 2}},
        AllocCase{"Copy", [](real_array_t* d) { copy_real_array(&A::w, d); }, {2}, {3, 5}}));

/* ---- Products and matrix functions ---- */

TEST_F(RealArray, SmartProductsPickTheProduct) {
  real_array_t r = realArray({2, 3}, {1, 2, 3, 4, 5, 6});
  real_array_t x = realArray({3}, {1, 0, -1});
  real_array_t t = realArray({3, 2}, {1, 0, 0, 1, 1, 1});
  real_array_t d{};
  // A matrix and a vector give a vector with one element per row: (1 - 3, 4 - 6) = (-2, -2).
  mul_alloc_real_matrix_product_smart(&r, &x, &d);
  EXPECT_EQ(sizesOf(d), Sizes{2});
  EXPECT_EQ(elementsOf<double>(d), (Doubles{-2, -2}));
  // Two matrices select the matrix product. The first row gives 1 + 3 = 4 and 2 + 3 = 5, the
  // second 4 + 6 = 10 and 5 + 6 = 11.
  mul_alloc_real_matrix_product_smart(&r, &t, &d);
  EXPECT_EQ(sizesOf(d), (Sizes{2, 2}));
  EXPECT_EQ(elementsOf<double>(d), (Doubles{4, 5, 10, 11}));
}

TEST_F(RealArray, SmartProductOfTwoVectorsPrintsAndRaises) {
  real_array_t x = realArray({2}, {1, 2});
  real_array_t d{};
  // Two vectors are not taken as a scalar product. The function writes a line to standard output
  // and then raises the size error, so both texts are checked.
  const Raised r = raisedBy([&] { mul_alloc_real_matrix_product_smart(&x, &x, &d); });
  EXPECT_EQ(r.out, "Invalid size of matrix\n");
  EXPECT_EQ(r.code, SIM_EXIT_MODELICA_ERROR);
  EXPECT_EQ(r.message, "Array sizes do not agree in mul_alloc_real_matrix_product_smart.\n");
}

TEST_F(RealArray, MatrixPower) {
  // The n-th power of this matrix is (1, n; 0, 1), so the element at the top right shows how many
  // factors were multiplied.
  real_array_t a = realArray({2, 2}, {1, 1, 0, 1});
  real_array_t d = realArray({2, 2}, Doubles(4, 0.0));
  const memory_state_t before = get_memory_state();
  exp_real_array(&a, 3, &d);
  EXPECT_EQ(elementsOf<double>(d), (Doubles{1, 3, 0, 1}));
  EXPECT_EQ(counters(get_memory_state()), counters(before));  // the temporary is given back
  // Power 0 gives the identity and power 1 the matrix itself; both must replace what the previous
  // call left in d.
  exp_real_array(&a, 0, &d);
  EXPECT_EQ(elementsOf<double>(d), (Doubles{1, 0, 0, 1}));
  exp_real_array(&a, 1, &d);
  EXPECT_EQ(elementsOf<double>(d), (Doubles{1, 1, 0, 1}));
  // A negative power has its own message, apart from the size errors that unsuitable shapes raise.
  const Raised r = raisedBy([&] { exp_real_array(&a, -1, &d); });
  EXPECT_EQ(r.code, SIM_EXIT_MODELICA_ERROR);
  EXPECT_EQ(r.message, "Compute negative matrix power: -1.\n");
}

TEST_F(RealArray, ProductsAndMatrixFunctions) {
  real_array_t x = realArray({3}, {1, 2, 3});
  real_array_t y = realArray({3}, {4, 5, 6});
  // 1*4 + 2*5 + 3*6 = 32.
  EXPECT_EQ(mul_real_scalar_product(&x, &y), 32.0);
  real_array_t z = realArray({3}, Doubles(3, 0.0));
  real_array_t e1 = realArray({3}, {1, 0, 0});
  real_array_t e2 = realArray({3}, {0, 1, 0});
  cross_real_array(&e1, &e2, &z);
  EXPECT_EQ(elementsOf<double>(z), (Doubles{0, 0, 1}));
  // Filled with sevens, so an element that the function fails to write, in particular a zero on
  // the diagonal, would show.
  real_array_t s = realArray({3, 3}, Doubles(9, 7.0));
  // The rows are (0, -x3, x2), (x3, 0, -x1) and (-x2, x1, 0), the matrix whose product with a
  // vector is the cross product with x.
  skew_real_array(&x, &s);
  EXPECT_EQ(elementsOf<double>(s), (Doubles{0, -3, 2, 3, 0, -1, -2, 1, 0}));
  real_array_t m = realArray({2, 2}, {1, 2, 3, 4});
  real_array_t sym = realArray({2, 2}, Doubles(4, 0.0));
  // The upper triangle is mirrored downwards: the 2 replaces the 3, and the diagonal stays.
  symmetric_real_array(&m, &sym);
  EXPECT_EQ(elementsOf<double>(sym), (Doubles{1, 2, 2, 4}));
  real_array_t o = realArray({2, 3}, Doubles(6, 0.0));
  real_array_t u = realArray({2}, {1, 2});
  // Element (i, j) is u[i] * y[j], so the result has the sizes of the two vectors as rows and
  // columns, here 2 x 3.
  outer_product_real_array(&u, &y, &o);
  EXPECT_EQ(elementsOf<double>(o), (Doubles{4, 5, 6, 8, 10, 12}));
  real_array_t id = realArray({3, 3}, Doubles(9, 7.0));
  // The zeros have to be written as well as the ones, since the destination still holds sevens.
  identity_real_array(3, &id);
  EXPECT_EQ(elementsOf<double>(id), (Doubles{1, 0, 0, 0, 1, 0, 0, 0, 1}));
  real_array_t dg = realArray({2, 2}, Doubles(4, 7.0));
  diagonal_real_array(&u, &dg);
  EXPECT_EQ(elementsOf<double>(dg), (Doubles{1, 0, 0, 2}));
  real_array_t mv = realArray({2}, Doubles(2, 0.0));
  // One sum per row: 1*1 + 2*2 = 5 and 3*1 + 4*2 = 11.
  mul_real_matrix_vector(&m, &u, &mv);
  EXPECT_EQ(elementsOf<double>(mv), (Doubles{5, 11}));
  // With the vector on the left there is one sum per column: 1*1 + 2*3 = 7 and 1*2 + 2*4 = 10. The
  // matrix is not symmetric, so mixing up the two products would show.
  mul_real_vector_matrix(&u, &m, &mv);
  EXPECT_EQ(elementsOf<double>(mv), (Doubles{7, 10}));
  real_array_t mm = realArray({2, 2}, Doubles(4, 0.0));
  // The same matrix may stand on both sides because the result goes to separate storage. The first
  // element is 1*1 + 2*3 = 7.
  mul_real_matrix_product(&m, &m, &mm);
  EXPECT_EQ(elementsOf<double>(mm), (Doubles{7, 10, 15, 22}));
}

// a = (3, -4, 7), b = (2, 5, -6):
//   a2*b3 - a3*b2 = 24 - 35 = -11,  a3*b1 - a1*b3 = 14 + 18 = 32,  a1*b2 - a2*b1 = 15 + 8 = 23;
// (-11, 32, 23) is orthogonal to both (3*-11 - 4*32 + 7*23 = 0, 2*-11 + 5*32 - 6*23 = 0).
// Every component is non-zero and differs from the others in size, so a sign or subscript
// error in any one shows; b x a = -(a x b) shows swapped operands.
TEST_F(RealArray, CrossProductEveryComponent) {
  real_array_t a = realArray({3}, {3, -4, 7});
  real_array_t b = realArray({3}, {2, 5, -6});
  // 99 is no expected component, so one that is not written would be noticed.
  real_array_t z = realArray({3}, Doubles(3, 99.0));
  cross_real_array(&a, &b, &z);
  EXPECT_EQ(elementsOf<double>(z), (Doubles{-11, 32, 23}));
  cross_real_array(&b, &a, &z);
  EXPECT_EQ(elementsOf<double>(z), (Doubles{11, -32, -23}));
}

TEST_F(RealArray, Linspace) {
  real_array_t d = realArray({5}, Doubles(5, 7.0));
  // Element i is start + i * (stop - start) / (n - 1), here steps of 1/4, which doubles hold
  // exactly.
  linspace_real_array(0, 1, 5, &d);
  EXPECT_EQ(elementsOf<double>(d), (Doubles{0, 0.25, 0.5, 0.75, 1}));
  // With a single point, n - 1 is 0 and the first element becomes NaN.
  linspace_real_array(2, 3, 1, &d);
  EXPECT_TRUE(std::isnan(real_get(&d, 0)));
  // Replaces the NaN with a known value, so the next check can tell that a count of 0 writes
  // nothing.
  real_set(&d, 0, 7.0);
  linspace_real_array(2, 3, 0, &d);
  EXPECT_EQ(real_get(&d, 0), 7.0);
}

TEST_F(RealArray, Reductions) {
  real_array_t a = realArray({3}, {2, 3, 4});
  real_array_t neg = realArray({3}, {-3, -1, -2});
  real_array_t empty = realArray({0}, {});
  real_array_t nanFirst = realArray({2}, {NaN, 1});
  real_array_t nanLater = realArray({2}, {1, NaN});
  EXPECT_EQ(product_real_array(&a), 24.0);
  // Without elements the product is 1 and the sum 0, the neutral values; maximum and minimum
  // return 0 and raise no error.
  EXPECT_EQ(product_real_array(&empty), 1.0);
  EXPECT_EQ(sum_real_array(&a), 9.0);
  EXPECT_EQ(sum_real_array(&empty), 0.0);
  EXPECT_EQ(max_real_array(&empty), 0.0);
  EXPECT_EQ(min_real_array(&empty), 0.0);
  // All elements are negative, so a search that began at 0 instead of at an element would return
  // 0.
  EXPECT_EQ(max_real_array(&neg), -1.0);
  EXPECT_EQ(min_real_array(&neg), -3.0);
  // Comparisons with NaN are false. A NaN in first place is therefore not replaced, and a later
  // one does not replace the number found so far.
  EXPECT_TRUE(std::isnan(max_real_array(&nanFirst)));
  EXPECT_EQ(max_real_array(&nanLater), 1.0);
}

// Operands that would be read or written past their end are refused.
struct MismatchCase {
  const char* name;
  std::function<void()> call;
  // The function name expected in the error text. For the alloc forms it is the name of the alloc
  // function itself, not of the plain one.
  const char* operation;
};

void PrintTo(const MismatchCase& c, std::ostream* os) { *os << c.name; }

// Offers vectors and matrices of sizes 2 and 3, from which the table picks pairs that do not fit.
// They are static for the same reason as in RealArrayAllocForm.
class RealArrayMismatch : public PoolMarkTest, public ::testing::WithParamInterface<MismatchCase> {
 protected:
  void SetUp() override {
    PoolMarkTest::SetUp();
    v2 = realArray({2}, {1, 2});
    v3 = realArray({3}, {1, 2, 3});
    m22 = realArray({2, 2}, {1, 2, 3, 4});
    m23 = realArray({2, 3}, {1, 2, 3, 4, 5, 6});
    m32 = realArray({3, 2}, {1, 2, 3, 4, 5, 6});
    m33 = realArray({3, 3}, Doubles(9, 0.0));
  }

 public:
  static real_array_t v2, v3, m22, m23, m32, m33;
};
real_array_t RealArrayMismatch::v2, RealArrayMismatch::v3, RealArrayMismatch::m22,
    RealArrayMismatch::m23, RealArrayMismatch::m32, RealArrayMismatch::m33;

TEST_P(RealArrayMismatch, RaisesTheSizeError) {
  const Raised r = raisedBy(GetParam().call);
  // The error must be raised before anything is written, as many rows name a shared operand as the
  // destination too.
  EXPECT_EQ(r.code, SIM_EXIT_MODELICA_ERROR);
  EXPECT_EQ(r.message, std::string("Array sizes do not agree in ") + GetParam().operation + ".\n");
}

using M = RealArrayMismatch;
// Destination for the alloc forms, which set up their own result. It lies outside the fixture so
// that lambdas without captures can reach it.
real_array_t scratch;
// Too large is refused as well as too small: 2 x 3 times 3 x 2 gives 2 x 2, and a 3 x 3
// destination raises the error. In MatrixProductInner the 3 columns on the left meet 2 rows on the
// right.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealArrayMismatch,
    ::testing::Values(
        MismatchCase{"AddShortB", [] { add_real_array(&M::v3, &M::v2, &M::v3); }, "add_real_array"},
        MismatchCase{"AddShortD", [] { add_real_array(&M::v3, &M::v3, &M::v2); }, "add_real_array"},
        MismatchCase{"AddAlloc", [] { add_alloc_real_array(&M::v3, &M::v2, &scratch); },
                     "add_alloc_real_array"},
        MismatchCase{"Sub", [] { sub_real_array(&M::v3, &M::v2, &M::v3); }, "sub_real_array"},
        MismatchCase{"SubAlloc", [] { sub_alloc_real_array(&M::v3, &M::v2, &scratch); },
                     "sub_alloc_real_array"},
        MismatchCase{"SubMem",
                     [] {
                       // Left without values because the sizes disagree and the call raises before
                       // it would write here.
                       double mem[3];
                       sub_real_array_data_mem(&M::v3, &M::v2, mem);
                     },
                     "sub_real_array_data_mem"},
        MismatchCase{"ScalarProduct", [] { mul_real_scalar_product(&M::v3, &M::v2); },
                     "mul_real_scalar_product"},
        MismatchCase{"MatrixProductInner",
                     [] { mul_real_matrix_product(&M::m23, &M::m23, &M::m23); },
                     "mul_real_matrix_product"},
        MismatchCase{"MatrixProductResult",
                     [] { mul_real_matrix_product(&M::m23, &M::m32, &M::m33); },
                     "mul_real_matrix_product"},
        MismatchCase{"MatrixVector", [] { mul_real_matrix_vector(&M::m23, &M::v2, &M::v2); },
                     "mul_real_matrix_vector"},
        MismatchCase{"MatrixVectorResult", [] { mul_real_matrix_vector(&M::m23, &M::v3, &M::v3); },
                     "mul_real_matrix_vector"},
        MismatchCase{"VectorMatrix", [] { mul_real_vector_matrix(&M::v3, &M::m23, &M::v3); },
                     "mul_real_vector_matrix"},
        MismatchCase{"SmartVectorMatrix",
                     [] { mul_alloc_real_matrix_product_smart(&M::v3, &M::m23, &scratch); },
                     "mul_alloc_real_matrix_product_smart"},
        MismatchCase{"Outer", [] { outer_product_real_array(&M::v3, &M::v3, &M::m23); },
                     "outer_product_real_array"},
        MismatchCase{"Cross", [] { cross_real_array(&M::v3, &M::v2, &M::v3); }, "cross_real_array"},
        MismatchCase{"Skew", [] { skew_real_array(&M::v3, &M::m22); }, "skew_real_array"},
        MismatchCase{"SymmetricNotSquare", [] { symmetric_real_array(&M::m23, &M::m23); },
                     "symmetric_real_array"},
        MismatchCase{"SymmetricDestination", [] { symmetric_real_array(&M::m22, &M::m33); },
                     "symmetric_real_array"},
        MismatchCase{"PowerNotSquare", [] { exp_real_array(&M::m23, 2, &M::m23); },
                     "exp_real_array"},
        MismatchCase{"PowerDestination", [] { exp_real_array(&M::m22, 2, &M::m33); },
                     "exp_real_array"}));

using RealArrayDeathTest = RealArray;

// These preconditions are checked by assertions that end the process and cannot be caught like the
// raised errors, so each call runs in its own child process.
TEST_F(RealArrayDeathTest, BrokenPreconditionsStop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  real_array_t v = realArray({2}, {1, 2});
  real_array_t m = realArray({2, 2}, {1, 2, 3, 4});
  real_array_t r = realArray({2, 3}, Doubles(6, 0.0));
  // The pattern is a regular expression, so the parentheses and brackets of the condition's text
  // are escaped.
  EXPECT_DEATH(copy_real_array_data(&v, &m), "base_array_shape_eq\\(src, dst\\)");
  // The destination is 2 x 2 but the size asked for is 3, so its first dimension already fails the
  // check.
  EXPECT_DEATH(identity_real_array(3, &m), "\\(dst->dim_size\\[0\\] == n\\)");
  // The transpose of a 2 x 3 matrix needs 3 rows, and m has 2.
  EXPECT_DEATH(transpose_real_array(&r, &m), "dst->dim_size\\[0\\] == a->dim_size\\[1\\]");
  EXPECT_DEATH(scalar_real_array(&v), "base_array_one_element_ok\\(a\\)");
  EXPECT_DEATH(diagonal_alloc_real_array(&m, &r), "a->ndims == 1");
  // A vector next to a matrix: parts to be stacked need the same number of dimensions.
  // cat_real_array raises an error for such a pair, while this function stops the process.
  const real_array_t* parts[] = {&v, &m};
  EXPECT_DEATH(array_alloc_real_array(&r, 2, parts), "Not same number of dimensions");
}

}  // namespace
