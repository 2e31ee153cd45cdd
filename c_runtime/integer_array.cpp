/* Integer arrays: the integer member of the typed array family over the shared templates,
 * plus what differs for integers (counts without dimensions, conversions at the borders,
 * integer ranges, linspace and quotients, results as doubles). */
#include "c_runtime/integer_array.h"

#include <cstdint>
#include <cstdio>

#include "c_runtime/ModelicaUtilities.h"
#include "c_runtime/array_core.h"
#include "c_runtime/array_slice.h"
#include "c_runtime/memory_pool.h"
#include "c_runtime/terminate_simulation.h"

namespace {
constexpr const char* MSG_RANGE_STEP_ZERO =
    "Cannot allocate array for range with step 0: %ld : %ld : %ld.\n";
constexpr const char* MSG_DIVISION_BY_ZERO = "Division by zero in div_integer_array_scalar.\n";

constexpr const char* FMT_ELEMENT = "%ld";
constexpr const char* FMT_MATRIX_ELEMENT = "%ld\t";

// Compile-time description of the integer element, passed as a template argument to array_core and
// array_slice. All members are static, so no object of it is needed; a change here reaches every
// operation below that is instantiated with K.
struct IntegerKind {
  using element = modelica_integer;
  static element* alloc(size_t n) { return integer_alloc(n); }
  // Only a count is handed over, no address, so the pool cannot tell which array is meant; the
  // count has to match what was allocated.
  static void release(size_t n) { integer_free(n); }
  static void* allocVoid(size_t n) { return integer_alloc_void(n); }
  // This count gives 1 for an array without dimensions, where base_array_nr_of_elements raises an
  // error.
  static size_t count(const base_array_s* a) { return integer_array_nr_of_elements(a); }
  static void printElement(element v) { std::printf(FMT_ELEMENT, v); }
  static void printMatrixElement(element v) { std::printf(FMT_MATRIX_ELEMENT, v); }
  // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2, not -3.
  static element fromValue(double v) { return truncate_to_integer(v, 0); }
  // A double holds every integer exactly only up to 2^53 in magnitude. Larger elements may be
  // rounded, so a trip through value memory and back can change them.
  static double toValue(element v) { return static_cast<double>(v); }
};

namespace core = array_core;
namespace slice = array_slice;
using K = IntegerKind;

modelica_integer* data(const integer_array_t* a) { return core::elements<K>(a); }

modelica_integer toInteger(double v) { return K::fromValue(v); }
}  // namespace

/* ---- Integer-only queries ---- */

size_t integer_array_nr_of_elements(const integer_array_t* a) { return product_of_sizes(a); }
int integer_array_ok(const integer_array_t* a) { return base_array_ok(a); }
int integer_array_shape_eq(const integer_array_t* a, const integer_array_t* b) {
  return base_array_shape_eq(a, b);
}
int integer_array_one_element_ok(const integer_array_t* a) { return base_array_one_element_ok(a); }
void check_integer_array_dim_sizes(const integer_array_t* const* arrays, size_t n) {
  check_base_array_dim_sizes(n, arrays);
}
// For a 2 by 3 array dest becomes the vector {2, 3}; without dimensions it becomes an empty
// vector. dest must be another record than a, because it is reshaped before a's sizes are read.
void integer_array_alloc_base_array_size(const integer_array_t* a, integer_array_t* dest) {
  core::simpleAlloc1<K>(dest, a->ndims);
  for (size_t d = 0; d < a->ndims; ++d)
    data(dest)[d] = static_cast<modelica_integer>(a->dim_size[d]);
}
size_t* integer_array_make_index_array(const integer_array_t* a) {
  // Unlike K::count, this count raises an error for an array without dimensions.
  const size_t n = base_array_nr_of_elements(a);
  size_t* list = size_alloc(n);
  // The elements are not checked here. A negative one becomes a huge size_t (-1 gives SIZE_MAX),
  // and like 0 it is then refused by the range test of index_spec_fit_base_array.
  for (size_t i = 0; i < n; ++i) list[i] = static_cast<size_t>(data(a)[i]);
  return list;
}
void integer_array_copy_to_ext_C(const integer_array_t* src, int* dst) {
  OSKM_ASSERT(integer_array_ok(src));
  core::copyOut<K>(src, dst, [](modelica_integer v) {
    // The unsigned steps make the cut to 32 bits a plain modulo 2^32 instead of saturating:
    // 4294967297 gives 1, and 3000000000 comes out as -1294967296.
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
  });
}
void integer_array_copy_to_ext_F77(const integer_array_t* src, int* dst) {
  // The element order is not changed here. A caller whose FORTRAN 77 routine expects a matrix by
  // columns has to convert the layout first, for example with
  // transpose_alloc_integer_array_to_f77.
  integer_array_copy_to_ext_C(src, dst);
}
// dst must already have its shape and elements, because src is a bare pointer that carries no
// length; src has to supply one int for each element of dst.
void integer_array_copy_from_ext_C(integer_array_t* dst, const int* src) {
  OSKM_ASSERT(integer_array_ok(dst));
  core::copyIn<K>(dst, src, [](int v) -> modelica_integer { return v; });
}
void integer_array_copy_from_ext_F77(integer_array_t* dst, const int* src) {
  integer_array_copy_from_ext_C(dst, src);
}

