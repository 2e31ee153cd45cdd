// Tests of the array record: subscript checks, shape queries, concatenation, offsets.
#include "c_runtime/base_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "c_runtime/index_spec.h"
#include "c_runtime/real_array.h"
#include "support/array_support.h"

namespace {

using BaseArray = PoolMarkTest;

// A Modelica subscript s arrives 0-based as the unsigned value s - 1.
constexpr size_t modelicaSubscript(int64_t s) { return static_cast<size_t>(s - 1); }

// One row of the table below: a single checking call and the exact text it must raise. Calls whose
// names end in _mem take the dimension sizes as arguments, so their lambdas leave the array
// parameter unnamed; the others read the sizes from the array passed in.
struct RangeCheckCase {
  const char* name;
  std::function<void(const base_array_s*)> check;  // on a 2 x 3 array
  const char* message;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name for a parameter,
// instead of dumping the bytes of the struct, which holds a std::function.
void PrintTo(const RangeCheckCase& c, std::ostream* os) { *os << c.name; }

class BaseArrayRangeCheck : public BaseArray,
                            public ::testing::WithParamInterface<RangeCheckCase> {};

// The message is compared whole, trailing newline included, and the captured error output must be
// the same text behind the prefix "[ERROR]: ". A change of wording in the range checks therefore
// has to be made in the table too.
TEST_P(BaseArrayRangeCheck, RaisesTheMessageOfTheFirstBadDimension) {
  base_array_s a = realArray({2, 3}, {1, 2, 3, 4, 5, 6});
  const Raised r = raisedBy([&] { GetParam().check(&a); });
  EXPECT_EQ(r.code, SIM_EXIT_INVALID_DOMAIN);
  EXPECT_EQ(r.message, GetParam().message);
  EXPECT_EQ(r.err, std::string("[ERROR]: ") + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseArrayRangeCheck,
    ::testing::Values(
        RangeCheckCase{"ZeroIsNonPositive",
                       [](const base_array_s*) {
                         // modelicaSubscript(0) is -1 converted to size_t, the largest value of
                         // that type. The check has to recognise it as non-positive rather than
                         // huge, and the message adds 1 back to print 0.
                         base_array_range_check1_mem(3, modelicaSubscript(0), "p", "x[0]");
                       },
                       "p: Subscript out of range (non-positive): 0 when evaluating: x[0]\n"},
        RangeCheckCase{"MinusThreeIsPrintedSigned",
                       [](const base_array_s*) {
                         // The subscript -3 arrives as -4 wrapped to unsigned. Adding 1 and
                         // reading the result as signed gives the -3 in the text; an unsigned
                         // print would show a number near the top of the size_t range.
                         base_array_range_check1_mem(3, modelicaSubscript(-3), "p", "x[-3]");
                       },
                       "p: Subscript out of range (non-positive): -3 when evaluating: x[-3]\n"},
        // 0-based 2^31 is the smallest value that encodes a subscript of 0 or less; it
        // prints as i + 1 = 2^31 + 1. One below it is an ordinary subscript out of range.
        RangeCheckCase{"TwoToThe31IsNonPositive",
                       [](const base_array_s*) {
                         base_array_range_check1_mem(3, size_t{1} << 31, "p", "x[i]");
                       },
                       "p: Subscript out of range (non-positive): 2147483649 when evaluating: "
                       "x[i]\n"},
        RangeCheckCase{"BelowTwoToThe31IsOutOfRange",
                       [](const base_array_s*) {
                         base_array_range_check1_mem(3, (size_t{1} << 31) - 1, "p", "x[i]");
                       },
                       "p: Subscript out of range for array dimension with size 3: 2147483648 "
                       "when evaluating: x[i]\n"},
        RangeCheckCase{"SizePlusOneIsOutOfRange",
                       [](const base_array_s*) {
                         // Subscript 4 arrives as 3, which equals the size, so this is the
                         // smallest index that must fail for a dimension of size 3.
                         base_array_range_check1_mem(3, modelicaSubscript(4), "p", "x[4]");
                       },
                       "p: Subscript out of range for array dimension with size 3: 4 when "
                       "evaluating: x[4]\n"},
        RangeCheckCase{"BadFirstHidesBadSecond",
                       [](const base_array_s* a) {
                         // Both subscripts are wrong: row 3 of 2, and column 0. Only the complaint
                         // about the first one may appear, which fixes the order of the checks.
                         base_array_range_check2(a, modelicaSubscript(3), modelicaSubscript(0), "p",
                                                 "a[3,0]");
                       },
                       "p: First subscript out of range for array dimension with size 2: 3 "
                       "when evaluating: a[3,0]\n"},
        RangeCheckCase{"SecondOfTwo",
                       [](const base_array_s* a) {
                         // The leading 0 is already 0-based and valid (Modelica subscript 1), so
                         // the check has to go on to the second dimension to find the error.
                         base_array_range_check2(a, 0, modelicaSubscript(0), "p", "a[1,0]");
                       },
                       "p: Second subscript out of range (non-positive): 0 when evaluating: "
                       "a[1,0]\n"},
        RangeCheckCase{"ThirdOfThreeInMemory",
                       [](const base_array_s*) {
                         // The three sizes come first, then the three 0-based subscripts: 1 and 1
                         // fit in size 2, while 2 does not and is reported as 3.
                         base_array_range_check3_mem(2, 2, 2, 1, 1, 2, "p", "m[2,2,3]");
                       },
                       "p: Third subscript out of range for array dimension with size 2: 3 "
                       "when evaluating: m[2,2,3]\n"},
        RangeCheckCase{"FourthOfFourInMemory",
                       [](const base_array_s*) {
                         base_array_range_check4_mem(1, 1, 1, 5, 0, 0, 0, modelicaSubscript(-1),
                                                     "p", "m[1,1,1,-1]");
                       },
                       "p: Fourth subscript out of range (non-positive): -1 when evaluating: "
                       "m[1,1,1,-1]\n"},
        RangeCheckCase{"GenericNamesDimensionZero",
                       [](const base_array_s* a) {
                         // The general form numbers dimensions from 0 in its message, while the
                         // subscript value is still printed 1-based: dimension 0 has size 2 and
                         // gets 0-based index 2, shown as 3.
                         const size_t subs[] = {modelicaSubscript(3), 0};
                         base_array_range_check(a, 2, subs, "p", "a[3,1]");
                       },
                       "p: Subscript number 0 out of range for array dimension with size 2: 3 "
                       "when evaluating: a[3,1]\n"},
        RangeCheckCase{"GenericNonPositiveSecond",
                       [](const base_array_s* a) {
                         const size_t subs[] = {0, modelicaSubscript(0)};
                         base_array_range_check(a, 2, subs, "p", "a[1,0]");
                       },
                       "p: Subscript number 1 out of range (non-positive): 0 when evaluating: "
                       "a[1,0]\n"}));

// Each subscript used here is the last valid one of its dimension, except that a size of 1 leaves
// only index 0. A bound that is off by one would raise an error in one of these calls.
TEST_F(BaseArray, RangeChecksPassSubscriptsInRange) {
  base_array_s v = realArray({3}, {1, 2, 3});
  base_array_s m = realArray({2, 3}, {1, 2, 3, 4, 5, 6});
  base_array_range_check1(&v, 2, "p", "v[3]");
  base_array_range_check2(&m, 1, 2, "p", "m[2,3]");
  const size_t subs[] = {1, 2};
  base_array_range_check(&m, 2, subs, "p", "m[2,3]");
  base_array_range_check4_mem(1, 2, 3, 4, 0, 1, 2, 3, "p", "x");
}

TEST_F(BaseArray, NegRestoreSignKeepsTheBits) {
  // All 64 bits set is -1 in two's complement, so the conversion must reinterpret the value and
  // not clamp it.
  EXPECT_EQ(neg_restore_sign(UINT64_MAX), -1);
  EXPECT_EQ(neg_restore_sign(5), 5);
}

// In a 4 x 5 array stored by rows, the 1-based pair (2, 3) lies at (2 - 1) * 5 + (3 - 1) = 7, and
// the 0-based pair (1, 2) at 1 * 5 + 2 = 7. Note that the two functions take the array at opposite
// ends of their argument lists.
TEST_F(BaseArray, OffsetsOfOneBasedAndZeroBasedSubscriptsAgree) {
  base_array_s a = realArray({4, 5}, std::vector<double>(20, 0.0));
  const size_t one[] = {2, 3};
  const size_t zero[] = {1, 2};
  EXPECT_EQ(calc_base_index_one(&a, 2, one), 7u);
  EXPECT_EQ(calc_base_index(2, zero, &a), 7u);
  // Without dimensions the offset is 0 and no subscript is needed, hence the null list.
  base_array_s none{0, a.dim_size, nullptr};
  EXPECT_EQ(calc_base_index(0, nullptr, &none), 0u);
}

TEST_F(BaseArray, OffsetsOfASelection) {
  // a[2, :, {1,3}] on 4 x 5 x 3: counters (0, 4, 1) select a[2, 5, 3].
  base_array_s a = realArray({4, 5, 3}, std::vector<double>(60, 0.0));
  size_t s2[] = {2}, a13[] = {1, 3};
  const size_t sizes[] = {1, 1, 2};
  // The lists hold 1-based subscripts. A whole dimension, 'W', has a null list and is given size 1
  // in sizes, so its real extent has to come from the array.
  size_t* lists[] = {s2, nullptr, a13};
  index_spec_t spec{};
  create_index_spec(&spec, 3, sizes, lists, "SWA");
  const size_t counters[] = {0, 4, 1};
  // Counter 0 picks 2 from the first list, counter 4 is used directly for the whole dimension, and
  // counter 1 picks 3 from the last list. As 0-based indices these are 1, 4 and 2, which gives
  // offset 29.
  EXPECT_EQ(calc_base_index_spec(3, counters, &a, &spec), (1u * 5 + 4) * 3 + 2);
  // Over the slice descriptor's own extents (1, 1, 2): ((2 - 1) * 1 + 0) * 2 + (3 - 1).
  const size_t own[] = {0, 0, 1};
  // The result 4 exceeds the 1 * 1 * 2 = 2 positions those extents span, because the listed
  // subscripts enter the sum and not the counters.
  EXPECT_EQ(calc_index_spec_index(3, own, &spec), 4u);
}

TEST_F(BaseArray, ShapeQueries) {
  base_array_s a = realArray({3, 0}, {});
  EXPECT_EQ(base_array_nr_of_elements(&a), 0u);
  EXPECT_EQ(base_array_ndims(&a), 2u);
  // Dimensions are counted from 1 here, unlike the subscript positions of the general range check.
  EXPECT_EQ(base_array_size_of_dimension(&a, 1), 3u);
  EXPECT_EQ(base_array_size_of_dimension(&a, 2), 0u);
  EXPECT_EQ(base_array_ok(&a), 1);
  base_array_s noSizes{1, nullptr, nullptr};
  EXPECT_EQ(base_array_ok(&noSizes), 0);
  EXPECT_EQ(base_array_ok(nullptr), 0);
  // 2^32 * 2^32 = 2^64 passes size_t: the largest count, not the wrapped 0; a later size
  // of 0 still makes the true count 0.
  size_t huge[] = {size_t{1} << 32, size_t{1} << 32, 0};
  // Only the first ndims entries of huge are read: two here, so the trailing 0 is left out, and
  // all three in the next record.
  base_array_s beyond{2, huge, nullptr};
  EXPECT_EQ(base_array_nr_of_elements(&beyond), SIZE_MAX);
  base_array_s beyondThenEmpty{3, huge, nullptr};
  EXPECT_EQ(base_array_nr_of_elements(&beyondThenEmpty), 0u);
}

// Asking for the element count of a record with zero dimensions is an error, not 1 as an empty
// product would suggest. The one-element test below does accept such a record.
TEST_F(BaseArray, NoDimensionsHasNoElementCount) {
  size_t unused = 0;
  base_array_s a{0, &unused, nullptr};
  const Raised r = raisedBy([&] { base_array_nr_of_elements(&a); });
  EXPECT_EQ(r.code, SIM_EXIT_MODELICA_ERROR);
  EXPECT_EQ(r.message,
            "Internal error: Requesting number of entries in base array with no dimensions.\n");
}

TEST_F(BaseArray, OneElementOk) {
  size_t unused = 0;
  base_array_s scalar{0, &unused, nullptr};
  EXPECT_EQ(base_array_one_element_ok(&scalar), 1);
  base_array_s cube = realArray({1, 1, 1}, {7});
  EXPECT_EQ(base_array_one_element_ok(&cube), 1);
  base_array_s row = realArray({1, 2}, {1, 2});
  EXPECT_EQ(base_array_one_element_ok(&row), 0);
}

// Against b the sizes differ first at 0-based position 1. Against c both arrays have six elements,
// but the differing number of dimensions is reported alone, with no line about sizes. Comparing a
// with itself must write nothing, since the captured text holds just the two lines.
TEST_F(BaseArray, ShapeEqWritesTheFirstDifference) {
  base_array_s a = realArray({2, 3}, std::vector<double>(6, 0.0));
  base_array_s b = realArray({2, 4}, std::vector<double>(8, 0.0));
  base_array_s c = realArray({6}, std::vector<double>(6, 0.0));
  StdCapture capture;
  EXPECT_EQ(base_array_shape_eq(&a, &a), 1);
  EXPECT_EQ(base_array_shape_eq(&a, &b), 0);
  EXPECT_EQ(base_array_shape_eq(&a, &c), 0);
  EXPECT_EQ(capture.err(),
            "a->dim_size[1] != b->dim_size[1], 3 != 4\na->ndims != b->ndims, 2 != 1\n");
}

TEST_F(BaseArray, ClonesShapes) {
  base_array_s a = realArray({2, 3}, std::vector<double>(6, 0.0));
  base_array_s promoted{}, reversed{};
  // The second argument is the number of dimensions to append, each of size 1, so 2 x 3 becomes 2
  // x 3 x 1 x 1.
  clone_promote_base_array_spec(&a, 2, &promoted);
  EXPECT_EQ(sizesOf(promoted), (std::vector<size_t>{2, 3, 1, 1}));
  clone_reverse_base_array_spec(&a, &reversed);
  EXPECT_EQ(sizesOf(reversed), (std::vector<size_t>{3, 2}));
  // The reversed shape needs its own size list; writing into a shared one would turn the source
  // array's shape round as well.
  EXPECT_NE(reversed.dim_size, a.dim_size);
}

TEST_F(BaseArray, ViewsAndSwap) {
  base_array_s a = realArray({2, 3}, {1, 2, 3, 4, 5, 6});
  base_array_s v{};
  base_array_vector(&a, &v);
  EXPECT_EQ(sizesOf(v), std::vector<size_t>{6});
  // The vector view has 2 * 3 = 6 elements and shares the storage of a, so a write through one
  // would show in the other.
  EXPECT_EQ(v.data, a.data);
  base_array_s b = realArray({1}, {9});
  // Copies of both records taken before the swap keep the old pointers for comparison. The swap
  // exchanges the record fields, and the elements stay where they are.
  const base_array_s a0 = a, b0 = b;
  base_array_swap(&a, &b);
  EXPECT_EQ(a.data, b0.data);
  EXPECT_EQ(b.dim_size, a0.dim_size);
  EXPECT_EQ(a.ndims, 1u);
}

TEST_F(BaseArray, ShapeOfASelection) {
  // [2, :, {1,3}] of a 4 x 5 x 3 array is 5 x 2.
  size_t s2[] = {2}, a13[] = {1, 3};
  const size_t specSizes[] = {1, 1, 2};
  size_t* lists[] = {s2, nullptr, a13};
  index_spec_t spec{};
  create_index_spec(&spec, 3, specSizes, lists, "SWA");
  const size_t sizes[] = {4, 5, 3};
  base_array_s d{};
  // A scalar subscript drops its dimension, a whole dimension takes its extent 5 from sizes, and a
  // list contributes its length 2.
  index_alloc_base_array(&d, &spec, sizes);
  EXPECT_EQ(sizesOf(d), (std::vector<size_t>{5, 2}));
}

TEST_F(BaseArray, ConcatenatesAlongTheSecondDimension) {
  base_array_s a = realArray({2, 1}, {1, 2});
  base_array_s b = realArray({2, 2}, {3, 4, 5, 6});
  const base_array_s* parts[] = {&a, &b};
  base_array_s d{};
  // The dimension to join along is 1-based. Since storage is by rows, the operands interleave: row
  // one is 1 from a, then 3, 4 from b; row two is 2, then 5, 6.
  base_array_cat(&d, 2, sizeof(double), real_alloc_void, 2, parts);
  EXPECT_EQ(sizesOf(d), (std::vector<size_t>{2, 3}));
  EXPECT_EQ(elementsOf<double>(d), (std::vector<double>{1, 3, 4, 2, 5, 6}));
}

TEST_F(BaseArray, ConcatenatesAlongTheFirstDimension) {
  base_array_s a = realArray({1, 2}, {1, 2});
  base_array_s b = realArray({2, 2}, {3, 4, 5, 6});
  const base_array_s* parts[] = {&a, &b};
  base_array_s d{};
  // Along the first dimension the row counts add up, 1 + 2 = 3, and each operand's elements follow
  // the previous operand's as one block.
  base_array_cat(&d, 1, sizeof(double), real_alloc_void, 2, parts);
  EXPECT_EQ(sizesOf(d), (std::vector<size_t>{3, 2}));
  EXPECT_EQ(elementsOf<double>(d), (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

// Concatenations that would read past an operand are refused.
TEST_F(BaseArray, ConcatenationRefusesArraysThatDoNotFit) {
  base_array_s a = realArray({2, 1}, {1, 2});
  base_array_s b = realArray({3, 2}, {3, 4, 5, 6, 7, 8});
  base_array_s v = realArray({2}, {1, 2});
  // Joining along dimension 2 needs equal row counts, and these are 2 and 3. The next list mixes a
  // matrix with a vector.
  const base_array_s* unequalRows[] = {&a, &b};
  const base_array_s* unequalNdims[] = {&a, &v};
  const base_array_s* one[] = {&a};
  // Besides the two mismatched lists, the calls try dimensions 0 and 3, both outside 1 to 2 for a
  // matrix, and an operand count of zero. One message covers all five.
  const std::vector<std::function<void(base_array_s*)>> calls = {
      [&](base_array_s* d) {
        base_array_cat(d, 2, sizeof(double), real_alloc_void, 2, unequalRows);
      },
      [&](base_array_s* d) {
        base_array_cat(d, 1, sizeof(double), real_alloc_void, 2, unequalNdims);
      },
      [&](base_array_s* d) { base_array_cat(d, 0, sizeof(double), real_alloc_void, 1, one); },
      [&](base_array_s* d) { base_array_cat(d, 3, sizeof(double), real_alloc_void, 1, one); },
      [&](base_array_s* d) { base_array_cat(d, 1, sizeof(double), real_alloc_void, 0, one); },
  };
  for (size_t i = 0; i < calls.size(); ++i) {
    // A fresh result record for each call keeps a refused call from influencing the next one.
    base_array_s d{};
    const Raised r = raisedBy([&] { calls[i](&d); });
    EXPECT_EQ(r.code, SIM_EXIT_MODELICA_ERROR) << "call " << i;
    EXPECT_EQ(r.message, "Array sizes do not agree in base_array_cat.\n") << "call " << i;
  }
}

using BaseArrayDeathTest = BaseArray;

TEST_F(BaseArrayDeathTest, DimensionSizeCheckStopsOnUnequalShapes) {
  // The "threadsafe" style runs the test binary anew for each death check instead of only forking,
  // so the flag has to be set before the first EXPECT_DEATH.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  base_array_s a = realArray({2}, {1, 2});
  base_array_s b = realArray({3}, {1, 2, 3});
  base_array_s m = realArray({1, 2}, {1, 2});
  // The first list differs in size alone, 2 against 3, and the second in the number of dimensions,
  // so each reaches a different message.
  const base_array_s* sizes[] = {&a, &b};
  const base_array_s* dims[] = {&a, &m};
  EXPECT_DEATH(check_base_array_dim_sizes(2, sizes), "Dimensions size not same");
  EXPECT_DEATH(check_base_array_dim_sizes(2, dims), "Not same number of dimensions");
}

TEST_F(BaseArrayDeathTest, RangeCheckStopsOnTheWrongDimensionCount) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  base_array_s a = realArray({2}, {1, 2});
  // A vector is passed to the check for two subscripts. This ends the process instead of raising a
  // catchable error, so raisedBy would not serve here.
  EXPECT_DEATH(base_array_range_check2(&a, 0, 0, "p", "e"), "a->ndims == 2");
  EXPECT_DEATH(base_array_size_of_dimension(&a, 2), "i >= 1 && i <= a->ndims");
}

}  // namespace
