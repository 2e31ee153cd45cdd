/* The ten fixed memory pools: static zero-initialised storage, so the pools take address
 * space at load but no resident memory until their pages are used. */
#include "c_runtime/memory_pool.h"

#include <cstdio>
#include <cstring>

#include "c_runtime/ModelicaUtilities.h"
#include "c_runtime/oskm_assert.h"
#include "c_runtime/terminate_simulation.h"

namespace {
// Exhaustion messages: the requested size, then the capacity.
constexpr const char* MSG_REAL_EXHAUSTED =
    "Failed to allocate Real memory of size %zu from heap of fixed size %zu.\n";
// take passes two size_t values to whichever message it is given, so each of these texts must keep
// exactly two %zu in that order.
constexpr const char* MSG_INTEGER_EXHAUSTED =
    "Failed to allocate Integer memory of size %zu from heap of fixed size %zu.\n";
constexpr const char* MSG_STRING_EXHAUSTED =
    "Failed to allocate String memory of size %zu from heap of fixed size %zu.\n";
constexpr const char* MSG_BOOLEAN_EXHAUSTED =
    "Failed to allocate Boolean memory of size %zu from heap of fixed size %zu.\n";
constexpr const char* MSG_SIZE_EXHAUSTED =
    "Failed to allocate size memory of size %zu from heap of fixed size %zu.\n";
constexpr const char* MSG_INDEX_EXHAUSTED =
    "Failed to allocate index memory of size %zu from heap of fixed size %zu.\n";
constexpr const char* MSG_CHAR_EXHAUSTED =
    "Failed to allocate String character memory of size %zu from heap of fixed size %zu.\n";
constexpr const char* MSG_RECORD_EXHAUSTED =
    "Failed to allocate record memory of size %zu from heap of fixed size %zu.\n";
constexpr const char* MSG_EXT_C_INTEGER_EXHAUSTED =
    "Failed to allocate extern \"C\" Integer memory of size %zu from heap of fixed size %zu.\n";
constexpr const char* MSG_F2C_INTEGER_EXHAUSTED =
    "Failed to allocate extern \"FORTRAN 77\" Integer memory of size %zu from heap of fixed "
    "size %zu.\n";

// print_current_state lines.
constexpr const char* FMT_STATE_TITLE = "=== Current state ===\n";
constexpr const char* FMT_STATE_REAL = "real index: %zu\n";
constexpr const char* FMT_STATE_INTEGER = "integer index: %zu\n";
constexpr const char* FMT_STATE_STRING = "string index: %zu\n";
constexpr const char* FMT_STATE_BOOLEAN = "boolean: %zu\n";
constexpr const char* FMT_STATE_CHAR = "char: %zu\n";
constexpr const char* FMT_STATE_RECORD = "record index: %zu\n";
constexpr const char* FMT_STATE_INDEX = "index index: %zu\n";
constexpr const char* FMT_STATE_EXT_C_INTEGER = "ext_c_integer index: %zu\n";
constexpr const char* FMT_STATE_F2C_INTEGER = "f2c_integer index: %zu\n";

// Each pool is an array of its own element type, so the counters count elements rather than bytes
// and every address handed out is aligned for that type.
modelica_real real_buffer[REAL_BUFFER_CAPACITY];
modelica_integer integer_buffer[INTEGER_BUFFER_CAPACITY];
// Holds only the pointers; the characters lie in char_buffer. All 5000 slots together take 5000 *
// 3000 = 15000000 of its 20000000 characters.
char* string_buffer[STRING_BUFFER_CAPACITY];
modelica_boolean boolean_buffer[BOOLEAN_BUFFER_CAPACITY];
size_t size_buffer[SIZE_BUFFER_CAPACITY];
size_t* index_buffer[INDEX_BUFFER_CAPACITY];
char char_buffer[CHAR_BUFFER_CAPACITY];
// Record storage is counted in 64-bit words, so a record of 20 bytes needs n = 3.
uint64_t record_buffer[RECORD_BUFFER_CAPACITY];
int ext_c_integer_buffer[EXT_C_INTEGER_BUFFER_CAPACITY];
int f2c_integer_buffer[F2C_INTEGER_BUFFER_CAPACITY];

// Takes n elements of `pool` (capacity CAP) at `counter`; the counter moves only when
// the request fits.
template <typename T, size_t CAP>
T* take(T (&pool)[CAP], size_t& counter, size_t n, const char* exhausted) {
  // Comparing with the remaining room avoids counter + n, which could wrap for a huge n and appear
  // to fit. The subtraction itself relies on counter <= CAP. With 4999 of 5000 slots used, n = 1
  // passes (1 > 1 is false) and n = 2 is refused.
  if (n > CAP - counter) {
    // The message gets the whole capacity, not the room left, so a refused request may be smaller
    // than the size reported beside it. No branch follows for the refused case: the lines below
    // rely on this call not returning.
    ModelicaFormatErrorWithExitCode(SIM_EXIT_OUT_OF_MEMORY, exhausted, n, CAP);
  }
  // On a full pool n = 0 yields the address one past the last element, which must not be
  // dereferenced.
  T* first = pool + counter;
  counter += n;
  return first;
}
}  // namespace

