/* Private to the array modules: what the real, integer and boolean arrays share, written
 * once as templates over an element kind.
 *
 * A kind K provides
 *   K::element                 the element type
 *   K::alloc(n), K::release(n) its pool's allocation and LIFO release
 *   K::allocVoid(n)            the untyped allocator (for concatenation)
 *   K::count(a)                the element count of the operations that count elements
 *                              (the integer kind counts a record without dimensions as 1)
 *   K::printElement(v)         one element of print_*_array
 *   K::printMatrixElement(v)   one element of print_*_matrix, with its tab
 *
 * Contents: shared helpers; element access; creation; copies and layouts; printing;
 * element-wise arithmetic; products and matrix functions; reductions. Assertions whose
 * text names the kind stay in the kinds' own files. */
#ifndef ARRAY_CORE_H
#define ARRAY_CORE_H

#include <stddef.h>
#include <stdint.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <vector>

#include "c_runtime/ModelicaUtilities.h"
#include "c_runtime/base_array.h"
#include "c_runtime/memory_pool.h"
#include "c_runtime/oskm_assert.h"
#include "c_runtime/size_arithmetic.h"

/* ---- Shared helpers (base_array.cpp) ---- */

/* Raises ModelicaFormatError (exit code 99) "Array sizes do not agree in <operation>.\n". */
[[noreturn]] void array_sizes_disagree(const char* operation);
/* Raises ModelicaFormatError (exit code 99): no layout conversion for ndims dimensions. */
[[noreturn]] void layout_conversion_not_implemented(size_t ndims);
/* Product of the dimension sizes, 1 for none; SIZE_MAX when it passes size_t, so that an
 * allocation of that many elements is refused by the pool; never raises. */
size_t product_of_sizes(const base_array_s* a);
/* Whether a has exactly the given two (one) dimension sizes. */
bool is_matrix(const base_array_s* a, size_t rows, size_t columns);
bool is_vector(const base_array_s* a, size_t length);
/* base_array_cat, naming `operation` when the arrays do not fit together. */
void cat_arrays(base_array_s* dest, size_t k, size_t elementSize, void* (*alloc)(size_t), size_t n,
                const base_array_s* const* arrays, const char* operation);

/* Row-major offset over the sizes of subscripts counted from `base` (0 or 1). */
inline size_t row_major_offset(size_t ndims, const size_t* subs, const size_t* sizes,
                               size_t base = 0) {
  size_t offset = 0;
  for (size_t d = 0; d < ndims; ++d) offset = offset * sizes[d] + (subs[d] - base);
  return offset;
}
/* Row-major offset over the sizes of the subscripts that the selection takes at the
 * odometer position `counters` (one per dimension of spec): the listed subscript where the
 * dimension has a list, the counter where it has none. */
size_t selection_offset(const index_spec_t* spec, const size_t* counters, const size_t* sizes);

/* Value memory: 8-byte doubles, row-major over separately given sizes. */
inline modelica_real* value_memory_addr(modelica_real* mem, size_t ndims, const size_t* subs,
                                        const size_t* sizes) {
  return mem + row_major_offset(ndims, subs, sizes);
}

/* A double truncated toward zero, saturated at the 64-bit limits; not-a-number gives
 * `nanValue`. */
inline modelica_integer truncate_to_integer(double v, modelica_integer nanValue) {
  constexpr double LIMIT = 9223372036854775808.0;  // 2^63
  if (std::isnan(v)) return nanValue;
  if (v >= LIMIT) return INT64_MAX;
  if (v <= -LIMIT) return INT64_MIN;
  return static_cast<modelica_integer>(v);
}

