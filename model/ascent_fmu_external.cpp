/* External-object and resource hooks of AscentPilot, which has neither. */
#include "c_runtime/ModelicaUtilities.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_error_codes.h"

namespace {
const char* const MSG_NO_RESOURCE_RESOLVER =
    "Unexpected use of Modelica.Utilities.Files.loadResource; no implementation has been generated "
    "due to failure to detect its use at build time.";
}

extern "C" {

void constructExternalObjects(void) {}

void destructExternalObjects(void) {}

void resolveModelicaURIDomain(const char* /*uri*/) {
  ModelicaErrorWithExitCode(SIM_EXIT_INTERNAL_ERROR, MSG_NO_RESOURCE_RESOLVER);
}

}  // extern "C"
