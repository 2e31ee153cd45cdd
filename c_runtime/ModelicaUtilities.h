/* The Modelica utility functions: messages, warnings, errors that end the simulation,
 * and result strings for external functions. */
#ifndef MODELICA_UTILITIES_H
#define MODELICA_UTILITIES_H

#include <stdarg.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Messages: printed on standard output behind "[MESSAGE]: " (no newline added), only when
 * the ModelicaMessage subsystem is active at LOG_NORMAL. */
void ModelicaMessage(const char* string);
void ModelicaFormatMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ModelicaVFormatMessage(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

/* Warnings: always printed on standard error behind "[WARNING]: " (no newline added). */
void ModelicaWarning(const char* string);
void ModelicaFormatWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ModelicaVFormatWarning(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

/* Errors: print "[ERROR]: " and the text on standard error, then throw
 * TerminateSimulationException with the exit code (99 where none is given). The
 * formatting variants carry the text cut at 999 characters; the plain ones carry it
 * whole. They never return. */
__attribute__((noreturn)) void ModelicaError(const char* string);
__attribute__((noreturn)) void ModelicaErrorWithExitCode(int exitCode, const char* string);
__attribute__((noreturn)) void ModelicaFormatError(const char* format, ...)
    __attribute__((format(printf, 1, 2)));
__attribute__((noreturn)) void ModelicaVFormatError(const char* format, va_list args)
    __attribute__((format(printf, 1, 0)));
__attribute__((noreturn)) void ModelicaFormatErrorWithExitCode(int exitCode, const char* format,
                                                               ...)
    __attribute__((format(printf, 2, 3)));
__attribute__((noreturn)) void ModelicaVFormatErrorWithExitCode(int exitCode, const char* format,
                                                                va_list args)
    __attribute__((format(printf, 2, 0)));

/* Heap room for a text of `len` characters and its terminator, owned by the caller
 * (free). ModelicaAllocateString raises a Modelica error (exit code 99) when the heap has
 * no room; the WithErrorReturn variant returns null instead. */
char* ModelicaAllocateString(size_t len);
char* ModelicaAllocateStringWithErrorReturn(size_t len);

#ifdef __cplusplus
}
#endif

#endif