namespace array_core {

template <class K>
using Elem = typename K::element;

template <class K>
Elem<K>* elements(const base_array_s* a) {
  return static_cast<Elem<K>*>(a->data);
}

/* Wrapping arithmetic: integers wrap on overflow (done unsigned, so without undefined
 * behaviour); doubles follow the floating-point rules. */
template <typename T>
T addOf(T x, T y) {
  if constexpr (std::is_integral_v<T>) {
    return static_cast<T>(static_cast<uint64_t>(x) + static_cast<uint64_t>(y));
  } else {
    return x + y;
  }
}
template <typename T>
T subOf(T x, T y) {
  if constexpr (std::is_integral_v<T>) {
    return static_cast<T>(static_cast<uint64_t>(x) - static_cast<uint64_t>(y));
  } else {
    return x - y;
  }
}
template <typename T>
T mulOf(T x, T y) {
  if constexpr (std::is_integral_v<T>) {
    return static_cast<T>(static_cast<uint64_t>(x) * static_cast<uint64_t>(y));
  } else {
    return x * y;
  }
}
template <typename T>
T negOf(T x) {
  return subOf(T(0), x);
}

/* ---- Element access (0-based subscripts) ---- */

template <class K>
Elem<K>* addr2(const base_array_s* a, size_t i, size_t j) {
  return elements<K>(a) + i * a->dim_size[1] + j;
}
template <class K>
Elem<K> get3(const base_array_s* a, size_t i, size_t j, size_t k) {
  return elements<K>(a)[(i * a->dim_size[1] + j) * a->dim_size[2] + k];
}
template <class K>
Elem<K> get4(const base_array_s* a, size_t i, size_t j, size_t k, size_t l) {
  return elements<K>(a)[((i * a->dim_size[1] + j) * a->dim_size[2] + k) * a->dim_size[3] + l];
}
template <class K>
Elem<K>* calcIndex(size_t ndims, const size_t* subs, const base_array_s* a) {
  return elements<K>(a) + calc_base_index(ndims, subs, a);
}
/* The element of a valid one-element array (asserted). */
template <class K>
Elem<K> scalar(const base_array_s* a) {
  OSKM_ASSERT(base_array_ok(a));
  OSKM_ASSERT(base_array_one_element_ok(a));
  return elements<K>(a)[0];
}
/* Copies all m elements of src (m = 1 without dimensions) to block b of dst. */
template <class K>
void arraySetReduction(base_array_s* dst, size_t b, const base_array_s* src) {
  const size_t m = product_of_sizes(src);
  std::memcpy(elements<K>(dst) + b * m, src->data, m * sizeof(Elem<K>));
}

/* ---- Creation ---- */

/* Stores the three values as given: no copy, no pool use. */
template <class K>
void init(base_array_s* dest, size_t ndims, size_t* sizes, Elem<K>* data) {
  dest->ndims = ndims;
  dest->dim_size = sizes;
  dest->data = data;
}
template <class K>
void allocData(base_array_s* a) {
  a->data = K::alloc(K::count(a));
}
template <class K>
void alloc(base_array_s* dest, size_t ndims, const size_t* sizes) {
  alloc_base_array(dest, ndims, sizes);
  allocData<K>(dest);
}
template <class K>
void simpleAlloc1(base_array_s* dest, size_t n) {
  simple_alloc_base_array1(dest, n, nullptr);
  dest->data = K::alloc(n);
}
template <class K>
void simpleAlloc2(base_array_s* dest, size_t r, size_t c) {
  simple_alloc_base_array2(dest, r, c, nullptr);
  dest->data = K::alloc(saturated_size_product(r, c));
}
template <class K>
void allocInit(base_array_s* dest, size_t ndims, const size_t* sizes, const Elem<K>* src) {
  alloc<K>(dest, ndims, sizes);
  std::memcpy(dest->data, src, base_array_nr_of_elements(dest) * sizeof(Elem<K>));
}
template <class K>
void freeData(const base_array_s* a) {
  OSKM_ASSERT(base_array_ok(a));
  K::release(K::count(a));
}
/* dest: a shape copied from src (reversed when asked) with new elements. */
template <class K>
void cloneAlloc(const base_array_s* src, base_array_s* dest, bool reverse = false) {
  if (reverse) {
    clone_reverse_base_array_spec(src, dest);
  } else {
    clone_base_array_spec(src, dest);
  }
  allocData<K>(dest);
}
template <class K>
void vectorScalar(Elem<K> value, base_array_s* dest) {
  simpleAlloc1<K>(dest, 1);
  elements<K>(dest)[0] = value;
}
template <class K>
void promoteAlloc(const base_array_s* a, size_t n, base_array_s* dest) {
  clone_promote_base_array_spec(a, n, dest);
  allocData<K>(dest);
  std::memcpy(dest->data, a->data, K::count(dest) * sizeof(Elem<K>));
}
template <class K>
void cat(size_t k, base_array_s* dest, size_t n, const base_array_s* const* arrays,
         const char* operation) {
  cat_arrays(dest, k, sizeof(Elem<K>), K::allocVoid, n, arrays, operation);
}
/* The array constructor {a1, ..., an}: n followed by the first array's sizes. */
template <class K>
void arrayAlloc(base_array_s* dest, size_t n, const base_array_s* const* arrays) {
  OSKM_ASSERT(n >= 1);
  check_base_array_dim_sizes(n, arrays);
  const base_array_s* first = arrays[0];
  std::vector<size_t> sizes(first->ndims + 1);
  sizes[0] = n;
  for (size_t d = 0; d < first->ndims; ++d) sizes[d + 1] = first->dim_size[d];
  alloc<K>(dest, sizes.size(), sizes.data());
  const size_t m = K::count(first);
  for (size_t i = 0; i < n; ++i) {
    std::memcpy(elements<K>(dest) + i * m, arrays[i]->data, m * sizeof(Elem<K>));
  }
}
template <class K>
void fill(base_array_s* a, Elem<K> value) {
  const size_t n = K::count(a);
  Elem<K>* e = elements<K>(a);
  for (size_t i = 0; i < n; ++i) e[i] = value;
}

/* ---- Copies and layouts ---- */

/* Copies the source's element count; the callers check the shapes. */
template <class K>
void copyData(const base_array_s* src, base_array_s* dst) {
  std::memcpy(dst->data, src->data, base_array_nr_of_elements(src) * sizeof(Elem<K>));
}
/* copyData of valid arrays of the same shape (asserted). */
template <class K>
void copyDataSameShape(const base_array_s* src, base_array_s* dst) {
  OSKM_ASSERT(base_array_ok(src));
  OSKM_ASSERT(base_array_ok(dst));
  OSKM_ASSERT(base_array_shape_eq(src, dst));
  copyData<K>(src, dst);
}
/* Conversions at the borders (value memory, external routines), in storage order over
 * a's count: out[i] = convert(a[i]), and a[i] = convert(in[i]). */
template <class K, class Out, class Convert>
void copyOut(const base_array_s* a, Out* out, Convert convert) {
  const size_t n = K::count(a);
  const Elem<K>* e = elements<K>(a);
  for (size_t i = 0; i < n; ++i) out[i] = convert(e[i]);
}
template <class K, class In, class Convert>
void copyIn(base_array_s* a, const In* in, Convert convert) {
  const size_t n = K::count(a);
  Elem<K>* e = elements<K>(a);
  for (size_t i = 0; i < n; ++i) e[i] = convert(in[i]);
}
template <class K>
void copyFlexible(const base_array_s* src, base_array_s* dst) {
  OSKM_ASSERT(base_array_ok(src));
  OSKM_ASSERT(base_array_ok(dst));
  const size_t n = base_array_nr_of_elements(src);
  if (base_array_nr_of_elements(dst) < n) cloneAlloc<K>(src, dst);
  std::memcpy(dst->data, src->data, n * sizeof(Elem<K>));
}
template <class K>
void copy(const base_array_s* src, base_array_s* dst) {
  cloneAlloc<K>(src, dst);
  copyData<K>(src, dst);
}
/* Two dimensions (d0, d1): dst[j*d0 + i] = src[i*d1 + j]; one: a copy. */
template <class K>
void rowMajorToColumnMajor(size_t ndims, const size_t* sizes, const Elem<K>* src, Elem<K>* dst) {
  if (ndims == 1) {
    std::memcpy(dst, src, sizes[0] * sizeof(Elem<K>));
  } else if (ndims == 2) {
    const size_t d0 = sizes[0], d1 = sizes[1];
    for (size_t i = 0; i < d0; ++i) {
      for (size_t j = 0; j < d1; ++j) dst[j * d0 + i] = src[i * d1 + j];
    }
  } else {
    layout_conversion_not_implemented(ndims);
  }
}
template <class K>
void transpose(const base_array_s* a, base_array_s* dst) {
  OSKM_ASSERT(a->ndims == 2);
  OSKM_ASSERT(dst->ndims == a->ndims);
  OSKM_ASSERT(dst->dim_size[0] == a->dim_size[1] && dst->dim_size[1] == a->dim_size[0]);
  rowMajorToColumnMajor<K>(2, a->dim_size, elements<K>(a), elements<K>(dst));
}
template <class K>
void transposeAlloc(const base_array_s* a, base_array_s* dst) {
  OSKM_ASSERT(a->ndims == 2);
  cloneAlloc<K>(a, dst, true);
  transpose<K>(a, dst);
}
/* Same sizes, elements in column-major order for an external routine. */
template <class K>
void transposeAllocToF77(const base_array_s* a, base_array_s* dst) {
  cloneAlloc<K>(a, dst);
  rowMajorToColumnMajor<K>(a->ndims, a->dim_size, elements<K>(a), elements<K>(dst));
}
/* Same sizes, column-major elements of an external routine back in row-major order: the
 * conversion over the reversed sizes. */
template <class K>
void transposeAllocFromF77(const base_array_s* a, base_array_s* dst) {
  cloneAlloc<K>(a, dst);
  const size_t n = a->ndims;
  size_t* reversed = size_alloc(n);
  for (size_t d = 0; d < n; ++d) reversed[d] = a->dim_size[n - 1 - d];
  rowMajorToColumnMajor<K>(n, reversed, elements<K>(a), elements<K>(dst));
  size_free(n);
}

/* ---- Printing (standard output) ---- */

constexpr const char* FMT_MATRIX_HEADER = "%zu X %zu matrix:\n";
constexpr const char* FMT_ARRAY_DIMENSIONS = "array with %zu dimensions\n";
constexpr const char* ARRAY_SEPARATOR = ", ";
constexpr const char* ARRAY_BLOCK_SEPARATOR = "\n ================= \n";

/* One line per row, each element with its tab. */
template <class K>
void printMatrixRows(const base_array_s* a) {
  const size_t rows = a->dim_size[0], columns = a->dim_size[1];
  for (size_t i = 0; i < rows; ++i) {
    for (size_t j = 0; j < columns; ++j) K::printMatrixElement(*addr2<K>(a, i, j));
    std::putchar('\n');
  }
}
template <class K>
void printMatrix(const base_array_s* a) {
  if (a->ndims != 2) {
    std::printf(FMT_ARRAY_DIMENSIONS, a->ndims);
    return;
  }
  std::printf(FMT_MATRIX_HEADER, a->dim_size[0], a->dim_size[1]);
  printMatrixRows<K>(a);
}
/* One dimension: the elements joined by ", ". More: blocks of d0*d1 elements, each d1
 * lines of d0 elements; nothing when d0 or d1 is 0. */
template <class K>
void printArray(const base_array_s* a) {
  OSKM_ASSERT(base_array_ok(a));
  if (a->ndims == 0) return;
  const Elem<K>* e = elements<K>(a);
  if (a->ndims == 1) {
    for (size_t i = 0; i < a->dim_size[0]; ++i) {
      if (i > 0) std::fputs(ARRAY_SEPARATOR, stdout);
      K::printElement(e[i]);
    }
    return;
  }
  const size_t d0 = a->dim_size[0], d1 = a->dim_size[1];
  if (d0 == 0 || d1 == 0) return;
  const size_t blocks = K::count(a) / (d0 * d1);
  for (size_t b = 0; b < blocks; ++b) {
    if (b > 0) std::fputs(ARRAY_BLOCK_SEPARATOR, stdout);
    for (size_t line = 0; line < d1; ++line) {
      for (size_t i = 0; i < d0; ++i) {
        if (i > 0) std::fputs(ARRAY_SEPARATOR, stdout);
        K::printElement(e[(b * d1 + line) * d0 + i]);
      }
      std::putchar('\n');
    }
  }
}

/* ---- Element-wise arithmetic ---- */

/* d[i] = op(a[i], b[i]) over a's count; b and d must hold that many elements. */
template <class K, class Op>
void zip(const base_array_s* a, const base_array_s* b, Elem<K>* d, size_t dCount, Op op,
         const char* operation) {
  const size_t n = K::count(a);
  if (product_of_sizes(b) < n || dCount < n) array_sizes_disagree(operation);
  const Elem<K>* x = elements<K>(a);
  const Elem<K>* y = elements<K>(b);
  for (size_t i = 0; i < n; ++i) d[i] = op(x[i], y[i]);
}
template <class K>
void add(const base_array_s* a, const base_array_s* b, base_array_s* d, const char* operation) {
  zip<K>(a, b, elements<K>(d), product_of_sizes(d), addOf<Elem<K>>, operation);
}
template <class K>
void sub(const base_array_s* a, const base_array_s* b, base_array_s* d, const char* operation) {
  zip<K>(a, b, elements<K>(d), product_of_sizes(d), subOf<Elem<K>>, operation);
}
template <class K>
void negate(base_array_s* a) {
  OSKM_ASSERT(base_array_ok(a));
  const size_t n = K::count(a);
  Elem<K>* e = elements<K>(a);
  for (size_t i = 0; i < n; ++i) e[i] = negOf(e[i]);
}
/* Writes only when a, b and d have the same non-zero count. */
template <class K, class Op>
void zipSameCount(const base_array_s* a, const base_array_s* b, base_array_s* d, Op op) {
  const size_t n = base_array_nr_of_elements(a);
  if (n == 0 || n != base_array_nr_of_elements(b) || n != base_array_nr_of_elements(d)) return;
  const Elem<K>* x = elements<K>(a);
  const Elem<K>* y = elements<K>(b);
  Elem<K>* z = elements<K>(d);
  for (size_t i = 0; i < n; ++i) z[i] = op(x[i], y[i]);
}
/* d[i] = op(a[i]) over a's count. */
template <class K, class Op>
void map(const base_array_s* a, base_array_s* d, Op op) {
  const size_t n = K::count(a);
  const Elem<K>* x = elements<K>(a);
  Elem<K>* z = elements<K>(d);
  for (size_t i = 0; i < n; ++i) z[i] = op(x[i]);
}

/* ---- Products and matrix functions ---- */

template <class K>
double scalarProduct(const base_array_s* a, const base_array_s* b, const char* operation) {
  const size_t n = K::count(a);
  if (product_of_sizes(b) < n) array_sizes_disagree(operation);
  const Elem<K>* x = elements<K>(a);
  const Elem<K>* y = elements<K>(b);
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) sum += static_cast<double>(mulOf(x[i], y[i]));
  return sum;
}
/* R (r x q) = A (r x p) * B (p x q), each sum from 0 in k order. */
template <class K>
void matrixProduct(const base_array_s* A, const base_array_s* B, base_array_s* R,
                   const char* operation) {
  if (A->ndims != 2 || R->ndims != 2) array_sizes_disagree(operation);
  const size_t r = R->dim_size[0], q = R->dim_size[1], p = A->dim_size[1];
  if (A->dim_size[0] != r || !is_matrix(B, p, q)) array_sizes_disagree(operation);
  for (size_t i = 0; i < r; ++i) {
    for (size_t j = 0; j < q; ++j) {
      Elem<K> sum = 0;
      for (size_t k = 0; k < p; ++k)
        sum = addOf(sum, mulOf(*addr2<K>(A, i, k), *addr2<K>(B, k, j)));
      *addr2<K>(R, i, j) = sum;
    }
  }
}
/* y (r) = A (r x p) * x (p). */
template <class K>
void matrixVector(const base_array_s* A, const base_array_s* x, base_array_s* y,
                  const char* operation) {
  if (A->ndims != 2) array_sizes_disagree(operation);
  const size_t r = A->dim_size[0], p = A->dim_size[1];
  if (!is_vector(x, p) || !is_vector(y, r)) array_sizes_disagree(operation);
  const Elem<K>* xe = elements<K>(x);
  for (size_t i = 0; i < r; ++i) {
    Elem<K> sum = 0;
    for (size_t k = 0; k < p; ++k) sum = addOf(sum, mulOf(*addr2<K>(A, i, k), xe[k]));
    elements<K>(y)[i] = sum;
  }
}
/* y (q) = x (r) * A (r x q). */
template <class K>
void vectorMatrix(const base_array_s* x, const base_array_s* A, base_array_s* y,
                  const char* operation) {
  if (x->ndims != 1 || A->ndims != 2) array_sizes_disagree(operation);
  const size_t r = x->dim_size[0], q = A->dim_size[1];
  if (A->dim_size[0] != r || !is_vector(y, q)) array_sizes_disagree(operation);
  const Elem<K>* xe = elements<K>(x);
  for (size_t j = 0; j < q; ++j) {
    Elem<K> sum = 0;
    for (size_t k = 0; k < r; ++k) sum = addOf(sum, mulOf(xe[k], *addr2<K>(A, k, j)));
    elements<K>(y)[j] = sum;
  }
}
constexpr const char* MSG_INVALID_MATRIX_SIZE = "Invalid size of matrix\n";
/* Vector x matrix, matrix x vector or matrix x matrix into a new destination. */
template <class K>
void smartProduct(const base_array_s* a, const base_array_s* b, base_array_s* d,
                  const char* operation) {
  if (a->ndims == 1 && b->ndims == 2) {
    simpleAlloc1<K>(d, b->dim_size[1]);
    vectorMatrix<K>(a, b, d, operation);
  } else if (a->ndims == 2 && b->ndims == 1) {
    simpleAlloc1<K>(d, a->dim_size[0]);
    matrixVector<K>(a, b, d, operation);
  } else if (a->ndims == 2 && b->ndims == 2) {
    simpleAlloc2<K>(d, a->dim_size[0], b->dim_size[1]);
    matrixProduct<K>(a, b, d, operation);
  } else {
    std::fputs(MSG_INVALID_MATRIX_SIZE, stdout);
    array_sizes_disagree(operation);
  }
}
template <class K>
void identity(size_t n, base_array_s* dst) {
  OSKM_ASSERT(dst->ndims == 2);
  OSKM_ASSERT((dst->dim_size[0] == n) && (dst->dim_size[1] == n));
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) *addr2<K>(dst, i, j) = i == j ? 1 : 0;
  }
}
constexpr const char* MSG_NEGATIVE_POWER = "Compute negative matrix power: %ld.\n";
/* d = A^p; p < 0 raises ModelicaFormatError (exit code 99). One temporary of A's size, given
 * back. */
