/* Logging vocabulary (levels, subsystems, verbosities) and the two basic log outputs:
 * through a logger binding and immediately to the standard streams. */
#ifndef OSKM_LOG_MINIMAL_H
#define OSKM_LOG_MINIMAL_H

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "c_runtime/ascent_export.h"

/* ---- Levels, subsystems, labels ---- */

/* Importance of a message; higher values are more detailed. */
enum debug_log_level_t : uint32_t {
  LOG_ERROR = 0,
  LOG_WARNING = 1,
  LOG_MINIMAL = 2,
  LOG_NORMAL = 3,
  LOG_VERBOSE = 4,
  LOG_DEBUG = 5
};

/* Origin of a message, one bit each; the bit position is the slot in subsysVerbosities. */
enum debug_subsys_t : uint32_t {
  SUBSYS_GENERAL = 1,
  SUBSYS_EVENT = 2,
  SUBSYS_LIN_SYS = 4,
  SUBSYS_NONLIN_SYS = 8,
  SUBSYS_INIT = 16,
  SUBSYS_INPUT = 32,
  SUBSYS_COM = 64,
  SUBSYS_DSS = 128,
  SUBSYS_MESSAGE = 256,
  SUBSYS_FMU_WRAPPER = 512,
  SUBSYS_TERMINATE = 1024,
  SUBSYS_ASSERT = 2048
};

/* Number of subsystems, the size of subsysVerbosities. */
#define SUBSYS_COUNT 12

/* Block of the generated code that holds an equation system. */
enum debug_blt_label_t : uint32_t { BLT_INIT = 0, BLT_ODE = 1 };

/* SUBSYS_MESSAGE | SUBSYS_FMU_WRAPPER | SUBSYS_TERMINATE | SUBSYS_ASSERT (0xF00); part of
 * the library's exported interface, not read inside. */
extern "C" ASCENT_EXPORT const uint32_t LOG_NORMAL_SUBSYSTEMS;

/* One verbosity per subsystem slot, all 0 at load. Written only by setSubsysVerbosities;
 * never lowered again by the runtime. */
extern uint32_t subsysVerbosities[SUBSYS_COUNT];

/* 1 when the verbosity of `subsys` (one bit) is at least `level`, else 0. No exception
 * for errors and warnings: with all verbosities 0 only LOG_ERROR gives 1. */
int debugActiveSubsys(debug_log_level_t level, debug_subsys_t subsys);

/* Results of setSubsysVerbosities. */
enum { VERBOSITY_SET = 0, VERBOSITY_REFUSED = 1 };

/* Sets the verbosity of every subsystem whose bit is set in `mask` to `level`.
 * Returns VERBOSITY_REFUSED and changes nothing when level < LOG_MINIMAL, else
 * VERBOSITY_SET. Bits above SUBSYS_ASSERT are ignored. */
int setSubsysVerbosities(debug_log_level_t level, uint32_t mask);

/* Constant texts. Subsystem texts fall back to those of SUBSYS_GENERAL for a value that is
 * not one of the twelve bits; level texts give "" for a level above LOG_DEBUG. */
const char* subsysStr(debug_subsys_t subsys);      /* "general", "event", ... */
const char* subsysHeader(debug_subsys_t subsys);   /* "[GENERAL]: ", "[EVENT]: ", ... */
const char* verbosityStr(debug_log_level_t level); /* "error" ... "debug" */
const char* levelHeader(debug_log_level_t level);  /* "[ERROR]" ... "[DEBUG]" */
const char* bltLabelStr(debug_blt_label_t label);  /* "ode" for BLT_ODE, "init" otherwise */

/* True when a message of this level and subsystem passes the log filter: errors and
 * warnings always, higher levels when debugActiveSubsys says so. */
static inline int oskm_log_passes(debug_log_level_t level, debug_subsys_t subsys) {
  return level < LOG_MINIMAL || debugActiveSubsys(level, subsys);
}

/* ---- Logger binding ---- */

/* Log function of a binding. The runtime calls it with exactly these four arguments:
 * `message` is the finished text, to be taken as plain text, never as a format. */
typedef void (*oskm_log_fn_t)(void* userData, debug_log_level_t level, debug_subsys_t subsys,
                              const char* message, ...);

/* Logger binding supplied by the embedding layer, which owns it. */
struct oskm_callbacks_t {
  oskm_log_fn_t logger;
  void* userData; /* handed back as the first argument of every call */
};

/* Size of MSG_BUFFER; a formatted message holds at most MSG_BUFFER_SIZE - 2
 * characters. */
#define MSG_BUFFER_SIZE 1024

/* Process-wide buffer of the last formatted message (shared with the log queue). */
extern char MSG_BUFFER[MSG_BUFFER_SIZE];

/* Formats the message into MSG_BUFFER (cut at MSG_BUFFER_SIZE - 2 characters) and hands it to the
 * binding's logger. Does nothing when the message does not pass the filter; a passing
 * message without a binding (null) is printed as by oskm_log_immediate_fmt. */
void oskm_log_msg_fmt(const oskm_callbacks_t* callbacks, debug_log_level_t level,
                      debug_subsys_t subsys, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

/* Prints a passing message at once: errors with "[ERROR]: " and warnings with
 * "[WARNING]: " on standard error (after flushing standard output), other levels on
 * standard output; then the subsystem header, the text (not cut) and a newline. */
void oskm_log_immediate_fmt(debug_log_level_t level, debug_subsys_t subsys, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void oskm_log_immediate_vfmt(debug_log_level_t level, debug_subsys_t subsys, const char* format,
                             va_list args) __attribute__((format(printf, 3, 0)));

#endif
