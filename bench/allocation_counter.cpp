/* The interposed allocation functions: each counts the call and hands it on to the C
 * library's own implementation. */
#include "bench/allocation_counter.h"

#include <stddef.h>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t size);
}

namespace {

// Plain globals: the allocator runs before any constructor and from any thread of the
// benchmark library, which only allocates while counting is off.
bool counting = false;
size_t counted = 0;

inline void note() {
  if (counting) ++counted;
}

}  // namespace

namespace allocation_counter {

void enable(bool on) { counting = on; }
size_t count() { return counted; }

}  // namespace allocation_counter

extern "C" {

void* malloc(size_t size) {
  note();
  return __libc_malloc(size);
}

void* calloc(size_t n, size_t size) {
  note();
  return __libc_calloc(n, size);
}

void* realloc(void* p, size_t size) {
  note();
  return __libc_realloc(p, size);
}
}
