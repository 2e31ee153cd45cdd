// Small FMI 2.0 co-simulation importer: loads a unit, runs one experiment, prints its outputs as
// CSV.
//
// Usage: ascent_import [options] [LIBRARY]   (LIBRARY defaults to build/ascent_fmu.so)
// The CSV (time and the outputs "y[1]".."y[3]") goes to standard output; the unit's log
// entries and the importer's own messages go to standard error.
#include <dlfcn.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fmi/fmi2_types.h"

namespace {

// Exit codes of the importer.
constexpr int kExitOk = 0;
constexpr int kExitFmiFailure = 1;  // a unit's call failed (Error, Fatal, Discard, Pending)
constexpr int kExitUsage = 2;       // bad command line
constexpr int kExitLoad = 3;        // library not loadable or an FMI function missing

const char* const kDefaultLibrary = "build/ascent_fmu.so";
const char* const kInstanceName = "ascent";

// The outputs printed on every row, by value reference, with their names.
const fmi2ValueReference kOutputRefs[] = {60, 61, 62};
const char* const kOutputNames[] = {"y[1]", "y[2]", "y[3]"};
constexpr size_t kOutputCount = sizeof(kOutputRefs) / sizeof(kOutputRefs[0]);

// The 34 functions of the FMI 2.0 common and co-simulation function sets.
// clang-format off
#define ASCENT_FMI2_FUNCTIONS(X)                                                              \
  X(fmi2GetTypesPlatform) X(fmi2GetVersion) X(fmi2SetDebugLogging) X(fmi2Instantiate)         \
  X(fmi2FreeInstance) X(fmi2SetupExperiment) X(fmi2EnterInitializationMode)                   \
  X(fmi2ExitInitializationMode) X(fmi2Terminate) X(fmi2Reset) X(fmi2GetReal)                  \
  X(fmi2GetInteger) X(fmi2GetBoolean) X(fmi2GetString) X(fmi2SetReal) X(fmi2SetInteger)       \
  X(fmi2SetBoolean) X(fmi2SetString) X(fmi2GetFMUstate) X(fmi2SetFMUstate)                    \
  X(fmi2FreeFMUstate) X(fmi2SerializedFMUstateSize) X(fmi2SerializeFMUstate)                  \
  X(fmi2DeSerializeFMUstate) X(fmi2GetDirectionalDerivative) X(fmi2SetRealInputDerivatives)   \
  X(fmi2GetRealOutputDerivatives) X(fmi2DoStep) X(fmi2CancelStep) X(fmi2GetStatus)            \
  X(fmi2GetRealStatus) X(fmi2GetIntegerStatus) X(fmi2GetBooleanStatus) X(fmi2GetStringStatus)
// clang-format on

// Pointers into the loaded library, typed after the project's own declarations.
struct Fmi2Functions {
#define ASCENT_DECLARE_POINTER(name) decltype(&::name) name = nullptr;
  ASCENT_FMI2_FUNCTIONS(ASCENT_DECLARE_POINTER)
#undef ASCENT_DECLARE_POINTER
};

struct ValueSetting {
  fmi2ValueReference vr;
  fmi2Real value;
};

struct Options {
  double start = 0.0;
  double stop = 3600.0;
  double step = 10.0;
  double tolerance = 1e-6;
  bool logging = false;
  std::vector<ValueSetting> settings;
  std::string library = kDefaultLibrary;
};

const char* statusName(fmi2Status status) {
  switch (status) {
    case fmi2OK:
      return "OK";
    case fmi2Warning:
      return "Warning";
    case fmi2Discard:
      return "Discard";
    case fmi2Error:
      return "Error";
    case fmi2Fatal:
      return "Fatal";
    case fmi2Pending:
      return "Pending";
  }
  return "unknown status";
}

// The unit's logger: the FMI standard makes the message a printf format for the arguments
// that follow, so it is formatted here before it is printed.
void printLogEntry(fmi2ComponentEnvironment, fmi2String instanceName, fmi2Status status,
                   fmi2String category, fmi2String message, ...) {
  va_list args;
  va_start(args, message);
  va_list sizing;
  va_copy(sizing, args);
  int length = std::vsnprintf(nullptr, 0, message, sizing);
  va_end(sizing);
  std::string text;
  if (length > 0) {
    text.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(&text[0], text.size(), message, args);
    text.resize(static_cast<size_t>(length));
  }
  va_end(args);
  std::fprintf(stderr, "[%s] %s (%s): %s\n", statusName(status), instanceName, category,
               text.c_str());
}

void* allocateZeroed(size_t count, size_t size) { return std::calloc(count, size); }

void usage(FILE* to) {
  std::fprintf(to,
               "Usage: ascent_import [options] [LIBRARY]\n"
               "Runs one co-simulation experiment on an FMI 2.0 unit (LIBRARY, default %s)\n"
               "and prints time and the outputs y[1], y[2], y[3] as CSV on standard output.\n"
               "Options:\n"
               "  --start T       start time (default 0)\n"
               "  --stop T        stop time (default 3600)\n"
               "  --step H        communication step size (default 10)\n"
               "  --tolerance E   relative tolerance (default 1e-6)\n"
               "  --set VR=VALUE  set the real variable with value reference VR before\n"
               "                  initialization (repeatable)\n"
               "  --logging       instantiate with logging on\n"
               "  --help          print this text\n"
               "Exit codes: 0 run completed, 1 a call of the unit failed, 2 bad command line,\n"
               "3 library not loadable or an FMI function missing.\n",
               kDefaultLibrary);
}

// Parses the whole text as a real number; an empty text, trailing characters or an
// overflowing value are refused.
bool parseReal(const char* text, double& value) {
  if (*text == '\0' || std::isspace(static_cast<unsigned char>(*text))) return false;
  char* end = nullptr;
  errno = 0;
  double parsed = std::strtod(text, &end);
  if (*end != '\0') return false;
  if (errno == ERANGE && std::isinf(parsed)) return false;
  value = parsed;
  return true;
}

// Parses a decimal value reference: digits only, within the range of fmi2ValueReference.
bool parseValueReference(const char* text, fmi2ValueReference& vr) {
  if (*text == '\0') return false;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
  }
  errno = 0;
  unsigned long long parsed = std::strtoull(text, nullptr, 10);
  if (errno == ERANGE || parsed > UINT_MAX) return false;
  vr = static_cast<fmi2ValueReference>(parsed);
  return true;
}

