/* Stand-in bodies for functions that later work builds; see pending_stubs.h. */
#include "simulation/pending_stubs.h"

#include "simulation/simulation_init.h"

int32_t initializeOverDetermined(DATA*, InitializationMethod) { return 0; }

