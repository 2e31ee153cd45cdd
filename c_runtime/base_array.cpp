/* The array record: shape queries, dimension records, concatenation, row-major offsets
 * and the subscript range checks of generated code. */
#include "c_runtime/base_array.h"

#include <cstdio>
#include <cstring>

#include "c_runtime/ModelicaUtilities.h"
#include "c_runtime/array_core.h"
#include "c_runtime/index_spec.h"
#include "c_runtime/memory_pool.h"
#include "c_runtime/size_arithmetic.h"
#include "c_runtime/terminate_simulation.h"

namespace {
constexpr const char* MSG_NO_DIMENSIONS =
    "Internal error: Requesting number of entries in base array with no dimensions.\n";
// Sizes print with %zu because base_array_shape_eq passes size_t values. These two formats go to
// fprintf on stderr, unlike the others here, which are handed to the Modelica error functions.
constexpr const char* MSG_NDIMS_DIFFER = "a->ndims != b->ndims, %zu != %zu\n";
constexpr const char* MSG_SIZE_DIFFERS = "a->dim_size[%zu] != b->dim_size[%zu], %zu != %zu\n";
constexpr const char* MSG_SIZES_DISAGREE = "Array sizes do not agree in %s.\n";
constexpr const char* MSG_NO_LAYOUT_CONVERSION =
    "Conversion from row-major to column-major is not implemented for %zu dimensions.\n";

constexpr const char* OP_BASE_ARRAY_CAT = "base_array_cat";

// Subscript messages: (prefix, size, subscript, expression) when out of range,
// (prefix, signed subscript, expression) when non-positive.
struct SubscriptMessages {
  const char* outOfRange;
  const char* nonPositive;
};
constexpr SubscriptMessages MSG_SUBSCRIPT = {
    "%s: Subscript out of range for array dimension with size %zu: %zu when evaluating: %s\n",
    "%s: Subscript out of range (non-positive): %ld when evaluating: %s\n"};
// Indexed by 0-based dimension, so its four entries set the largest dimension count
// checkSubscripts can be given. Each format must keep the argument order of checkSubscript:
// prefix, size, 1-based subscript, expression, or prefix, signed subscript, expression.
constexpr SubscriptMessages MSG_SUBSCRIPT_NTH[] = {
    {"%s: First subscript out of range for array dimension with size %zu: %zu when "
     "evaluating: %s\n",
     "%s: First subscript out of range (non-positive): %ld when evaluating: %s\n"},
    {"%s: Second subscript out of range for array dimension with size %zu: %zu when "
     "evaluating: %s\n",
     "%s: Second subscript out of range (non-positive): %ld when evaluating: %s\n"},
    {"%s: Third subscript out of range for array dimension with size %zu: %zu when "
     "evaluating: %s\n",
     "%s: Third subscript out of range (non-positive): %ld when evaluating: %s\n"},
    {"%s: Fourth subscript out of range for array dimension with size %zu: %zu when "
     "evaluating: %s\n",
     "%s: Fourth subscript out of range (non-positive): %ld when evaluating: %s\n"},
};
// The generic form names the 0-based dimension number after the prefix.
constexpr SubscriptMessages MSG_SUBSCRIPT_NUMBER = {
    "%s: Subscript number %zu out of range for array dimension with size %zu: %zu when "
    "evaluating: %s\n",
    "%s: Subscript number %zu out of range (non-positive): %ld when evaluating: %s\n"};

// A Modelica subscript of 0 or less arrives, reduced by one, as an unsigned value of at
// least 2^31.
constexpr size_t NON_POSITIVE_SUBSCRIPT = size_t{1} << 31;

// Raises msg for subscript i when it is not below size. The generic form's messages name
// the dimension after the prefix: its number comes as `dimension`, which the others omit.
template <class... Dimension>
void checkSubscript(const SubscriptMessages& msg, size_t size, size_t i, const char* prefix,
                    const char* expression, Dimension... dimension) {
  // Subscripts arrive 0-based, so one unsigned comparison rejects both too large and wrapped
  // negative values. A dimension of size 0 accepts nothing.
  if (i < size) return;
  // Only picks the message, as the subscript is already known to be bad. A Modelica subscript of 0
  // arrives as the largest size_t, and i + 1 wraps back to 0 for the text. The call must not
  // return, or the out-of-range message would be raised as well.
  if (i >= NON_POSITIVE_SUBSCRIPT) {
    ModelicaFormatErrorWithExitCode(SIM_EXIT_INVALID_DOMAIN, msg.nonPositive, prefix, dimension...,
                                    neg_restore_sign(i + 1), expression);
  }
  // Adding one gives back the subscript as the model wrote it: for size 3 and i = 4 the message
  // reports size 3 and subscript 5.
  ModelicaFormatErrorWithExitCode(SIM_EXIT_INVALID_DOMAIN, msg.outOfRange, prefix, dimension...,
                                  size, i + 1, expression);
}

// Checks subscripts of up to four dimensions in order; the first bad one ends it.
void checkSubscripts(size_t n, const size_t* sizes, const size_t* subscripts, const char* prefix,
                     const char* expression) {
  for (size_t d = 0; d < n; ++d) {
    // A single dimension gets the wording without an ordinal. With two or more, d picks "First" to
    // "Fourth", so n above 4 would read past the table.
    checkSubscript(n == 1 ? MSG_SUBSCRIPT : MSG_SUBSCRIPT_NTH[d], sizes[d], subscripts[d], prefix,
                   expression);
  }
}

// Copies the source's shape with its sizes in the given order into a new size vector.
void cloneSizes(const base_array_s* src, base_array_s* dst, bool reverse) {
  // Gives dst its own size vector but leaves dst->data as it was, so the caller must set it. src
  // and dst must be different records, because dst->dim_size is replaced before the source sizes
  // are read.
  OSKM_ASSERT(base_array_ok(src));
  const size_t n = src->ndims;
  dst->ndims = n;
  dst->dim_size = size_alloc(n);
  OSKM_ASSERT(dst->dim_size);
  for (size_t d = 0; d < n; ++d) dst->dim_size[d] = src->dim_size[reverse ? n - 1 - d : d];
}
}  // namespace

