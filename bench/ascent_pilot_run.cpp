/* Runs the BENCH scenario once on a unit loaded at run time (build/ascent_fmu.so or the
 * library of any other build), for measuring the deliverable itself under callgrind:
 *   ascent_pilot_run [UNIT.so]
 * Prints the outputs at the stop time; exits with 1 when the unit cannot be loaded or a call
 * fails. */
#include <dlfcn.h>
#include <stdio.h>

#include "support/ascent_pilot_experiment.h"

namespace {

void quietLogger(fmi2ComponentEnvironment, fmi2String, fmi2Status, fmi2String, fmi2String, ...) {}

template <typename F>
bool resolve(void* library, const char* name, F* function) {
  *function = reinterpret_cast<F>(dlsym(library, name));
  if (*function == nullptr) fprintf(stderr, "ascent_pilot_run: %s not found\n", name);
  return *function != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "build/ascent_fmu.so";
  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    fprintf(stderr, "ascent_pilot_run: %s\n", dlerror());
    return 1;
  }
  ascent_pilot::Fmi2Functions fmi{};
  decltype(&fmi2GetReal) getReal = nullptr;
  if (!resolve(library, "fmi2Instantiate", &fmi.instantiate) ||
      !resolve(library, "fmi2SetDebugLogging", &fmi.setDebugLogging) ||
      !resolve(library, "fmi2SetupExperiment", &fmi.setupExperiment) ||
      !resolve(library, "fmi2SetReal", &fmi.setReal) ||
      !resolve(library, "fmi2EnterInitializationMode", &fmi.enterInitializationMode) ||
      !resolve(library, "fmi2ExitInitializationMode", &fmi.exitInitializationMode) ||
      !resolve(library, "fmi2DoStep", &fmi.doStep) ||
      !resolve(library, "fmi2FreeInstance", &fmi.freeInstance) ||
      !resolve(library, "fmi2GetReal", &getReal)) {
    return 1;
  }

  const fmi2CallbackFunctions callbacks = {quietLogger, nullptr, nullptr, nullptr, nullptr};
  int status = 0;
  {
    ascent_pilot::ExperimentRun run(ascent_pilot::kBench, &callbacks, fmi);
    if (!run.initialize()) {
      fprintf(stderr, "ascent_pilot_run: initialization failed\n");
      return 1;
    }
    for (size_t k = 0; k < run.steps() && status == 0; ++k) {
      if (run.step(k) != fmi2OK) {
        fprintf(stderr, "ascent_pilot_run: fmi2DoStep failed at step %zu\n", k);
        status = 1;
      }
    }
    fmi2Real y[3];
    if (status == 0 &&
        getReal(run.instance(), &ascent_pilot::kStateAndOutputRefs[2], 3, y) == fmi2OK) {
      printf("y at %.17g: %.17g %.17g %.17g\n", ascent_pilot::kBench.stop, y[0], y[1], y[2]);
    }
  }
  dlclose(library);
  return status;
}
