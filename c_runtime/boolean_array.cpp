/* Boolean arrays: the boolean member of the typed array family over the shared templates,
 * plus the logical operations, the conversions at the borders and printing as T and F. */
#include "c_runtime/boolean_array.h"

#include <cstdint>
#include <cstdio>

#include "c_runtime/array_core.h"
#include "c_runtime/array_slice.h"
#include "c_runtime/memory_pool.h"

namespace {
// The tab follows each element, so a printed matrix row can end in a trailing tab.
constexpr const char* FMT_MATRIX_ELEMENT = "%c\t";
constexpr char TRUE_LETTER = 'T';
constexpr char FALSE_LETTER = 'F';

// Tests for nonzero and not for 1, because bytes other than 0 and 1 can be stored: lowByte(2)
// keeps 2, which prints as T.
char letter(modelica_boolean v) { return v ? TRUE_LETTER : FALSE_LETTER; }

// Keeps the low 8 bits without normalising to 0 or 1. Both casts go to unsigned types, where
// conversion is modulo a power of two and so defined for negative input. Thus 2 stays 2, 257
// becomes 1, -1 becomes a byte with all bits set (true), and 256 becomes 0 and therefore reads as
// false.
modelica_boolean lowByte(modelica_integer v) {
  return static_cast<modelica_boolean>(static_cast<uint8_t>(static_cast<uint64_t>(v)));
}

// Compile-time description of the boolean element kind. The templates in array_core and
// array_slice take it as a parameter and reach the element type, the pool and the conversions
// through its static members, so it is never instantiated and holds no state.
struct BooleanKind {
  using element = modelica_boolean;
  static element* alloc(size_t n) { return boolean_alloc(n); }
  // The pool receives an element count and no address, so the count is all that identifies what is
  // given back.
  static void release(size_t n) { boolean_free(n); }
  // Untyped form of alloc, with the signature base_array_cat expects for its storage callback.
  static void* allocVoid(size_t n) { return boolean_alloc_void(n); }
  // A record without dimensions raises ModelicaError here, and a product that passes size_t comes
  // back as SIZE_MAX, so callers cannot take the result as a plausible size in that case.
  static size_t count(const base_array_s* a) { return base_array_nr_of_elements(a); }
  static void printElement(element v) { std::putchar(letter(v)); }
  static void printMatrixElement(element v) { std::printf(FMT_MATRIX_ELEMENT, letter(v)); }
  // Value memory read through a slice: true when not 0.0 (a not-a-number included).
  static element fromValue(double v) { return v != 0.0 ? 1 : 0; }
  // Passes on the byte's numeric value, not its truth value: a stored 2 becomes 2.0. Reading that
  // back through fromValue gives 1, so truth survives the round trip but the exact byte does not.
  static double toValue(element v) { return static_cast<double>(v); }
};

namespace core = array_core;
namespace slice = array_slice;
using K = BooleanKind;

// The const covers the record only; the elements stay writable through the result. The setters and
// the address functions below rely on this.
modelica_boolean* data(const boolean_array_t* a) { return core::elements<K>(a); }

// d gets a's shape and new elements, then d[i] = op(i).
template <class Op>
void logical(const boolean_array_t* a, boolean_array_t* d, Op op) {
  // d gets new elements before op first runs, and op reads its operands through their records. d
  // must therefore be a different record from every operand, or the loop would read the new
  // elements instead of the old ones.
  core::cloneAlloc<K>(a, d);
  const size_t n = K::count(a);
  // The conditional makes each result exactly 0 or 1, whatever nonzero bytes the operands hold.
  for (size_t i = 0; i < n; ++i) data(d)[i] = op(i) ? 1 : 0;
}

// Compares element counts, not shapes: for a 2x3 array a, a vector b of 6 elements passes, and so
// does one of 8, whose last two are never read. Callers run it before logical, so a mismatch is
// raised before d is changed.
void requireAsLong(const boolean_array_t* a, const boolean_array_t* b, const char* operation) {
  if (product_of_sizes(b) < K::count(a)) array_sizes_disagree(operation);
}
}  // namespace

/* ---- Element access ---- */