/* ---- Shared with the element kinds ---- */

void array_sizes_disagree(const char* operation) {
  ModelicaFormatError(MSG_SIZES_DISAGREE, operation);
}

void layout_conversion_not_implemented(size_t ndims) {
  ModelicaFormatError(MSG_NO_LAYOUT_CONVERSION, ndims);
}

// Builds the 0-based row-major offset by Horner's scheme. A dimension with a subscript list maps
// its counter through that list, whose entries are 1-based; one with a null list uses the counter
// directly. With sizes {3, 4}, lists {2} and null, and counters {0, 3}, the offset goes 1, then 1
// * 4 + 3 = 7. Nothing is range checked here, so callers must have checked that the descriptor
// fits.
size_t selection_offset(const index_spec_t* spec, const size_t* counters, const size_t* sizes) {
  size_t offset = 0;
  for (size_t d = 0; d < spec->ndims; ++d) {
    const size_t sub = spec->index[d] ? spec->index[d][counters[d]] - 1 : counters[d];
    offset = offset * sizes[d] + sub;
  }
  return offset;
}

// With no dimensions the loop does not run and the result is 1, so base_array_nr_of_elements has
// to reject that case before calling.
size_t product_of_sizes(const base_array_s* a) {
  size_t n = 1;
  for (size_t d = 0; d < a->ndims; ++d) n = saturated_size_product(n, a->dim_size[d]);
  return n;
}

bool is_matrix(const base_array_s* a, size_t rows, size_t columns) {
  return a->ndims == 2 && a->dim_size[0] == rows && a->dim_size[1] == columns;
}

bool is_vector(const base_array_s* a, size_t length) {
  return a->ndims == 1 && a->dim_size[0] == length;
}