/* ---- Element access ---- */

modelica_integer integer_get(const integer_array_t* a, size_t i) { return data(a)[i]; }
modelica_integer integer_get2(const integer_array_t* a, size_t i, size_t j) {
  return *core::addr2<K>(a, i, j);
}
modelica_integer integer_get3(const integer_array_t* a, size_t i, size_t j, size_t k) {
  return core::get3<K>(a, i, j, k);
}
modelica_integer integer_get4(const integer_array_t* a, size_t i, size_t j, size_t k, size_t l) {
  return core::get4<K>(a, i, j, k, l);
}
// i is an offset from 0 into the storage, not a Modelica subscript, and it is not compared with
// the array's size.
void integer_set(integer_array_t* a, size_t i, modelica_integer value) { data(a)[i] = value; }
void put_integer_element(modelica_integer value, size_t i, integer_array_t* a) {
  data(a)[i] = value;
}
// The address comes from the same helper as in integer_get2, so a value written at r and c is read
// back there with the same pair.
void put_integer_matrix_element(modelica_integer value, size_t r, size_t c, integer_array_t* a) {
  *core::addr2<K>(a, r, c) = value;
}
void set_reduction_integer_array(integer_array_t* a, size_t i, modelica_integer value) {
  data(a)[i] = value;
}
void array_set_reduction_array_integer_array(integer_array_t* dst, size_t b,
                                             const integer_array_t* src) {
  core::arraySetReduction<K>(dst, b, src);
}
// The pointer leads into the array's own storage: writing through it changes the array, and it
// must not be used after the elements are released.
modelica_integer* integer_ptrget(const integer_array_t* a, size_t i) { return data(a) + i; }
modelica_integer* calc_integer_index(size_t ndims, const size_t* subs, const integer_array_t* a) {
  return core::calcIndex<K>(ndims, subs, a);
}
modelica_integer* integer_array_element_addr(const integer_array_t* a, size_t ndims,
                                             const size_t* subs) {
  return core::calcIndex<K>(ndims, subs, a);
}
modelica_integer* integer_array_element_addr1(const integer_array_t* a, size_t i) {
  return data(a) + i;
}
modelica_integer* integer_array_element_addr2(const integer_array_t* a, size_t i, size_t j) {
  return core::addr2<K>(a, i, j);
}
// The cells of value memory are doubles even for integer variables, hence the modelica_real
// pointer. Whoever reads through it must convert the value, as integer_array_init_from_mem does.
// Bare memory has no shape, so the sizes are passed along.
modelica_real* integer_array_element_addr_mem(modelica_real* mem, size_t ndims, const size_t* subs,
                                              const size_t* sizes) {
  return value_memory_addr(mem, ndims, subs, sizes);
}
modelica_real* integer_array_element_addr1_mem(modelica_real* mem, size_t i) { return mem + i; }
modelica_real* integer_array_element_addr2_mem(modelica_real* mem, size_t i, size_t j, size_t d2) {
  // Rows lie one after another, so only the second size is needed: i = 1, j = 2, d2 = 4 gives
  // offset 6.
  return mem + i * d2 + j;
}
modelica_real scalar_integer_array(const integer_array_t* a) {
  OSKM_ASSERT(integer_array_ok(a));
  // Element 0 is read below, so the array must be known to hold one before that.
  OSKM_ASSERT(integer_array_one_element_ok(a));
  return static_cast<modelica_real>(data(a)[0]);
}

/* ---- Creation and release ---- */

