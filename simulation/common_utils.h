/* Shared helpers of the engine: tolerant equality of doubles and path joining. */
#ifndef COMMON_UTILS_H
#define COMMON_UTILS_H

#include <string>

/* True when a == b, or when |a - b| < max(|a|, |b|) * 4 * eps + 2^-1019 (eight times the
 * smallest normal double). False when either is a NaN. */
bool minEpsFrom(double a, double b, double eps);

/* True when a == b, or when |a - b| < max(|a|, |b|) * 2^-52; no absolute floor. False when
 * either is a NaN. */
bool minEps2From(double a, double b);

/* `directory`, then "/" unless `directory` is exactly "/", then `fileName`. */
std::string filenameAppend(const char* directory, const std::string& fileName);

#endif