modelica_boolean boolean_get(const boolean_array_t* a, size_t i) { return data(a)[i]; }
modelica_boolean boolean_get2(const boolean_array_t* a, size_t i, size_t j) {
  return *core::addr2<K>(a, i, j);
}
modelica_boolean boolean_get3(const boolean_array_t* a, size_t i, size_t j, size_t k) {
  return core::get3<K>(a, i, j, k);
}
modelica_boolean boolean_get4(const boolean_array_t* a, size_t i, size_t j, size_t k, size_t l) {
  return core::get4<K>(a, i, j, k, l);
}
// i is a 0-based offset into the row-major storage, with no range check: in a 2x3 array the
// element at 0-based (1, 2) is i = 5. A value of 256 stores false, since its low byte is 0.
void boolean_set(boolean_array_t* a, size_t i, int value) { data(a)[i] = lowByte(value); }
void put_boolean_element(modelica_boolean value, size_t i, boolean_array_t* a) {
  data(a)[i] = value;
}
void put_boolean_matrix_element(modelica_boolean value, size_t r, size_t c, boolean_array_t* a) {
  *core::addr2<K>(a, r, c) = value;
}
void set_reduction_boolean_array(boolean_array_t* a, size_t i, modelica_boolean value) {
  data(a)[i] = value;
}
void array_set_reduction_boolean_array(boolean_array_t* dst, size_t b, const boolean_array_t* src) {
  core::arraySetReduction<K>(dst, b, src);
}
// Points into the array's own storage, so a write through the result changes the array. The offset
// is not checked.
modelica_boolean* boolean_ptrget(const boolean_array_t* a, size_t i) { return data(a) + i; }
modelica_boolean* calc_boolean_index(size_t ndims, const size_t* subs, const boolean_array_t* a) {
  return core::calcIndex<K>(ndims, subs, a);
}
modelica_boolean* boolean_array_element_addr(const boolean_array_t* a, size_t ndims,
                                             const size_t* subs) {
  return core::calcIndex<K>(ndims, subs, a);
}
modelica_boolean* boolean_array_element_addr1(const boolean_array_t* a, size_t i) {
  return data(a) + i;
}
modelica_boolean* boolean_array_element_addr2(const boolean_array_t* a, size_t i, size_t j) {
  return core::addr2<K>(a, i, j);
}
// Value memory keeps a boolean as a double, so the result addresses an 8-byte slot, not a byte. A
// bare pointer carries no shape, which is why the sizes are passed in.
modelica_real* boolean_array_element_addr_mem(modelica_real* mem, size_t ndims, const size_t* subs,
                                              const size_t* sizes) {
  return value_memory_addr(mem, ndims, subs, sizes);
}
modelica_real* boolean_array_element_addr1_mem(modelica_real* mem, size_t i) { return mem + i; }
modelica_real* boolean_array_element_addr2_mem(modelica_real* mem, size_t i, size_t j, size_t d2) {
  // Row-major offset, where d2 is the number of columns; the row count is not needed. With d2 = 4,
  // i = 1 and j = 2 the slot is 1 * 4 + 2 = 6.
  return mem + i * d2 + j;
}
modelica_boolean scalar_boolean_array(const boolean_array_t* a) { return core::scalar<K>(a); }
size_t boolean_array_nr_of_elements(const boolean_array_t* a) {
  return base_array_nr_of_elements(a);
}
int boolean_array_ok(const boolean_array_t* a) { return base_array_ok(a); }

/* ---- Creation and release ---- */

void boolean_array_init(boolean_array_t* dest, size_t ndims, size_t* sizes,
                        modelica_boolean* elements) {
  core::init<K>(dest, ndims, sizes, elements);
}
void boolean_array_alloc_init(boolean_array_t* dest, size_t ndims, const size_t* sizes,
                              const modelica_boolean* src) {
  core::allocInit<K>(dest, ndims, sizes, src);
}
void alloc_boolean_array(boolean_array_t* dest, size_t ndims, const size_t* sizes) {
  core::alloc<K>(dest, ndims, sizes);
}
void simple_alloc_boolean_array1(boolean_array_t* dest, size_t n) {
  core::simpleAlloc1<K>(dest, n);
}
void simple_alloc_boolean_array2(boolean_array_t* dest, size_t r, size_t c) {
  core::simpleAlloc2<K>(dest, r, c);
}
void alloc_boolean_array_data(boolean_array_t* a) { core::allocData<K>(a); }
void free_boolean_array_data(const boolean_array_t* a) { core::freeData<K>(a); }
void boolean_array_init_from_mem(boolean_array_t* dest, size_t ndims, const size_t* sizes,
                                 const modelica_real* mem) {
  // Must come first: copyIn is given no count, so the shape set here decides how many doubles are
  // read from mem.
  alloc_boolean_array(dest, ndims, sizes);
  // Truncation decides the truth here, unlike the slicing functions, which use fromValue. 0.5
  // truncates to 0 and 256.0 has a zero low byte, so both load as false, while a slice of the same
  // memory reads them as true. The second argument is the result for a not-a-number.
  core::copyIn<K>(dest, mem, [](double v) { return lowByte(truncate_to_integer(v, 1)); });
}