// Concatenates along the 1-based dimension k. alloc receives a number of elements, not bytes,
// while elementSize serves only the copying. dest must not be one of the operands, since its size
// vector and data pointer are overwritten before the operands are last read.
void cat_arrays(base_array_s* dest, size_t k, size_t elementSize, void* (*alloc)(size_t), size_t n,
                const base_array_s* const* arrays, const char* operation) {
  // Every array must match the first in all dimensions but k, or the block copies
  // below would read past an operand.
  if (n < 1) array_sizes_disagree(operation);
  // Read only after the check of n, because an empty list has no first element to take the shape
  // from.
  const base_array_s* first = arrays[0];
  const size_t ndims = first->ndims;
  // This has to come before any use of k - 1, which would wrap around for k = 0.
  if (k < 1 || k > ndims) array_sizes_disagree(operation);
  for (size_t i = 1; i < n; ++i) {
    // Comparing the dimension counts first keeps the size loop below within both size vectors.
    if (arrays[i]->ndims != ndims) array_sizes_disagree(operation);
    for (size_t d = 0; d < ndims; ++d) {
      if (d != k - 1 && arrays[i]->dim_size[d] != first->dim_size[d]) {
        array_sizes_disagree(operation);
      }
    }
  }

  // Only dimension k may differ between operands, so its sizes add up while the other sizes are
  // taken from the first array.
  size_t total = 0;
  for (size_t i = 0; i < n; ++i) total += arrays[i]->dim_size[k - 1];
  dest->ndims = ndims;
  dest->dim_size = size_alloc(ndims);
  // Products of the sizes ahead of and behind dimension k. Joining a 2x3 and a 2x1 array along k =
  // 2 gives total = 4, before = 2 and after = 1, hence a 2x4 result of 8 elements.
  size_t before = 1, after = 1;
  for (size_t d = 0; d < ndims; ++d) {
    dest->dim_size[d] = d == k - 1 ? total : first->dim_size[d];
    if (d < k - 1) before *= first->dim_size[d];
    if (d > k - 1) after *= first->dim_size[d];
  }
  dest->data = alloc(before * total * after);

  // before blocks of total*after elements; array i gives d_i*after of them to each.
  char* out = static_cast<char*>(dest->data);
  for (size_t p = 0; p < before; ++p) {
    for (size_t i = 0; i < n; ++i) {
      // One block of array i is contiguous in row-major storage, so its p-th block starts p *
      // bytes into its data. In the 2x3 and 2x1 example each row of the result takes three
      // elements from the first array, then one from the second.
      const size_t bytes = arrays[i]->dim_size[k - 1] * after * elementSize;
      std::memcpy(out, static_cast<const char*>(arrays[i]->data) + p * bytes, bytes);
      out += bytes;
    }
  }
}

/* ---- Queries and shape checks ---- */

int base_array_ok(const base_array_s* a) { return a != nullptr && a->dim_size != nullptr; }

size_t base_array_ndims(const base_array_s* a) {
  OSKM_ASSERT(base_array_ok(a));
  return a->ndims;
}

// i is 1-based, as in Modelica's size(a, i), and both ends of the range are asserted before it is
// turned into an index.
size_t base_array_size_of_dimension(const base_array_s* a, size_t i) {
  OSKM_ASSERT(base_array_ok(a));
  OSKM_ASSERT(i >= 1 && i <= a->ndims);
  return a->dim_size[i - 1];
}

size_t base_array_nr_of_elements(const base_array_s* a) {
  if (a->ndims == 0) ModelicaError(MSG_NO_DIMENSIONS);
  return product_of_sizes(a);
}

// Looks only at sizes, so an array without dimensions also counts as holding one element.
int base_array_one_element_ok(const base_array_s* a) {
  for (size_t d = 0; d < a->ndims; ++d) {
    if (a->dim_size[d] != 1) return 0;
  }
  return 1;
}

// Reports a mismatch by returning 0 and printing the first difference, without raising an error.
// The dimension count is compared first so that the loop never reads past the size vector of b.
int base_array_shape_eq(const base_array_s* a, const base_array_s* b) {
  if (a->ndims != b->ndims) {
    std::fprintf(stderr, MSG_NDIMS_DIFFER, a->ndims, b->ndims);
    return 0;
  }
  for (size_t d = 0; d < a->ndims; ++d) {
    if (a->dim_size[d] != b->dim_size[d]) {
      std::fprintf(stderr, MSG_SIZE_DIFFERS, d, d, a->dim_size[d], b->dim_size[d]);
      return 0;
    }
  }
  return 1;
}

// Needs at least one array, because the first serves as the reference; with n = 1 nothing is
// compared. Dimension counts are all checked before any size is, which keeps the reads of dim_size
// in range. Unlike base_array_shape_eq, a mismatch fails an assertion.
void check_base_array_dim_sizes(size_t n, const base_array_s* const* arrays) {
  const size_t ndims = arrays[0]->ndims;
  for (size_t i = 1; i < n; ++i) {
    OSKM_ASSERT(arrays[i]->ndims == ndims && "Not same number of dimensions");
  }
  for (size_t d = 0; d < ndims; ++d) {
    const size_t size = arrays[0]->dim_size[d];
    for (size_t i = 1; i < n; ++i) {
      OSKM_ASSERT(arrays[i]->dim_size[d] == size && "Dimensions size not same");
    }
  }
}

