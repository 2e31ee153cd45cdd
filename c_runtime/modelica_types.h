/* Modelica scalar kinds shared by the runtime, the engine and the generated model. */
#ifndef MODELICA_TYPES_H
#define MODELICA_TYPES_H

#include <stdint.h>

typedef double modelica_real;
typedef int64_t modelica_integer;
typedef int8_t modelica_boolean;

#endif
