// Tests of slicing through slice descriptors, one body over the real, integer and
// boolean members.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "c_runtime/boolean_array.h"
#include "c_runtime/index_spec.h"
#include "c_runtime/integer_array.h"
#include "c_runtime/real_array.h"
#include "support/array_support.h"

namespace {

using Sizes = std::vector<size_t>;

// One kind's slicing members, its pool, and the element that stands for the number i
// (booleans keep i's parity).
struct RealKind {
  using T = modelica_real;
  static T v(int i) { return i; }
  static T fromValue(double x) { return x; }
  static constexpr auto alloc = real_alloc;
  static constexpr auto index = index_real_array;
  static constexpr auto indexAlloc = index_alloc_real_array;
  static constexpr auto indexMem = index_real_array_mem;
  static constexpr auto indexAllocMem = index_alloc_real_array_mem;
  static constexpr auto assign = indexed_assign_real_array;
  static constexpr auto assignMem = indexed_assign_real_array_mem;
  static constexpr auto assign1 = simple_indexed_assign_real_array1;
  static constexpr auto assign2 = simple_indexed_assign_real_array2;
  static constexpr size_t memory_state_t::*counter = &memory_state_t::real_buffer_ptr;
};
struct IntegerKind {
  using T = modelica_integer;
  static T v(int i) { return i; }
  static T fromValue(double x) { return static_cast<T>(x); }
  static constexpr auto alloc = integer_alloc;
  static constexpr auto index = index_integer_array;
  static constexpr auto indexAlloc = index_alloc_integer_array;
  static constexpr auto indexMem = index_integer_array_mem;
  static constexpr auto indexAllocMem = index_alloc_integer_array_mem;
  static constexpr auto assign = indexed_assign_integer_array;
  static constexpr auto assignMem = indexed_assign_integer_array_mem;
  static constexpr auto assign1 = simple_indexed_assign_integer_array1;
  static constexpr auto assign2 = simple_indexed_assign_integer_array2;
  static constexpr size_t memory_state_t::*counter = &memory_state_t::integer_buffer_ptr;
};
struct BooleanKind {
  using T = modelica_boolean;
  static T v(int i) { return static_cast<T>(i % 2); }
  static T fromValue(double x) { return x != 0.0; }
  static constexpr auto alloc = boolean_alloc;
  static constexpr auto index = index_boolean_array;
  static constexpr auto indexAlloc = index_alloc_boolean_array;
  static constexpr auto indexMem = index_boolean_array_mem;
  static constexpr auto indexAllocMem = index_alloc_boolean_array_mem;
  static constexpr auto assign = indexed_assign_boolean_array;
  static constexpr auto assignMem = indexed_assign_boolean_array_mem;
  static constexpr auto assign1 = simple_indexed_assign_boolean_array1;
  static constexpr auto assign2 = simple_indexed_assign_boolean_array2;
  static constexpr size_t memory_state_t::*counter = &memory_state_t::boolean_buffer_ptr;
};

// Builds slice descriptors whose lists live as long as the test.
class SliceTest : public PoolMarkTest {
 protected:
  // One letter and one list per dimension; a 'W' dimension gets no list (and size 1).
  index_spec_t spec(const char* letters, const std::vector<std::vector<size_t>>& subscripts) {
    const size_t ndims = subscripts.size();
    std::vector<size_t> sizes(ndims);
    std::vector<size_t*> ptrs(ndims);
    for (size_t d = 0; d < ndims; ++d) {
      std::vector<size_t>& list = lists.emplace_back(subscripts[d]);
      const bool whole = letters[d] == 'W';
      sizes[d] = whole ? 1 : list.size();
      ptrs[d] = whole ? nullptr : list.data();
    }
    index_spec_t s{};
    create_index_spec(&s, ndims, sizes.data(), ptrs.data(), letters);
    return s;
  }

 private:
  std::deque<std::vector<size_t>> lists;  // a deque keeps its elements in place
};

template <class K>
class ArraySlice : public SliceTest {
 protected:
  using T = typename K::T;

