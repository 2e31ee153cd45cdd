/* Stand-in for the least-squares initialization of over-determined initial systems, which
 * this unit does not provide yet (its model never asks for it); see pending_stubs.h. */
#include "simulation/pending_stubs.h"

#include "c_runtime/oskm_log.h"

/* A model that asks for least squares fails its initialization instead of going on with
 * unsolved initial equations. */
int32_t initializeOverDetermined(DATA* data, InitializationMethod) {
  oskm_log_msg_fmt(data->callbacks, LOG_ERROR, SUBSYS_INIT, "%s",
                   MSG_LEAST_SQUARES_UNAVAILABLE);
  return INITIALIZE_LEAST_SQUARES_FAILED;
}