void integer_array_init(integer_array_t* dest, size_t ndims, size_t* sizes,
                        modelica_integer* elements) {
  core::init<K>(dest, ndims, sizes, elements);
}
void integer_array_alloc_init(integer_array_t* dest, size_t ndims, const size_t* sizes,
                              const modelica_integer* src) {
  core::allocInit<K>(dest, ndims, sizes, src);
}
void alloc_integer_array(integer_array_t* dest, size_t ndims, const size_t* sizes) {
  core::alloc<K>(dest, ndims, sizes);
}
void simple_alloc_integer_array1(integer_array_t* dest, size_t n) {
  core::simpleAlloc1<K>(dest, n);
}
void simple_alloc_integer_array2(integer_array_t* dest, size_t r, size_t c) {
  core::simpleAlloc2<K>(dest, r, c);
}
void alloc_integer_array_data(integer_array_t* a) { core::allocData<K>(a); }
void free_integer_array_data(const integer_array_t* a) { core::freeData<K>(a); }
void integer_array_init_from_mem(integer_array_t* dest, size_t ndims, const size_t* sizes,
                                 const modelica_real* mem) {
  // The shape and elements must exist before the copy, which fills dest. Since dest has its own
  // storage, later changes to it reach the value memory only through copy_integer_array_data_mem.
  alloc_integer_array(dest, ndims, sizes);
  core::copyIn<K>(dest, mem, K::fromValue);
}

/* ---- Shapes, constructors, ranges ---- */

void clone_integer_array_spec(const integer_array_t* src, integer_array_t* dst) {
  clone_base_array_spec(src, dst);
}
void clone_reverse_integer_array_spec(const integer_array_t* src, integer_array_t* dst) {
  clone_reverse_base_array_spec(src, dst);
}
void vector_integer_array(const integer_array_t* a, integer_array_t* dest) {
  base_array_vector(a, dest);
}
void vector_integer_scalar(modelica_real value, integer_array_t* dest) {
  // The conversion happens before the vector is built, so 2.9 is stored as 2.
  core::vectorScalar<K>(toInteger(value), dest);
}
void promote_alloc_integer_array(const integer_array_t* a, size_t n, integer_array_t* dest) {
  core::promoteAlloc<K>(a, n, dest);
}
void cat_integer_array(size_t k, integer_array_t* dest, size_t n,
                       const integer_array_t* const* arrays) {
  // The function's own name goes along because the shared template cannot know which public
  // function called it; the arithmetic functions below do the same.
  core::cat<K>(k, dest, n, arrays, __func__);
}
void array_alloc_integer_array(integer_array_t* dest, size_t n,
                               const integer_array_t* const* arrays) {
  core::arrayAlloc<K>(dest, n, arrays);
}

void range_alloc_integer_array(modelica_integer start, modelica_integer stop, modelica_integer step,
                               integer_array_t* dest) {
  // This has to come before the division by step below. ModelicaFormatError does not return, so
  // dest stays untouched.
  if (step == 0) ModelicaFormatError(MSG_RANGE_STEP_ZERO, start, stop, step);
  // floor((stop - start) / step) + 1 in 128 bits, where neither the difference nor the
  // count can overflow; no elements when it is negative.
  const __int128 span = static_cast<__int128>(stop) - start;
  // C++ division cuts toward zero, which equals the floor only when the quotient is exact or not
  // negative; the next line corrects the other case.
  __int128 quotient = span / step;
  // For 1:2:0 the span is -1 and the cut quotient is 0, which would give one element; lowering it
  // to -1 gives the right count of 0. For 5:-2:0 the signs agree, the quotient stays 2, and the
  // three elements are 5, 3 and 1.
  if (span % step != 0 && ((span < 0) != (step < 0))) --quotient;
  const __int128 count = quotient + 1;
  // Clamping keeps the narrowing cast from wrapping. The full 64-bit range with step 1 has 2^64
  // elements, which a 64-bit size_t would turn into 0; as SIZE_MAX the request instead fails in
  // the pool.
  const size_t n = count < 0                                 ? 0
                   : count > static_cast<__int128>(SIZE_MAX) ? SIZE_MAX
                                                             : static_cast<size_t>(count);
  // The allocation must come first, since range_integer_array takes the number of elements from
  // the first size of dest.
  simple_alloc_integer_array1(dest, n);
  range_integer_array(start, stop, step, dest);
}
void range_integer_array(modelica_integer start, modelica_integer, modelica_integer step,
                         integer_array_t* a) {
  for (size_t i = 0; i < a->dim_size[0]; ++i) {
    // Both operations wrap, and a wrapped product does no harm as long as the true element fits in
    // 64 bits. With start -9e18 and step 9e18, the product for i = 2 wraps, yet the sum is again
    // the correct 9e18.
    data(a)[i] = core::addOf(start, core::mulOf(static_cast<modelica_integer>(i), step));
  }
}
void fill_integer_array(integer_array_t* a, modelica_integer value) { core::fill<K>(a, value); }