  // The kind's elements standing for the numbers.
  static std::vector<T> vs(const std::vector<int>& numbers) {
    std::vector<T> out;
    for (int i : numbers) out.push_back(K::v(i));
    return out;
  }
  base_array_s array(const Sizes& dims, const std::vector<int>& numbers) {
    return makeArray<T>(dims, vs(numbers), K::alloc);
  }
  // The doubles of the kind's elements standing for the numbers.
  static std::vector<double> values(const std::vector<int>& numbers) {
    std::vector<double> out;
    for (int i : numbers) out.push_back(static_cast<double>(K::v(i)));
    return out;
  }
  // The 3 x 4 matrix of the numbers 1 .. 12.
  base_array_s matrix() { return array({3, 4}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}); }
};

using Kinds = ::testing::Types<RealKind, IntegerKind, BooleanKind>;
TYPED_TEST_SUITE(ArraySlice, Kinds);

struct GatherCase {
  const char* letters;
  std::vector<size_t> first, second;
  Sizes shape;
  std::vector<int> numbers;
};

const GatherCase GATHERS[] = {
    {"SA", {2}, {1, 4}, {2}, {5, 8}},
    {"WS", {}, {3}, {3}, {3, 7, 11}},
    {"AW", {3, 1}, {}, {2, 4}, {9, 10, 11, 12, 1, 2, 3, 4}},
};

TYPED_TEST(ArraySlice, GathersTheSelection) {
  using K = TypeParam;
  base_array_s m = this->matrix();
  for (const GatherCase& c : GATHERS) {
    index_spec_t s = this->spec(c.letters, {c.first, c.second});
    // The alloc form shapes the destination and takes exactly its storage.
    const memory_state_t before = get_memory_state();
    base_array_s d{};
    K::indexAlloc(&m, &s, &d);
    const memory_state_t after = get_memory_state();
    EXPECT_EQ(after.size_buffer_ptr - before.size_buffer_ptr, c.shape.size()) << c.letters;
    EXPECT_EQ(after.*K::counter - before.*K::counter, c.numbers.size()) << c.letters;
    EXPECT_EQ(sizesOf(d), c.shape) << c.letters;
    EXPECT_EQ(elementsOf<typename K::T>(d), this->vs(c.numbers)) << c.letters;
    // The plain form changes no pool counter.
    base_array_s e = this->array(c.shape, std::vector<int>(c.numbers.size(), 0));
    EXPECT_TRUE(usesNoPool([&] { K::index(&m, &s, &e); })) << c.letters;
    EXPECT_EQ(elementsOf<typename K::T>(e), this->vs(c.numbers)) << c.letters;
  }
}

