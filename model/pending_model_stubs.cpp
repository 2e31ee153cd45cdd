/* Stand-ins for AscentPilot functions that later work builds; delete each when it lands. */
#include "simulation/model_interface.h"
#include "simulation/simulation_data.h"

/* Equations (replaced by the model's equations): they compute nothing yet. */
int initial_function() { return 0; }
