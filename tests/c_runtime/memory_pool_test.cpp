// Tests of the fixed memory pools: exhaustion, marks, LIFO release, resident memory.
#include "c_runtime/memory_pool.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "simulation/simulation_error_codes.h"
#include "support/std_capture.h"

namespace {

// Restores the pool counters that a test changed, so tests never see each other's fill.
class MemoryPool : public ::testing::Test {
 protected:
  void SetUp() override { mark = get_memory_state(); }
  // This also runs after a failed assertion, so even a test that filled a whole pool gives its
  // elements back. Several tests expect counters that start at 0 and depend on this.
  void TearDown() override { restore_memory_state(mark); }
  memory_state_t mark{};
};

// One row describes one pool, so the same tests run for all ten. The allocators return different
// element types and are therefore wrapped as functions returning void*. All amounts are in
// elements, not bytes.
struct PoolCase {
  const char* name;
  void* (*alloc)(size_t);
  // A pointer to member selects the counter of the pool, in the live current_state as well as in a
  // saved mark.
  size_t memory_state_t::*counter;
  size_t capacity;
  const char* kind;  // kind text of the exhaustion message
};

void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }

// The lambdas capture nothing and so convert to plain function pointers. Filling the string pool
// also takes 5000 * 3000 = 15000000 characters, which fits into the 20000000 of the char pool, so
// the string row fails on its own limit and not on that of the characters.
const PoolCase POOLS[] = {
    {"real", [](size_t n) -> void* { return real_alloc(n); }, &memory_state_t::real_buffer_ptr,
     10000000, "Real"},
    {"integer", [](size_t n) -> void* { return integer_alloc(n); },
     &memory_state_t::integer_buffer_ptr, 1000000, "Integer"},
    {"string", [](size_t n) -> void* { return string_alloc(n); },
     &memory_state_t::string_buffer_ptr, 5000, "String"},
    {"boolean", [](size_t n) -> void* { return boolean_alloc(n); },
     &memory_state_t::boolean_buffer_ptr, 1000000, "Boolean"},
    {"size", [](size_t n) -> void* { return size_alloc(n); }, &memory_state_t::size_buffer_ptr,
     1000000, "size"},
    {"index", [](size_t n) -> void* { return index_alloc(n); }, &memory_state_t::index_buffer_ptr,
     1000000, "index"},
    {"char", [](size_t n) -> void* { return char_alloc(n); }, &memory_state_t::char_buffer_ptr,
     20000000, "String character"},
    {"record", [](size_t n) -> void* { return record_alloc(n); },
     &memory_state_t::record_buffer_ptr, 1000000, "record"},
    {"ext_c_integer", [](size_t n) -> void* { return ext_c_integer_alloc(n); },
     &memory_state_t::ext_c_integer_buffer_ptr, 100000, "extern \"C\" Integer"},
    {"f2c_integer", [](size_t n) -> void* { return f2c_integer_alloc(n); },
     &memory_state_t::f2c_integer_buffer_ptr, 100000, "extern \"FORTRAN 77\" Integer"},
};

class MemoryPoolPerPool : public MemoryPool, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(MemoryPoolPerPool, ExactFillIsGrantedAndOneMoreRaisesOutOfMemory) {
  const PoolCase& pool = GetParam();
  pool.alloc(pool.capacity);
  ASSERT_EQ(current_state.*pool.counter, pool.capacity);
  // The snapshot is taken with the pool exactly full. The comparison at the end covers all
  // counters, so a refused string request must not have taken characters either.
  const memory_state_t full = get_memory_state();

  const std::string expected = "Failed to allocate " + std::string(pool.kind) +
                               " memory of size 1 from heap of fixed size " +
                               std::to_string(pool.capacity) + ".\n";
  StdCapture capture;
  // The exception is caught by hand because both its code and its message are examined. FAIL ends
  // the test if the allocation returns normally.
  try {
    pool.alloc(1);
    FAIL() << "no exception";
  } catch (TerminateSimulationException& e) {
    EXPECT_EQ(e.getTerminateCode(), SIM_EXIT_OUT_OF_MEMORY);
    EXPECT_EQ(e.getMessage(), expected);
  }
  // The message goes to standard error with a prefix as well as into the exception, and standard
  // output stays empty.
  EXPECT_EQ(capture.err(), "[ERROR]: " + expected);
  EXPECT_EQ(capture.out(), "");
  EXPECT_EQ(current_state.*pool.counter, pool.capacity);
  EXPECT_EQ(0, std::memcmp(&full, &current_state, sizeof full));
}

