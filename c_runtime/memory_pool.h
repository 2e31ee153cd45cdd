/* Ten fixed-capacity memory pools for the scratch memory of model evaluation: bump
 * allocation, last-in-first-out release and release by mark. */
#ifndef MEMORY_POOL_H
#define MEMORY_POOL_H

#include <stddef.h>
#include <stdint.h>

#include "c_runtime/modelica_types.h"

/* Pool capacities, in elements. */
#define REAL_BUFFER_CAPACITY ((size_t)10000000)
#define INTEGER_BUFFER_CAPACITY ((size_t)1000000)
#define STRING_BUFFER_CAPACITY ((size_t)5000)
#define BOOLEAN_BUFFER_CAPACITY ((size_t)1000000)
#define SIZE_BUFFER_CAPACITY ((size_t)1000000)
#define INDEX_BUFFER_CAPACITY ((size_t)1000000)
#define CHAR_BUFFER_CAPACITY ((size_t)20000000)
#define RECORD_BUFFER_CAPACITY ((size_t)1000000)
#define EXT_C_INTEGER_BUFFER_CAPACITY ((size_t)100000)
#define F2C_INTEGER_BUFFER_CAPACITY ((size_t)100000)

/* Characters of the buffer that each string slot receives. */
#define STRING_CHAR_ELEMENTS 3000

/* Fill counters of the ten pools (elements in use = index of the next free element).
 * A copy is a mark. */
struct memory_state_t {
  size_t real_buffer_ptr;
  size_t integer_buffer_ptr;
  size_t string_buffer_ptr;
  size_t boolean_buffer_ptr;
  size_t size_buffer_ptr;
  size_t index_buffer_ptr;
  size_t char_buffer_ptr;
  size_t record_buffer_ptr;
  size_t ext_c_integer_buffer_ptr;
  size_t f2c_integer_buffer_ptr;
};

/* The process-wide counters, shared by every instance; all 0 at load. */
extern memory_state_t current_state;

/* ---- Marks ---- */

/* A copy of current_state. Inline: every equation function takes a mark. */
inline memory_state_t get_memory_state(void) { return current_state; }
/* Sets every counter to the mark's value: releases everything allocated since the mark
 * (and undoes releases made since). */
inline void restore_memory_state(const memory_state_t& state) { current_state = state; }
/* A mark taken at construction and restored at destruction: whatever the scope takes from
 * the pools goes back on every way out of it. */
class PoolMark {
 public:
  PoolMark() : mark(get_memory_state()) {}
  PoolMark(const PoolMark&) = delete;
  PoolMark& operator=(const PoolMark&) = delete;
  ~PoolMark() { restore_memory_state(mark); }

 private:
  memory_state_t mark;
};

/* Prints the title and nine counters (not the size pool's) on standard output. */
void print_current_state(void);

/* ---- Allocation ----
 * Each allocator hands out the next n elements of its pool (not initialised, except by
 * the calloc variants) and returns the address of the first. When fewer than n elements
 * are free it raises ModelicaFormatErrorWithExitCode with exit code 102 and the pool's
 * message, leaving the counter unchanged. n = 0 returns the next free address. */

modelica_real* real_alloc(size_t n);
modelica_real* real_calloc(size_t n);
void* real_alloc_void(size_t n);

modelica_integer* integer_alloc(size_t n);
modelica_integer* integer_calloc(size_t n);
void* integer_alloc_void(size_t n);

/* n string slots, each pointed at its own STRING_CHAR_ELEMENTS characters of the char
 * pool. */
char** string_alloc(size_t n);

modelica_boolean* boolean_alloc(size_t n);
modelica_boolean* boolean_calloc(size_t n);
void* boolean_alloc_void(size_t n);

size_t* size_alloc(size_t n);
size_t** index_alloc(size_t n);
char* char_alloc(size_t n);

uint64_t* record_alloc(size_t n);
void* record_alloc_void(size_t n);

int* ext_c_integer_alloc(size_t n);
int* ext_c_boolean_alloc(size_t n);
int* f2c_integer_alloc(size_t n);
int* f2c_logical_alloc(size_t n);

/* ---- Release ----
 * Lowers the pool's counter by n: gives back the last n elements handed out, so releases
 * come in reverse order of allocation. Releasing more than is in use breaks the
 * contract and aborts. string_free lowers only the string pool's counter. */

void real_free(size_t n);
void integer_free(size_t n);
void string_free(size_t n);
void boolean_free(size_t n);
void size_free(size_t n);
void index_free(size_t n);
void char_free(size_t n);
void record_free(size_t n);
void ext_c_integer_free(size_t n);
void ext_c_boolean_free(size_t n);
void f2c_integer_free(size_t n);
void f2c_boolean_free(size_t n);

#endif
