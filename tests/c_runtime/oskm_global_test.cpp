// Tests of the process-wide record pointer.
#include "c_runtime/oskm_global.h"

#include <gtest/gtest.h>

namespace {

TEST(GlobalData, IsNullAtLoadAndSetBySetGlobalData) {
  EXPECT_EQ(globalData, nullptr);
  int storage = 0;
  // Only the address is compared and the record is not read here, so an int can supply it.
  DATA* record = reinterpret_cast<DATA*>(&storage);
  setGlobalData(record);
  EXPECT_EQ(globalData, record);
  // Null goes back in before storage leaves scope.
  setGlobalData(nullptr);
  EXPECT_EQ(globalData, nullptr);
}

}  // namespace