/* ---- Copies, layouts, printing ---- */

void copy_integer_array_data(const integer_array_t* src, integer_array_t* dst) {
  OSKM_ASSERT(integer_array_ok(src));
  OSKM_ASSERT(integer_array_ok(dst));
  // Same shape is required, not just the same count, so a 2 by 3 array is not accepted for a 3 by
  // 2 one. The copy below allocates nothing, so dst must already have its elements.
  OSKM_ASSERT(integer_array_shape_eq(src, dst));
  core::copyData<K>(src, dst);
}
void copy_integer_array_data_flexible(const integer_array_t* src, integer_array_t* dst) {
  // No validity or shape assertion is made at this level, in contrast to copy_integer_array_data.
  core::copyFlexible<K>(src, dst);
}
void copy_integer_array_data_mem(const integer_array_t* src, modelica_real* mem) {
  // mem carries no length, so the caller must provide one double for every element of src.
  OSKM_ASSERT(integer_array_ok(src));
  core::copyOut<K>(src, mem, K::toValue);
}
void copy_integer_array(const integer_array_t* src, integer_array_t* dst) {
  core::copy<K>(src, dst);
}
void row_major_to_column_major_integer_data(size_t ndims, const size_t* sizes,
                                            const modelica_integer* src, modelica_integer* dst) {
  core::rowMajorToColumnMajor<K>(ndims, sizes, src, dst);
}
void transpose_alloc_integer_array(const integer_array_t* a, integer_array_t* dst) {
  core::transposeAlloc<K>(a, dst);
}
void transpose_integer_array(const integer_array_t* a, integer_array_t* dst) {
  core::transpose<K>(a, dst);
}
void transpose_alloc_integer_array_to_f77(const integer_array_t* a, integer_array_t* dst) {
  core::transposeAllocToF77<K>(a, dst);
}
void transpose_alloc_integer_array_from_f77(const integer_array_t* a, integer_array_t* dst) {
  core::transposeAllocFromF77<K>(a, dst);
}
void print_integer_matrix(const integer_array_t* a) {
  // The number of dimensions is tested first, because the first size has a meaning as a row count
  // only for a matrix.
  if (a->ndims == 2 && a->dim_size[0] >= 1) core::printMatrixRows<K>(a);
}
void print_integer_array(const integer_array_t* a) { core::printArray<K>(a); }

/* ---- Arithmetic ---- */