TYPED_TEST(ArraySlice, ScattersIntoTheSelection) {
  using K = TypeParam;
  base_array_s src = this->array({2, 4}, {1, 2, 3, 4, 5, 6, 7, 8});
  base_array_s dst = this->array({3, 4}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  index_spec_t s = this->spec("AW", {{3, 1}, {}});
  EXPECT_TRUE(usesNoPool([&] { K::assign(&src, &dst, &s); }));
  EXPECT_EQ(elementsOf<typename K::T>(dst), this->vs({5, 6, 7, 8, 0, 0, 0, 0, 1, 2, 3, 4}));
}

TYPED_TEST(ArraySlice, GathersFromValueMemory) {
  using K = TypeParam;
  const double mem[] = {1, 2, 3, 4, 5, 6};
  const size_t sizes[] = {2, 3};
  index_spec_t s = this->spec("SW", {{2}, {}});
  base_array_s d{};
  K::indexAllocMem(mem, &s, &d, sizes);
  const std::vector<typename K::T> expected = {K::fromValue(4), K::fromValue(5), K::fromValue(6)};
  EXPECT_EQ(sizesOf(d), Sizes{3});
  EXPECT_EQ(elementsOf<typename K::T>(d), expected);
  base_array_s e = this->array({3}, {0, 0, 0});
  EXPECT_TRUE(usesNoPool([&] { K::indexMem(mem, &s, &e, sizes); }));
  EXPECT_EQ(elementsOf<typename K::T>(e), expected);
}

TYPED_TEST(ArraySlice, ScattersIntoValueMemory) {
  using K = TypeParam;
  base_array_s src = this->array({3}, {1, 2, 3});
  const size_t sizes[] = {3};
  double mem[3] = {};
  index_spec_t whole = this->spec("W", {{}});
  index_spec_t listed = this->spec("A", {{3, 1, 2}});
  EXPECT_TRUE(usesNoPool([&] { K::assignMem(&src, mem, &whole, 1, sizes); }));
  EXPECT_EQ(std::vector<double>(mem, mem + 3), this->values({1, 2, 3}));
  EXPECT_TRUE(usesNoPool([&] { K::assignMem(&src, mem, &listed, 1, sizes); }));
  EXPECT_EQ(std::vector<double>(mem, mem + 3), this->values({2, 3, 1}));
}

TYPED_TEST(ArraySlice, SimpleAssignments) {
  using K = TypeParam;
  base_array_s src = this->array({2, 3}, {1, 2, 3, 4, 5, 6});
  base_array_s dst = this->array({2, 3}, {0, 0, 0, 0, 0, 0});
  K::assign1(&src, 1, &dst);
  K::assign2(&src, 1, 2, &dst);
  EXPECT_EQ(elementsOf<typename K::T>(dst), this->vs({0, 2, 0, 0, 0, 6}));
}

// A selection without elements touches none; the alloc forms still shape the destination.
TYPED_TEST(ArraySlice, EmptySelectionsTouchNothing) {
  using K = TypeParam;
  base_array_s m = this->matrix();
  index_spec_t none = this->spec("AW", {{}, {}});
  static size_t noSubscript[1] = {0};
  none.index[0] = noSubscript;  // a list, but no subscript in it
  none.dim_size[0] = 0;
  base_array_s d{};
  K::indexAlloc(&m, &none, &d);
  EXPECT_EQ(sizesOf(d), (Sizes{0, 4}));
  base_array_s before = this->matrix();
  K::assign(&d, &m, &none);
  EXPECT_EQ(elementsOf<typename K::T>(m), elementsOf<typename K::T>(before));
  double mem[12] = {};
  const size_t sizes[] = {3, 4};
  K::assignMem(&before, mem, &none, 2, sizes);
  EXPECT_EQ(std::vector<double>(mem, mem + 12), std::vector<double>(12, 0.0));
  base_array_s e{};
  K::indexAllocMem(mem, &none, &e, sizes);
  EXPECT_EQ(sizesOf(e), (Sizes{0, 4}));
  // A whole dimension of size 0.
  const size_t noRows[] = {0, 4};
  index_spec_t whole = this->spec("WW", {{}, {}});
  K::assignMem(&before, mem, &whole, 2, noRows);
  EXPECT_EQ(std::vector<double>(mem, mem + 12), std::vector<double>(12, 0.0));
}

// Slices over value memory must fit the sizes they are given.
TYPED_TEST(ArraySlice, ValueMemorySlicesOutsideTheSizesAreRefused) {
  using K = TypeParam;
  const double mem[6] = {1, 2, 3, 4, 5, 6};
  const size_t sizes[] = {2, 3};
  index_spec_t past = this->spec("SW", {{3}, {}});
  base_array_s d = this->array({3}, {0, 0, 0});
  Raised r = raisedBy([&] { K::indexMem(mem, &past, &d, sizes); });
  EXPECT_EQ(r.code, SIM_EXIT_INVALID_DOMAIN);
  EXPECT_EQ(r.message, "Index specification does not fit the value memory.\n");
  EXPECT_EQ(r.err,
            "scalar s->index[0][0] == 3 incorrect, a->dim_size[0] == 2\n[ERROR]: Index "
            "specification does not fit the value memory.\n");
  r = raisedBy([&] { K::indexAllocMem(mem, &past, &d, sizes); });
  EXPECT_EQ(r.code, SIM_EXIT_INVALID_DOMAIN);
  index_spec_t listed = this->spec("WA", {{}, {1, 4}});
  double out[6] = {};
  r = raisedBy([&] { K::assignMem(&d, out, &listed, 2, sizes); });
  EXPECT_EQ(r.code, SIM_EXIT_INVALID_DOMAIN);
  EXPECT_EQ(r.err.substr(0, 6), "array ");
  r = raisedBy([&] { K::assignMem(&d, out, &listed, 1, sizes); });
  EXPECT_EQ(r.err.rfind("index spec dimensions and array dimensions do not agree 2 != 1\n", 0), 0u);
  EXPECT_EQ(std::vector<double>(out, out + 6), std::vector<double>(6, 0.0));
}

/* ---- Kind-specific conversions ---- */

using ArraySliceConversion = SliceTest;

TEST_F(ArraySliceConversion, AtIndexSpecConvertsTheDouble) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double mem[] = {-0.5, 0.0, 2.9, -2.9, nan, 1e300};
  index_spec_t s = spec("A", {{1, 2, 3, 4, 5, 6}});
  const std::vector<std::pair<modelica_boolean, modelica_integer>> expected = {
      {1, 0}, {0, 0}, {1, 2}, {1, -2}, {1, 0}, {1, INT64_MAX}};
  for (size_t i = 0; i < 6; ++i) {
    const size_t counter[] = {i};
    EXPECT_EQ(modelica_boolean_at_index_spec(1, counter, mem, &s), expected[i].first) << i;
    EXPECT_EQ(modelica_integer_at_index_spec(1, counter, mem, &s), expected[i].second) << i;
  }
  const size_t third[] = {2};
  EXPECT_EQ(modelica_real_at_index_spec(1, third, mem, &s), 2.9);
}

