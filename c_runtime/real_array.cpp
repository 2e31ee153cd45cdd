/* Real arrays: the real member of the typed array family over the shared templates, plus
 * what only reals have (value-memory getters, ranges of doubles, element-wise quotient,
 * power and the cast from integers). */
#include "c_runtime/real_array.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "c_runtime/ModelicaUtilities.h"
#include "c_runtime/array_core.h"
#include "c_runtime/array_slice.h"
#include "c_runtime/memory_pool.h"

namespace {
// Gives the array operations of Modelica expressions a plain function interface for doubles, by
// instantiating the shared array_core and array_slice templates with RealKind. Most functions only
// forward; the value-memory offsets, the range and linspace formulas and the operators handed over
// as lambdas are worked out here. Many alloc forms first shape the destination and take its
// elements from the real pool, then run the same step as the form that fills an existing array.
// Where __func__ is passed on, it gives the template the name of the operation for its size error.
constexpr const char* MSG_EMPTY_RANGE = "Cannot allocate array for empty range: %g : %g : %g.\n";

// Fixed six decimals: an element of 1e-7 prints as 0.000000, while the matrix format shows it as
// 1.000000e-07.
constexpr const char* FMT_ELEMENT = "%f";
constexpr const char* FMT_MATRIX_ELEMENT = "%e\t";

// Traits through which the shared templates reach the real pool, count, print and convert
// elements. All members are static, so the templates need only the type and no object. The two
// value conversions return their argument unchanged, because value memory holds doubles just as
// the array does.
struct RealKind {
  using element = modelica_real;
  static element* alloc(size_t n) { return real_alloc(n); }
  // Takes a count and no address, so the pool can only give back what it handed out last; releases
  // must run in reverse order of the allocations.
  static void release(size_t n) { real_free(n); }
  static void* allocVoid(size_t n) { return real_alloc_void(n); }
  static size_t count(const base_array_s* a) { return base_array_nr_of_elements(a); }
  static void printElement(element v) { std::printf(FMT_ELEMENT, v); }
  static void printMatrixElement(element v) { std::printf(FMT_MATRIX_ELEMENT, v); }
  static element fromValue(double v) { return v; }
  static double toValue(element v) { return v; }
};

namespace core = array_core;
namespace slice = array_slice;
using K = RealKind;

// The array is const but its elements come back writable: const covers the descriptor, not the
// storage. The setters and address functions below rely on this.
modelica_real* data(const real_array_t* a) { return core::elements<K>(a); }
}  // namespace

/* ---- Element access ---- */

modelica_real real_get(const real_array_t* a, size_t i) { return data(a)[i]; }
// Only the second size enters the offset: in a 2 x 3 matrix, (1, 2) is storage element 1*3 + 2 =
// 5.
modelica_real real_get2(const real_array_t* a, size_t i, size_t j) {
  return *core::addr2<K>(a, i, j);
}
modelica_real real_get3(const real_array_t* a, size_t i, size_t j, size_t k) {
  return core::get3<K>(a, i, j, k);
}
modelica_real real_get4(const real_array_t* a, size_t i, size_t j, size_t k, size_t l) {
  return core::get4<K>(a, i, j, k, l);
}

modelica_real real_get_mem(const modelica_real* mem, size_t i) { return mem[i]; }
modelica_real real_get_mem2(const modelica_real* mem, size_t i, size_t j, size_t d2) {
  return mem[i * d2 + j];
}
// The nested form folds one size per step, and the first size is never needed: with d2 = 3 and d3
// = 4, (1, 2, 3) gives (1*3 + 2)*4 + 3 = 23, the last element of a 2 x 3 x 4 block.
modelica_real real_get_mem3(const modelica_real* mem, size_t i, size_t j, size_t k, size_t d2,
                            size_t d3) {
  return mem[(i * d2 + j) * d3 + k];
}
modelica_real real_get_mem4(const modelica_real* mem, size_t i, size_t j, size_t k, size_t l,
                            size_t d2, size_t d3, size_t d4) {
  return mem[((i * d2 + j) * d3 + k) * d4 + l];
}