// A request that can never fit is refused as a whole: nothing is granted in part, and the pool
// remains usable from 0.
TEST_P(MemoryPoolPerPool, OversizedRequestOnEmptyPoolLeavesCounterAtZero) {
  const PoolCase& pool = GetParam();
  StdCapture capture;
  try {
    pool.alloc(pool.capacity + 1);
    FAIL() << "no exception";
  } catch (TerminateSimulationException& e) {
    EXPECT_EQ(e.getMessage(), "Failed to allocate " + std::string(pool.kind) + " memory of size " +
                                  std::to_string(pool.capacity + 1) + " from heap of fixed size " +
                                  std::to_string(pool.capacity) + ".\n");
  }
  EXPECT_EQ(current_state.*pool.counter, 0u);
}

// A request for 0 elements serves as a look at the next free address; asking twice gives the same
// one because the counter stays put.
TEST_P(MemoryPoolPerPool, ZeroElementsReturnsNextFreeAddressAndChangesNothing) {
  const PoolCase& pool = GetParam();
  void* first = pool.alloc(0);
  EXPECT_EQ(pool.alloc(0), first);
  EXPECT_EQ(current_state.*pool.counter, 0u);
}

INSTANTIATE_TEST_SUITE_P(AllPools, MemoryPoolPerPool, ::testing::ValuesIn(POOLS),
                         [](const auto& info) { return std::string(info.param.name); });

// Even a full pool grants 0 elements. The address lies one past the end, so it may be compared but
// not read.
TEST_F(MemoryPool, ZeroOnFullRealPoolReturnsOnePastTheLastElement) {
  double* first = real_alloc(REAL_BUFFER_CAPACITY);
  EXPECT_EQ(real_alloc(0), first + REAL_BUFFER_CAPACITY);
}

// The pool hands out elements in order without gaps, so the counter is also the index of the next
// free element: 3 + 2 = 5.
TEST_F(MemoryPool, AllocationsAreConsecutiveInEachPool) {
  double* a = real_alloc(3);
  double* b = real_alloc(2);
  EXPECT_EQ(b, a + 3);
  EXPECT_EQ(current_state.real_buffer_ptr, 5u);
}

TEST_F(MemoryPool, RestoringAMarkResetsAllTenCounters) {
  real_alloc(1);  // the mark is taken above zero
  const memory_state_t inner = get_memory_state();
  // The string row moves two counters, since its 7 slots also take 7 * 3000 characters. The
  // release that follows moves the real counter the other way before the mark is restored.
  for (const PoolCase& pool : POOLS) pool.alloc(7);
  real_free(2);
  restore_memory_state(inner);
  EXPECT_EQ(0, std::memcmp(&inner, &current_state, sizeof inner));
  EXPECT_EQ(current_state.real_buffer_ptr, 1u);
}

// A mark holds absolute counters, so restoring it can also raise one: from 4 down to 0 by the
// release, then back to 4.
TEST_F(MemoryPool, RestoringAnOlderMarkUndoesLaterReleases) {
  real_alloc(4);
  const memory_state_t withFour = get_memory_state();
  real_free(4);
  restore_memory_state(withFour);
  EXPECT_EQ(current_state.real_buffer_ptr, 4u);
}

// Marks are restored in the reverse order of taking them: the inner one drops the last 5 elements
// and keeps the 10 before it, and the outer one drops those too.
TEST_F(MemoryPool, NestedMarksReleaseInnerThenOuter) {
  const memory_state_t outer = get_memory_state();
  integer_alloc(10);
  const memory_state_t inner = get_memory_state();
  integer_alloc(5);
  restore_memory_state(inner);
  EXPECT_EQ(current_state.integer_buffer_ptr, 10u);
  restore_memory_state(outer);
  EXPECT_EQ(current_state.integer_buffer_ptr, 0u);
}

// Each slot comes with a buffer of 3000 characters, and the buffers lie next to each other.
// Releasing slots lowers only the string counter; the 6000 characters come back when an earlier
// mark is restored.
TEST_F(MemoryPool, StringSlotsTakeTheirBuffersFromTheCharPool) {
  char** slots = string_alloc(2);
  EXPECT_EQ(current_state.string_buffer_ptr, 2u);
  EXPECT_EQ(current_state.char_buffer_ptr, 6000u);
  EXPECT_EQ(slots[1], slots[0] + STRING_CHAR_ELEMENTS);
  string_free(2);
  EXPECT_EQ(current_state.string_buffer_ptr, 0u);
  EXPECT_EQ(current_state.char_buffer_ptr, 6000u);
}