template <class K>
void power(const base_array_s* A, modelica_integer p, base_array_s* d, const char* operation) {
  if (p < 0) ModelicaFormatError(MSG_NEGATIVE_POWER, p);
  if (A->ndims != 2 || A->dim_size[0] != A->dim_size[1] ||
      !is_matrix(d, A->dim_size[0], A->dim_size[0])) {
    array_sizes_disagree(operation);
  }
  const size_t n = A->dim_size[0];
  if (p == 1) {
    clone_base_array_spec(A, d);
    copyData<K>(A, d);
  } else if (p == 0) {
    identity<K>(n, d);
  } else {
    base_array_s t = {A->ndims, A->dim_size, K::alloc(n * n)};
    copyData<K>(A, &t);
    for (modelica_integer i = 1; i < p; ++i) {
      matrixProduct<K>(A, &t, d, operation);
      copyData<K>(d, &t);
    }
    freeData<K>(&t);
  }
}
template <class K>
void diagonal(const base_array_s* v, base_array_s* dst) {
  OSKM_ASSERT(v->ndims == 1);
  OSKM_ASSERT(dst->ndims == 2);
  const size_t n = v->dim_size[0];
  OSKM_ASSERT((dst->dim_size[0] == n) && (dst->dim_size[1] == n));
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) *addr2<K>(dst, i, j) = i == j ? elements<K>(v)[i] : 0;
  }
}
template <class K>
void diagonalAlloc(const base_array_s* a, base_array_s* dst) {
  OSKM_ASSERT(a->ndims == 1);
  simpleAlloc2<K>(dst, a->dim_size[0], a->dim_size[0]);
  diagonal<K>(a, dst);
}
/* The upper triangle of square a mirrored into d. */
template <class K>
void symmetric(const base_array_s* a, base_array_s* d, const char* operation) {
  if (a->ndims != 2 || !is_matrix(d, a->dim_size[0], a->dim_size[0]) ||
      a->dim_size[1] != a->dim_size[0]) {
    array_sizes_disagree(operation);
  }
  const size_t n = a->dim_size[0];
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j)
      *addr2<K>(d, i, j) = i <= j ? *addr2<K>(a, i, j) : *addr2<K>(a, j, i);
  }
}
template <class K>
void symmetricAlloc(const base_array_s* a, base_array_s* dst, const char* operation) {
  OSKM_ASSERT(a->ndims == 2);
  OSKM_ASSERT(a->dim_size[0] == a->dim_size[1]);
  cloneAlloc<K>(a, dst, true);
  symmetric<K>(a, dst, operation);
}
/* d[i*q + j] = u[i] * v[j]; d must hold count(u) * q elements. */
template <class K>
void outerProduct(const base_array_s* u, const base_array_s* v, base_array_s* d,
                  const char* operation) {
  const size_t nu = K::count(u), q = K::count(v);
  size_t needed = 0;
  if (__builtin_mul_overflow(nu, q, &needed) || product_of_sizes(d) < needed) {
    array_sizes_disagree(operation);
  }
  for (size_t i = 0; i < nu; ++i) {
    for (size_t j = 0; j < q; ++j) {
      elements<K>(d)[i * q + j] = mulOf(elements<K>(u)[i], elements<K>(v)[j]);
    }
  }
}
template <class K>
void cross(const base_array_s* x, const base_array_s* y, base_array_s* z, const char* operation) {
  if (product_of_sizes(x) != 3 || product_of_sizes(y) != 3 || product_of_sizes(z) != 3) {
    array_sizes_disagree(operation);
  }
  const Elem<K>* a = elements<K>(x);
  const Elem<K>* b = elements<K>(y);
  Elem<K>* c = elements<K>(z);
  c[0] = subOf(mulOf(a[1], b[2]), mulOf(a[2], b[1]));
  c[1] = subOf(mulOf(a[2], b[0]), mulOf(a[0], b[2]));
  c[2] = subOf(mulOf(a[0], b[1]), mulOf(a[1], b[0]));
}
template <class K>
void skew(const base_array_s* x, base_array_s* d, const char* operation) {
  if (product_of_sizes(x) != 3 || !is_matrix(d, 3, 3)) array_sizes_disagree(operation);
  const Elem<K>* v = elements<K>(x);
  const Elem<K> rows[3][3] = {
      {0, negOf(v[2]), v[1]}, {v[2], 0, negOf(v[0])}, {negOf(v[1]), v[0], 0}};
  for (size_t i = 0; i < 3; ++i) {
    for (size_t j = 0; j < 3; ++j) *addr2<K>(d, i, j) = rows[i][j];
  }
}