// Fills the options from the command line; returns false with a message on a bad one.
bool parseOptions(int argc, char** argv, Options& options, bool& helpOnly) {
  bool libraryGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help") {
      helpOnly = true;
      return true;
    }
    if (arg == "--logging") {
      options.logging = true;
      continue;
    }
    if (arg == "--start" || arg == "--stop" || arg == "--step" || arg == "--tolerance" ||
        arg == "--set") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "ascent_import: %s needs a value\n", arg.c_str());
        return false;
      }
      const char* value = argv[++i];
      if (arg == "--set") {
        const char* equals = std::strchr(value, '=');
        ValueSetting setting{};
        if (equals == nullptr ||
            !parseValueReference(std::string(value, equals).c_str(), setting.vr) ||
            !parseReal(equals + 1, setting.value)) {
          std::fprintf(stderr, "ascent_import: --set expects VR=VALUE, got \"%s\"\n", value);
          return false;
        }
        options.settings.push_back(setting);
        continue;
      }
      double number = 0.0;
      if (!parseReal(value, number) || !std::isfinite(number)) {
        std::fprintf(stderr, "ascent_import: %s expects a finite number, got \"%s\"\n", arg.c_str(),
                     value);
        return false;
      }
      if (arg == "--start") options.start = number;
      if (arg == "--stop") options.stop = number;
      if (arg == "--step") options.step = number;
      if (arg == "--tolerance") options.tolerance = number;
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "ascent_import: unknown option %s\n", arg.c_str());
      return false;
    }
    if (libraryGiven) {
      std::fprintf(stderr, "ascent_import: more than one library given\n");
      return false;
    }
    options.library = arg;
    libraryGiven = true;
  }
  if (!(options.step > 0.0)) {
    std::fprintf(stderr, "ascent_import: the step size must be positive\n");
    return false;
  }
  if (options.stop < options.start) {
    std::fprintf(stderr, "ascent_import: the stop time lies before the start time\n");
    return false;
  }
  if (!(options.tolerance > 0.0)) {
    std::fprintf(stderr, "ascent_import: the tolerance must be positive\n");
    return false;
  }
  return true;
}

// Loads the library with local binding and resolves every FMI function by its plain name;
// reports each missing one. A path without a slash is taken relative to the current
// directory, not looked up in the library search path.
void* loadLibrary(const std::string& library, Fmi2Functions& fns) {
  std::string path = library.find('/') == std::string::npos ? "./" + library : library;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::fprintf(stderr, "ascent_import: cannot load %s: %s\n", library.c_str(), dlerror());
    return nullptr;
  }
  bool complete = true;
