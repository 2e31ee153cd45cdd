/* Tolerant equality of doubles and path joining. */
#include "simulation/common_utils.h"

#include <cmath>
#include <cstring>

std::string filenameAppend(const char* directory, const std::string& fileName) {
  std::string path(directory);
  if (path != "/") path += '/';
  return path + fileName;
}
