// A tiny FMI 2.0 co-simulation unit for the importer's tests: y[1] = time, y[2] = the number
// of steps taken, y[3] = the input at value reference 221, with faults injected on request.
//
// The environment variable ASCENT_TEST_FMU_FAIL="FUNCTION:STATUS[:TIME]" makes FUNCTION
// return STATUS (fmi2Instantiate: no instance for a status of Error or above); for
// fmi2DoStep only from communication point TIME on. "terminate:TIME" makes fmi2DoStep
// return Discard with a termination request from TIME on. Built with
// ASCENT_TEST_FMU_OMIT_CANCEL_STEP, the library lacks fmi2CancelStep.
#include <cstdlib>
#include <cstring>
#include <string>

#include "fmi/fmi2_types.h"

namespace {

// State of the one unit. fmi2SetReal writes height, fmi2DoStep advances time and steps, and
// fmi2GetReal reads all three back.
struct Instance {
  // Kept as a pointer, not copied: the importer's structure must stay valid until fmi2FreeInstance
  // has logged its message.
  const fmi2CallbackFunctions* callbacks = nullptr;
  std::string name;
  bool loggingOn = false;
  double time = 0.0;
  double steps = 0.0;
  double height = 0.0;
  bool terminated = false;
};

// One instance at a time, in static storage: nothing leaks when the importer may not free it.
Instance theInstance;
// Set by a successful fmi2Instantiate and cleared by fmi2FreeInstance; in between, a second
// instantiation gets no instance.
bool instanceInUse = false;

// The defaults mean no fault: an empty function name matches none of the names tested, and from =
// 0 applies from time 0 on.
struct Fault {
  std::string function;
  int status = fmi2OK;
  double from = 0.0;
};

// Parses the variable afresh on each call. "fmi2DoStep:3:20" has its colons at positions 10 and
// 12, which gives function fmi2DoStep, status 3 and from 20.
Fault readFault() {
  Fault fault;
  const char* spec = std::getenv("ASCENT_TEST_FMU_FAIL");
  if (spec == nullptr) return fault;
  std::string text = spec;
  size_t first = text.find(':');
  fault.function = text.substr(0, first);
  if (first == std::string::npos) return fault;
  size_t second = text.find(':', first + 1);
  // This form has no status: the text after the first colon is the time, so "terminate:20" gives
  // from = 20 and leaves the status at OK.
  if (fault.function == "terminate") {
    fault.from = std::atof(text.c_str() + first + 1);
    return fault;
  }
  // Without a second colon the length is a huge number, which substr cuts off at the end of the
  // text.
  fault.status = std::atoi(text.substr(first + 1, second - first - 1).c_str());
  if (second != std::string::npos) fault.from = std::atof(text.c_str() + second + 1);
  return fault;
}

// Writes whatever loggingOn says, and needs the callbacks that fmi2Instantiate stores. The text
// goes through "%s", so a percent sign in it is not taken as a format.
void log(fmi2Status status, const char* category, const char* text) {
  theInstance.callbacks->logger(theInstance.callbacks->componentEnvironment,
                                theInstance.name.c_str(), status, category, "%s", text);
}

// The injected status of a function, logged when it is not OK.
fmi2Status injected(const char* function) {
  Fault fault = readFault();
  // Also the way out for a normal run, where the function name is empty.
  if (fault.function != function || fault.status == fmi2OK) return fmi2OK;
  std::string text = std::string("injected fault in ") + function;
  log(static_cast<fmi2Status>(fault.status), "logStatusError", text.c_str());
  return static_cast<fmi2Status>(fault.status);
}

}  // namespace

