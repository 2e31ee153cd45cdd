/* Process-wide basics of the runtime: Modelica scalar kinds, the current data record
 * pointer and the always-on contract check. */
#ifndef OSKM_GLOBAL_H
#define OSKM_GLOBAL_H

#include <stdint.h>

/* Modelica scalar kinds shared by the runtime, the engine and the generated model. */
typedef double modelica_real;
typedef int64_t modelica_integer;
typedef int8_t modelica_boolean;

/* The model data record; its layout belongs to the simulation engine. */
struct DATA;

/* The record of the most recently instantiated unit; null until the first
 * setGlobalData. It is not cleared when that instance is freed. */
extern DATA* globalData;

/* Stores `data` in globalData. */
void setGlobalData(DATA* data);

/* Reports a broken contract on standard error (file, line, function and the failed
 * condition) and aborts the process. Never returns. */
[[noreturn]] void oskm_assert_fail(const char* condition, const char* file, int line,
                                   const char* function);

/* Contract check that stays active in every build type (unlike assert, which
 * NDEBUG removes): a false condition prints its text and aborts. */
#define OSKM_ASSERT(cond) ((cond) ? (void)0 : oskm_assert_fail(#cond, __FILE__, __LINE__, __func__))

#endif