/* ---- Dimension records ---- */

void alloc_base_array(base_array_s* dest, size_t ndims, const size_t* sizes) {
  dest->ndims = ndims;
  dest->dim_size = size_alloc(ndims);
  for (size_t d = 0; d < ndims; ++d) dest->dim_size[d] = sizes[d];
}

// The record refers to the caller's data without copying it. Passing the address of the parameter
// n is fine because alloc_base_array copies the value.
void simple_alloc_base_array1(base_array_s* dest, size_t n, void* data) {
  alloc_base_array(dest, 1, &n);
  dest->data = data;
}

void simple_alloc_base_array2(base_array_s* dest, size_t r, size_t c, void* data) {
  const size_t sizes[] = {r, c};
  alloc_base_array(dest, 2, sizes);
  dest->data = data;
}

void clone_base_array_spec(const base_array_s* src, base_array_s* dst) {
  cloneSizes(src, dst, false);
}

void clone_reverse_base_array_spec(const base_array_s* src, base_array_s* dst) {
  cloneSizes(src, dst, true);
}

// Appends n dimensions of size 1, which keeps the element count and row-major order: sizes {3, 4}
// with n = 2 become {3, 4, 1, 1}. dst->data is left for the caller to set.
void clone_promote_base_array_spec(const base_array_s* src, size_t n, base_array_s* dst) {
  OSKM_ASSERT(base_array_ok(src));
  dst->ndims = saturated_size_sum(src->ndims, n);
  dst->dim_size = size_alloc(dst->ndims);
  for (size_t d = 0; d < dst->ndims; ++d) {
    dst->dim_size[d] = d < src->ndims ? src->dim_size[d] : 1;
  }
}

// Shapes dest for a slice: a 'W' dimension keeps the full size, an 'A' dimension gets the length
// of its subscript list, and other kinds drop out. Sizes {3, 4, 5} with a dropped dimension, a 'W'
// and an 'A' of two subscripts give {4, 2}. The writes stay in bounds only while
// index_spec_number_of_array_dimensions counts exactly the 'W' and 'A' dimensions. The data
// pointer is not set.
void index_alloc_base_array(base_array_s* dest, const index_spec_t* spec, const size_t* sizes) {
  dest->ndims = index_spec_number_of_array_dimensions(spec);
  dest->dim_size = size_alloc(dest->ndims);
  size_t j = 0;
  for (size_t d = 0; d < spec->ndims; ++d) {
    if (spec->index_type[d] == 'W') {
      dest->dim_size[j++] = sizes[d];
    } else if (spec->index_type[d] == 'A') {
      dest->dim_size[j++] = spec->dim_size[d];
    }
  }
}

// The vector shares its elements with a, so a write through one shows in the other. A 2x3 array
// becomes a vector of length 6, and an array without dimensions raises the error of
// base_array_nr_of_elements.
void base_array_vector(const base_array_s* a, base_array_s* dest) {
  simple_alloc_base_array1(dest, base_array_nr_of_elements(a), a->data);
}

// Exchanges the records only: the size and data pointers change hands, and no element is moved.
void base_array_swap(base_array_s* a, base_array_s* b) {
  const base_array_s t = *a;
  *a = *b;
  *b = t;
}

void base_array_cat(base_array_s* dest, size_t k, size_t elementSize, void* (*alloc)(size_t),
                    size_t n, const base_array_s* const* arrays) {
  cat_arrays(dest, k, elementSize, alloc, n, arrays, OP_BASE_ARRAY_CAT);
}

/* ---- Row-major offsets ---- */

size_t calc_base_index(size_t ndims, const size_t* idx, const base_array_s* arr) {
  OSKM_ASSERT(ndims == arr->ndims);
  return row_major_offset(ndims, idx, arr->dim_size);
}

size_t calc_base_index_one(const base_array_s* arr, size_t ndims, const size_t* idx) {
  OSKM_ASSERT(ndims == arr->ndims);
  return row_major_offset(ndims, idx, arr->dim_size, 1);
}

size_t calc_base_index_spec(size_t ndims, const size_t* counters, const base_array_s* arr,
                            const index_spec_t* spec) {
  // These checks run again for each element when a gather or scatter calls this in its walk;
  // selection_offset relies on them.
  OSKM_ASSERT(base_array_ok(arr));
  OSKM_ASSERT(index_spec_ok(spec));
  OSKM_ASSERT(index_spec_fit_base_array(spec, arr));
  OSKM_ASSERT(ndims == arr->ndims);
  OSKM_ASSERT(ndims == spec->ndims);
  return selection_offset(spec, counters, arr->dim_size);
}

