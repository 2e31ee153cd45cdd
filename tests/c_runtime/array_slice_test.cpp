// Tests of slicing through slice descriptors, one body over the real, integer and
// boolean members.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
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
  static constexpr auto free = real_free;
  static constexpr T guard = -777.5;  // stored nowhere by a slice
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
  static constexpr auto free = integer_free;
  static constexpr T guard = -777;  // stored nowhere by a slice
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
  static constexpr auto free = boolean_free;
  static constexpr T guard = 0x5A;  // stored nowhere by a slice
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
  // Dimension d of s keeps a list whose storage holds the valid subscript 1, but lists no
  // subscript: a walk that reads the storage anyway picks row or column 1.
  void emptyList(index_spec_t& s, size_t d) {
    s.index[d] = lists.emplace_back(std::vector<size_t>{1}).data();
    s.dim_size[d] = 0;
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

// Cells with a band of guard values on each side of the middle, so that a write just
// before or past the middle shows.
template <typename T>
class Guarded {
 public:
  static constexpr size_t BAND = 32;
  Guarded(const std::vector<T>& middle, T guard)
      : guard_(guard), cells_(BAND + middle.size() + BAND, guard), n_(middle.size()) {
    std::copy(middle.begin(), middle.end(), cells_.begin() + BAND);
  }
  T* data() { return cells_.data() + BAND; }
  std::vector<T> middle() const {
    return std::vector<T>(cells_.begin() + BAND, cells_.begin() + BAND + n_);
  }
  bool bandsIntact() const {
    for (size_t i = 0; i < BAND; ++i) {
      if (cells_[i] != guard_ || cells_[BAND + n_ + i] != guard_) return false;
    }
    return true;
  }

 private:
  T guard_;
  std::vector<T> cells_;
  size_t n_;
};

constexpr double MEM_GUARD = -777.5;  // a double no slice stores in value memory

// A record of the given sizes over elements the test owns.
base_array_s over(const Sizes& dims, void* cells) {
  base_array_s a{};
  alloc_base_array(&a, dims.size(), dims.data());
  a.data = cells;
  return a;
}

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
  const std::string outside = "Index specification does not fit the value memory.\n";
  EXPECT_EQ(r.message, outside);
  EXPECT_EQ(r.err,
            "scalar s->index[0][0] == 3 incorrect, a->dim_size[0] == 2\n[ERROR]: " + outside);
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

// Slices of the 3 x 4 matrix (or value memory of sizes 3 x 4) with one 'A' dimension that
// lists no subscript, though its list storage holds the valid subscript 1.
struct EmptyListCase {
  const char* letters;
  std::vector<std::vector<size_t>> lists;
  size_t emptyDim;
  Sizes shape;  // of the slice: the empty dimension keeps size 0
};

const EmptyListCase EMPTY_LISTS[] = {
    {"AW", {{}, {}}, 0, {0, 4}},
    {"WA", {{}, {}}, 1, {3, 0}},
    {"SA", {{2}, {}}, 1, {0}},
};

// Every gather and scatter over such a slice leaves the array, the value memory, the slice
// side (no elements between two guard bands) and the pools as they were; the alloc forms
// take only the destination's dimension vector and no element, and write nothing past it.
TYPED_TEST(ArraySlice, EmptyListSelectsNothing) {
  using K = TypeParam;
  using T = typename K::T;
  const std::vector<int> numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const Sizes sizes = {3, 4};
  const size_t BAND = Guarded<T>::BAND;

  struct Ctx {
    index_spec_t spec;
    base_array_s matrix;  // source of the gathers, destination of the scatter
    base_array_s slice;   // of the slice's shape, no elements
    double* mem;          // value memory 3 x 4
    base_array_s fresh;   // destination of the alloc forms
  };
  const struct {
    const char* name;
    bool allocates;
    std::function<void(Ctx&)> run;
  } OPERATIONS[] = {
      {"index", false, [](Ctx& x) { K::index(&x.matrix, &x.spec, &x.slice); }},
      {"index_alloc", true, [](Ctx& x) { K::indexAlloc(&x.matrix, &x.spec, &x.fresh); }},
      {"index_mem", false, [&](Ctx& x) { K::indexMem(x.mem, &x.spec, &x.slice, sizes.data()); }},
      {"index_alloc_mem", true,
       [&](Ctx& x) { K::indexAllocMem(x.mem, &x.spec, &x.fresh, sizes.data()); }},
      {"indexed_assign", false, [](Ctx& x) { K::assign(&x.slice, &x.matrix, &x.spec); }},
      {"indexed_assign_mem", false,
       [&](Ctx& x) { K::assignMem(&x.slice, x.mem, &x.spec, 2, sizes.data()); }},
  };

  for (const EmptyListCase& c : EMPTY_LISTS) {
    for (const auto& op : OPERATIONS) {
      SCOPED_TRACE(std::string(c.letters) + " " + op.name);
      Guarded<T> matrixCells(this->vs(numbers), K::guard);
      Guarded<T> sliceCells({}, K::guard);
      Guarded<double> memCells(this->values(numbers), MEM_GUARD);
      Ctx x{this->spec(c.letters, c.lists), over(sizes, matrixCells.data()),
            over(c.shape, sliceCells.data()), memCells.data(), base_array_s{}};
      this->emptyList(x.spec, c.emptyDim);
      // Guard bands in the kind's pool: one taken below the next free element, one left
      // free above it, where an alloc form's empty destination begins.
      T* below = K::alloc(BAND);
      std::fill(below, below + BAND, K::guard);
      T* above = K::alloc(BAND);
      std::fill(above, above + BAND, K::guard);
      K::free(BAND);

      std::vector<size_t> expected = counters(get_memory_state());
      if (op.allocates) expected[4] += c.shape.size();  // the size pool
      op.run(x);
      EXPECT_EQ(counters(get_memory_state()), expected);
      if (op.allocates) {
        EXPECT_EQ(sizesOf(x.fresh), c.shape);
        EXPECT_EQ(x.fresh.data, static_cast<void*>(above));
      }
      EXPECT_EQ(matrixCells.middle(), this->vs(numbers));
      EXPECT_TRUE(matrixCells.bandsIntact());
      EXPECT_TRUE(sliceCells.bandsIntact());
      EXPECT_EQ(memCells.middle(), this->values(numbers));
      EXPECT_TRUE(memCells.bandsIntact());
      EXPECT_EQ(std::vector<T>(below, below + BAND), std::vector<T>(BAND, K::guard));
      EXPECT_EQ(std::vector<T>(above, above + BAND), std::vector<T>(BAND, K::guard));
    }
  }
}

// Scatter of a source into value memory of two and three dimensions: source element k
// (storage order) goes to the row-major offset of its 1-based subscripts, and nowhere else.
struct MemScatterCase {
  const char* letters;
  std::vector<std::vector<size_t>> lists;
  Sizes memSizes;
  Sizes srcShape;
  std::vector<size_t> offsets;  // memory offset receiving source element k
};

const MemScatterCase MEM_SCATTERS[] = {
    // 3 x 4, offset (r-1)*4 + (c-1). [:, {4, 2}]: source 3 x 2, element (r, j) to (r, list[j]):
    // (1,4) 3, (1,2) 1, (2,4) 7, (2,2) 5, (3,4) 11, (3,2) 9.
    {"WA", {{}, {4, 2}}, {3, 4}, {3, 2}, {3, 1, 7, 5, 11, 9}},
    // [2, {3, 1}]: (2,3) 4+2 = 6, (2,1) 4.
    {"SA", {{2}, {3, 1}}, {3, 4}, {2}, {6, 4}},
    // [{3, 1}, 4]: (3,4) 8+3 = 11, (1,4) 3.
    {"AS", {{3, 1}, {4}}, {3, 4}, {2}, {11, 3}},
    // 2 x 3 x 4, offset (i-1)*12 + (j-1)*4 + (k-1).
    // [2, {3, 1}, :]: source 2 x 4; (2,3,c) 20 + c-1, then (2,1,c) 12 + c-1.
    {"SAW", {{2}, {3, 1}, {}}, {2, 3, 4}, {2, 4}, {20, 21, 22, 23, 12, 13, 14, 15}},
    // [{2, 1}, :, 4]: source 2 x 3; (2,r,4) 12 + (r-1)*4 + 3, then (1,r,4) (r-1)*4 + 3.
    {"AWS", {{2, 1}, {}, {4}}, {2, 3, 4}, {2, 3}, {15, 19, 23, 3, 7, 11}},
    // [:, {3, 2}, 1]: source 2 x 2; (1,3,1) 8, (1,2,1) 4, (2,3,1) 20, (2,2,1) 16.
    {"WAS", {{}, {3, 2}, {1}}, {2, 3, 4}, {2, 2}, {8, 4, 20, 16}},
};

TYPED_TEST(ArraySlice, ScatterIntoValueMemoryWritesRowMajorPositions) {
  using K = TypeParam;
  for (const MemScatterCase& c : MEM_SCATTERS) {
    SCOPED_TRACE(c.letters);
    size_t n = 1;
    for (size_t d : c.memSizes) n *= d;
    std::vector<double> background(n);
    for (size_t i = 0; i < n; ++i) background[i] = 100.0 + static_cast<double>(i);
    Guarded<double> mem(background, MEM_GUARD);
    std::vector<int> numbers(c.offsets.size());
    for (size_t k = 0; k < numbers.size(); ++k) numbers[k] = static_cast<int>(k) + 1;
    base_array_s src = this->array(c.srcShape, numbers);
    index_spec_t s = this->spec(c.letters, c.lists);

    std::vector<double> expected = background;
    const std::vector<double> written = this->values(numbers);
    for (size_t k = 0; k < c.offsets.size(); ++k) expected[c.offsets[k]] = written[k];
    EXPECT_TRUE(usesNoPool(
        [&] { K::assignMem(&src, mem.data(), &s, c.memSizes.size(), c.memSizes.data()); }));
    EXPECT_EQ(mem.middle(), expected);
    EXPECT_TRUE(mem.bandsIntact());
  }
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