// The index i counts in storage order whatever the number of dimensions, and must be below the
// element count.
void real_set(real_array_t* a, size_t i, modelica_real value) { data(a)[i] = value; }
void put_real_element(modelica_real value, size_t i, real_array_t* a) { data(a)[i] = value; }
void put_real_matrix_element(modelica_real value, size_t r, size_t c, real_array_t* a) {
  *core::addr2<K>(a, r, c) = value;
}
void set_reduction_real_array(real_array_t* a, size_t i, modelica_real value) {
  data(a)[i] = value;
}
// Here b counts whole blocks, not elements: with a src of 3 elements, b = 2 fills elements 6 to 8
// of dst, which must already have room for them.
void array_set_reduction_real_array(real_array_t* dst, size_t b, const real_array_t* src) {
  core::arraySetReduction<K>(dst, b, src);
}

// The address points into the array's own storage, so a write through it changes the array.
modelica_real* real_ptrget(const real_array_t* a, size_t i) { return data(a) + i; }
modelica_real* calc_real_index(size_t ndims, const size_t* subs, const real_array_t* a) {
  return core::calcIndex<K>(ndims, subs, a);
}
modelica_real* real_array_element_addr(const real_array_t* a, size_t ndims, const size_t* subs) {
  return core::calcIndex<K>(ndims, subs, a);
}
modelica_real* real_array_element_addr1(const real_array_t* a, size_t i) { return data(a) + i; }
modelica_real* real_array_element_addr2(const real_array_t* a, size_t i, size_t j) {
  return core::addr2<K>(a, i, j);
}
// Value memory has no descriptor to take the sizes from, so the caller passes them and must keep
// each subscript within its size.
modelica_real* real_array_element_addr_mem(modelica_real* mem, size_t ndims, const size_t* subs,
                                           const size_t* sizes) {
  return value_memory_addr(mem, ndims, subs, sizes);
}
modelica_real* real_array_element_addr1_mem(modelica_real* mem, size_t i) { return mem + i; }
modelica_real* real_array_element_addr2_mem(modelica_real* mem, size_t i, size_t j, size_t d2) {
  return mem + i * d2 + j;
}

modelica_real scalar_real_array(const real_array_t* a) { return core::scalar<K>(a); }

size_t real_array_nr_of_elements(const real_array_t* a) { return base_array_nr_of_elements(a); }

/* ---- Creation and release ---- */

void real_array_init(real_array_t* dest, size_t ndims, size_t* sizes, modelica_real* elements) {
  // Since both pointers are kept as given, the size vector and the elements must outlive dest.
  core::init<K>(dest, ndims, sizes, elements);
}
void alloc_real_array(real_array_t* dest, size_t ndims, const size_t* sizes) {
  core::alloc<K>(dest, ndims, sizes);
}
void simple_alloc_real_array1(real_array_t* dest, size_t n) { core::simpleAlloc1<K>(dest, n); }
void simple_alloc_real_array2(real_array_t* dest, size_t r, size_t c) {
  core::simpleAlloc2<K>(dest, r, c);
}
// The count comes from the dimensions, so these must be set before the call.
void alloc_real_array_data(real_array_t* a) { core::allocData<K>(a); }
void real_array_alloc_init(real_array_t* dest, size_t ndims, const size_t* sizes,
                           const modelica_real* src) {
  core::allocInit<K>(dest, ndims, sizes, src);
}
void real_array_init_from_mem(real_array_t* dest, size_t ndims, const size_t* sizes,
                              modelica_real* mem) {
  // Only the dimension vector is taken from a pool. The elements stay the caller's, so
  // free_real_array_data must not be called on such a view: it would give back real-pool elements
  // that were never taken for it.
  alloc_base_array(dest, ndims, sizes);
  dest->data = mem;
}
// The amount released is worked out from the present sizes, so they must not have changed since
// the allocation.
void free_real_array_data(const real_array_t* a) { core::freeData<K>(a); }

/* ---- Shapes, constructors, ranges ---- */

