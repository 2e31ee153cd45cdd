/* Private to the array modules: slicing (gather and scatter through a slice
 * descriptor, over arrays and over value memory), written once as templates over an
 * element kind of c_runtime/array_core.h, which here also provides
 *   K::fromValue(double)   an element read from value memory
 *   K::toValue(element)    the double written to value memory
 *
 * Every gather and scatter takes its temporaries (odometer counters, position counts,
 * subscripts of the other side) after a pool mark and restores it, so only the alloc forms
 * change the pool counters. A selection without elements (an 'A' dimension listing no
 * subscript, a 'W' dimension of size 0) touches no element. */
#ifndef ARRAY_SLICE_H
#define ARRAY_SLICE_H

#include <stddef.h>

#include "c_runtime/ModelicaUtilities.h"
#include "c_runtime/array_core.h"
#include "c_runtime/index_spec.h"
#include "c_runtime/memory_pool.h"
#include "c_runtime/oskm_assert.h"
#include "c_runtime/terminate_simulation.h"

namespace {
/* Address of the element at 1-based subscripts of row-major value memory (8 bytes per
 * element) with the given sizes; private to each array kind's source that includes this
 * header. */
modelica_real* calculatePositioninArray(size_t ndims, const size_t* subs, const size_t* sizes,
                                        modelica_real* mem) {
  return mem + row_major_offset(ndims, subs, sizes, 1);
}
}  // namespace

