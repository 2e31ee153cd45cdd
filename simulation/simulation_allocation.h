/* Allocation and release of the value arrays of the model data record by DATA_FLAGS bit. */
#ifndef SIMULATION_ALLOCATION_H
#define SIMULATION_ALLOCATION_H

#include <stddef.h>
#include <stdint.h>

#include "simulation/simulation_data.h"

extern "C" {

/* Creates the arrays that flags select (and the flag-independent ones) with their initial
 * contents and sets the initial counters. Returns SIM_EXIT_NORMAL (0);
 * SIM_EXIT_OUT_OF_MEMORY (102) when an array could not be allocated; or
 * SIM_EXIT_MODELICA_ERROR (99) when a string start value does not fit its
 * STRING_CHAR_ELEMENTS buffer (after logging "String parameter value exceeds maximum string
 * length (%zu): %s", through the record's binding or, without one, on standard error). On
 * failure every array it made is released again and its pointer is null, so the record can
 * still be given to freeDataMembers. The generated constructor calls it. */
int allocateDataMembers(DATA* data, DATA_FLAGS flags);

/* Releases what allocateDataMembers made under flags and nulls the pointers; a null record
 * does nothing. The generated destructor calls it. */
void freeDataMembers(DATA* data, DATA_FLAGS flags);

}  // extern "C"

/* Gives clock `clockIndex` `count` zeroed sub-clock records unless it has them already.
 * An allocation failure leaves the clock without sub-clocks. */
void allocateSubClocks(DATA* data, uint64_t clockIndex, uint64_t count);

#endif