void add_integer_array(const integer_array_t* a, const integer_array_t* b, integer_array_t* d) {
  core::add<K>(a, b, d, __func__);
}
void add_alloc_integer_array(const integer_array_t* a, const integer_array_t* b,
                             integer_array_t* d) {
  // d takes a's shape and new elements before the addition writes into it. For that reason d must
  // be neither a nor b: its record is overwritten before the operands are read. The other forms
  // that begin with cloneAlloc follow the same rule.
  core::cloneAlloc<K>(a, d);
  core::add<K>(a, b, d, __func__);
}
void sub_integer_array(const integer_array_t* a, const integer_array_t* b, integer_array_t* d) {
  core::sub<K>(a, b, d, __func__);
}
void sub_alloc_integer_array(const integer_array_t* a, const integer_array_t* b,
                             integer_array_t* d) {
  core::cloneAlloc<K>(a, d);
  core::sub<K>(a, b, d, __func__);
}
// The array is both operand and result, so its old values are lost.
void negate_integer_array(integer_array_t* a) { core::negate<K>(a); }
void mul_integer_array_elementwise(const integer_array_t* a, const integer_array_t* b,
                                   integer_array_t* d) {
  // Only the counts are compared, not the shapes: a 2 by 3 and a 3 by 2 array pair up their six
  // elements in storage order.
  core::zipSameCount<K>(a, b, d, core::mulOf<modelica_integer>);
}
void mul_scalar_integer_array(modelica_integer s, const integer_array_t* a, integer_array_t* d) {
  // Multiplication commutes, also when it wraps, so this gives the same result as
  // mul_integer_array_scalar.
  core::map<K>(a, d, [s](modelica_integer x) { return core::mulOf(x, s); });
}
void mul_alloc_scalar_integer_array(modelica_integer s, const integer_array_t* a,
                                    integer_array_t* d) {
  core::cloneAlloc<K>(a, d);
  mul_scalar_integer_array(s, a, d);
}
void mul_integer_array_scalar(const integer_array_t* a, modelica_integer s, integer_array_t* d) {
  core::map<K>(a, d, [s](modelica_integer x) { return core::mulOf(x, s); });
}
void mul_alloc_integer_array_scalar(const integer_array_t* a, modelica_integer s,
                                    integer_array_t* d) {
  core::cloneAlloc<K>(a, d);
  mul_integer_array_scalar(a, s, d);
}
void div_integer_array_scalar(const integer_array_t* a, modelica_integer s, integer_array_t* d) {
  // The divisor is tested once, ahead of the loop over the elements, so 0 raises the error even
  // for an empty array. For other divisors the quotient is cut toward zero: -7 / 2 gives -3.
  if (s == 0)
    ModelicaFormatErrorWithExitCode(SIM_EXIT_DIVISION_BY_ZERO, "%s", MSG_DIVISION_BY_ZERO);
  // x / -1 is the negation, which wraps for the smallest integer instead of trapping.
  core::map<K>(a, d, [s](modelica_integer x) { return s == -1 ? core::negOf(x) : x / s; });
}
void div_alloc_integer_array_scalar(const integer_array_t* a, modelica_integer s,
                                    integer_array_t* d) {
  core::cloneAlloc<K>(a, d);
  div_integer_array_scalar(a, s, d);
}
modelica_real mul_integer_scalar_product(const integer_array_t* a, const integer_array_t* b) {
  return core::scalarProduct<K>(a, b, __func__);
}
void mul_integer_matrix_product(const integer_array_t* A, const integer_array_t* B,
                                integer_array_t* R) {
  core::matrixProduct<K>(A, B, R, __func__);
}
void mul_integer_matrix_vector(const integer_array_t* A, const integer_array_t* x,
                               integer_array_t* y) {
  core::matrixVector<K>(A, x, y, __func__);
}
void mul_integer_vector_matrix(const integer_array_t* x, const integer_array_t* A,
                               integer_array_t* y) {
  core::vectorMatrix<K>(x, A, y, __func__);
}
void mul_alloc_integer_matrix_product_smart(const integer_array_t* a, const integer_array_t* b,
                                            integer_array_t* d) {
  // Allocation is left to the template, because the result need not have the shape of a: a 2 by 3
  // matrix times a 3 by 4 matrix gives a 2 by 4 one.
  core::smartProduct<K>(a, b, d, __func__);
}
void exp_integer_array(const integer_array_t* A, modelica_integer p, integer_array_t* d) {
  core::power<K>(A, p, d, __func__);
}
void exp_alloc_integer_array(const integer_array_t* A, modelica_integer p, integer_array_t* d) {
  // Cloning A's shape is enough, since a power of a square matrix has the size of the matrix
  // itself.
  core::cloneAlloc<K>(A, d);
  exp_integer_array(A, p, d);
}
void identity_integer_array(size_t n, integer_array_t* dst) {
  OSKM_ASSERT(integer_array_ok(dst));
  core::identity<K>(n, dst);
}
void diagonal_integer_array(const integer_array_t* v, integer_array_t* dst) {
  core::diagonal<K>(v, dst);
}
void diagonal_alloc_integer_array(const integer_array_t* a, integer_array_t* dst) {
  core::diagonalAlloc<K>(a, dst);
}
void symmetric_integer_array(const integer_array_t* a, integer_array_t* d) {
  core::symmetric<K>(a, d, __func__);
}
void symmetric_alloc_integer_array(const integer_array_t* a, integer_array_t* d) {
  core::symmetricAlloc<K>(a, d, __func__);
}
void outer_product_integer_array(const integer_array_t* u, const integer_array_t* v,
                                 integer_array_t* d) {
  core::outerProduct<K>(u, v, d, __func__);
}
void linspace_integer_array(modelica_real x1, modelica_real x2, int n, integer_array_t* d) {
  // The test on n belongs to the loop condition so that the division by n - 1 is never reached
  // with n = 1. d must have room for n elements, which is not checked.
  for (int k = 0; n >= 2 && k < n; ++k) {
    // The points are computed in doubles and only then cut to integers: from 0 to 5 with n = 3
    // they are 0, 2.5 and 5, stored as 0, 2 and 5. Computing each point from k avoids the rounding
    // errors that repeated addition of a step would collect.
    data(d)[k] = toInteger(x1 + static_cast<double>(k) * (x2 - x1) / static_cast<double>(n - 1));
  }
}
void cross_integer_array(const integer_array_t* x, const integer_array_t* y, integer_array_t* z) {
  core::cross<K>(x, y, z, __func__);
}
void skew_integer_array(const integer_array_t* x, integer_array_t* d) {
  core::skew<K>(x, d, __func__);
}