#define ASCENT_RESOLVE(name)                                                                      \
  fns.name = reinterpret_cast<decltype(fns.name)>(dlsym(handle, #name));                          \
  if (fns.name == nullptr) {                                                                      \
    std::fprintf(stderr, "ascent_import: %s: missing FMI function %s\n", library.c_str(), #name); \
    complete = false;                                                                             \
  }
  ASCENT_FMI2_FUNCTIONS(ASCENT_RESOLVE)
#undef ASCENT_RESOLVE
  if (!complete) {
    dlclose(handle);
    return nullptr;
  }
  return handle;
}

// Drives one instance through the experiment.
class Run {
 public:
  Run(const Fmi2Functions& fns, const Options& options) : fns(fns), options(options) {}

  int execute() {
    callbacks = {printLogEntry, allocateZeroed, std::free, nullptr, nullptr};
    // The importer has no model description: GUID and resource location are left empty.
    component = fns.fmi2Instantiate(kInstanceName, fmi2CoSimulation, "", "", &callbacks, fmi2False,
                                    options.logging ? fmi2True : fmi2False);
    if (component == nullptr) {
      std::fprintf(stderr, "ascent_import: fmi2Instantiate returned no instance\n");
      return kExitFmiFailure;
    }
    if (!check(fns.fmi2SetupExperiment(component, fmi2True, options.tolerance, options.start,
                                       fmi2True, options.stop),
               "fmi2SetupExperiment"))
      return fail();
    for (const ValueSetting& setting : options.settings) {
      if (!check(fns.fmi2SetReal(component, &setting.vr, 1, &setting.value), "fmi2SetReal"))
        return fail();
    }
    if (!check(fns.fmi2EnterInitializationMode(component), "fmi2EnterInitializationMode"))
      return fail();
    if (!check(fns.fmi2ExitInitializationMode(component), "fmi2ExitInitializationMode"))
      return fail();

    std::printf("time");
    for (const char* name : kOutputNames) std::printf(",%s", name);
    std::printf("\n");
    if (!printRow(options.start)) return fail();

    // Communication points are start + i * step, computed from i to avoid drift; the last
    // one is the stop time, which also absorbs a remainder within rounding of a full step.
    double time = options.start;
    for (unsigned long long i = 1; time < options.stop; ++i) {
      double next = options.start + static_cast<double>(i) * options.step;
      if (next > options.stop || options.stop - next <= 1e-9 * options.step) next = options.stop;
      if (!(next > time)) {
        std::fprintf(stderr, "ascent_import: the step size is too small to advance from %.17g\n",
                     time);
        return fail();
      }
      fmi2Status status = fns.fmi2DoStep(component, time, next - time, fmi2True);
      if (status == fmi2Discard && terminationRequested()) {
        std::fprintf(stderr, "ascent_import: the unit requested termination at t = %.17g\n", time);
        return finish();
      }
      if (!check(status, "fmi2DoStep")) return fail();
      time = next;
      if (!printRow(time)) return fail();
    }
    return finish();
  }

 private:
  // OK and Warning let the run go on; any other status ends it.
  bool check(fmi2Status status, const char* function) {
    if (status == fmi2OK) return true;
    std::fprintf(stderr, "ascent_import: %s returned %s\n", function, statusName(status));
    lastStatus = status;
    return status == fmi2Warning;
  }

  bool printRow(double time) {
    fmi2Real values[kOutputCount];
    if (!check(fns.fmi2GetReal(component, kOutputRefs, kOutputCount, values), "fmi2GetReal"))
      return false;
    std::printf("%.17g", time);
    for (fmi2Real value : values) std::printf(",%.17g", value);
    std::printf("\n");
    return true;
  }

  // After a Discard of fmi2DoStep: whether the unit asks to end the simulation.
  bool terminationRequested() {
    fmi2Boolean terminated = fmi2False;
    fmi2Status status = fns.fmi2GetBooleanStatus(component, fmi2Terminated, &terminated);
    return status == fmi2OK && terminated == fmi2True;
  }

  int finish() {
    if (!check(fns.fmi2Terminate(component), "fmi2Terminate")) return fail();
    fns.fmi2FreeInstance(component);
    return kExitOk;
  }

  // Ends a failed run. After Fatal the instance may not be called again, not even freed.
  int fail() {
    std::fflush(stdout);
    if (lastStatus != fmi2Fatal) fns.fmi2FreeInstance(component);
    return kExitFmiFailure;
  }

  const Fmi2Functions& fns;
  const Options& options;
  fmi2CallbackFunctions callbacks{};
  fmi2Component component = nullptr;
  fmi2Status lastStatus = fmi2OK;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool helpOnly = false;
  if (!parseOptions(argc, argv, options, helpOnly)) {
    usage(stderr);
    return kExitUsage;
  }
  if (helpOnly) {
    usage(stdout);
    return kExitOk;
  }
  Fmi2Functions fns;
  void* handle = loadLibrary(options.library, fns);
  if (handle == nullptr) return kExitLoad;
  int result = Run(fns, options).execute();
  std::fflush(stdout);
  dlclose(handle);
  return result;
}
