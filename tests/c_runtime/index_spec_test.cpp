// Tests of slice descriptors (index_spec_t): construction, checks, odometer and printing.
#include "c_runtime/index_spec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/array_support.h"

namespace {

// [2, :, {1,3}]: 'S' {2}, 'W' (size 1, no list), 'A' {1, 3}.
class IndexSpec : public PoolMarkTest {
 protected:
  // The base class is set up first, before create_index_spec draws on the size, index and char
  // pools.
  void SetUp() override {
    PoolMarkTest::SetUp();
    const size_t sizes[] = {1, 1, 2};
    size_t* lists[] = {s2, nullptr, a13};
    create_index_spec(&spec, 3, sizes, lists, "SWA");
  }
  // These lists are members and not locals of SetUp because the descriptor keeps pointers to them.
  // They must live as long as spec is used, whereas the sizes are copied into a pool and may be
  // local.
  size_t s2[1] = {2};
  size_t a13[2] = {1, 3};
  index_spec_t spec{};
};

TEST_F(IndexSpec, PrintsCountsAndPositions) {
  StdCapture capture;
  print_index_spec(&spec);
  EXPECT_EQ(capture.out(), "[2, :, {1,3}]");
  // An 'S' subscript picks one position and removes its dimension, so three subscripts leave two
  // dimensions.
  EXPECT_EQ(index_spec_number_of_array_dimensions(&spec), 2u);
  const size_t sizes[] = {4, 5, 3};
  // The count is 1 for the scalar, the full array size 5 for the whole dimension, and the list
  // length 2 for {1, 3}. The array sizes 4 and 3 do not show up in the result.
  const size_t* counts = index_spec_alloc_provide_dim_size(&spec, sizes);
  EXPECT_EQ(std::vector<size_t>(counts, counts + 3), (std::vector<size_t>{1, 5, 2}));
}

TEST_F(IndexSpec, PrintsEmptyAndInvalidDescriptors) {
  index_spec_t none{0, spec.dim_size, nullptr, spec.index};
  // An unknown type letter does not stop the printing: its text takes the place of the subscript
  // and the third one still follows.
  spec.index_type[1] = 'X';
  StdCapture capture;
  print_index_spec(&none);
  print_index_spec(&spec);
  EXPECT_EQ(capture.out(), "[][2, INVALID TYPE X., {1,3}]");
}

// The marks before and after show what a descriptor of two subscripts costs: two entries each in
// the size, index and char pools, and nothing for the elements of the lists.
TEST_F(IndexSpec, CreateCopiesIntoThePoolsAndSharesTheLists) {
  const memory_state_t before = get_memory_state();
  index_spec_t s{};
  const size_t sizes[] = {1, 2};
  size_t* lists[] = {s2, a13};
  create_index_spec(&s, 2, sizes, lists, "SA");
  const memory_state_t after = get_memory_state();
  EXPECT_EQ(after.size_buffer_ptr - before.size_buffer_ptr, 2u);
  EXPECT_EQ(after.index_buffer_ptr - before.index_buffer_ptr, 2u);
  EXPECT_EQ(after.char_buffer_ptr - before.char_buffer_ptr, 2u);
  EXPECT_EQ(s.index[1], a13);
  // Just two characters are taken for the types, with no room for a terminator, so the string has
  // to be built with an explicit length.
  EXPECT_EQ(std::string(s.index_type, 2), "SA");
  const size_t values[] = {4, 2};
  const size_t* list = make_index_array(2, values);
  EXPECT_EQ(std::vector<size_t>(list, list + 2), (std::vector<size_t>{4, 2}));
}

// The lists come from the size pool, one entry per subscript: 3 + 0 = 3. The dimension of size 0
// gets a null pointer rather than the address of an empty list.
TEST_F(IndexSpec, AllocLeavesDimensionsOfSizeZeroWithoutList) {
  size_t sizes[] = {3, 0};
  index_spec_t s{2, sizes, nullptr, nullptr};
  const size_t before = current_state.size_buffer_ptr;
  alloc_index_spec(&s);
  EXPECT_NE(s.index[0], nullptr);
  EXPECT_EQ(s.index[1], nullptr);
  EXPECT_EQ(current_state.size_buffer_ptr - before, 3u);
}

TEST_F(IndexSpec, PrintSizeArray) {
  const size_t sizes[] = {2, 3, 4};
  StdCapture capture;
  print_size_array(3, sizes);
  print_size_array(0, sizes);
  EXPECT_EQ(capture.out(), "{2,3,4}\n{}\n");
}

// The last counter moves fastest, and each limit is exclusive. A return value of 1 means that
// every counter has gone back to 0, which is how a caller knows that the walk is over.
struct NextIndexCase {
  std::vector<size_t> counters;
  std::vector<size_t> limits;
  std::vector<size_t> expected;
  int wrapped;
};

class IndexSpecNextIndex : public ::testing::TestWithParam<NextIndexCase> {};

TEST_P(IndexSpecNextIndex, AdvancesAsAnOdometer) {
  // next_index advances the counters in place, so it works on a copy of the constant parameter.
  std::vector<size_t> c = GetParam().counters;
  EXPECT_EQ(next_index(c.size(), c.data(), GetParam().limits.data()), GetParam().wrapped);
  EXPECT_EQ(c, GetParam().expected);
}

// With limits {2, 3}, {0, 1} only moves its last counter. {0, 2} would reach 3, so the last
// counter returns to 0 and carries into the first. {1, 2} overflows in both places and reports the
// wrap.
INSTANTIATE_TEST_SUITE_P(Cases, IndexSpecNextIndex,
                         ::testing::Values(NextIndexCase{{0, 1}, {2, 3}, {0, 2}, 0},
                                           NextIndexCase{{0, 2}, {2, 3}, {1, 0}, 0},
                                           NextIndexCase{{1, 2}, {2, 3}, {0, 0}, 1},
                                           // A limit of 0 acts as a limit of 1.
                                           NextIndexCase{{0, 0}, {2, 0}, {1, 0}, 0}));

TEST_F(IndexSpec, AtLeast1) {
  EXPECT_EQ(atLeast1(0), 1);
  EXPECT_EQ(atLeast1(3), 3);
}

// The descriptor under test has two subscripts: the scalar selects in the first dimension and the
// list in the second. An empty line stands for a fit, so it also decides the expected return
// value.
struct FitCase {
  const char* name;
  std::vector<size_t> arraySizes;
  size_t scalar;             // the 'S' subscript
  std::vector<size_t> list;  // the 'A' subscripts
  const char* line;          // "" when it fits
};

// GoogleTest finds this function by argument lookup and shows the name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class IndexSpecFit : public PoolMarkTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(IndexSpecFit, ReportsTheFirstSubscriptThatDoesNotFit) {
  const FitCase& c = GetParam();
  std::vector<double> zeros(c.arraySizes[0] * c.arraySizes[1], 0.0);
  base_array_s a = realArray(c.arraySizes, zeros);
  size_t scalar[] = {c.scalar};
  // The parameter is constant while the descriptor takes pointers to mutable lists, hence the
  // copy. It must outlive s, which refers to its elements.
  std::vector<size_t> list = c.list;
  const size_t sizes[] = {1, list.size()};
  size_t* lists[] = {scalar, list.data()};
  index_spec_t s{};
  create_index_spec(&s, 2, sizes, lists, "SA");
  StdCapture capture;
  EXPECT_EQ(index_spec_fit_base_array(&s, &a), std::string(c.line).empty() ? 1 : 0);
  EXPECT_EQ(capture.err(), c.line);
}