/* ---- Shapes and constructors ---- */

void clone_reverse_boolean_array_spec(const boolean_array_t* src, boolean_array_t* dst) {
  // Sets only the shape, for example (2, 3, 4) to (4, 3, 2). dst has no elements until
  // alloc_boolean_array_data or the caller supplies them.
  clone_reverse_base_array_spec(src, dst);
}
void vector_boolean_array(const boolean_array_t* a, boolean_array_t* dest) {
  // dest shares a's elements: a 2x3 array appears as a vector of 6, and writing through either
  // record shows in the other.
  base_array_vector(a, dest);
}
void vector_boolean_scalar(int value, boolean_array_t* dest) {
  core::vectorScalar<K>(lowByte(value), dest);
}
void promote_alloc_boolean_array(const boolean_array_t* a, size_t n, boolean_array_t* dest) {
  core::promoteAlloc<K>(a, n, dest);
}
void cat_boolean_array(size_t k, boolean_array_t* dest, size_t n,
                       const boolean_array_t* const* arrays) {
  // k is 1-based: 2x3 and 2x5 arrays join along k = 2 into 2x8, but along k = 1 their column
  // counts differ and the size error is raised. __func__ is taken here because inside the template
  // it would name the template's function.
  core::cat<K>(k, dest, n, arrays, __func__);
}
void array_alloc_boolean_array(boolean_array_t* dest, size_t n,
                               const boolean_array_t* const* arrays) {
  core::arrayAlloc<K>(dest, n, arrays);
}
// The value is narrowed once, before the fill, so 256 clears the array to false.
void fill_boolean_array(boolean_array_t* a, int value) { core::fill<K>(a, lowByte(value)); }

/* ---- Copies and layouts ---- */

void copy_boolean_array_data(const boolean_array_t* src, boolean_array_t* dst) {
  core::copyDataSameShape<K>(src, dst);
}
void copy_boolean_array_data_flexible(const boolean_array_t* src, boolean_array_t* dst) {
  core::copyFlexible<K>(src, dst);
}
void copy_boolean_array_data_mem(const boolean_array_t* src, modelica_real* mem) {
  // Checks the record only. mem comes without a length, so the caller must provide room for one
  // double per element.
  OSKM_ASSERT(base_array_ok(src));
  core::copyOut<K>(src, mem, K::toValue);
}
void copy_boolean_array(const boolean_array_t* src, boolean_array_t* dst) {
  core::copy<K>(src, dst);
}
void row_major_to_column_major_boolean_data(size_t ndims, const size_t* sizes,
                                            const modelica_boolean* src, modelica_boolean* dst) {
  core::rowMajorToColumnMajor<K>(ndims, sizes, src, dst);
}
void transpose_alloc_boolean_array(const boolean_array_t* a, boolean_array_t* dst) {
  core::transposeAlloc<K>(a, dst);
}
void transpose_boolean_array(const boolean_array_t* a, boolean_array_t* dst) {
  core::transpose<K>(a, dst);
}
void transpose_alloc_boolean_array_to_f77(const boolean_array_t* a, boolean_array_t* dst) {
  core::transposeAllocToF77<K>(a, dst);
}
void transpose_alloc_boolean_array_from_f77(const boolean_array_t* a, boolean_array_t* dst) {
  core::transposeAllocFromF77<K>(a, dst);
}

/* ---- Logical operations ---- */

void copy_not_boolean_array(const boolean_array_t* a, boolean_array_t* d) {
  // Logical negation maps every nonzero byte to 0, so a stored 2 counts as true; flipping bits
  // would not give that.
  logical(a, d, [a](size_t i) { return !data(a)[i]; });
}
void copy_and_boolean_array(const boolean_array_t* a, const boolean_array_t* b,
                            boolean_array_t* d) {
  requireAsLong(a, b, __func__);
  // The logical operator matters because bytes need not be 0 or 1: 2 and 1 are both true and give
  // 1, whereas a bitwise 2 & 1 would give 0.
  logical(a, d, [a, b](size_t i) { return data(a)[i] && data(b)[i]; });
}
void copy_or_boolean_array(const boolean_array_t* a, const boolean_array_t* b, boolean_array_t* d) {
  // b needs a's full count even though the loop skips b[i] wherever a[i] is already true.
  requireAsLong(a, b, __func__);
  logical(a, d, [a, b](size_t i) { return data(a)[i] || data(b)[i]; });
}

