/* Integer arrays: the real array operations for 64-bit integers, with the integer forms of
 * ranges and linspace, conversions at the borders (value memory of doubles, 32-bit external
 * integers), reductions returned as doubles, and slicing. */
#ifndef INTEGER_ARRAY_H
#define INTEGER_ARRAY_H

#include <stddef.h>

#include "c_runtime/base_array.h"
#include "c_runtime/modelica_types.h"

/* Conventions as in c_runtime/real_array.h; elements come from the integer pool. The
 * operations that count elements (allocation and release of the data, the value-memory and
 * external copies, printing, the constructor, fill, add, sub, negate, the scalar products
 * and quotients, outer product, the reductions) count an array without dimensions as one
 * element; the others raise the exit-99 error of base_array_nr_of_elements for it.
 * Arithmetic wraps on overflow. Doubles become integers by truncation toward zero,
 * saturated at the 64-bit limits, with not-a-number giving 0. */

/* ---- Integer-only queries ---- */

/* Product of the sizes, 1 without dimensions. */
size_t integer_array_nr_of_elements(const integer_array_t* a);
/* base_array_ok, base_array_shape_eq, base_array_one_element_ok. */
int integer_array_ok(const integer_array_t* a);
int integer_array_shape_eq(const integer_array_t* a, const integer_array_t* b);
int integer_array_one_element_ok(const integer_array_t* a);
/* check_base_array_dim_sizes with the arguments the other way round. */
void check_integer_array_dim_sizes(const integer_array_t* const* arrays, size_t n);
/* dest: new vector of a's ndims elements holding a's sizes (Modelica size(a)). */
void integer_array_alloc_base_array_size(const integer_array_t* a, integer_array_t* dest);
/* A size-pool copy of the elements, for use as a subscript list. */
size_t* integer_array_make_index_array(const integer_array_t* a);
/* Each element's low 32 bits, in storage order (the C and FORTRAN 77 forms agree). */
void integer_array_copy_to_ext_C(const integer_array_t* src, int* dst);
void integer_array_copy_to_ext_F77(const integer_array_t* src, int* dst);
/* Each element = the sign-extended 32-bit value, in storage order. */
void integer_array_copy_from_ext_C(integer_array_t* dst, const int* src);
void integer_array_copy_from_ext_F77(integer_array_t* dst, const int* src);

/* ---- Element access ---- */

modelica_integer integer_get(const integer_array_t* a, size_t i);
modelica_integer integer_get2(const integer_array_t* a, size_t i, size_t j);
modelica_integer integer_get3(const integer_array_t* a, size_t i, size_t j, size_t k);
modelica_integer integer_get4(const integer_array_t* a, size_t i, size_t j, size_t k, size_t l);
void integer_set(integer_array_t* a, size_t i, modelica_integer value);
void put_integer_element(modelica_integer value, size_t i, integer_array_t* a);
void put_integer_matrix_element(modelica_integer value, size_t r, size_t c, integer_array_t* a);
void set_reduction_integer_array(integer_array_t* a, size_t i, modelica_integer value);
void array_set_reduction_array_integer_array(integer_array_t* dst, size_t b,
                                             const integer_array_t* src);
modelica_integer* integer_ptrget(const integer_array_t* a, size_t i);
modelica_integer* calc_integer_index(size_t ndims, const size_t* subs, const integer_array_t* a);
modelica_integer* integer_array_element_addr(const integer_array_t* a, size_t ndims,
                                             const size_t* subs);
modelica_integer* integer_array_element_addr1(const integer_array_t* a, size_t i);
modelica_integer* integer_array_element_addr2(const integer_array_t* a, size_t i, size_t j);
/* Addresses in value memory (8-byte doubles). */
modelica_real* integer_array_element_addr_mem(modelica_real* mem, size_t ndims, const size_t* subs,
                                              const size_t* sizes);
modelica_real* integer_array_element_addr1_mem(modelica_real* mem, size_t i);
modelica_real* integer_array_element_addr2_mem(modelica_real* mem, size_t i, size_t j, size_t d2);
/* The element of a valid one-element array, as a double. */
modelica_real scalar_integer_array(const integer_array_t* a);

/* ---- Creation and release (destination first) ---- */

void integer_array_init(integer_array_t* dest, size_t ndims, size_t* sizes, modelica_integer* data);
void integer_array_alloc_init(integer_array_t* dest, size_t ndims, const size_t* sizes,
                              const modelica_integer* src);
