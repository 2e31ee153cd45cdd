/* Modelica strings over the char pool and the conversions of values into strings. */
#include "c_runtime/modelica_string.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "c_runtime/ModelicaUtilities.h"
#include "c_runtime/oskm_assert.h"
#include "c_runtime/size_arithmetic.h"

namespace {
constexpr const char* MSG_FORMAT_REFUSED = "Invalid format \"%s\" for a %s value.";
constexpr const char* MSG_RESULT_TOO_LONG =
    "String conversion result exceeds the maximum string length of %d characters.";
constexpr const char* MSG_CONVERSION_FAILED = "String conversion of a %s value failed.";

constexpr const char* KIND_REAL = "Real";
constexpr const char* KIND_INTEGER = "Integer";
constexpr const char* KIND_STRING = "String";

constexpr const char* LETTERS_REAL = "eEfFgG";
constexpr const char* LETTERS_INTEGER = "diouxX";
constexpr const char* LETTERS_STRING = "s";
constexpr const char* FORMAT_FLAGS = "-+ #0";
// Longest accepted format body (after the "%").
constexpr size_t MAX_FORMAT_BODY = 38;

// Scratch text of every conversion; a result must fit with its terminator.
constexpr int SCRATCH_SIZE = STRING_CHAR_ELEMENTS;
constexpr int MAX_STRING_LENGTH = STRING_CHAR_ELEMENTS - 1;

// Widths at or beyond this give a result that cannot be stored.
constexpr modelica_integer MAX_WIDTH = STRING_CHAR_ELEMENTS;
// A double has fewer than 800 significant decimal digits; more precision changes nothing
// in %g output, so larger requests are capped where printf can take them.
constexpr modelica_integer MAX_SIGNIFICANT_DIGITS = STRING_CHAR_ELEMENTS;

// Raises the error for a snprintf result that does not fit the scratch text.
void checkFormatted(int n, const char* kind) {
  if (n < 0) ModelicaFormatError(MSG_CONVERSION_FAILED, kind);
  if (n >= SCRATCH_SIZE) ModelicaFormatError(MSG_RESULT_TOO_LONG, MAX_STRING_LENGTH);
}

// Width argument of a "*" conversion: negative for left justification, as printf
// reads it. Widths whose result could not be stored raise the length error.
int checkedWidth(modelica_integer minLen, modelica_boolean leftJustified) {
  if (minLen >= MAX_WIDTH || minLen <= -MAX_WIDTH) {
    ModelicaFormatError(MSG_RESULT_TOO_LONG, MAX_STRING_LENGTH);
  }
  const int width = static_cast<int>(minLen);
  return (leftJustified && width > 0) ? -width : width;
}

// The decimal digits body[from, to), or STRING_CHAR_ELEMENTS in their place when their
// value is larger.
std::string boundedNumber(const char* body, size_t from, size_t to) {
  modelica_integer value = 0;
  for (size_t k = from; k < to && value <= STRING_CHAR_ELEMENTS; ++k) {
    value = value * 10 + (body[k] - '0');
  }
  if (value <= STRING_CHAR_ELEMENTS) return std::string(body + from, to - from);
  return std::to_string(STRING_CHAR_ELEMENTS);
}

// The printf format "%<body>" for a caller's conversion body of the given letters, with
// `lengthModifier` put before the letter; refuses any other body.
// A width or precision above STRING_CHAR_ELEMENTS is lowered to it: printf spends seconds
// and gigabytes on one such as 2000000000, and the lowered one gives the same text (a
// double has fewer significant digits than that, and every other conversion gives a result
// too long to be stored either way).
std::string checkedFormat(const char* body, const char* letters, const char* lengthModifier,
                          const char* kind) {
  const size_t len = std::strlen(body);
  size_t i = 0;
  while (i < len && std::strchr(FORMAT_FLAGS, body[i]) != nullptr) ++i;
  const size_t flagsEnd = i;
  while (i < len && body[i] >= '0' && body[i] <= '9') ++i;
  const size_t widthEnd = i;
  size_t precisionEnd = i;
  if (i < len && body[i] == '.') {
    ++i;
    while (i < len && body[i] >= '0' && body[i] <= '9') ++i;
    precisionEnd = i;
  }
  // Exactly one conversion letter must remain, and it must be the last character.
  if (len == 0 || len > MAX_FORMAT_BODY || i + 1 != len ||
      std::strchr(letters, body[i]) == nullptr) {
    ModelicaFormatError(MSG_FORMAT_REFUSED, body, kind);
  }
  std::string format = "%";
  format.append(body, flagsEnd);
  format += boundedNumber(body, flagsEnd, widthEnd);
  if (precisionEnd > widthEnd) {
    format += '.';
    format += boundedNumber(body, widthEnd + 1, precisionEnd);
  }
  format += lengthModifier;
  format += body[len - 1];
  return format;
}
}  // namespace

