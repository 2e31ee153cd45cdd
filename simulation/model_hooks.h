/* Hooks that every generated model provides and the engine calls by name at fixed points of a simulation. */
#ifndef SIMULATION_MODEL_HOOKS_H
#define SIMULATION_MODEL_HOOKS_H

#include "simulation/simulation_data.h"

/* Each hook works on the record that localData designates; a model that uses
 * none of the features leaves them empty. */
extern "C" {

/* External objects: built before the initialization, released with the group arrays. */
void constructExternalObjects(void);
void destructExternalObjects(void);

/* Sample declarations of the model. */
void setSampleInfo(void);

/* Whether a step event is pending; pool memory used inside is released. */
bool checkForStepEvents(DATA* data);
/* Handles a pending step event; returns 0. Pool memory used inside is released. */
int handleStepEvents(DATA* data);

/* Copies the inputs to where the equations read them; returns 0. */
int input_function(void);
/* Copies the output variables into DATA::outputs; returns 0. */
int output_function(void);

/* Resolves a modelica:// resource; a model without resources ends the
 * simulation with TerminateSimulationException (exit code 101). */
[[noreturn]] void resolveModelicaURIDomain(const char* uri);

/* Switches the model into sandbox mode; returns 0. */
int enterSandboxMode(void);

}  // extern "C"

#endif