void clone_real_array_spec(const real_array_t* src, real_array_t* dst) {
  clone_base_array_spec(src, dst);
}
void clone_reverse_real_array_spec(const real_array_t* src, real_array_t* dst) {
  clone_reverse_base_array_spec(src, dst);
}
// A 2 x 3 matrix becomes a vector of 6 over the same storage, so a write through one is seen
// through the other.
void vector_real_array(const real_array_t* a, real_array_t* dest) { base_array_vector(a, dest); }
void vector_real_scalar(modelica_real value, real_array_t* dest) {
  core::vectorScalar<K>(value, dest);
}
// Trailing sizes of 1 leave the row-major order unchanged, so a plain copy is enough: sizes (2, 3)
// with n = 2 become (2, 3, 1, 1).
void promote_alloc_real_array(const real_array_t* a, size_t n, real_array_t* dest) {
  core::promoteAlloc<K>(a, n, dest);
}
// Unlike the subscripts, k starts at 1: a 2 x 3 and a 4 x 3 matrix joined along k = 1 make a 6 x 3
// one.
void cat_real_array(size_t k, real_array_t* dest, size_t n, const real_array_t* const* arrays) {
  core::cat<K>(k, dest, n, arrays, __func__);
}
// Three vectors of 4 elements make a 3 x 4 matrix, one argument per row.
void array_alloc_real_array(real_array_t* dest, size_t n, const real_array_t* const* arrays) {
  core::arrayAlloc<K>(dest, n, arrays);
}

void range_alloc_real_array(modelica_real start, modelica_real stop, modelica_real step,
                            real_array_t* dest) {
  // Counts the steps that fit, one less than the elements: 1 to 2.2 by 0.5 gives floor(2.4) = 2,
  // hence the three elements 1, 1.5 and 2. A falling range works alike, as 5 to 1 by -2 also gives
  // 2. Dividing before step is tested is possible because a double divided by 0 yields an infinity
  // or a not-a-number.
  const double c = std::floor((stop - start) / step);
  // A step of 0 and bounds that are not numbers give no count: refused like an empty
  // range. A count beyond size_t is passed on as the largest, which the pool refuses.
  if (step == 0.0 || std::isnan(c) || c < 0.0) {
    // Does not return, so the conversion below sees only a c that is a number and not negative.
    ModelicaFormatError(MSG_EMPTY_RANGE, start, stop, step);
  }
  // SIZE_MAX may round up when converted to double, for example to 2^64, hence >= and not >. Every
  // smaller c fits size_t, whereas converting a larger one or an infinity would be undefined.
  const size_t n = c >= static_cast<double>(SIZE_MAX) ? SIZE_MAX : static_cast<size_t>(c) + 1;
  simple_alloc_real_array1(dest, n);
  range_real_array(start, stop, step, dest);
}
// The length comes from the first size alone, so the array must be shaped before the call.
// Multiplying i by step, rather than adding step repeatedly, keeps rounding errors from piling up
// along the range.
void range_real_array(modelica_real start, modelica_real, modelica_real step, real_array_t* a) {
  for (size_t i = 0; i < a->dim_size[0]; ++i) data(a)[i] = start + static_cast<double>(i) * step;
}
void fill_real_array(real_array_t* a, modelica_real value) { core::fill<K>(a, value); }

/* ---- Copies ---- */

void copy_real_array_data(const real_array_t* src, real_array_t* dst) {
  core::copyDataSameShape<K>(src, dst);
}
void copy_real_array_data_flexible(const real_array_t* src, real_array_t* dst) {
  // A destination that is large enough keeps its shape: 6 elements copied into a vector of 8 leave
  // the last two as they were.
  core::copyFlexible<K>(src, dst);
}
void copy_real_array_data_mem(const real_array_t* src, modelica_real* mem) {
  OSKM_ASSERT(base_array_ok(src));
  core::copyOut<K>(src, mem, K::toValue);
}
// The old elements of dst are not overwritten; dst is given new ones, so other arrays sharing the
// old storage do not change.
void copy_real_array(const real_array_t* src, real_array_t* dst) { core::copy<K>(src, dst); }

/* ---- Layouts and transposes ---- */