/* ---- Reductions ---- */

/* The first element, replaced by each later one that `better` prefers strictly; 0 for
 * an empty array (a NaN never replaces, and a NaN first element stays). */
template <class K, class Better>
Elem<K> extremum(const base_array_s* a, Better better) {
  OSKM_ASSERT(base_array_ok(a));
  const size_t n = K::count(a);
  if (n == 0) return 0;
  const Elem<K>* e = elements<K>(a);
  Elem<K> best = e[0];
  for (size_t i = 1; i < n; ++i) {
    if (better(e[i], best)) best = e[i];
  }
  return best;
}
template <class K>
Elem<K> maxOf(const base_array_s* a) {
  return extremum<K>(a, [](Elem<K> x, Elem<K> m) { return x > m; });
}
template <class K>
Elem<K> minOf(const base_array_s* a) {
  return extremum<K>(a, [](Elem<K> x, Elem<K> m) { return x < m; });
}
template <class K>
double sumOf(const base_array_s* a) {
  OSKM_ASSERT(base_array_ok(a));
  const size_t n = K::count(a);
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) sum += static_cast<double>(elements<K>(a)[i]);
  return sum;
}
template <class K>
double productOf(const base_array_s* a) {
  OSKM_ASSERT(base_array_ok(a));
  const size_t n = K::count(a);
  double product = 1.0;
  for (size_t i = 0; i < n; ++i) product *= static_cast<double>(elements<K>(a)[i]);
  return product;
}

}  // namespace array_core

#endif
