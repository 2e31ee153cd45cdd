/* Modelica strings: terminated texts whose characters live in the char pool, their
 * assignment, concatenation and the conversions of values into strings. */
#ifndef MODELICA_STRING_H
#define MODELICA_STRING_H

#include <stddef.h>

#include "c_runtime/memory_pool.h"
#include "c_runtime/modelica_types.h"

/* A terminated character text, normally in the char pool. A text stored by assignment or
 * concatenation must be shorter than STRING_CHAR_ELEMENTS characters. The
 * operations take the address of a string variable (the handle) as destination. */
typedef char* modelica_string;

/* 1 when the handle is not null. */
int modelica_string_ok(const modelica_string* a);

/* Characters before the terminator. */
size_t modelica_string_length(const char* a);

/* ---- Allocation in the char pool (exhaustion: Modelica error, exit code 102) ---- */

/* Points the handle at n + 1 new characters (contents undefined). An n + 1 beyond size_t
 * is refused like any request too large for the pool. */
void alloc_modelica_string(modelica_string* dest, size_t n);
/* Points the handle at a new pool copy of `text`. */
void init_modelica_string(modelica_string* dest, const char* text);
/* init_modelica_string with the arguments swapped. */
void copy_modelica_string(const char* source, modelica_string* dest);
/* Gives the text's length + 1 characters back to the char pool (last in, first out). The
 * handle must not be null (checked). */
void free_modelica_string(modelica_string* a);

/* ---- Writing into the destination's existing characters ----
 * The caller gives the handle room for the result (normally STRING_CHAR_ELEMENTS characters). */

/* Copies `source` with its terminator; it must be shorter than STRING_CHAR_ELEMENTS
 * characters (checked). */
void assign_modelica_string(modelica_string* dest, const char* source);
/* Writes first, then second and a terminator; together they must be shorter than
 * STRING_CHAR_ELEMENTS characters (checked). */
void cat_modelica_string(modelica_string* dest, const char* first, const char* second);

/* Conversions. Each formats into a scratch text of STRING_CHAR_ELEMENTS characters and
 * assigns it; a result of STRING_CHAR_ELEMENTS characters or more raises ModelicaFormatError (exit
 * code 99) and leaves the destination unchanged. Padding with blanks to minLen goes on the right
 * when leftJustified, on the left otherwise. */

/* The value in %g style with signifDigits significant digits. */
void modelica_real_to_modelica_string(modelica_string* dest, modelica_real value,
                                      modelica_integer minLen, modelica_boolean leftJustified,
                                      modelica_integer signifDigits);
/* The full 64-bit value in decimal. */
void modelica_integer_to_modelica_string(modelica_string* dest, modelica_integer value,
                                         modelica_integer minLen, modelica_boolean leftJustified);
/* The text, padded; a longer text is not cut. */
void modelica_string_to_modelica_string(modelica_string* dest, const char* value,
                                        modelica_integer minLen, modelica_boolean leftJustified);
/* "true" for a non-zero value, "false" for 0. */
void modelica_boolean_to_modelica_string(modelica_string* dest, modelica_boolean value);
/* names[value - 1]; value counts from 1. */
void modelica_enumeration_to_modelica_string(modelica_string* dest, modelica_integer value,
                                             const char* const* names);

/* Conversions with a caller's format: the body of one printf conversion without its "%"
 * (such as "8.3f", "-10d", "s"). Accepted: flags "-+ #0", a decimal width, "." and a
 * decimal precision, and one conversion letter of the value's kind (Real: e E f F g G;
 * Integer: d i o u x X, applied to all 64 bits; String: s), at most 38 characters. Any
 * other format raises ModelicaFormatError (exit code 99) before anything is formatted. */
void modelica_real_to_modelica_string_format(modelica_string* dest, modelica_real value,
                                             const char* format);
void modelica_integer_to_modelica_string_format(modelica_string* dest, modelica_integer value,
                                                const char* format);
void modelica_string_to_modelica_string_format(modelica_string* dest, const char* value,
                                               const char* format);

#endif
