/* FMI 2.0 types and function signatures of the common and co-simulation
 * function sets, declared as the FMI 2.0 standard defines them. */
#ifndef ASCENT_FMI2_TYPES_H
#define ASCENT_FMI2_TYPES_H

#include <stddef.h>

#include "c_runtime/ascent_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Defines the binary interface between an importer and this FMU: plain C types, callbacks the
   importer supplies, and exported functions with C linkage. The importer passes its callbacks to
   fmi2Instantiate, gets an opaque handle back and gives it to the later calls. It then sets up the
   experiment, enters and leaves initialization mode, alternates setting values, stepping and
   reading values, and finally terminates and frees the instance. Sizes, enumerator values and
   signatures must stay as they are, since importers are compiled separately against the same
   standard. */
typedef void* fmi2Component;
/* Belongs to the importer; it is only handed back to it as the first argument of the logger and of
   stepFinished. */
typedef void* fmi2ComponentEnvironment;
typedef void* fmi2FMUstate;
/* A key to a variable, meaningful only together with its base type: by the standard, a real and an
   integer variable may share the same number. */
typedef unsigned int fmi2ValueReference;
typedef double fmi2Real;
typedef int fmi2Integer;
/* An int, not a C++ bool, so its size matches in C importers. Code should test against zero, as a
   caller may pass a true value other than 1. */
typedef int fmi2Boolean;
typedef char fmi2Char;
/* Null-terminated text; the pointer alone says nothing about who owns it. */
typedef const fmi2Char* fmi2String;
typedef char fmi2Byte;

#define fmi2True 1
#define fmi2False 0

/* The enumerations have int as their underlying type: an importer may pass
 * any integer, and reading a value outside the listed set is well defined. */
typedef enum : int {
  /* Severity grows from fmi2OK to fmi2Fatal, but fmi2Pending breaks the order: 5 is the largest
     value and yet no failure. A test such as status > fmi2Warning would wrongly count it as one. */
  fmi2OK = 0,
  fmi2Warning = 1,
  fmi2Discard = 2,
  fmi2Error = 3,
  fmi2Fatal = 4,
  fmi2Pending = 5
} fmi2Status;

/* Instantiation accepts only fmi2CoSimulation; a request with 0 is answered with a null handle. */
typedef enum : int { fmi2ModelExchange = 0, fmi2CoSimulation = 1 } fmi2Type;

typedef enum : int {
  /* The kind decides which of the fmi2Get...Status functions fits, because the answers differ in
     type. */
  fmi2DoStepStatus = 0,
  fmi2PendingStatus = 1,
  fmi2LastSuccessfulTime = 2,
  fmi2Terminated = 3
} fmi2StatusKind;

/* message is a printf-style format for the trailing arguments, so text containing a literal % has
   to be passed as an argument to "%s" or have it doubled. */
typedef void (*fmi2CallbackLogger)(fmi2ComponentEnvironment, fmi2String instanceName, fmi2Status,
                                   fmi2String category, fmi2String message, ...);
/* Takes a count and an element size like calloc, and by the standard returns zeroed memory, or
   null on failure. */
typedef void* (*fmi2CallbackAllocateMemory)(size_t nobj, size_t size);
typedef void (*fmi2CallbackFreeMemory)(void*);
/* By the standard, called when a step that returned fmi2Pending has completed. */
typedef void (*fmi2StepFinished)(fmi2ComponentEnvironment, fmi2Status);

/* The importer fills this record and the FMU reads it by position, so the member order is part of
   the interface. Instantiation copies the record into the instance, so later changes to the
   importer's struct go unseen. */
typedef struct {
  fmi2CallbackLogger logger;
  fmi2CallbackAllocateMemory allocateMemory;
  fmi2CallbackFreeMemory freeMemory;
  fmi2StepFinished stepFinished;
  fmi2ComponentEnvironment componentEnvironment;
} fmi2CallbackFunctions;

/* Inquiry */
ASCENT_EXPORT const char* fmi2GetTypesPlatform(void);
ASCENT_EXPORT const char* fmi2GetVersion(void);
/* Usable right after instantiation. The names are compared exactly, including case. */
ASCENT_EXPORT fmi2Status fmi2SetDebugLogging(fmi2Component c, fmi2Boolean loggingOn,
                                             size_t nCategories, const fmi2String categories[]);

/* Lifecycle */
ASCENT_EXPORT fmi2Component fmi2Instantiate(fmi2String instanceName, fmi2Type fmuType,
                                            fmi2String fmuGUID, fmi2String fmuResourceLocation,
                                            const fmi2CallbackFunctions* functions,
                                            fmi2Boolean visible, fmi2Boolean loggingOn);
/* The last call for a handle, made once; also needed after fmi2Terminate. */
ASCENT_EXPORT void fmi2FreeInstance(fmi2Component c);
/* By the standard, comes before fmi2EnterInitializationMode. */
ASCENT_EXPORT fmi2Status fmi2SetupExperiment(fmi2Component c, fmi2Boolean toleranceDefined,
                                             fmi2Real tolerance, fmi2Real startTime,
                                             fmi2Boolean stopTimeDefined, fmi2Real stopTime);