// The counters are the only record of what is in use; no sizes are stored with the blocks. They
// are updated without a lock, so callers must not use the pools from several threads at once.
memory_state_t current_state = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

void print_current_state(void) {
  std::fputs(FMT_STATE_TITLE, stdout);
  std::printf(FMT_STATE_REAL, current_state.real_buffer_ptr);
  std::printf(FMT_STATE_INTEGER, current_state.integer_buffer_ptr);
  std::printf(FMT_STATE_STRING, current_state.string_buffer_ptr);
  std::printf(FMT_STATE_BOOLEAN, current_state.boolean_buffer_ptr);
  std::printf(FMT_STATE_CHAR, current_state.char_buffer_ptr);
  std::printf(FMT_STATE_RECORD, current_state.record_buffer_ptr);
  std::printf(FMT_STATE_INDEX, current_state.index_buffer_ptr);
  std::printf(FMT_STATE_EXT_C_INTEGER, current_state.ext_c_integer_buffer_ptr);
  std::printf(FMT_STATE_F2C_INTEGER, current_state.f2c_integer_buffer_ptr);
}

/* ---- Allocation ---- */

modelica_real* real_alloc(size_t n) {
  return take(real_buffer, current_state.real_buffer_ptr, n, MSG_REAL_EXHAUSTED);
}
modelica_real* real_calloc(size_t n) {
  modelica_real* p = real_alloc(n);
  // Needed although the pools start zeroed: a release only lowers the counter, so reused elements
  // still hold their earlier values.
  std::memset(p, 0, n * sizeof(*p));
  return p;
}
// n still counts elements, not bytes, and the block is returned through real_free.
void* real_alloc_void(size_t n) { return real_alloc(n); }

modelica_integer* integer_alloc(size_t n) {
  return take(integer_buffer, current_state.integer_buffer_ptr, n, MSG_INTEGER_EXHAUSTED);
}
modelica_integer* integer_calloc(size_t n) {
  modelica_integer* p = integer_alloc(n);
  std::memset(p, 0, n * sizeof(*p));
  return p;
}
void* integer_alloc_void(size_t n) { return integer_alloc(n); }

char** string_alloc(size_t n) {
  char** slots = take(string_buffer, current_state.string_buffer_ptr, n, MSG_STRING_EXHAUSTED);
  // Each slot takes its own block, so string_alloc(2) moves the string counter by 2 and the char
  // counter by 6000. Giving back both needs string_free(2) and char_free(6000), or restoring a
  // mark.
  for (size_t i = 0; i < n; ++i) slots[i] = char_alloc(STRING_CHAR_ELEMENTS);
  return slots;
}

modelica_boolean* boolean_alloc(size_t n) {
  return take(boolean_buffer, current_state.boolean_buffer_ptr, n, MSG_BOOLEAN_EXHAUSTED);
}
modelica_boolean* boolean_calloc(size_t n) {
  modelica_boolean* p = boolean_alloc(n);
  // Scaling by sizeof(*p) keeps the cleared length right whatever the width of modelica_boolean.
  std::memset(p, 0, n * sizeof(*p));
  return p;
}
void* boolean_alloc_void(size_t n) { return boolean_alloc(n); }

