/* Real arrays: elements, creation, copies, row-major/column-major layouts, printing, and
 * the arithmetic and array functions of Modelica array expressions. */
#ifndef REAL_ARRAY_H
#define REAL_ARRAY_H

#include <stddef.h>

#include "c_runtime/base_array.h"
#include "c_runtime/modelica_types.h"

/* Conventions: arrays are passed by pointer, destination last unless a declaration says
 * otherwise; subscripts are 0-based; value memory is a caller-owned block of doubles with
 * separately given sizes, row-major. New elements come from the real pool, new dimension
 * vectors from the size pool; an element count that passes size_t (a product of sizes)
 * is refused by the pool like any count too large for it (exit code 102). Element counts of arrays
 * without dimensions raise the exit-99 error of base_array_nr_of_elements. Operations that read or
 * write an operand by a count or shape taken from another operand raise ModelicaFormatError (exit
 * code 99) "Array sizes do not agree in <operation>.\n" when that operand does not fit. */

/* ---- Element access ---- */

modelica_real real_get(const real_array_t* a, size_t i);
/* Row-major element (i, j) of a, and so on. */
modelica_real real_get2(const real_array_t* a, size_t i, size_t j);
modelica_real real_get3(const real_array_t* a, size_t i, size_t j, size_t k);
modelica_real real_get4(const real_array_t* a, size_t i, size_t j, size_t k, size_t l);
/* Value memory: element i; (i, j) of a block with d2 columns; and so on. */
modelica_real real_get_mem(const modelica_real* mem, size_t i);
modelica_real real_get_mem2(const modelica_real* mem, size_t i, size_t j, size_t d2);
modelica_real real_get_mem3(const modelica_real* mem, size_t i, size_t j, size_t k, size_t d2,
                            size_t d3);
modelica_real real_get_mem4(const modelica_real* mem, size_t i, size_t j, size_t k, size_t l,
                            size_t d2, size_t d3, size_t d4);
void real_set(real_array_t* a, size_t i, modelica_real value);
/* Value first, array last. */
void put_real_element(modelica_real value, size_t i, real_array_t* a);
/* Stores value at row r, column c of the matrix a. */
void put_real_matrix_element(modelica_real value, size_t r, size_t c, real_array_t* a);
void set_reduction_real_array(real_array_t* a, size_t i, modelica_real value);
/* Copies all m elements of src (m = 1 without dimensions) to dst from element b*m on. */
void array_set_reduction_real_array(real_array_t* dst, size_t b, const real_array_t* src);
modelica_real* real_ptrget(const real_array_t* a, size_t i);
/* Address of the element at the subscripts (asserts ndims == a->ndims). */
modelica_real* calc_real_index(size_t ndims, const size_t* subs, const real_array_t* a);
modelica_real* real_array_element_addr(const real_array_t* a, size_t ndims, const size_t* subs);
modelica_real* real_array_element_addr1(const real_array_t* a, size_t i);
modelica_real* real_array_element_addr2(const real_array_t* a, size_t i, size_t j);
/* Value memory addresses: row-major offset of the subscripts over the sizes. */
modelica_real* real_array_element_addr_mem(modelica_real* mem, size_t ndims, const size_t* subs,
                                           const size_t* sizes);
modelica_real* real_array_element_addr1_mem(modelica_real* mem, size_t i);
modelica_real* real_array_element_addr2_mem(modelica_real* mem, size_t i, size_t j, size_t d2);
/* The element of a valid one-element array (asserted). */
modelica_real scalar_real_array(const real_array_t* a);
size_t real_array_nr_of_elements(const real_array_t* a);

/* ---- Creation and release (destination first) ---- */

