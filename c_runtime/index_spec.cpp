/* Slice descriptors (index_spec_t): construction in the pools, consistency and fit checks, the
 * odometer over a selection, and printing. */
#include "c_runtime/index_spec.h"

#include <cstdio>

#include "c_runtime/memory_pool.h"

namespace {
constexpr const char* MSG_NO_LIST = "index[%zu] == 0, size == %zu\n";
constexpr const char* MSG_NDIMS_DISAGREE =
    "index spec dimensions and array dimensions do not agree %zu != %zu\n";
// Dimension and list positions in this message and the next count from 0, while the subscripts
// reported beside them count from 1.
constexpr const char* MSG_SCALAR_INCORRECT =
    "scalar s->index[%zu][0] == %zu incorrect, a->dim_size[%zu] == %zu\n";
constexpr const char* MSG_ARRAY_INCORRECT =
    "array s->index[%zu][%zu] == %zu incorrect, a->dim_size[%zu] == %zu\n";

constexpr const char* FMT_SIZE = "%lu";
constexpr const char* FMT_SUBSCRIPT = "%zu";
constexpr const char* FMT_INVALID_TYPE = "INVALID TYPE %c.";
constexpr const char* SPEC_SEPARATOR = ", ";

// Subscripts count from 1, so size itself is allowed and 0 is not; a dimension of size 0 accepts
// no subscript.
bool inRange(size_t subscript, size_t size) { return subscript >= 1 && subscript <= size; }
}  // namespace

void create_index_spec(index_spec_t* dest, size_t ndims, const size_t* sizes, size_t* const* lists,
                       const char* letters) {
  dest->ndims = ndims;
  dest->dim_size = size_alloc(ndims);
  dest->index = index_alloc(ndims);
  dest->index_type = char_alloc(ndims);
  for (size_t d = 0; d < ndims; ++d) {
    dest->dim_size[d] = sizes[d];
    // Only the pointer is taken, so the list must outlive the descriptor.
    dest->index[d] = lists[d];
    dest->index_type[d] = letters[d];
  }
}

void alloc_index_spec(index_spec_t* s) {
  s->index = index_alloc(s->ndims);
  for (size_t d = 0; d < s->ndims; ++d) {
    // Size 0 leaves a null list, which index_spec_ok refuses, since a null list passes there only
    // with size 1.
    s->index[d] = s->dim_size[d] != 0 ? size_alloc(s->dim_size[d]) : nullptr;
  }
}

size_t* make_index_array(size_t n, const size_t* values) {
  size_t* list = size_alloc(n);
  for (size_t i = 0; i < n; ++i) list[i] = values[i];
  return list;
}

int index_spec_ok(const index_spec_t* s) {
  if (s == nullptr || s->dim_size == nullptr || s->index == nullptr) return 0;
  for (size_t d = 0; d < s->ndims; ++d) {
    if (s->index[d] == nullptr && s->dim_size[d] != 1) {
      std::fprintf(stderr, MSG_NO_LIST, d, s->dim_size[d]);
      std::fflush(stderr);
      return 0;
    }
  }
  return 1;
}

int index_spec_fit_base_array(const index_spec_t* s, const base_array_s* a) {
  // The counts must agree before the loop, which reads a's sizes by the descriptor's dimension
  // numbers.
  if (s->ndims != a->ndims) {
    std::fprintf(stderr, MSG_NDIMS_DISAGREE, s->ndims, a->ndims);
    std::fflush(stderr);
    return 0;
  }
  for (size_t d = 0; d < s->ndims; ++d) {
    const size_t size = a->dim_size[d];
    if (s->index_type[d] == 'S') {
      // An 'S' dimension must have a list here, since its first entry is read without a null test;
      // dim_size plays no part.
      if (!inRange(s->index[d][0], size)) {
        std::fprintf(stderr, MSG_SCALAR_INCORRECT, d, s->index[d][0], d, size);
        std::fflush(stderr);
        return 0;
      }
    } else if (s->index_type[d] == 'A' && s->dim_size[d] != 0 && s->index[d] != nullptr) {
      // The first bad subscript ends the check: the list {1, 4, 9} on a size of 3 reports 4 at
      // position 1 and never reaches 9. An empty list skips the loop and so fits a dimension of
      // any size.
      for (size_t j = 0; j < s->dim_size[d]; ++j) {
        if (!inRange(s->index[d][j], size)) {
          std::fprintf(stderr, MSG_ARRAY_INCORRECT, d, j, s->index[d][j], d, size);
          std::fflush(stderr);
          return 0;
        }
      }
    }
  }
  return 1;
}

size_t index_spec_number_of_array_dimensions(const index_spec_t* s) {
  size_t n = 0;
  for (size_t d = 0; d < s->ndims; ++d) {
    // Scalar subscripts drop their dimension, so a[2, :, {1, 3}] counts 2.
    if (s->index_type[d] == 'A' || s->index_type[d] == 'W') ++n;
  }
  return n;
}

size_t* index_spec_alloc_provide_dim_size(const index_spec_t* s, const size_t* sizes) {
  size_t* counts = size_alloc(s->ndims);
  for (size_t d = 0; d < s->ndims; ++d) {
    // The presence of a list decides, not the letter. For a[2, :, {1, 3}] on sizes {4, 5, 6} the
    // result is {1, 5, 2}, which can serve as the limits of next_index.
    counts[d] = s->index[d] != nullptr
                    ? static_cast<size_t>(atLeast1(static_cast<modelica_integer>(s->dim_size[d])))
                    : sizes[d];
  }
  return counts;
}

modelica_integer atLeast1(modelica_integer x) { return x == 0 ? 1 : x; }

// Counters start at 0. With limits {2, 3}, {0, 2} becomes {1, 0} and returns 0, while {1, 2}
// becomes {0, 0} and returns 1. With n equal to 0 it returns 1 at once, so a loop that tests after
// its body runs exactly once.
int next_index(size_t n, size_t* counters, const size_t* limits) {
  // A counter is compared only after its increase, so a limit of 0 acts as 1.
  for (size_t d = n; d-- > 0;) {
    if (++counters[d] < limits[d]) return 0;
    counters[d] = 0;
  }
  return 1;
}

void print_size_array(size_t n, const size_t* sizes) {
  std::putchar('{');
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) std::putchar(',');
    std::printf(FMT_SIZE, sizes[i]);
  }
  std::puts("}");
}

void print_index_spec(const index_spec_t* s) {
  std::putchar('[');
  for (size_t d = 0; d < s->ndims; ++d) {
    if (d > 0) std::fputs(SPEC_SEPARATOR, stdout);
    switch (s->index_type[d]) {
      case 'A':
        std::putchar('{');
        for (size_t j = 0; j < s->dim_size[d]; ++j) {
          if (j > 0) std::putchar(',');
          std::printf(FMT_SUBSCRIPT, s->index[d][j]);
        }
        std::putchar('}');
        break;
      case 'W':
        std::putchar(':');
        break;
      case 'S':
        std::printf(FMT_SUBSCRIPT, s->index[d][0]);
        break;
      default:
        // An unknown letter is reported in place and the remaining dimensions are still printed.
        std::printf(FMT_INVALID_TYPE, s->index_type[d]);
    }
  }
  std::putchar(']');
  std::fflush(stdout);
}