// Subscripts count from 1, so 0 and size + 1 are the two edges outside the range, while the
// positions in the message count from 0. In ListEntryZero the entry 2 fits into 4 columns and the
// second entry fails, hence index[1][1].
INSTANTIATE_TEST_SUITE_P(
    Cases, IndexSpecFit,
    ::testing::Values(FitCase{"Fits", {3, 4}, 3, {1, 4}, ""},
                      FitCase{"ScalarZero",
                              {3, 4},
                              0,
                              {1},
                              "scalar s->index[0][0] == 0 incorrect, a->dim_size[0] == 3\n"},
                      FitCase{"ScalarTooLarge",
                              {3, 4},
                              4,
                              {1},
                              "scalar s->index[0][0] == 4 incorrect, a->dim_size[0] == 3\n"},
                      FitCase{"ListEntryZero",
                              {3, 4},
                              1,
                              {2, 0},
                              "array s->index[1][1] == 0 incorrect, a->dim_size[1] == 4\n"},
                      FitCase{"ListEntryTooLarge",
                              {3, 4},
                              1,
                              {5},
                              "array s->index[1][0] == 5 incorrect, a->dim_size[1] == 4\n"}));

// The three subscripts of the fixture meet an array of two dimensions. That mismatch is the only
// line reported, so no subscript is compared with a size.
TEST_F(IndexSpec, FitNeedsTheArraysDimensionCount) {
  base_array_s a = realArray({4, 5}, std::vector<double>(20, 0.0));
  StdCapture capture;
  EXPECT_EQ(index_spec_fit_base_array(&spec, &a), 0);
  EXPECT_EQ(capture.err(), "index spec dimensions and array dimensions do not agree 3 != 2\n");
}

// A null list stands for a whole dimension and is accepted only with size 1, as in the fixture.
// Setting that size to 0 breaks the rule. A null descriptor is answered with 0 as well.
TEST_F(IndexSpec, OkNeedsAListWhereTheSizeIsNotOne) {
  EXPECT_EQ(index_spec_ok(&spec), 1);
  spec.dim_size[1] = 0;
  StdCapture capture;
  EXPECT_EQ(index_spec_ok(&spec), 0);
  EXPECT_EQ(capture.err(), "index[1] == 0, size == 0\n");
  EXPECT_EQ(index_spec_ok(nullptr), 0);
}

}  // namespace