/* Stores the three values as given: no copy, no pool use. */
void real_array_init(real_array_t* dest, size_t ndims, size_t* sizes, modelica_real* data);
/* Dimensions copied into the size pool, elements (not set) from the real pool. */
void alloc_real_array(real_array_t* dest, size_t ndims, const size_t* sizes);
void simple_alloc_real_array1(real_array_t* dest, size_t n);
void simple_alloc_real_array2(real_array_t* dest, size_t r, size_t c);
/* New elements for the array's element count. */
void alloc_real_array_data(real_array_t* a);
/* alloc_real_array, then the element count of doubles copied from src. */
void real_array_alloc_init(real_array_t* dest, size_t ndims, const size_t* sizes,
                           const modelica_real* src);
/* A view of value memory: dimensions from the size pool, data = mem (writes reach it). */
void real_array_init_from_mem(real_array_t* dest, size_t ndims, const size_t* sizes,
                              modelica_real* mem);
/* Gives the element count back to the real pool: a must be its latest allocation. */
void free_real_array_data(const real_array_t* a);

/* ---- Shapes, constructors, ranges ---- */

void clone_real_array_spec(const real_array_t* src, real_array_t* dst);
void clone_reverse_real_array_spec(const real_array_t* src, real_array_t* dst);
/* dest: one-dimensional view of a's elements (shared). */
void vector_real_array(const real_array_t* a, real_array_t* dest);
/* dest: new one-element vector holding value. */
void vector_real_scalar(modelica_real value, real_array_t* dest);
/* dest: a's sizes followed by n sizes of 1, with a copy of a's elements. */
void promote_alloc_real_array(const real_array_t* a, size_t n, real_array_t* dest);
/* Concatenation along dimension k (1-based) of n arrays (k first, then the destination). */
void cat_real_array(size_t k, real_array_t* dest, size_t n, const real_array_t* const* arrays);
/* The array constructor {a1, ..., an}: dimensions n followed by the arrays' common shape
 * (asserted). */
void array_alloc_real_array(real_array_t* dest, size_t n, const real_array_t* const* arrays);
/* start:step:stop as a new vector. An empty range, a step of 0 or a count that is not a
 * number raises ModelicaFormatError (exit code 99); a count too large for the pool
 * raises its exit-102 error. */
void range_alloc_real_array(modelica_real start, modelica_real stop, modelica_real step,
                            real_array_t* dest);
/* a[i] = start + i*step for i below the first size (stop is not used). */
void range_real_array(modelica_real start, modelica_real stop, modelica_real step, real_array_t* a);
void fill_real_array(real_array_t* a, modelica_real value);

/* ---- Copies ---- */

/* Valid arrays of the same shape (asserted). */
void copy_real_array_data(const real_array_t* src, real_array_t* dst);
/* A destination with fewer elements than the source first gets its shape and new
 * elements; then the source's elements are copied. */
void copy_real_array_data_flexible(const real_array_t* src, real_array_t* dst);
/* Every element, in storage order, into the value memory. */
void copy_real_array_data_mem(const real_array_t* src, modelica_real* mem);
/* dst gets the source's shape, new elements and a copy. */
void copy_real_array(const real_array_t* src, real_array_t* dst);

/* ---- Layouts and transposes ---- */

/* 1 dimension: copy; 2 dimensions (d0, d1): dst[j*d0 + i] = src[i*d1 + j]; any other count
 * raises ModelicaFormatError (exit code 99). */
void row_major_to_column_major_real_data(size_t ndims, const size_t* sizes,
                                         const modelica_real* src, modelica_real* dst);
/* dst gets the reversed sizes, new elements and the transpose (asserts a 2-D a). */
void transpose_alloc_real_array(const real_array_t* a, real_array_t* dst);
/* The transpose of a into dst, already shaped (d1, d0) (asserted). */
void transpose_real_array(const real_array_t* a, real_array_t* dst);
/* dst: a's sizes, a's elements in column-major order (for an external routine). */
void transpose_alloc_real_array_to_f77(const real_array_t* a, real_array_t* dst);
/* dst: a's sizes, a's column-major elements back in row-major order. */
void transpose_alloc_real_array_from_f77(const real_array_t* a, real_array_t* dst);

/* ---- Printing (standard output) ---- */