void row_major_to_column_major_real_data(size_t ndims, const size_t* sizes,
                                         const modelica_real* src, modelica_real* dst) {
  // A 2 x 3 block 1 2 3 4 5 6 comes out as 1 4 2 5 3 6. The two blocks must not overlap, as
  // elements change places.
  core::rowMajorToColumnMajor<K>(ndims, sizes, src, dst);
}
void transpose_alloc_real_array(const real_array_t* a, real_array_t* dst) {
  core::transposeAlloc<K>(a, dst);
}
void transpose_real_array(const real_array_t* a, real_array_t* dst) { core::transpose<K>(a, dst); }
// Unlike the transpose, the sizes stay as they are and only the storage order changes, so
// real_get2 on the result no longer finds element (i, j) of a.
void transpose_alloc_real_array_to_f77(const real_array_t* a, real_array_t* dst) {
  core::transposeAllocToF77<K>(a, dst);
}
// Undoes transpose_alloc_real_array_to_f77: for sizes (2, 3), 1 4 2 5 3 6 becomes 1 2 3 4 5 6
// again.
void transpose_alloc_real_array_from_f77(const real_array_t* a, real_array_t* dst) {
  core::transposeAllocFromF77<K>(a, dst);
}

/* ---- Printing ---- */

void print_real_matrix(const real_array_t* a) { core::printMatrix<K>(a); }
void print_real_array(const real_array_t* a) { core::printArray<K>(a); }

/* ---- Element-wise and scalar arithmetic ---- */

void add_real_array(const real_array_t* a, const real_array_t* b, real_array_t* d) {
  core::add<K>(a, b, d, __func__);
}
void add_alloc_real_array(const real_array_t* a, const real_array_t* b, real_array_t* d) {
  // Must come first, as the addition writes into d's elements. It also gives d a new data pointer,
  // so d must not be the same descriptor as a or b, whose values would be lost before they are
  // read.
  core::cloneAlloc<K>(a, d);
  core::add<K>(a, b, d, __func__);
}
void sub_real_array(const real_array_t* a, const real_array_t* b, real_array_t* d) {
  core::sub<K>(a, b, d, __func__);
}
void sub_alloc_real_array(const real_array_t* a, const real_array_t* b, real_array_t* d) {
  core::cloneAlloc<K>(a, d);
  core::sub<K>(a, b, d, __func__);
}
void sub_real_array_data_mem(const real_array_t* a, const real_array_t* b, modelica_real* mem) {
  // Plain memory carries no element count, so SIZE_MAX is passed in its place and mem is never
  // found too small; the caller must provide room for a's count.
  core::zip<K>(a, b, mem, SIZE_MAX, core::subOf<modelica_real>, __func__);
}
void negate_real_array(real_array_t* a) { core::negate<K>(a); }

void mul_real_array_elementwise(const real_array_t* a, const real_array_t* b, real_array_t* d) {
  // Takes no operation name, because differing counts are skipped silently instead of raising the
  // size error.
  core::zipSameCount<K>(a, b, d, core::mulOf<modelica_real>);
}
void mul_alloc_real_array_elementwise(const real_array_t* a, const real_array_t* b,
                                      real_array_t* d) {
  // The shape comes from b, not a. If a has another count, d is left with b's shape and elements
  // that are not set, so callers must make sure the counts agree.
  core::cloneAlloc<K>(b, d);
  mul_real_array_elementwise(a, b, d);
}
void div_real_array_elementwise(const real_array_t* a, const real_array_t* b, real_array_t* d) {
  // A zero in b raises no error: the quotient is an infinity, or a not-a-number for 0 / 0.
  core::zipSameCount<K>(a, b, d, [](modelica_real x, modelica_real y) { return x / y; });
}
void div_alloc_real_array_elementwise(const real_array_t* a, const real_array_t* b,
                                      real_array_t* d) {
  core::cloneAlloc<K>(b, d);
  div_real_array_elementwise(a, b, d);
}

