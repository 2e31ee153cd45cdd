/* Counts the heap allocations of the process (malloc, calloc, realloc, and operator new,
 * which allocates through malloc) while counting is switched on. Linking
 * allocation_counter.cpp into an executable puts its malloc in front of the C library's. */
#ifndef BENCH_ALLOCATION_COUNTER_H
#define BENCH_ALLOCATION_COUNTER_H

#include <stddef.h>

namespace allocation_counter {

/* Switches counting on or off; counting is off at start. */
void enable(bool on);
/* Allocations counted so far. */
size_t count();

}  // namespace allocation_counter

#endif
