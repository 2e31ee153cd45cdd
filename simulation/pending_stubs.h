/* Stand-ins for engine parts that later work builds; delete each when its real one lands. */
#ifndef PENDING_STUBS_H
#define PENDING_STUBS_H

#include <stdint.h>

#include "simulation/simulation_data.h"

/* ---- Least-squares initialization (replaced by its own module) ---- */
/* initializeOverDetermined, declared in simulation_init.h: stand-in returns 0 */

#endif
