/* The array record shared by the real, integer and boolean arrays: shape queries,
 * dimension records, concatenation, row-major offsets and subscript range checks. */
#ifndef BASE_ARRAY_H
#define BASE_ARRAY_H

#include <stddef.h>
#include <stdint.h>

#include "c_runtime/modelica_types.h"

/* A row-major block of elements described by its dimension sizes. The record owns
 * nothing: dimension vectors come from the size pool (or the caller), elements from the
 * element kind's pool (or the caller, or another array). */
struct base_array_s {
  size_t ndims;
  size_t* dim_size;
  void* data;
};

typedef base_array_s real_array_t;    /* modelica_real elements, real pool */
typedef base_array_s integer_array_t; /* modelica_integer elements, integer pool */
typedef base_array_s boolean_array_t; /* modelica_boolean elements, boolean pool */

struct index_spec_t; /* c_runtime/index_spec.h */

/* ---- Queries and shape checks ---- */

/* 1 when `a` and its dim_size are not null, else 0. */
int base_array_ok(const base_array_s* a);
/* ndims of a valid record (asserts validity). */
size_t base_array_ndims(const base_array_s* a);
/* Size of dimension i (1-based) of a valid record; asserts 1 <= i <= ndims. */
size_t base_array_size_of_dimension(const base_array_s* a, size_t i);
/* Product of the dimension sizes, SIZE_MAX when it passes size_t. A record without
 * dimensions raises ModelicaError (exit code 99). */
size_t base_array_nr_of_elements(const base_array_s* a);
/* 1 when every dimension size is 1 (also for no dimensions), else 0. */
int base_array_one_element_ok(const base_array_s* a);
/* 1 when a and b have the same shape; else writes the first difference to standard error
 * and returns 0. */
int base_array_shape_eq(const base_array_s* a, const base_array_s* b);
/* Asserts that the n records all have the shape of the first. */
void check_base_array_dim_sizes(size_t n, const base_array_s* const* arrays);

/* ---- Dimension records (none of these allocates elements) ---- */

/* dest gets ndims and a size-pool copy of `sizes`. */
void alloc_base_array(base_array_s* dest, size_t ndims, const size_t* sizes);
/* dest: one dimension of size n over `data`. */
void simple_alloc_base_array1(base_array_s* dest, size_t n, void* data);
/* dest: dimensions (r, c) over `data`. */
void simple_alloc_base_array2(base_array_s* dest, size_t r, size_t c, void* data);
/* dst gets the shape of the valid source in a new size-pool vector. */
void clone_base_array_spec(const base_array_s* src, base_array_s* dst);
/* The same with the sizes in reverse order. */
void clone_reverse_base_array_spec(const base_array_s* src, base_array_s* dst);
/* dst gets the source's sizes followed by n sizes of 1. A dimension count that passes
 * size_t is refused by the size pool (exit code 102). */
void clone_promote_base_array_spec(const base_array_s* src, size_t n, base_array_s* dst);
/* dest gets the shape of the slice `spec` of an array with the given sizes: one dimension
 * per 'A' (its list length) and 'W' (the array's size) letter. */
void index_alloc_base_array(base_array_s* dest, const index_spec_t* spec, const size_t* sizes);
/* dest becomes a one-dimensional view of all of a's elements (shared, not copied). */
void base_array_vector(const base_array_s* a, base_array_s* dest);
/* Exchanges the two records. */
void base_array_swap(base_array_s* a, base_array_s* b);
/* Concatenation of the n arrays along dimension k (1-based) into dest, whose elements come
 * from `alloc` (element count -> storage). The arrays must agree in every dimension but
 * k; otherwise ModelicaFormatError (exit code 99) "Array sizes do not agree in ...". */
void base_array_cat(base_array_s* dest, size_t k, size_t elementSize, void* (*alloc)(size_t),
                    size_t n, const base_array_s* const* arrays);

/* ---- Row-major offsets ---- */

/* Offset of the 0-based subscripts; asserts ndims == arr->ndims. */
size_t calc_base_index(size_t ndims, const size_t* idx, const base_array_s* arr);
/* Offset of the 1-based subscripts; asserts ndims == arr->ndims. */
size_t calc_base_index_one(const base_array_s* arr, size_t ndims, const size_t* idx);
/* Offset in arr of the odometer position `counters` of the selection `spec`. */
size_t calc_base_index_spec(size_t ndims, const size_t* counters, const base_array_s* arr,
                            const index_spec_t* spec);
/* The same with the slice descriptor's own dim_size entries as the extents. */
size_t calc_index_spec_index(size_t ndims, const size_t* counters, const index_spec_t* spec);

/* ---- Subscript range checks ----
 * Subscripts arrive 0-based (the Modelica subscript minus one) as unsigned 64-bit values.
 * The first bad dimension raises ModelicaFormatErrorWithExitCode with exit code 43; a
 * subscript of 2^31 or more is reported as non-positive. `prefix` and `expression` are
 * printed as given. */

void base_array_range_check1(const base_array_s* a, size_t i, const char* prefix,
                             const char* expression);
void base_array_range_check2(const base_array_s* a, size_t i1, size_t i2, const char* prefix,
                             const char* expression);
void base_array_range_check3(const base_array_s* a, size_t i1, size_t i2, size_t i3,
                             const char* prefix, const char* expression);
void base_array_range_check4(const base_array_s* a, size_t i1, size_t i2, size_t i3, size_t i4,
                             const char* prefix, const char* expression);
void base_array_range_check1_mem(size_t size, size_t i, const char* prefix, const char* expression);
void base_array_range_check2_mem(size_t size1, size_t size2, size_t i1, size_t i2,
                                 const char* prefix, const char* expression);
void base_array_range_check3_mem(size_t size1, size_t size2, size_t size3, size_t i1, size_t i2,
                                 size_t i3, const char* prefix, const char* expression);
void base_array_range_check4_mem(size_t size1, size_t size2, size_t size3, size_t size4, size_t i1,
                                 size_t i2, size_t i3, size_t i4, const char* prefix,
                                 const char* expression);
/* Checks ndims subscripts; the message names the dimension 0-based. */
void base_array_range_check(const base_array_s* a, size_t ndims, const size_t* subscripts,
                            const char* prefix, const char* expression);

/* The 64 bits of v read as a signed value. */
modelica_integer neg_restore_sign(uint64_t v);

#endif
