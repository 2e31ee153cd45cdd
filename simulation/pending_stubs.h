/* Stand-ins for engine parts that are not built yet; delete each when its real one lands. */
#ifndef PENDING_STUBS_H
#define PENDING_STUBS_H

#include <stdint.h>

#include "simulation/simulation_data.h"

/* initializeOverDetermined (declared in simulation_init.h) logs this error and returns -1. */
#define MSG_LEAST_SQUARES_UNAVAILABLE \
  "Least-squares initialization of over-determined initial systems is not available."

#endif