namespace array_slice {

using array_core::Elem;
using array_core::elements;

constexpr const char* MSG_SLICE_OUTSIDE_MEMORY =
    "Index specification does not fit the value memory.\n";
constexpr const char* MSG_NOT_IMPLEMENTED = "Not implemented yet";

/* Stops the process: the entry point has no implementation. */
[[noreturn]] inline void notImplementedYet(const char* file, int line, const char* function) {
  oskm_assert_fail(MSG_NOT_IMPLEMENTED, file, line, function);
}

/* Whether the selection over an array of the given sizes holds no element. */
inline bool selectsNothing(const index_spec_t* spec, const size_t* sizes) {
  for (size_t d = 0; d < spec->ndims; ++d) {
    if (spec->index_type[d] == 'A' && spec->dim_size[d] == 0) return true;
    if (spec->index_type[d] == 'W' && sizes[d] == 0) return true;
  }
  return false;
}

/* Value memory of ndims dimensions must hold every subscript of the slice descriptor, checked
 * as index_spec_fit_base_array checks an array (with its lines on standard error); else
 * the subscript error (exit code 43). */
inline void requireFitsMemory(const index_spec_t* spec, size_t ndims, const size_t* sizes) {
  const base_array_s memory = {ndims, const_cast<size_t*>(sizes), nullptr};
  if (!index_spec_fit_base_array(spec, &memory)) {
    ModelicaFormatErrorWithExitCode(SIM_EXIT_INVALID_DOMAIN, "%s", MSG_SLICE_OUTSIDE_MEMORY);
  }
}

inline size_t* zeros(size_t n) {
  size_t* v = size_alloc(n);
  for (size_t i = 0; i < n; ++i) v[i] = 0;
  return v;
}

/* The counters of the 'A' and 'W' dimensions, in dimension order. */
inline void keptCounters(const index_spec_t* spec, const size_t* counters, size_t* kept) {
  size_t j = 0;
  for (size_t d = 0; d < spec->ndims; ++d) {
    if (spec->index_type[d] == 'A' || spec->index_type[d] == 'W') kept[j++] = counters[d];
  }
}

/* Walks the selection of `spec` over an array of the given sizes: visit(counters, kept) at
 * each position, `kept` holding the counters of its keptCount 'A' and 'W' dimensions. The
 * temporaries live between a pool mark and its restore; an empty selection visits nothing. */
template <class Visit>
void walkSelection(const index_spec_t* spec, const size_t* sizes, size_t keptCount, Visit visit) {
  if (selectsNothing(spec, sizes)) return;
  const memory_state_t mark = get_memory_state();
  const size_t* counts = index_spec_alloc_provide_dim_size(spec, sizes);
  size_t* counters = zeros(spec->ndims);
  size_t* kept = size_alloc(keptCount);
  do {
    keptCounters(spec, counters, kept);
    visit(counters, kept);
  } while (!next_index(spec->ndims, counters, counts));
  restore_memory_state(mark);
}

/* The selected elements of src into dst, already shaped for the slice. */
template <class K>
void gather(const base_array_s* src, const index_spec_t* spec, base_array_s* dst) {
  OSKM_ASSERT(base_array_ok(src));
  OSKM_ASSERT(base_array_ok(dst));
  OSKM_ASSERT(index_spec_ok(spec));
  OSKM_ASSERT(index_spec_fit_base_array(spec, src));
  OSKM_ASSERT(index_spec_number_of_array_dimensions(spec) == dst->ndims);
  walkSelection(spec, src->dim_size, dst->ndims, [&](const size_t* counters, const size_t* kept) {
    elements<K>(dst)[calc_base_index(dst->ndims, kept, dst)] =
        elements<K>(src)[calc_base_index_spec(src->ndims, counters, src, spec)];
  });
}

template <class K>
void gatherAlloc(const base_array_s* src, const index_spec_t* spec, base_array_s* dst) {
  OSKM_ASSERT(base_array_ok(src));
  OSKM_ASSERT(index_spec_ok(spec));
  OSKM_ASSERT(index_spec_fit_base_array(spec, src));
  index_alloc_base_array(dst, spec, src->dim_size);
  array_core::allocData<K>(dst);
  gather<K>(src, spec, dst);
}

/* The elements of src into the selected elements of dst. */
template <class K>
void scatter(const base_array_s* src, base_array_s* dst, const index_spec_t* dst_spec) {
  OSKM_ASSERT(base_array_ok(src));
  OSKM_ASSERT(base_array_ok(dst));
  OSKM_ASSERT(index_spec_fit_base_array(dst_spec, dst));
  OSKM_ASSERT(index_spec_number_of_array_dimensions(dst_spec) == src->ndims);
  walkSelection(dst_spec, dst->dim_size, src->ndims,
                [&](const size_t* counters, const size_t* kept) {
                  elements<K>(dst)[calc_base_index_spec(dst->ndims, counters, dst, dst_spec)] =
                      elements<K>(src)[calc_base_index(src->ndims, kept, src)];
                });
}

/* The selected doubles of value memory with the given sizes, converted, into dst. */
template <class K>
void gatherMem(const modelica_real* mem, const index_spec_t* spec, base_array_s* dst,
               const size_t* sizes) {
  OSKM_ASSERT(base_array_ok(dst));
  OSKM_ASSERT(index_spec_ok(spec));
  const size_t j = index_spec_number_of_array_dimensions(spec);
  OSKM_ASSERT(j == dst->ndims);
  requireFitsMemory(spec, spec->ndims, sizes);
  walkSelection(spec, sizes, dst->ndims, [&](const size_t* counters, const size_t* kept) {
    *array_core::calcIndex<K>(dst->ndims, kept, dst) =
        K::fromValue(mem[selection_offset(spec, counters, sizes)]);
  });
}

template <class K>
void gatherMemAlloc(const modelica_real* mem, const index_spec_t* spec, base_array_s* dst,
                    const size_t* sizes) {
  OSKM_ASSERT(index_spec_ok(spec));
  requireFitsMemory(spec, spec->ndims, sizes);
  index_alloc_base_array(dst, spec, sizes);
  array_core::allocData<K>(dst);
  gatherMem<K>(mem, spec, dst, sizes);
}

/* The elements of src, in storage order, converted into the selected doubles of value
 * memory of ndims dimensions with the given sizes. */
template <class K>
void scatterMem(const base_array_s* src, modelica_real* mem, const index_spec_t* spec, size_t ndims,
                const size_t* sizes) {
  OSKM_ASSERT(base_array_ok(src));
  OSKM_ASSERT(index_spec_ok(spec));
  requireFitsMemory(spec, ndims, sizes);
  if (selectsNothing(spec, sizes)) return;
  const memory_state_t mark = get_memory_state();
  size_t* counts = size_alloc(ndims);
  for (size_t d = 0; d < ndims; ++d) {
    counts[d] = spec->index_type[d] == 'W' ? sizes[d] : (spec->dim_size[d] ? spec->dim_size[d] : 1);
  }
  size_t* counters = zeros(ndims);
  size_t* subs = size_alloc(ndims);
  size_t k = 0;
  do {
    for (size_t d = 0; d < ndims; ++d) {
      subs[d] = spec->index_type[d] == 'W' ? counters[d] + 1 : spec->index[d][counters[d]];
    }
    *calculatePositioninArray(ndims, subs, sizes, mem) = K::toValue(elements<K>(src)[k++]);
  } while (!next_index(ndims, counters, counts));
  restore_memory_state(mark);
}

/* The double at the slice descriptor's own offset of the counters, converted. */
template <class K>
Elem<K> atIndexSpec(size_t ndims, const size_t* counters, const modelica_real* mem,
                    const index_spec_t* spec) {
  return K::fromValue(mem[calc_index_spec_index(ndims, counters, spec)]);
}

/* dst[i] = src[i]; dst[p] = src[p] with p = i * (src's columns) + j. */
template <class K>
void simpleAssign1(const base_array_s* src, size_t i, base_array_s* dst) {
  elements<K>(dst)[i] = elements<K>(src)[i];
}
template <class K>
void simpleAssign2(const base_array_s* src, size_t i, size_t j, base_array_s* dst) {
  const size_t p = i * src->dim_size[1] + j;
  elements<K>(dst)[p] = elements<K>(src)[p];
}

}  // namespace array_slice

#endif