/* "R X C matrix:" and the rows ("%e\t" per element); other than 2 dimensions only the
 * dimension count. */
void print_real_matrix(const real_array_t* a);
/* Elements as "%f": a vector joined by ", " (no newline); more dimensions as blocks of
 * lines; nothing without dimensions or with a first or second size of 0. */
void print_real_array(const real_array_t* a);

/* ---- Element-wise and scalar arithmetic ----
 * n is a's element count; alloc forms shape d (like a unless stated) and give it new
 * elements first. */

/* d[i] = a[i] + b[i]; b and d must hold n elements. */
void add_real_array(const real_array_t* a, const real_array_t* b, real_array_t* d);
void add_alloc_real_array(const real_array_t* a, const real_array_t* b, real_array_t* d);
/* d[i] = a[i] - b[i]; b and d must hold n elements. */
void sub_real_array(const real_array_t* a, const real_array_t* b, real_array_t* d);
void sub_alloc_real_array(const real_array_t* a, const real_array_t* b, real_array_t* d);
/* mem[i] = a[i] - b[i]; b must hold n elements. */
void sub_real_array_data_mem(const real_array_t* a, const real_array_t* b, modelica_real* mem);
/* a[i] = -a[i] in place. */
void negate_real_array(real_array_t* a);
/* d[i] = a[i] * b[i] (/ b[i]) only when a, b and d have the same non-zero count; otherwise
 * nothing is written. The alloc forms shape d like b. */
void mul_real_array_elementwise(const real_array_t* a, const real_array_t* b, real_array_t* d);
void mul_alloc_real_array_elementwise(const real_array_t* a, const real_array_t* b,
                                      real_array_t* d);
void div_real_array_elementwise(const real_array_t* a, const real_array_t* b, real_array_t* d);
void div_alloc_real_array_elementwise(const real_array_t* a, const real_array_t* b,
                                      real_array_t* d);
/* d[i] = a[i] * s, a[i] / s, pow(a[i], s). */
void mul_scalar_real_array(modelica_real s, const real_array_t* a, real_array_t* d);
void mul_alloc_scalar_real_array(modelica_real s, const real_array_t* a, real_array_t* d);
void mul_real_array_scalar(const real_array_t* a, modelica_real s, real_array_t* d);
void mul_alloc_real_array_scalar(const real_array_t* a, modelica_real s, real_array_t* d);
void div_real_array_scalar(const real_array_t* a, modelica_real s, real_array_t* d);
void div_alloc_real_array_scalar(const real_array_t* a, modelica_real s, real_array_t* d);
void pow_real_array_scalar(const real_array_t* a, modelica_real s, real_array_t* d);
void pow_alloc_real_array_scalar(const real_array_t* a, modelica_real s, real_array_t* d);
/* Destination first: d shaped like the integer array a, its elements as doubles. */
void cast_real_array(real_array_t* d, const integer_array_t* a);

/* ---- Products and matrix functions ---- */

/* Sum of a[i] * b[i] from 0.0 in index order; b must hold n elements. */
modelica_real mul_real_scalar_product(const real_array_t* a, const real_array_t* b);
/* R (r x q) = A (r x p) * B (p x q). */
void mul_real_matrix_product(const real_array_t* A, const real_array_t* B, real_array_t* R);
/* y (r) = A (r x p) * x (p). */
void mul_real_matrix_vector(const real_array_t* A, const real_array_t* x, real_array_t* y);
/* y (q) = x (r) * A (r x q). */
void mul_real_vector_matrix(const real_array_t* x, const real_array_t* A, real_array_t* y);
/* Vector x matrix, matrix x vector or matrix x matrix into a new d; any other pair prints
 * "Invalid size of matrix" and raises the size error. */
void mul_alloc_real_matrix_product_smart(const real_array_t* a, const real_array_t* b,
                                         real_array_t* d);
