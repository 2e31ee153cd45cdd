/* Slice descriptors (index_spec_t): which subscripts of each dimension a slice such as
 * a[2, :, {1, 3}] takes, their checks, the odometer that walks a selection, and diagnostics. */
#ifndef INDEX_SPEC_H
#define INDEX_SPEC_H

#include <stddef.h>

#include "c_runtime/base_array.h"

/* One entry per dimension of the indexed array. Letters: 'S' one subscript (the first of
 * its list), 'A' a list of dim_size subscripts, 'W' the whole dimension (no list, size 1).
 * Lists hold 1-based subscripts. The record owns nothing. */
struct index_spec_t {
  size_t ndims;
  size_t* dim_size;
  char* index_type;
  size_t** index;
};

/* dest gets ndims, a size-pool copy of the sizes, an index-pool copy of the list pointers
 * (the lists stay shared with the caller) and a char-pool copy of the letters. */
void create_index_spec(index_spec_t* dest, size_t ndims, const size_t* sizes, size_t* const* lists,
                       const char* letters);
/* Gives each dimension of non-zero dim_size a new size-pool list of that length (contents
 * not set); dimensions of size 0 get none. Needs ndims and dim_size; letters untouched. */
void alloc_index_spec(index_spec_t* s);
/* A size-pool copy of the n values, for use as a subscript list. */
size_t* make_index_array(size_t n, const size_t* values);

/* 1 when s, its dim_size and index are set and every dimension without a list has size 1;
 * else 0, after a line on standard error for a dimension that breaks the last rule. */
int index_spec_ok(const index_spec_t* s);
/* 1 when s has a's ndims and every 'S' and 'A' subscript lies within a's dimension; else
 * 0 after a line on standard error (flushed). */
int index_spec_fit_base_array(const index_spec_t* s, const base_array_s* a);
/* Number of 'A' and 'W' dimensions: the dimensions of the slice. */
size_t index_spec_number_of_array_dimensions(const index_spec_t* s);
/* New size-pool vector of the positions per dimension: the list length (at least 1) for a
 * dimension with a list, the indexed array's size for one without. */
size_t* index_spec_alloc_provide_dim_size(const index_spec_t* s, const size_t* sizes);
/* x, or 1 when x is 0. */
modelica_integer atLeast1(modelica_integer x);
/* Advances the n counters as an odometer under the limits (last fastest); 1 when the
 * first counter wrapped, that is the whole range was passed, else 0. */
int next_index(size_t n, size_t* counters, const size_t* limits);

/* Writes "{2,3,4}" and a newline to standard output. */
void print_size_array(size_t n, const size_t* sizes);
/* Writes the slice descriptor as "[2, :, {1,3}]" to standard output (no newline) and
 * flushes it. */
void print_index_spec(const index_spec_t* s);

#endif
