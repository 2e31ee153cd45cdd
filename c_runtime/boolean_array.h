/* Boolean arrays: one-byte elements (0 false, any other value true; the library writes 0
 * and 1) with the real array operations that make sense for them, the logical operations,
 * conversions at the borders, printing as T and F, and slicing. No arithmetic. */
#ifndef BOOLEAN_ARRAY_H
#define BOOLEAN_ARRAY_H

#include <stddef.h>

#include "c_runtime/base_array.h"
#include "c_runtime/modelica_types.h"

/* Conventions as in c_runtime/real_array.h; elements come from the boolean pool. Storing a
 * value given wider than a byte keeps its low 8 bits. */

/* ---- Element access ---- */

modelica_boolean boolean_get(const boolean_array_t* a, size_t i);
modelica_boolean boolean_get2(const boolean_array_t* a, size_t i, size_t j);
modelica_boolean boolean_get3(const boolean_array_t* a, size_t i, size_t j, size_t k);
modelica_boolean boolean_get4(const boolean_array_t* a, size_t i, size_t j, size_t k, size_t l);
/* Stores the low 8 bits of value. */
void boolean_set(boolean_array_t* a, size_t i, int value);
void put_boolean_element(modelica_boolean value, size_t i, boolean_array_t* a);
void put_boolean_matrix_element(modelica_boolean value, size_t r, size_t c, boolean_array_t* a);
void set_reduction_boolean_array(boolean_array_t* a, size_t i, modelica_boolean value);
void array_set_reduction_boolean_array(boolean_array_t* dst, size_t b, const boolean_array_t* src);
modelica_boolean* boolean_ptrget(const boolean_array_t* a, size_t i);
modelica_boolean* calc_boolean_index(size_t ndims, const size_t* subs, const boolean_array_t* a);
modelica_boolean* boolean_array_element_addr(const boolean_array_t* a, size_t ndims,
                                             const size_t* subs);
modelica_boolean* boolean_array_element_addr1(const boolean_array_t* a, size_t i);
modelica_boolean* boolean_array_element_addr2(const boolean_array_t* a, size_t i, size_t j);
/* Addresses in value memory (8-byte doubles). */
modelica_real* boolean_array_element_addr_mem(modelica_real* mem, size_t ndims, const size_t* subs,
                                              const size_t* sizes);
modelica_real* boolean_array_element_addr1_mem(modelica_real* mem, size_t i);
modelica_real* boolean_array_element_addr2_mem(modelica_real* mem, size_t i, size_t j, size_t d2);
/* The byte of a valid one-element array (asserted). */
modelica_boolean scalar_boolean_array(const boolean_array_t* a);
size_t boolean_array_nr_of_elements(const boolean_array_t* a);
int boolean_array_ok(const boolean_array_t* a);

/* ---- Creation and release (destination first) ---- */

void boolean_array_init(boolean_array_t* dest, size_t ndims, size_t* sizes, modelica_boolean* data);
void boolean_array_alloc_init(boolean_array_t* dest, size_t ndims, const size_t* sizes,
                              const modelica_boolean* src);
void alloc_boolean_array(boolean_array_t* dest, size_t ndims, const size_t* sizes);
void simple_alloc_boolean_array1(boolean_array_t* dest, size_t n);
void simple_alloc_boolean_array2(boolean_array_t* dest, size_t r, size_t c);
void alloc_boolean_array_data(boolean_array_t* a);
void free_boolean_array_data(const boolean_array_t* a);
/* New elements from the doubles of value memory: truncated toward zero (saturated,
 * not-a-number as 1), low 8 bits kept (a copy, not a view). */
void boolean_array_init_from_mem(boolean_array_t* dest, size_t ndims, const size_t* sizes,
                                 const modelica_real* mem);

/* ---- Shapes and constructors ---- */

void clone_reverse_boolean_array_spec(const boolean_array_t* src, boolean_array_t* dst);
void vector_boolean_array(const boolean_array_t* a, boolean_array_t* dest);
/* dest: new one-element vector holding the low 8 bits of value. */
void vector_boolean_scalar(int value, boolean_array_t* dest);
void promote_alloc_boolean_array(const boolean_array_t* a, size_t n, boolean_array_t* dest);
void cat_boolean_array(size_t k, boolean_array_t* dest, size_t n,
                       const boolean_array_t* const* arrays);
void array_alloc_boolean_array(boolean_array_t* dest, size_t n,
                               const boolean_array_t* const* arrays);
/* Every element set to the low 8 bits of value. */
void fill_boolean_array(boolean_array_t* a, int value);