/* ---- External routines ---- */

void boolean_array_copy_to_ext_C(const boolean_array_t* src, int* dst) {
  OSKM_ASSERT(boolean_array_ok(src));
  // Widens the byte without normalising it, so the routine may receive a true value other than 1.
  // dst needs room for one int per element.
  core::copyOut<K>(src, dst, [](modelica_boolean v) -> int { return v; });
}
void boolean_array_copy_to_ext_F77(const boolean_array_t* src, int* dst) {
  // No change of layout happens here: elements go out in storage order. A matrix meant for a
  // column-major routine has to be rearranged beforehand.
  boolean_array_copy_to_ext_C(src, dst);
}
void boolean_array_copy_from_ext_C(boolean_array_t* dst, const int* src) {
  OSKM_ASSERT(boolean_array_ok(dst));
  // dst must already have its shape and elements, since src brings no count. A true given as -1
  // stays true after narrowing, but a nonzero integer with a zero low byte, such as 256, arrives
  // as false.
  core::copyIn<K>(dst, src, [](int v) { return lowByte(v); });
}
void boolean_array_copy_from_ext_F77(boolean_array_t* dst, const int* src) {
  // Elements are stored in the order they arrive, so column-major data stays column-major until
  // the caller converts it.
  boolean_array_copy_from_ext_C(dst, src);
}

/* ---- Printing ---- */

void print_boolean_matrix(const boolean_array_t* a) { core::printMatrix<K>(a); }
void print_boolean_array(const boolean_array_t* a) { core::printArray<K>(a); }

/* ---- Slicing ---- */

void index_boolean_array(const boolean_array_t* src, const index_spec_t* spec,
                         boolean_array_t* dst) {
  slice::gather<K>(src, spec, dst);
}
void index_alloc_boolean_array(const boolean_array_t* src, const index_spec_t* spec,
                               boolean_array_t* dst) {
  slice::gatherAlloc<K>(src, spec, dst);
}
void index_boolean_array_mem(const modelica_real* mem, const index_spec_t* spec,
                             boolean_array_t* dst, const size_t* sizes) {
  // The memory has no array record, so sizes supplies the extents. Elements are read as true when
  // the double is not 0.0, so 0.5 selects as true.
  slice::gatherMem<K>(mem, spec, dst, sizes);
}
void index_alloc_boolean_array_mem(const modelica_real* mem, const index_spec_t* spec,
                                   boolean_array_t* dst, const size_t* sizes) {
  slice::gatherMemAlloc<K>(mem, spec, dst, sizes);
}
void indexed_assign_boolean_array(const boolean_array_t* src, boolean_array_t* dst,
                                  const index_spec_t* dst_spec) {
  slice::scatter<K>(src, dst, dst_spec);
}
void indexed_assign_boolean_array_mem(const boolean_array_t* src, modelica_real* mem,
                                      const index_spec_t* spec, size_t ndims, const size_t* sizes) {
  // ndims and sizes stand in for the record that value memory lacks; they must describe the whole
  // target variable, not just the selected part.
  slice::scatterMem<K>(src, mem, spec, ndims, sizes);
}
modelica_boolean modelica_boolean_at_index_spec(size_t ndims, const size_t* counters,
                                                const modelica_real* mem,
                                                const index_spec_t* spec) {
  return slice::atIndexSpec<K>(ndims, counters, mem, spec);
}
void simple_indexed_assign_boolean_array1(const boolean_array_t* src, size_t i,
                                          boolean_array_t* dst) {
  slice::simpleAssign1<K>(src, i, dst);
}
void simple_indexed_assign_boolean_array2(const boolean_array_t* src, size_t i, size_t j,
                                          boolean_array_t* dst) {
  slice::simpleAssign2<K>(src, i, j, dst);
}
void simple_index_alloc_boolean_array1(const boolean_array_t*, size_t, boolean_array_t*) {
  slice::notImplementedYet(__FILE__, __LINE__, __func__);
}
void simple_index_boolean_array1(const boolean_array_t*, size_t, boolean_array_t*) {
  slice::notImplementedYet(__FILE__, __LINE__, __func__);
}
void simple_index_boolean_array2(const boolean_array_t*, size_t, size_t, boolean_array_t*) {
  slice::notImplementedYet(__FILE__, __LINE__, __func__);
}