TEST_F(MemoryPool, StringSlotsFailOnTheCharPoolWhenItIsFull) {
  // This leaves 2999 free characters, one short of a slot's buffer. The string pool itself has
  // room, so the message names the char pool and the size 3000.
  char_alloc(CHAR_BUFFER_CAPACITY - STRING_CHAR_ELEMENTS + 1);
  StdCapture capture;
  try {
    string_alloc(1);
    FAIL() << "no exception";
  } catch (TerminateSimulationException& e) {
    EXPECT_EQ(e.getMessage(),
              "Failed to allocate String character memory of size 3000 from heap of fixed size "
              "20000000.\n");
  }
}

TEST_F(MemoryPool, CallocZeroesWhatAnEarlierUseLeft) {
  const memory_state_t start = get_memory_state();
  double* dirty = real_alloc(3);
  modelica_integer* dirtyInt = integer_alloc(3);
  modelica_boolean* dirtyBool = boolean_alloc(3);
  for (int i = 0; i < 3; ++i) {
    dirty[i] = 7.5;
    dirtyInt[i] = -1;
    dirtyBool[i] = 1;
  }
  // Going back to the mark makes the same elements available again, so the calloc functions get
  // the ones just written.
  restore_memory_state(start);
  double* r = real_calloc(3);
  modelica_integer* k = integer_calloc(3);
  modelica_boolean* b = boolean_calloc(3);
  // Without the same address the checks for zero could pass on memory that was never dirtied.
  ASSERT_EQ(r, dirty);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r[i], 0.0);
    EXPECT_EQ(k[i], 0);
    EXPECT_EQ(b[i], 0);
  }
}

TEST_F(MemoryPool, UntypedAndAliasAllocatorsUseTheirPools) {
  void* reals = real_alloc_void(2);
  // The request for 0 gives the address after the two elements, so stepping back by 2 leads to
  // their start and shows that the untyped allocator used the same pool.
  EXPECT_EQ(reals, static_cast<void*>(real_alloc(0) - 2));
  void* integers = integer_alloc_void(2);
  EXPECT_EQ(integers, static_cast<void*>(integer_alloc(0) - 2));
  void* booleans = boolean_alloc_void(2);
  EXPECT_EQ(booleans, static_cast<void*>(boolean_alloc(0) - 2));
  void* records = record_alloc_void(2);
  EXPECT_EQ(records, static_cast<void*>(record_alloc(0) - 2));
  // The external boolean functions have no pool of their own: they move the counter of the
  // external integer pool. Likewise the f2c logical allocator and the f2c boolean release below
  // share the f2c integer counter, 3 - 1 = 2.
  ext_c_boolean_alloc(3);
  EXPECT_EQ(current_state.ext_c_integer_buffer_ptr, 3u);
  ext_c_boolean_free(1);
  EXPECT_EQ(current_state.ext_c_integer_buffer_ptr, 2u);
  f2c_logical_alloc(3);
  EXPECT_EQ(current_state.f2c_integer_buffer_ptr, 3u);
  f2c_boolean_free(1);
  EXPECT_EQ(current_state.f2c_integer_buffer_ptr, 2u);
}

// A release takes a count and no address, so it always drops the most recent elements. Callers
// must release in the reverse order of allocation.
TEST_F(MemoryPool, ReleaseLowersTheCounterByItsSize) {
  size_alloc(5);
  size_free(2);
  EXPECT_EQ(current_state.size_buffer_ptr, 3u);
  size_free(3);
  EXPECT_EQ(current_state.size_buffer_ptr, 0u);
}

// Every pool gets a different amount, so two counters swapped in the output would show. The 5 of
// the size pool appears nowhere, and the char line reads 3 * 3000 + 7 = 9007.
TEST_F(MemoryPool, PrintsTitleAndNineCountersWithoutTheSizePool) {
  real_alloc(1);
  integer_alloc(2);
  string_alloc(3);
  boolean_alloc(4);
  size_alloc(5);
  index_alloc(6);
  char_alloc(7);  // after the 9000 characters of the string slots
  record_alloc(8);
  ext_c_integer_alloc(9);
  f2c_integer_alloc(10);
  StdCapture capture;
  print_current_state();
  EXPECT_EQ(capture.out(),
            "=== Current state ===\n"
            "real index: 1\n"
            "integer index: 2\n"
            "string index: 3\n"
            "boolean: 4\n"
            "char: 9007\n"
            "record index: 8\n"
            "index index: 6\n"
            "ext_c_integer index: 9\n"
            "f2c_integer index: 10\n");
}