extern "C" {

const char* fmi2GetTypesPlatform(void) { return "default"; }
const char* fmi2GetVersion(void) { return "2.0"; }

fmi2Status fmi2SetDebugLogging(fmi2Component, fmi2Boolean, size_t, const fmi2String[]) {
  return fmi2OK;
}

fmi2Component fmi2Instantiate(fmi2String instanceName, fmi2Type, fmi2String, fmi2String,
                              const fmi2CallbackFunctions* functions, fmi2Boolean,
                              fmi2Boolean loggingOn) {
  if (instanceInUse) return nullptr;
  // Clears the time, step count, input and termination flag left by an earlier instance.
  theInstance = Instance{};
  // Must be stored before injected() is called, since that may log through it.
  theInstance.callbacks = functions;
  theInstance.name = instanceName;
  theInstance.loggingOn = loggingOn == fmi2True;
  // The status order is OK, Warning, Discard, Error, Fatal, Pending, so an injected Warning or
  // Discard still yields an instance.
  if (injected("fmi2Instantiate") >= fmi2Error) return nullptr;
  // Set after the fault check, so a refused instantiation leaves the unit free for another try.
  instanceInUse = true;
  return &theInstance;
}

void fmi2FreeInstance(fmi2Component) {
  // The importer's tests look for this text to learn whether the instance was released.
  log(fmi2OK, "logDebug", "instance freed");
  instanceInUse = false;
}

fmi2Status fmi2SetupExperiment(fmi2Component, fmi2Boolean toleranceDefined, fmi2Real tolerance,
                               fmi2Real startTime, fmi2Boolean stopTimeDefined,
                               fmi2Real stopTime) {
  // Makes y[1] show the start time in the first row, before a step is taken.
  theInstance.time = startTime;
  // Formatted by the importer: the arguments follow the format.
  if (theInstance.loggingOn)
    theInstance.callbacks->logger(theInstance.callbacks->componentEnvironment,
                                  theInstance.name.c_str(), fmi2OK, "logInfo",
                                  "experiment %d %g %g %d %g", toleranceDefined, tolerance,
                                  startTime, stopTimeDefined, stopTime);
  // The start time is stored and the entry logged even when an error is injected here.
  return injected("fmi2SetupExperiment");
}

fmi2Status fmi2EnterInitializationMode(fmi2Component) {
  return injected("fmi2EnterInitializationMode");
}
fmi2Status fmi2ExitInitializationMode(fmi2Component) {
  return injected("fmi2ExitInitializationMode");
}
fmi2Status fmi2Terminate(fmi2Component) {
  // Logged before the injected status is fetched, so the entry appears for a failing termination
  // too.
  log(fmi2OK, "logDebug", "terminated");
  return injected("fmi2Terminate");
}
fmi2Status fmi2Reset(fmi2Component) { return fmi2OK; }

fmi2Status fmi2GetReal(fmi2Component, const fmi2ValueReference vr[], size_t nvr,
                       fmi2Real value[]) {
  // An unknown reference ends the loop with Error; values before it have already been written.
  for (size_t i = 0; i < nvr; ++i) {
    switch (vr[i]) {
      case 60: value[i] = theInstance.time; break;
      case 61: value[i] = theInstance.steps; break;
      // The input is written at reference 221 but read back at 62; asking fmi2GetReal for 221
      // gives Error.
      case 62: value[i] = theInstance.height; break;
      default: return fmi2Error;
    }
  }
  // The values are filled in before the injected status is returned.
  return injected("fmi2GetReal");
}

fmi2Status fmi2SetReal(fmi2Component, const fmi2ValueReference vr[], size_t nvr,
                       const fmi2Real value[]) {
  for (size_t i = 0; i < nvr; ++i) {
    // Stops at the first reference other than 221; entries ahead of it stay set.
    if (vr[i] != 221) {
      log(fmi2Error, "logStatusError", "unknown value reference");
      return fmi2Error;
    }
    theInstance.height = value[i];
  }
  return fmi2OK;
}

// The unit has real variables alone, so access to the other types is answered with Error. The
// functions still have to exist, because the importer refuses a library that lacks an FMI
// function.
fmi2Status fmi2GetInteger(fmi2Component, const fmi2ValueReference[], size_t, fmi2Integer[]) {
  return fmi2Error;
}
fmi2Status fmi2GetBoolean(fmi2Component, const fmi2ValueReference[], size_t, fmi2Boolean[]) {
  return fmi2Error;
}
fmi2Status fmi2GetString(fmi2Component, const fmi2ValueReference[], size_t, fmi2String[]) {
  return fmi2Error;
}
fmi2Status fmi2SetInteger(fmi2Component, const fmi2ValueReference[], size_t,
                          const fmi2Integer[]) {
  return fmi2Error;
}
fmi2Status fmi2SetBoolean(fmi2Component, const fmi2ValueReference[], size_t,
                          const fmi2Boolean[]) {
  return fmi2Error;
}
fmi2Status fmi2SetString(fmi2Component, const fmi2ValueReference[], size_t, const fmi2String[]) {
  return fmi2Error;
}

fmi2Status fmi2GetFMUstate(fmi2Component, fmi2FMUstate*) { return fmi2Error; }
fmi2Status fmi2SetFMUstate(fmi2Component, fmi2FMUstate) { return fmi2Error; }
fmi2Status fmi2FreeFMUstate(fmi2Component, fmi2FMUstate*) { return fmi2Error; }
fmi2Status fmi2SerializedFMUstateSize(fmi2Component, fmi2FMUstate, size_t*) { return fmi2Error; }
fmi2Status fmi2SerializeFMUstate(fmi2Component, fmi2FMUstate, fmi2Byte[], size_t) {
  return fmi2Error;
}
fmi2Status fmi2DeSerializeFMUstate(fmi2Component, const fmi2Byte[], size_t, fmi2FMUstate*) {
  return fmi2Error;
}
fmi2Status fmi2GetDirectionalDerivative(fmi2Component, const fmi2ValueReference[], size_t,
                                        const fmi2ValueReference[], size_t, const fmi2Real[],
                                        fmi2Real[]) {
  return fmi2Error;
}
fmi2Status fmi2SetRealInputDerivatives(fmi2Component, const fmi2ValueReference[], size_t,
                                       const fmi2Integer[], const fmi2Real[]) {
  return fmi2Error;
}
fmi2Status fmi2GetRealOutputDerivatives(fmi2Component, const fmi2ValueReference[], size_t,
                                        const fmi2Integer[], fmi2Real[]) {
  return fmi2Error;
}

fmi2Status fmi2DoStep(fmi2Component, fmi2Real currentCommunicationPoint,
                      fmi2Real communicationStepSize, fmi2Boolean) {
  Fault fault = readFault();
  // Compares the start of the step: with from = 20 the step from 10 to 20 succeeds and the one
  // from 20 fails.
  if (currentCommunicationPoint >= fault.from) {
    if (fault.function == "terminate") {
      // Remembered for fmi2GetBooleanStatus, through which the importer can tell a termination
      // request from an ordinary Discard.
      theInstance.terminated = true;
      log(fmi2OK, "logInfo", "termination requested");
      return fmi2Discard;
    }
    // Gives OK when the fault names another function, and the step goes on. Any other status
    // returns here with time and step count unchanged.
    fmi2Status status = injected("fmi2DoStep");
    if (status != fmi2OK) return status;
  }
  // Taken from the importer's arguments, not from the unit's own previous time, so y[1] shows
  // exactly which points the importer passed.
  theInstance.time = currentCommunicationPoint + communicationStepSize;
  theInstance.steps += 1.0;
  return fmi2OK;
}

#ifndef ASCENT_TEST_FMU_OMIT_CANCEL_STEP
// Left out of the second build of the library, with which the tests check that a missing function
// is reported by name.
fmi2Status fmi2CancelStep(fmi2Component) { return fmi2OK; }
#endif

// Discard tells the caller that no such information is available; the value argument is not
// written.
fmi2Status fmi2GetStatus(fmi2Component, const fmi2StatusKind, fmi2Status*) { return fmi2Discard; }
fmi2Status fmi2GetRealStatus(fmi2Component, const fmi2StatusKind, fmi2Real*) {
  return fmi2Discard;
}
fmi2Status fmi2GetIntegerStatus(fmi2Component, const fmi2StatusKind, fmi2Integer*) {
  return fmi2Discard;
}
fmi2Status fmi2GetBooleanStatus(fmi2Component, const fmi2StatusKind kind, fmi2Boolean* value) {
  // The termination flag is the one status this unit can report.
  if (kind != fmi2Terminated) return fmi2Discard;
  *value = theInstance.terminated ? fmi2True : fmi2False;
  return fmi2OK;
}
fmi2Status fmi2GetStringStatus(fmi2Component, const fmi2StatusKind, fmi2String*) {
  return fmi2Discard;
}

}  // extern "C"