TEST_F(ArraySliceConversion, IntegerGatherFromValueMemoryTruncatesAndSaturates) {
  const double mem[] = {-2.9, std::numeric_limits<double>::quiet_NaN(), -1e300};
  const size_t sizes[] = {3};
  index_spec_t s = spec("W", {{}});
  integer_array_t d{};
  index_alloc_integer_array_mem(mem, &s, &d, sizes);
  EXPECT_EQ(elementsOf<modelica_integer>(d), (std::vector<modelica_integer>{-2, 0, INT64_MIN}));
}

TEST_F(ArraySliceConversion, IntegerSimpleIndexAllocHasNoEffect) {
  integer_array_t a = makeArray<modelica_integer>({2}, {1, 2}, integer_alloc);
  integer_array_t d{};
  EXPECT_TRUE(usesNoPool([&] { simple_index_alloc_integer_array1(&a, 0, &d); }));
  EXPECT_EQ(d.dim_size, nullptr);
}

using ArraySliceDeathTest = PoolMarkTest;

TEST_F(ArraySliceDeathTest, UnimplementedEntryPointsStop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  real_array_t r = realArray({2}, {1, 2});
  real_array_t d{};
  EXPECT_DEATH(simple_index_alloc_real_array1(&r, 0, &d), "Not implemented yet");
  EXPECT_DEATH(simple_index_real_array2(&r, 0, 0, &d), "Not implemented yet");
  EXPECT_DEATH(simple_index_integer_array1(&r, 0, &d), "Not implemented yet");
  EXPECT_DEATH(simple_index_boolean_array1(&r, 0, &d), "Not implemented yet");
}

TEST_F(ArraySliceDeathTest, GatherStopsOnASliceDescriptorThatDoesNotFit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  real_array_t m = realArray({2, 2}, {1, 2, 3, 4});
  real_array_t d = realArray({2}, {0, 0});
  size_t three[] = {3};
  const size_t sizes[] = {1, 1};
  size_t* lists[] = {three, nullptr};
  index_spec_t s{};
  create_index_spec(&s, 2, sizes, lists, "SW");
  EXPECT_DEATH(index_real_array(&m, &s, &d), "index_spec_fit_base_array\\(spec, src\\)");
  EXPECT_DEATH(indexed_assign_real_array(&d, &m, &s),
               "index_spec_fit_base_array\\(dst_spec, dst\\)");
}

}  // namespace
