/* Tolerant equality of doubles and path joining. */
#include "simulation/common_utils.h"

#include <cmath>
#include <cstring>

namespace {
// Eight times the smallest normal double (2^-1019): keeps values near zero equal.
constexpr double MIN_EPS_FLOOR = 1.7800590868057611e-307;
}  // namespace

bool minEpsFrom(double a, double b, double eps) {
  if (a == b) return true;
  return std::fmax(std::fabs(a), std::fabs(b)) * 4.0 * eps + MIN_EPS_FLOOR > std::fabs(a - b);
}

bool minEps2From(double a, double b) {
  if (a == b) return true;
  return std::fmax(std::fabs(a), std::fabs(b)) * DBL_EPSILON > std::fabs(a - b);
}

std::string filenameAppend(const char* directory, const std::string& fileName) {
  std::string path(directory);
  if (path != "/") path += '/';
  return path + fileName;
}
