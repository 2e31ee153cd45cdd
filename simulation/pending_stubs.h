/* Stand-ins for engine parts that are not built yet; delete each when its real one lands. */
#ifndef PENDING_STUBS_H
#define PENDING_STUBS_H

#include <stdint.h>

#include "simulation/simulation_data.h"
#include "simulation/simulation_init.h"

/* Logged by initializeOverDetermined, which fails. */
#define MSG_LEAST_SQUARES_UNAVAILABLE \
  "Least-squares initialization of over-determined initial systems is not available."

/* Least-squares initialization of an over-determined system: INITIALIZE_DONE for success
 * or nothing to do, INITIALIZE_LEAST_SQUARES_FAILED for failure. The stand-in logs
 * MSG_LEAST_SQUARES_UNAVAILABLE and fails. */
int32_t initializeOverDetermined(DATA* data, InitializationMethod method);

#endif