void mul_scalar_real_array(modelica_real s, const real_array_t* a, real_array_t* d) {
  core::map<K>(a, d, [s](modelica_real x) { return x * s; });
}
void mul_alloc_scalar_real_array(modelica_real s, const real_array_t* a, real_array_t* d) {
  core::cloneAlloc<K>(a, d);
  mul_scalar_real_array(s, a, d);
}
void mul_real_array_scalar(const real_array_t* a, modelica_real s, real_array_t* d) {
  core::map<K>(a, d, [s](modelica_real x) { return x * s; });
}
void mul_alloc_real_array_scalar(const real_array_t* a, modelica_real s, real_array_t* d) {
  core::cloneAlloc<K>(a, d);
  mul_real_array_scalar(a, s, d);
}
void div_real_array_scalar(const real_array_t* a, modelica_real s, real_array_t* d) {
  // Each element is divided by s rather than multiplied by 1 / s, which would round twice.
  core::map<K>(a, d, [s](modelica_real x) { return x / s; });
}
void div_alloc_real_array_scalar(const real_array_t* a, modelica_real s, real_array_t* d) {
  core::cloneAlloc<K>(a, d);
  div_real_array_scalar(a, s, d);
}
void pow_real_array_scalar(const real_array_t* a, modelica_real s, real_array_t* d) {
  // Element-wise, unlike the matrix power of exp_real_array: {{1, 1}, {0, 1}} with exponent 2
  // stays the same here but becomes {{1, 2}, {0, 1}} there. A negative element with a fractional s
  // gives a not-a-number.
  core::map<K>(a, d, [s](modelica_real x) { return std::pow(x, s); });
}
void pow_alloc_real_array_scalar(const real_array_t* a, modelica_real s, real_array_t* d) {
  core::cloneAlloc<K>(a, d);
  pow_real_array_scalar(a, s, d);
}

void cast_real_array(real_array_t* d, const integer_array_t* a) {
  // Only the shape is taken from the integer array; the new elements come from the real pool
  // because K is the real kind.
  core::cloneAlloc<K>(a, d);
  // The elements differ in type, so each is converted in turn; an integer needing more than 53
  // bits is rounded.
  core::copyIn<K>(d, static_cast<const modelica_integer*>(a->data),
                  [](modelica_integer v) { return static_cast<modelica_real>(v); });
}

/* ---- Products and matrix functions ---- */

modelica_real mul_real_scalar_product(const real_array_t* a, const real_array_t* b) {
  return core::scalarProduct<K>(a, b, __func__);
}
// R is not allocated here and must arrive shaped: a 2 x 3 A and a 3 x 4 B need a 2 x 4 R.
void mul_real_matrix_product(const real_array_t* A, const real_array_t* B, real_array_t* R) {
  core::matrixProduct<K>(A, B, R, __func__);
}
void mul_real_matrix_vector(const real_array_t* A, const real_array_t* x, real_array_t* y) {
  core::matrixVector<K>(A, x, y, __func__);
}
// The vector acts as a row: {1, 2} times {{1, 2}, {3, 4}} is {7, 10}, whereas
// mul_real_matrix_vector gives {5, 11} for the same operands.
void mul_real_vector_matrix(const real_array_t* x, const real_array_t* A, real_array_t* y) {
  core::vectorMatrix<K>(x, A, y, __func__);
}
// The dimension counts of the operands choose the product. Two vectors are refused, as their
// product is a number and belongs to mul_real_scalar_product.
void mul_alloc_real_matrix_product_smart(const real_array_t* a, const real_array_t* b,
                                         real_array_t* d) {
  core::smartProduct<K>(a, b, d, __func__);
}

void exp_real_array(const real_array_t* A, modelica_integer p, real_array_t* d) {
  core::power<K>(A, p, d, __func__);
}
void exp_alloc_real_array(const real_array_t* A, modelica_integer p, real_array_t* d) {
  core::cloneAlloc<K>(A, d);
  // The size and exponent errors therefore name exp_real_array, even when the alloc form was
  // called.
  exp_real_array(A, p, d);
}