void alloc_integer_array(integer_array_t* dest, size_t ndims, const size_t* sizes);
void simple_alloc_integer_array1(integer_array_t* dest, size_t n);
void simple_alloc_integer_array2(integer_array_t* dest, size_t r, size_t c);
void alloc_integer_array_data(integer_array_t* a);
void free_integer_array_data(const integer_array_t* a);
/* New elements holding the doubles of value memory converted (a copy, not a view). */
void integer_array_init_from_mem(integer_array_t* dest, size_t ndims, const size_t* sizes,
                                 const modelica_real* mem);

/* ---- Shapes, constructors, ranges ---- */

void clone_integer_array_spec(const integer_array_t* src, integer_array_t* dst);
void clone_reverse_integer_array_spec(const integer_array_t* src, integer_array_t* dst);
void vector_integer_array(const integer_array_t* a, integer_array_t* dest);
/* dest: new one-element vector holding the double converted. */
void vector_integer_scalar(modelica_real value, integer_array_t* dest);
void promote_alloc_integer_array(const integer_array_t* a, size_t n, integer_array_t* dest);
void cat_integer_array(size_t k, integer_array_t* dest, size_t n,
                       const integer_array_t* const* arrays);
void array_alloc_integer_array(integer_array_t* dest, size_t n,
                               const integer_array_t* const* arrays);
/* start:step:stop: floor((stop - start) / step) + 1 elements, none when that is negative. A
 * step of 0 raises ModelicaFormatError (exit code 99); a count too large for the pool
 * raises its exit-102 error. */
void range_alloc_integer_array(modelica_integer start, modelica_integer stop, modelica_integer step,
                               integer_array_t* dest);
/* a[i] = start + i*step for i below the first size (stop is not used). */
void range_integer_array(modelica_integer start, modelica_integer stop, modelica_integer step,
                         integer_array_t* a);
void fill_integer_array(integer_array_t* a, modelica_integer value);

/* ---- Copies, layouts, printing ---- */

/* Valid arrays of the same shape (asserted). */
void copy_integer_array_data(const integer_array_t* src, integer_array_t* dst);
void copy_integer_array_data_flexible(const integer_array_t* src, integer_array_t* dst);
/* Every element, as a double, into the value memory. */
void copy_integer_array_data_mem(const integer_array_t* src, modelica_real* mem);
void copy_integer_array(const integer_array_t* src, integer_array_t* dst);
void row_major_to_column_major_integer_data(size_t ndims, const size_t* sizes,
                                            const modelica_integer* src, modelica_integer* dst);
void transpose_alloc_integer_array(const integer_array_t* a, integer_array_t* dst);
void transpose_integer_array(const integer_array_t* a, integer_array_t* dst);
void transpose_alloc_integer_array_to_f77(const integer_array_t* a, integer_array_t* dst);
void transpose_alloc_integer_array_from_f77(const integer_array_t* a, integer_array_t* dst);
/* The rows of a matrix with at least one row ("%ld\t" per element), no header; anything
 * else prints nothing. */
void print_integer_matrix(const integer_array_t* a);
/* As print_real_array, elements as "%ld". */
void print_integer_array(const integer_array_t* a);

/* ---- Arithmetic ---- */

void add_integer_array(const integer_array_t* a, const integer_array_t* b, integer_array_t* d);
void add_alloc_integer_array(const integer_array_t* a, const integer_array_t* b,
                             integer_array_t* d);
void sub_integer_array(const integer_array_t* a, const integer_array_t* b, integer_array_t* d);
void sub_alloc_integer_array(const integer_array_t* a, const integer_array_t* b,
                             integer_array_t* d);
void negate_integer_array(integer_array_t* a);
/* Writes only when a, b and d have the same non-zero count. */
void mul_integer_array_elementwise(const integer_array_t* a, const integer_array_t* b,
                                   integer_array_t* d);
void mul_scalar_integer_array(modelica_integer s, const integer_array_t* a, integer_array_t* d);
void mul_alloc_scalar_integer_array(modelica_integer s, const integer_array_t* a,
                                    integer_array_t* d);
void mul_integer_array_scalar(const integer_array_t* a, modelica_integer s, integer_array_t* d);
void mul_alloc_integer_array_scalar(const integer_array_t* a, modelica_integer s,
                                    integer_array_t* d);
/* d[i] = a[i] / s truncated toward zero; s = 0 raises ModelicaFormatErrorWithExitCode with
 * exit code 42; the smallest integer divided by -1 wraps to itself. */