int modelica_string_ok(const modelica_string* a) { return a != nullptr ? 1 : 0; }

size_t modelica_string_length(const char* a) { return std::strlen(a); }

void alloc_modelica_string(modelica_string* dest, size_t n) {
  // n + 1 saturates instead of wrapping to 0, so the largest n is refused by the pool.
  *dest = char_alloc(saturated_size_sum(n, 1));
}

void init_modelica_string(modelica_string* dest, const char* text) {
  const size_t length = modelica_string_length(text);
  alloc_modelica_string(dest, length);
  std::memcpy(*dest, text, length + 1);
}

void copy_modelica_string(const char* source, modelica_string* dest) {
  init_modelica_string(dest, source);
}

void free_modelica_string(modelica_string* a) {
  OSKM_ASSERT(modelica_string_ok(a));
  char_free(modelica_string_length(*a) + 1);
}

void assign_modelica_string(modelica_string* dest, const char* source) {
  OSKM_ASSERT(modelica_string_length(source) < STRING_CHAR_ELEMENTS);
  std::memmove(*dest, source, modelica_string_length(source) + 1);
}

void cat_modelica_string(modelica_string* dest, const char* first, const char* second) {
  const size_t len1 = modelica_string_length(first);
  const size_t len2 = modelica_string_length(second);
  OSKM_ASSERT((len1 + len2) < STRING_CHAR_ELEMENTS);
  std::memmove(*dest, first, len1);
  std::memmove(*dest + len1, second, len2 + 1);
}

void modelica_real_to_modelica_string(modelica_string* dest, modelica_real value,
                                      modelica_integer minLen, modelica_boolean leftJustified,
                                      modelica_integer signifDigits) {
  const int width = checkedWidth(minLen, leftJustified);
  // A negative precision counts as none, as printf reads it.
  const int digits = static_cast<int>(signifDigits > MAX_SIGNIFICANT_DIGITS
                                          ? MAX_SIGNIFICANT_DIGITS
                                          : (signifDigits < 0 ? -1 : signifDigits));
  char scratch[SCRATCH_SIZE];
  checkFormatted(std::snprintf(scratch, sizeof scratch, "%*.*g", width, digits, value), KIND_REAL);
  assign_modelica_string(dest, scratch);
}

void modelica_integer_to_modelica_string(modelica_string* dest, modelica_integer value,
                                         modelica_integer minLen, modelica_boolean leftJustified) {
  const int width = checkedWidth(minLen, leftJustified);
  char scratch[SCRATCH_SIZE];
  checkFormatted(
      std::snprintf(scratch, sizeof scratch, "%*lld", width, static_cast<long long>(value)),
      KIND_INTEGER);
  assign_modelica_string(dest, scratch);
}

void modelica_string_to_modelica_string(modelica_string* dest, const char* value,
                                        modelica_integer minLen, modelica_boolean leftJustified) {
  const int width = checkedWidth(minLen, leftJustified);
  char scratch[SCRATCH_SIZE];
  checkFormatted(std::snprintf(scratch, sizeof scratch, "%*s", width, value), KIND_STRING);
  assign_modelica_string(dest, scratch);
}

void modelica_boolean_to_modelica_string(modelica_string* dest, modelica_boolean value) {
  assign_modelica_string(dest, value ? "true" : "false");
}

void modelica_enumeration_to_modelica_string(modelica_string* dest, modelica_integer value,
                                             const char* const* names) {
  std::strcpy(*dest, names[value - 1]);
}

void modelica_real_to_modelica_string_format(modelica_string* dest, modelica_real value,
                                             const char* format) {
  const std::string checked = checkedFormat(format, LETTERS_REAL, "", KIND_REAL);
  char scratch[SCRATCH_SIZE];
  // The format was checked above to be exactly one conversion of a double.
  checkFormatted(std::snprintf(scratch, sizeof scratch, checked.c_str(), value), KIND_REAL);
  assign_modelica_string(dest, scratch);
}

void modelica_integer_to_modelica_string_format(modelica_string* dest, modelica_integer value,
                                                const char* format) {
  const std::string checked = checkedFormat(format, LETTERS_INTEGER, "ll", KIND_INTEGER);
  char scratch[SCRATCH_SIZE];
  // Exactly one conversion of a long long, checked above.
  checkFormatted(
      std::snprintf(scratch, sizeof scratch, checked.c_str(), static_cast<long long>(value)),
      KIND_INTEGER);
  assign_modelica_string(dest, scratch);
}

void modelica_string_to_modelica_string_format(modelica_string* dest, const char* value,
                                               const char* format) {
  const std::string checked = checkedFormat(format, LETTERS_STRING, "", KIND_STRING);
  char scratch[SCRATCH_SIZE];
  // Exactly one conversion of a text, checked above.
  checkFormatted(std::snprintf(scratch, sizeof scratch, checked.c_str(), value), KIND_STRING);
  assign_modelica_string(dest, scratch);
}