ASCENT_EXPORT fmi2Status fmi2EnterInitializationMode(fmi2Component c);
/* By the standard, stepping may begin once this has succeeded. */
ASCENT_EXPORT fmi2Status fmi2ExitInitializationMode(fmi2Component c);
ASCENT_EXPORT fmi2Status fmi2Terminate(fmi2Component c);
ASCENT_EXPORT fmi2Status fmi2Reset(fmi2Component c);

/* Values by value reference */
ASCENT_EXPORT fmi2Status fmi2GetReal(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                     fmi2Real value[]);
/* In the value functions nvr counts the entries of both vr and value, and entry i of one belongs
   to entry i of the other. */
ASCENT_EXPORT fmi2Status fmi2GetInteger(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                        fmi2Integer value[]);
ASCENT_EXPORT fmi2Status fmi2GetBoolean(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                        fmi2Boolean value[]);
/* The caller supplies room for nvr pointers, not for characters. */
ASCENT_EXPORT fmi2Status fmi2GetString(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                       fmi2String value[]);
ASCENT_EXPORT fmi2Status fmi2SetReal(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                     const fmi2Real value[]);
ASCENT_EXPORT fmi2Status fmi2SetInteger(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                        const fmi2Integer value[]);
ASCENT_EXPORT fmi2Status fmi2SetBoolean(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                        const fmi2Boolean value[]);
ASCENT_EXPORT fmi2Status fmi2SetString(fmi2Component c, const fmi2ValueReference vr[], size_t nvr,
                                       const fmi2String value[]);

/* FMU state and directional derivatives */
ASCENT_EXPORT fmi2Status fmi2GetFMUstate(fmi2Component c, fmi2FMUstate* FMUstate);
ASCENT_EXPORT fmi2Status fmi2SetFMUstate(fmi2Component c, fmi2FMUstate FMUstate);
ASCENT_EXPORT fmi2Status fmi2FreeFMUstate(fmi2Component c, fmi2FMUstate* FMUstate);
ASCENT_EXPORT fmi2Status fmi2SerializedFMUstateSize(fmi2Component c, fmi2FMUstate FMUstate,
                                                    size_t* size);
ASCENT_EXPORT fmi2Status fmi2SerializeFMUstate(fmi2Component c, fmi2FMUstate FMUstate,
                                               fmi2Byte serializedState[], size_t size);
ASCENT_EXPORT fmi2Status fmi2DeSerializeFMUstate(fmi2Component c, const fmi2Byte serializedState[],
                                                 size_t size, fmi2FMUstate* FMUstate);
/* vUnknown_ref and dvUnknown have nUnknown entries, vKnown_ref and dvKnown have nKnown; the two
   counts are independent. */
ASCENT_EXPORT fmi2Status fmi2GetDirectionalDerivative(fmi2Component c,
                                                      const fmi2ValueReference vUnknown_ref[],
                                                      size_t nUnknown,
                                                      const fmi2ValueReference vKnown_ref[],
                                                      size_t nKnown, const fmi2Real dvKnown[],
                                                      fmi2Real dvUnknown[]);

/* Co-simulation */
ASCENT_EXPORT fmi2Status fmi2SetRealInputDerivatives(fmi2Component c, const fmi2ValueReference vr[],
                                                     size_t nvr, const fmi2Integer order[],
                                                     const fmi2Real value[]);
/* vr, order and value all have nvr entries. */
ASCENT_EXPORT fmi2Status fmi2GetRealOutputDerivatives(fmi2Component c,
                                                      const fmi2ValueReference vr[], size_t nvr,
                                                      const fmi2Integer order[], fmi2Real value[]);
/* By the standard, the communication point equals the end of the previous step, or the start time
   for the first one. */
ASCENT_EXPORT fmi2Status fmi2DoStep(fmi2Component c, fmi2Real currentCommunicationPoint,
                                    fmi2Real communicationStepSize,
                                    fmi2Boolean noSetFMUStatePriorToCurrentPoint);
ASCENT_EXPORT fmi2Status fmi2CancelStep(fmi2Component c);
ASCENT_EXPORT fmi2Status fmi2GetStatus(fmi2Component c, const fmi2StatusKind s, fmi2Status* value);
ASCENT_EXPORT fmi2Status fmi2GetRealStatus(fmi2Component c, const fmi2StatusKind s,
                                           fmi2Real* value);
ASCENT_EXPORT fmi2Status fmi2GetIntegerStatus(fmi2Component c, const fmi2StatusKind s,
                                              fmi2Integer* value);
ASCENT_EXPORT fmi2Status fmi2GetBooleanStatus(fmi2Component c, const fmi2StatusKind s,
                                              fmi2Boolean* value);
ASCENT_EXPORT fmi2Status fmi2GetStringStatus(fmi2Component c, const fmi2StatusKind s,
                                             fmi2String* value);

#ifdef __cplusplus
}
#endif

#endif