void div_integer_array_scalar(const integer_array_t* a, modelica_integer s, integer_array_t* d);
void div_alloc_integer_array_scalar(const integer_array_t* a, modelica_integer s,
                                    integer_array_t* d);
/* Each product formed in integers, added to a double sum from 0.0. */
modelica_real mul_integer_scalar_product(const integer_array_t* a, const integer_array_t* b);
void mul_integer_matrix_product(const integer_array_t* A, const integer_array_t* B,
                                integer_array_t* R);
void mul_integer_matrix_vector(const integer_array_t* A, const integer_array_t* x,
                               integer_array_t* y);
void mul_integer_vector_matrix(const integer_array_t* x, const integer_array_t* A,
                               integer_array_t* y);
void mul_alloc_integer_matrix_product_smart(const integer_array_t* a, const integer_array_t* b,
                                            integer_array_t* d);
void exp_integer_array(const integer_array_t* A, modelica_integer p, integer_array_t* d);
void exp_alloc_integer_array(const integer_array_t* A, modelica_integer p, integer_array_t* d);
void identity_integer_array(size_t n, integer_array_t* dst);
void diagonal_integer_array(const integer_array_t* v, integer_array_t* dst);
void diagonal_alloc_integer_array(const integer_array_t* a, integer_array_t* dst);
void symmetric_integer_array(const integer_array_t* a, integer_array_t* d);
void symmetric_alloc_integer_array(const integer_array_t* a, integer_array_t* d);
void outer_product_integer_array(const integer_array_t* u, const integer_array_t* v,
                                 integer_array_t* d);
/* For n >= 2: d[k] = x1 + k*(x2 - x1)/(n - 1) in doubles, converted; n < 2 writes nothing. */
void linspace_integer_array(modelica_real x1, modelica_real x2, int n, integer_array_t* d);
void cross_integer_array(const integer_array_t* x, const integer_array_t* y, integer_array_t* z);
void skew_integer_array(const integer_array_t* x, integer_array_t* d);

/* ---- Reductions of a valid array, as doubles ---- */

modelica_real max_integer_array(const integer_array_t* a);
modelica_real min_integer_array(const integer_array_t* a);
modelica_real sum_integer_array(const integer_array_t* a);
modelica_real product_integer_array(const integer_array_t* a);

/* ---- Slicing through slice descriptors ---- */

/* Gather: dst, already shaped for the slice, receives the selected elements of src. */
void index_integer_array(const integer_array_t* src, const index_spec_t* spec,
                         integer_array_t* dst);
/* dst shaped for the slice, new elements, then the gather. */
void index_alloc_integer_array(const integer_array_t* src, const index_spec_t* spec,
                               integer_array_t* dst);
/* Gather from value memory with the given sizes; a slice descriptor that does not fit them
 * raises ModelicaFormatErrorWithExitCode (exit code 43). */
void index_integer_array_mem(const modelica_real* mem, const index_spec_t* spec,
                             integer_array_t* dst, const size_t* sizes);
void index_alloc_integer_array_mem(const modelica_real* mem, const index_spec_t* spec,
                                   integer_array_t* dst, const size_t* sizes);
/* Scatter: the selected elements of dst receive the elements of src. */
void indexed_assign_integer_array(const integer_array_t* src, integer_array_t* dst,
                                  const index_spec_t* dst_spec);
/* Scatter into value memory of ndims dimensions with the given sizes; a slice descriptor
 * that does not fit them raises ModelicaFormatErrorWithExitCode (exit code 43). */
void indexed_assign_integer_array_mem(const integer_array_t* src, modelica_real* mem,
                                      const index_spec_t* spec, size_t ndims, const size_t* sizes);
/* The double at calc_index_spec_index of the counters, converted. */
modelica_integer modelica_integer_at_index_spec(size_t ndims, const size_t* counters,
                                                const modelica_real* mem, const index_spec_t* spec);
/* dst[i] = src[i]; the element at i * (src's columns) + j copied. */
void simple_indexed_assign_integer_array1(const integer_array_t* src, size_t i,
                                          integer_array_t* dst);
void simple_indexed_assign_integer_array2(const integer_array_t* src, size_t i, size_t j,
                                          integer_array_t* dst);
/* Entry points without an implementation. */
void simple_index_alloc_integer_array1(const integer_array_t* src, size_t i, integer_array_t* dst);
void simple_index_integer_array1(const integer_array_t* src, size_t i, integer_array_t* dst);
void simple_index_integer_array2(const integer_array_t* src, size_t i, size_t j,
                                 integer_array_t* dst);

#endif
