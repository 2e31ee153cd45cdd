/* Sizes of memory requests computed from their arguments (a length + 1, a product of
 * dimension sizes), saturated instead of wrapped: a result beyond size_t is SIZE_MAX. No
 * pool and no heap can hand out SIZE_MAX elements or bytes, so the allocator refuses such
 * a request as too large, where a wrapped size would be granted and its memory handed out
 * again by the next request. */
#ifndef SIZE_ARITHMETIC_H
#define SIZE_ARITHMETIC_H

#include <stddef.h>
#include <stdint.h>

/* a + b, or SIZE_MAX when the sum passes size_t. */
inline size_t saturated_size_sum(size_t a, size_t b) {
  size_t sum;
  return __builtin_add_overflow(a, b, &sum) ? SIZE_MAX : sum;
}

/* a * b, or SIZE_MAX when the product passes size_t. A saturated factor stays saturated
 * in later sums and products, except times 0, which gives the true product 0. */
inline size_t saturated_size_product(size_t a, size_t b) {
  size_t product;
  return __builtin_mul_overflow(a, b, &product) ? SIZE_MAX : product;
}

#endif