void identity_real_array(size_t n, real_array_t* dst) {
  OSKM_ASSERT(base_array_ok(dst));
  core::identity<K>(n, dst);
}
void diagonal_real_array(const real_array_t* v, real_array_t* dst) { core::diagonal<K>(v, dst); }
void diagonal_alloc_real_array(const real_array_t* a, real_array_t* dst) {
  core::diagonalAlloc<K>(a, dst);
}
// The elements below the diagonal of a are ignored: {{1, 2}, {9, 4}} gives {{1, 2}, {2, 4}}.
void symmetric_real_array(const real_array_t* a, real_array_t* d) {
  core::symmetric<K>(a, d, __func__);
}
void symmetric_alloc_real_array(const real_array_t* a, real_array_t* d) {
  core::symmetricAlloc<K>(a, d, __func__);
}
// With u = {1, 2} and v = {3, 4, 5}, d holds 3 4 5 6 8 10; u[1] * v[2] lands at 1*3 + 2 = 5.
void outer_product_real_array(const real_array_t* u, const real_array_t* v, real_array_t* d) {
  core::outerProduct<K>(u, v, d, __func__);
}
// Nothing compares n with the size of d, so d must already hold n elements; an n of 0 or less
// writes nothing. From 0 to 1 with n = 5 the values are 0, 0.25, 0.5, 0.75 and 1.
void linspace_real_array(modelica_real x1, modelica_real x2, int n, real_array_t* d) {
  // n = 1 divides 0 by 0: a not-a-number, as Modelica's formula gives.
  for (int k = 0; k < n; ++k) {
    data(d)[k] = x1 + static_cast<double>(k) * (x2 - x1) / static_cast<double>(n - 1);
  }
}
void cross_real_array(const real_array_t* x, const real_array_t* y, real_array_t* z) {
  core::cross<K>(x, y, z, __func__);
}
// For x = {1, 2, 3} the rows are {0, -3, 2}, {3, 0, -1} and {-2, 1, 0}.
void skew_real_array(const real_array_t* x, real_array_t* d) { core::skew<K>(x, d, __func__); }

/* ---- Reductions ---- */

modelica_real max_real_array(const real_array_t* a) { return core::maxOf<K>(a); }
// As an empty array also gives 0.0, a caller that must tell the two cases apart has to check the
// element count first.
modelica_real min_real_array(const real_array_t* a) { return core::minOf<K>(a); }
modelica_real sum_real_array(const real_array_t* a) { return core::sumOf<K>(a); }
// An empty array gives 1.0, the neutral factor, as the sum gives 0.0.
modelica_real product_real_array(const real_array_t* a) { return core::productOf<K>(a); }

/* ---- Slicing ---- */

void index_real_array(const real_array_t* src, const index_spec_t* spec, real_array_t* dst) {
  slice::gather<K>(src, spec, dst);
}
void index_alloc_real_array(const real_array_t* src, const index_spec_t* spec, real_array_t* dst) {
  slice::gatherAlloc<K>(src, spec, dst);
}
void index_real_array_mem(const modelica_real* mem, const index_spec_t* spec, real_array_t* dst,
                          const size_t* sizes) {
  // The sizes describe mem, not dst, and are what the slice descriptor is checked against.
  slice::gatherMem<K>(mem, spec, dst, sizes);
}
void index_alloc_real_array_mem(const modelica_real* mem, const index_spec_t* spec,
                                real_array_t* dst, const size_t* sizes) {
  slice::gatherMemAlloc<K>(mem, spec, dst, sizes);
}
// Elements of dst outside the slice keep their values, so dst must be filled beforehand if all of
// it is read later.
void indexed_assign_real_array(const real_array_t* src, real_array_t* dst,
                               const index_spec_t* dst_spec) {
  slice::scatter<K>(src, dst, dst_spec);
}
void indexed_assign_real_array_mem(const real_array_t* src, modelica_real* mem,
                                   const index_spec_t* spec, size_t ndims, const size_t* sizes) {
  slice::scatterMem<K>(src, mem, spec, ndims, sizes);
}
modelica_real modelica_real_at_index_spec(size_t ndims, const size_t* counters,
                                          const modelica_real* mem, const index_spec_t* spec) {
  return slice::atIndexSpec<K>(ndims, counters, mem, spec);
}
void simple_indexed_assign_real_array1(const real_array_t* src, size_t i, real_array_t* dst) {
  slice::simpleAssign1<K>(src, i, dst);
}
void simple_indexed_assign_real_array2(const real_array_t* src, size_t i, size_t j,
                                       real_array_t* dst) {
  // The same storage offset is used on both sides, so dst needs rows as long as src's: with 3
  // columns, (1, 2) copies element 5 to element 5.
  slice::simpleAssign2<K>(src, i, j, dst);
}
void simple_index_alloc_real_array1(const real_array_t*, size_t, real_array_t*) {
  slice::notImplementedYet(__FILE__, __LINE__, __func__);
}
void simple_index_real_array1(const real_array_t*, size_t, real_array_t*) {
  slice::notImplementedYet(__FILE__, __LINE__, __func__);
}
void simple_index_real_array2(const real_array_t*, size_t, size_t, real_array_t*) {
  slice::notImplementedYet(__FILE__, __LINE__, __func__);
}
