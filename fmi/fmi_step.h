/* The co-simulation step fmi2DoStep with its event handling, and the two real-derivative
 * functions. The handle argument c is the FMUInstance pointer; the exports run these inside
 * fmiGuarded (fmi_export_util.h). */
#ifndef FMI_FMI_STEP_H
#define FMI_FMI_STEP_H

#include <stddef.h>

#include "fmi/fmi2_types.h"
#include "fmi/fmi_impl.h"

/* ---- Communication step ---- */
fmi2Status oskFmi2DoStep(fmi2Component c, double currentCommunicationPoint,
                         double communicationStepSize, int noSetFMUStatePriorToCurrentPoint);
fmi2Status oskFmi2SetRealInputDerivatives(fmi2Component c, const fmi2ValueReference vr[],
                                          size_t nvr, const fmi2Integer order[],
                                          const fmi2Real value[]);
fmi2Status oskFmi2GetRealOutputDerivatives(fmi2Component c, const fmi2ValueReference vr[],
                                           size_t nvr, const fmi2Integer order[], fmi2Real value[]);
/* Event mode, event iteration, continuous-time mode; Discard when the model requested
 * termination, else OK. A completed iteration marks the derivatives up to date
 * (derivativesUpToDate). */
fmi2Status handleEvent(FMUInstance* c);

#endif