/* ---- Reductions ---- */

modelica_real max_integer_array(const integer_array_t* a) {
  // The result is a double, so a maximum beyond 2^53 in magnitude may come back rounded.
  return static_cast<modelica_real>(core::maxOf<K>(a));
}
modelica_real min_integer_array(const integer_array_t* a) {
  return static_cast<modelica_real>(core::minOf<K>(a));
}
modelica_real sum_integer_array(const integer_array_t* a) { return core::sumOf<K>(a); }
modelica_real product_integer_array(const integer_array_t* a) { return core::productOf<K>(a); }

/* ---- Slicing ---- */

void index_integer_array(const integer_array_t* src, const index_spec_t* spec,
                         integer_array_t* dst) {
  // No shape is set up here, so dst must already match the slice; index_alloc_integer_array
  // prepares it as well.
  slice::gather<K>(src, spec, dst);
}
void index_alloc_integer_array(const integer_array_t* src, const index_spec_t* spec,
                               integer_array_t* dst) {
  slice::gatherAlloc<K>(src, spec, dst);
}
void index_integer_array_mem(const modelica_real* mem, const index_spec_t* spec,
                             integer_array_t* dst, const size_t* sizes) {
  // There is no separate dimension count, so sizes must have an entry for each dimension of spec.
  // dst may have fewer dimensions, because scalar subscripts drop theirs.
  slice::gatherMem<K>(mem, spec, dst, sizes);
}
void index_alloc_integer_array_mem(const modelica_real* mem, const index_spec_t* spec,
                                   integer_array_t* dst, const size_t* sizes) {
  slice::gatherMemAlloc<K>(mem, spec, dst, sizes);
}
void indexed_assign_integer_array(const integer_array_t* src, integer_array_t* dst,
                                  const index_spec_t* dst_spec) {
  // The descriptor selects positions in dst, not in src.
  slice::scatter<K>(src, dst, dst_spec);
}
void indexed_assign_integer_array_mem(const integer_array_t* src, modelica_real* mem,
                                      const index_spec_t* spec, size_t ndims, const size_t* sizes) {
  // Here the number of dimensions of the memory is passed explicitly, so it can be compared with
  // that of the descriptor.
  slice::scatterMem<K>(src, mem, spec, ndims, sizes);
}
modelica_integer modelica_integer_at_index_spec(size_t ndims, const size_t* counters,
                                                const modelica_real* mem,
                                                const index_spec_t* spec) {
  // The counters are positions within the selection, counted from 0 as next_index advances them,
  // not subscripts: in the list {1, 3} position 1 stands for subscript 3.
  return slice::atIndexSpec<K>(ndims, counters, mem, spec);
}
void simple_indexed_assign_integer_array1(const integer_array_t* src, size_t i,
                                          integer_array_t* dst) {
  slice::simpleAssign1<K>(src, i, dst);
}
void simple_indexed_assign_integer_array2(const integer_array_t* src, size_t i, size_t j,
                                          integer_array_t* dst) {
  // One offset, formed with src's column count, serves both arrays, so dst needs the same number
  // of columns for the value to land in row i and column j. With 3 columns, i = 1 and j = 1 give
  // offset 4.
  slice::simpleAssign2<K>(src, i, j, dst);
}
void simple_index_alloc_integer_array1(const integer_array_t*, size_t, integer_array_t*) {
  // Has no effect.
}
void simple_index_integer_array1(const integer_array_t*, size_t, integer_array_t*) {
  slice::notImplementedYet(__FILE__, __LINE__, __func__);
}
void simple_index_integer_array2(const integer_array_t*, size_t, size_t, integer_array_t*) {
  slice::notImplementedYet(__FILE__, __LINE__, __func__);
}