/* ---- Copies and layouts ---- */

void copy_boolean_array_data(const boolean_array_t* src, boolean_array_t* dst);
void copy_boolean_array_data_flexible(const boolean_array_t* src, boolean_array_t* dst);
/* Every element as a double (the byte's value) into the value memory. */
void copy_boolean_array_data_mem(const boolean_array_t* src, modelica_real* mem);
void copy_boolean_array(const boolean_array_t* src, boolean_array_t* dst);
void row_major_to_column_major_boolean_data(size_t ndims, const size_t* sizes,
                                            const modelica_boolean* src, modelica_boolean* dst);
void transpose_alloc_boolean_array(const boolean_array_t* a, boolean_array_t* dst);
void transpose_boolean_array(const boolean_array_t* a, boolean_array_t* dst);
void transpose_alloc_boolean_array_to_f77(const boolean_array_t* a, boolean_array_t* dst);
void transpose_alloc_boolean_array_from_f77(const boolean_array_t* a, boolean_array_t* dst);

/* ---- Logical operations: d gets a's shape and new elements ---- */

void copy_not_boolean_array(const boolean_array_t* a, boolean_array_t* d);
/* b must hold a's count (else the size error, exit code 99); b[i] is not read where a[i]
 * decides. */
void copy_and_boolean_array(const boolean_array_t* a, const boolean_array_t* b, boolean_array_t* d);
void copy_or_boolean_array(const boolean_array_t* a, const boolean_array_t* b, boolean_array_t* d);

/* ---- External routines: one 32-bit integer per element, in storage order ---- */

void boolean_array_copy_to_ext_C(const boolean_array_t* src, int* dst);
void boolean_array_copy_to_ext_F77(const boolean_array_t* src, int* dst);
/* Each element = the low 8 bits of the integer. */
void boolean_array_copy_from_ext_C(boolean_array_t* dst, const int* src);
void boolean_array_copy_from_ext_F77(boolean_array_t* dst, const int* src);

/* ---- Printing (standard output), elements as T and F ---- */

void print_boolean_matrix(const boolean_array_t* a);
void print_boolean_array(const boolean_array_t* a);

/* ---- Slicing through slice descriptors ---- */

/* Gather: dst, already shaped for the slice, receives the selected elements of src. */
void index_boolean_array(const boolean_array_t* src, const index_spec_t* spec,
                         boolean_array_t* dst);
/* dst shaped for the slice, new elements, then the gather. */
void index_alloc_boolean_array(const boolean_array_t* src, const index_spec_t* spec,
                               boolean_array_t* dst);
/* Gather from value memory with the given sizes; a slice descriptor that does not fit them
 * raises ModelicaFormatErrorWithExitCode (exit code 43). */
void index_boolean_array_mem(const modelica_real* mem, const index_spec_t* spec,
                             boolean_array_t* dst, const size_t* sizes);
void index_alloc_boolean_array_mem(const modelica_real* mem, const index_spec_t* spec,
                                   boolean_array_t* dst, const size_t* sizes);
/* Scatter: the selected elements of dst receive the elements of src. */
void indexed_assign_boolean_array(const boolean_array_t* src, boolean_array_t* dst,
                                  const index_spec_t* dst_spec);
/* Scatter into value memory of ndims dimensions with the given sizes; a slice descriptor
 * that does not fit them raises ModelicaFormatErrorWithExitCode (exit code 43). */
void indexed_assign_boolean_array_mem(const boolean_array_t* src, modelica_real* mem,
                                      const index_spec_t* spec, size_t ndims, const size_t* sizes);
/* The double at calc_index_spec_index of the counters, converted. */
modelica_boolean modelica_boolean_at_index_spec(size_t ndims, const size_t* counters,
                                                const modelica_real* mem, const index_spec_t* spec);
/* dst[i] = src[i]; the element at i * (src's columns) + j copied. */
void simple_indexed_assign_boolean_array1(const boolean_array_t* src, size_t i,
                                          boolean_array_t* dst);
void simple_indexed_assign_boolean_array2(const boolean_array_t* src, size_t i, size_t j,
                                          boolean_array_t* dst);
/* Entry points without an implementation. */
void simple_index_alloc_boolean_array1(const boolean_array_t* src, size_t i, boolean_array_t* dst);
void simple_index_boolean_array1(const boolean_array_t* src, size_t i, boolean_array_t* dst);
void simple_index_boolean_array2(const boolean_array_t* src, size_t i, size_t j,
                                 boolean_array_t* dst);

#endif
