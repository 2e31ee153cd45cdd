/* Allocation and release of the value arrays of the model data record by DATA_FLAGS bit. */
#ifndef SIMULATION_ALLOCATION_H
#define SIMULATION_ALLOCATION_H

#include <stddef.h>
#include <stdint.h>

#include "simulation/simulation_data.h"

/* allocateDataMembers and freeDataMembers are declared in simulation_data.h, beside the
 * generated constructor and destructor that call them.
 *
 * allocateDataMembers: returns 0, SIM_EXIT_OUT_OF_MEMORY (102) when an array could not be
 * allocated, or SIM_EXIT_MODELICA_ERROR (99) when a string start value has 3000 characters
 * or more (after logging "String parameter value exceeds maximum string length (%zu): %s",
 * through the record's binding or, without one, on standard error). On failure every array
 * it made is released again and its pointer is null. */

/* Gives clock `clockIndex` `count` zeroed sub-clock records unless it has them already.
 * An allocation failure leaves the clock without sub-clocks. */
void allocateSubClocks(DATA* data, uint64_t clockIndex, uint64_t count);

#endif