/* d (shaped like the square A) = A^p; p < 0 raises ModelicaFormatError (exit code 99). */
void exp_real_array(const real_array_t* A, modelica_integer p, real_array_t* d);
void exp_alloc_real_array(const real_array_t* A, modelica_integer p, real_array_t* d);
/* The n x n identity into a valid n x n dst (asserted). */
void identity_real_array(size_t n, real_array_t* dst);
/* The diagonal matrix of vector v into an n x n dst (asserted). */
void diagonal_real_array(const real_array_t* v, real_array_t* dst);
void diagonal_alloc_real_array(const real_array_t* a, real_array_t* dst);
/* The upper triangle of the square a mirrored into d of the same shape. */
void symmetric_real_array(const real_array_t* a, real_array_t* d);
void symmetric_alloc_real_array(const real_array_t* a, real_array_t* d);
/* d[i*q + j] = u[i] * v[j] with q = v's count; d must hold that many elements. */
void outer_product_real_array(const real_array_t* u, const real_array_t* v, real_array_t* d);
/* d[k] = x1 + k*(x2 - x1)/(n - 1) for k < n (n = 1 gives a not-a-number). */
void linspace_real_array(modelica_real x1, modelica_real x2, int n, real_array_t* d);
/* z = x cross y (three elements each). */
void cross_real_array(const real_array_t* x, const real_array_t* y, real_array_t* z);
/* The 3 x 3 matrix d with d * v = x cross v. */
void skew_real_array(const real_array_t* x, real_array_t* d);

/* ---- Reductions of a valid array (asserted) ---- */

/* The first largest (smallest) element; 0.0 when empty. */
modelica_real max_real_array(const real_array_t* a);
modelica_real min_real_array(const real_array_t* a);
/* 0.0 plus, 1.0 times the elements in index order. */
modelica_real sum_real_array(const real_array_t* a);
modelica_real product_real_array(const real_array_t* a);

/* ---- Slicing through slice descriptors ---- */

/* Gather: dst, already shaped for the slice, receives the selected elements of src. */
void index_real_array(const real_array_t* src, const index_spec_t* spec, real_array_t* dst);
/* dst shaped for the slice, new elements, then the gather. */
void index_alloc_real_array(const real_array_t* src, const index_spec_t* spec, real_array_t* dst);
/* Gather from value memory with the given sizes; a slice descriptor that does not fit them
 * raises ModelicaFormatErrorWithExitCode (exit code 43). */
void index_real_array_mem(const modelica_real* mem, const index_spec_t* spec, real_array_t* dst,
                          const size_t* sizes);
void index_alloc_real_array_mem(const modelica_real* mem, const index_spec_t* spec,
                                real_array_t* dst, const size_t* sizes);
/* Scatter: the selected elements of dst receive the elements of src. */
void indexed_assign_real_array(const real_array_t* src, real_array_t* dst,
                               const index_spec_t* dst_spec);
/* Scatter into value memory of ndims dimensions with the given sizes; a slice descriptor
 * that does not fit them raises ModelicaFormatErrorWithExitCode (exit code 43). */
void indexed_assign_real_array_mem(const real_array_t* src, modelica_real* mem,
                                   const index_spec_t* spec, size_t ndims, const size_t* sizes);
/* The double at calc_index_spec_index of the counters, converted. */
modelica_real modelica_real_at_index_spec(size_t ndims, const size_t* counters,
                                          const modelica_real* mem, const index_spec_t* spec);
/* dst[i] = src[i]; the element at i * (src's columns) + j copied. */
void simple_indexed_assign_real_array1(const real_array_t* src, size_t i, real_array_t* dst);
void simple_indexed_assign_real_array2(const real_array_t* src, size_t i, size_t j,
                                       real_array_t* dst);
/* Entry points without an implementation. */
void simple_index_alloc_real_array1(const real_array_t* src, size_t i, real_array_t* dst);
void simple_index_real_array1(const real_array_t* src, size_t i, real_array_t* dst);
void simple_index_real_array2(const real_array_t* src, size_t i, size_t j, real_array_t* dst);

#endif