size_t calc_index_spec_index(size_t ndims, const size_t* counters, const index_spec_t* spec) {
  OSKM_ASSERT(index_spec_ok(spec));
  OSKM_ASSERT(ndims == spec->ndims);
  // The strides come from the descriptor's own dim_size, not from an array, so the result matches
  // an array's offset only if the sizes after the first dimension agree. The first size never
  // matters, as it multiplies an offset that is still 0.
  return selection_offset(spec, counters, spec->dim_size);
}

/* ---- Subscript range checks ---- */

void base_array_range_check1(const base_array_s* a, size_t i, const char* prefix,
                             const char* expression) {
  // The range checks take 0-based subscripts and raise the error for the first bad one, in
  // dimension order. The dimension count is asserted first because the sizes are read from the
  // array's own vector.
  OSKM_ASSERT(a->ndims == 1);
  checkSubscripts(1, a->dim_size, &i, prefix, expression);
}

void base_array_range_check2(const base_array_s* a, size_t i1, size_t i2, const char* prefix,
                             const char* expression) {
  OSKM_ASSERT(a->ndims == 2);
  const size_t subs[] = {i1, i2};
  checkSubscripts(2, a->dim_size, subs, prefix, expression);
}

void base_array_range_check3(const base_array_s* a, size_t i1, size_t i2, size_t i3,
                             const char* prefix, const char* expression) {
  OSKM_ASSERT(a->ndims == 3);
  const size_t subs[] = {i1, i2, i3};
  checkSubscripts(3, a->dim_size, subs, prefix, expression);
}

void base_array_range_check4(const base_array_s* a, size_t i1, size_t i2, size_t i3, size_t i4,
                             const char* prefix, const char* expression) {
  OSKM_ASSERT(a->ndims == 4);
  const size_t subs[] = {i1, i2, i3, i4};
  checkSubscripts(4, a->dim_size, subs, prefix, expression);
}

// The _mem forms serve value memory that has no array record, so the sizes come as arguments and
// there is no dimension count to assert.
void base_array_range_check1_mem(size_t size, size_t i, const char* prefix,
                                 const char* expression) {
  checkSubscripts(1, &size, &i, prefix, expression);
}

void base_array_range_check2_mem(size_t size1, size_t size2, size_t i1, size_t i2,
                                 const char* prefix, const char* expression) {
  const size_t sizes[] = {size1, size2};
  const size_t subs[] = {i1, i2};
  checkSubscripts(2, sizes, subs, prefix, expression);
}

void base_array_range_check3_mem(size_t size1, size_t size2, size_t size3, size_t i1, size_t i2,
                                 size_t i3, const char* prefix, const char* expression) {
  const size_t sizes[] = {size1, size2, size3};
  const size_t subs[] = {i1, i2, i3};
  checkSubscripts(3, sizes, subs, prefix, expression);
}

void base_array_range_check4_mem(size_t size1, size_t size2, size_t size3, size_t size4, size_t i1,
                                 size_t i2, size_t i3, size_t i4, const char* prefix,
                                 const char* expression) {
  const size_t sizes[] = {size1, size2, size3, size4};
  const size_t subs[] = {i1, i2, i3, i4};
  checkSubscripts(4, sizes, subs, prefix, expression);
}

// Works for any number of dimensions, since the message carries the dimension as a number instead
// of an ordinal word. That number is 0-based, so a bad second subscript is reported as number 1.
void base_array_range_check(const base_array_s* a, size_t ndims, const size_t* subscripts,
                            const char* prefix, const char* expression) {
  OSKM_ASSERT(a->ndims == ndims);
  for (size_t d = 0; d < ndims; ++d) {
    checkSubscript(MSG_SUBSCRIPT_NUMBER, a->dim_size[d], subscripts[d], prefix, expression, d);
  }
}

// Reinterprets the wrapped unsigned value as signed. A Modelica subscript of -1 arrives as 2^64 -
// 2, checkSubscript adds one, and the cast of 2^64 - 1 to a 64-bit integer gives -1 again.
modelica_integer neg_restore_sign(uint64_t v) { return static_cast<modelica_integer>(v); }