size_t* size_alloc(size_t n) {
  return take(size_buffer, current_state.size_buffer_ptr, n, MSG_SIZE_EXHAUSTED);
}

// The pointers handed out are not set to anything; the caller must fill each one before following
// it.
size_t** index_alloc(size_t n) {
  return take(index_buffer, current_state.index_buffer_ptr, n, MSG_INDEX_EXHAUSTED);
}

// n must include room for the terminator. string_alloc draws from this same counter, so its blocks
// and direct requests share one release order.
char* char_alloc(size_t n) {
  return take(char_buffer, current_state.char_buffer_ptr, n, MSG_CHAR_EXHAUSTED);
}

uint64_t* record_alloc(size_t n) {
  return take(record_buffer, current_state.record_buffer_ptr, n, MSG_RECORD_EXHAUSTED);
}
void* record_alloc_void(size_t n) { return record_alloc(n); }

int* ext_c_integer_alloc(size_t n) {
  return take(ext_c_integer_buffer, current_state.ext_c_integer_buffer_ptr, n,
              MSG_EXT_C_INTEGER_EXHAUSTED);
}
// Takes from the same pool and counter as ext_c_integer_alloc, so blocks of both kinds must be
// released in one common reverse order.
int* ext_c_boolean_alloc(size_t n) { return ext_c_integer_alloc(n); }

int* f2c_integer_alloc(size_t n) {
  return take(f2c_integer_buffer, current_state.f2c_integer_buffer_ptr, n,
              MSG_F2C_INTEGER_EXHAUSTED);
}
// Shares the counter of f2c_integer_alloc; its release counterpart is f2c_boolean_free.
int* f2c_logical_alloc(size_t n) { return f2c_integer_alloc(n); }

/* ---- Release ---- */

void real_free(size_t n) {
  // The check must come before the subtraction: with 3 elements in use, releasing 5 would wrap the
  // unsigned counter to a huge value and defeat the room test in take.
  OSKM_ASSERT(current_state.real_buffer_ptr >= n);
  current_state.real_buffer_ptr -= n;
}
void integer_free(size_t n) {
  OSKM_ASSERT(current_state.integer_buffer_ptr >= n);
  current_state.integer_buffer_ptr -= n;
}
void string_free(size_t n) {
  OSKM_ASSERT(current_state.string_buffer_ptr >= n);
  current_state.string_buffer_ptr -= n;
}
void boolean_free(size_t n) {
  OSKM_ASSERT(current_state.boolean_buffer_ptr >= n);
  current_state.boolean_buffer_ptr -= n;
}
void size_free(size_t n) {
  OSKM_ASSERT(current_state.size_buffer_ptr >= n);
  current_state.size_buffer_ptr -= n;
}
void index_free(size_t n) {
  OSKM_ASSERT(current_state.index_buffer_ptr >= n);
  current_state.index_buffer_ptr -= n;
}
void char_free(size_t n) {
  // free_modelica_string passes the text's length + 1 here, so "abc" gives back 4 characters.
  OSKM_ASSERT(current_state.char_buffer_ptr >= n);
  current_state.char_buffer_ptr -= n;
}
void record_free(size_t n) {
  OSKM_ASSERT(current_state.record_buffer_ptr >= n);
  current_state.record_buffer_ptr -= n;
}
void ext_c_integer_free(size_t n) {
  OSKM_ASSERT(current_state.ext_c_integer_buffer_ptr >= n);
  current_state.ext_c_integer_buffer_ptr -= n;
}
// Lowers the counter shared with the integer blocks, so it gives back whichever elements were
// handed out last, of either kind.
void ext_c_boolean_free(size_t n) { ext_c_integer_free(n); }
void f2c_integer_free(size_t n) {
  OSKM_ASSERT(current_state.f2c_integer_buffer_ptr >= n);
  current_state.f2c_integer_buffer_ptr -= n;
}
void f2c_boolean_free(size_t n) { f2c_integer_free(n); }