// Release beyond the fill is a broken contract: the process stops with the condition.
struct FreeCase {
  // The release functions all have the same signature and need no wrappers. The condition is used
  // as a regular expression, hence the escaped dots.
  const char* name;
  void (*release)(size_t);
  const char* condition;
};

void PrintTo(const FreeCase& c, std::ostream* os) { *os << c.name; }

// The two boolean releases expect the counters of the integer pools that they share.
const FreeCase FREES[] = {
    {"real", real_free, "current_state\\.real_buffer_ptr >= n"},
    {"integer", integer_free, "current_state\\.integer_buffer_ptr >= n"},
    {"string", string_free, "current_state\\.string_buffer_ptr >= n"},
    {"boolean", boolean_free, "current_state\\.boolean_buffer_ptr >= n"},
    {"size", size_free, "current_state\\.size_buffer_ptr >= n"},
    {"index", index_free, "current_state\\.index_buffer_ptr >= n"},
    {"char", char_free, "current_state\\.char_buffer_ptr >= n"},
    {"record", record_free, "current_state\\.record_buffer_ptr >= n"},
    {"ext_c_integer", ext_c_integer_free, "current_state\\.ext_c_integer_buffer_ptr >= n"},
    {"ext_c_boolean", ext_c_boolean_free, "current_state\\.ext_c_integer_buffer_ptr >= n"},
    {"f2c_integer", f2c_integer_free, "current_state\\.f2c_integer_buffer_ptr >= n"},
    {"f2c_boolean", f2c_boolean_free, "current_state\\.f2c_integer_buffer_ptr >= n"},
};

// The counter fixture is not needed here: the release runs in the child process of the death test
// and leaves the counters of this process alone.
class MemoryPoolRelease : public ::testing::TestWithParam<FreeCase> {};

TEST_P(MemoryPoolRelease, MoreThanInUseStopsTheProcess) {
  // The child starts the binary anew, so its pools are empty and releasing a single element is
  // already too much.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(GetParam().release(1), GetParam().condition);
}

INSTANTIATE_TEST_SUITE_P(AllReleases, MemoryPoolRelease, ::testing::ValuesIn(FREES),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts the resident pages of [first, first + bytes).
size_t residentPages(const void* first, size_t bytes) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // mincore accepts only a page-aligned start, so the address is rounded down. The mask works
  // because a page size is a power of two.
  const uintptr_t begin = reinterpret_cast<uintptr_t>(first) & ~(page - 1);
  const uintptr_t end = reinterpret_cast<uintptr_t>(first) + bytes;
  // Rounded up, so a partly covered last page counts: with pages of 4096, a range of 4096 bytes
  // that starts 100 bytes into a page spans 4196 bytes and gives 2 pages.
  const size_t pages = (end - begin + page - 1) / page;
  std::vector<unsigned char> flags(pages);
  // A failed query must not look like zero resident pages. SIZE_MAX times the page size wraps, but
  // to 2^64 minus one page with a 64-bit size_t, which is still far above the limit in the test.
  if (mincore(reinterpret_cast<void*>(begin), end - begin, flags.data()) != 0) return SIZE_MAX;
  size_t resident = 0;
  // Only the lowest bit of each byte tells whether the page is resident; the other bits are
  // reserved.
  for (unsigned char f : flags) resident += f & 1;
  return resident;
}

TEST_F(MemoryPool, LargePoolsAreNotResidentUntilUsed) {
  // Handing out elements does not touch them: only writes make pages resident.
  double* reals = real_alloc(REAL_BUFFER_CAPACITY);
  // Both pools are taken whole, so the returned address is the start of the pool only if its
  // counter was 0 before; the ranges measured below rely on that.
  char* chars = char_alloc(CHAR_BUFFER_CAPACITY);
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t realBytes = REAL_BUFFER_CAPACITY * sizeof(double);
  const size_t charBytes = CHAR_BUFFER_CAPACITY;
  // The limit is 1 MiB out of 80000000 bytes for the reals and 20000000 for the characters. It is
  // not zero because other tests in the same process may have written a few pages.
  EXPECT_LT(residentPages(reals, realBytes) * page, size_t{1} << 20);
  EXPECT_LT(residentPages(chars, charBytes) * page, size_t{1} << 20);
}

}  // namespace
