/* The unit has no least-squares initialization: a model asking for it must fail. */
#include <gtest/gtest.h>

#include <cstring>

#include "simulation/simulation_init.h"
#include "support/recording_logger.h"

TEST(InitializeOverDetermined, FailsWithAnErrorInsteadOfReportingSuccess) {
  RecordingLogger logger;
  DATA data;
  std::memset(&data, 0, sizeof data);
  data.callbacks = logger.callbacks();

  EXPECT_EQ(-1, initializeOverDetermined(&data, INIT_METHOD_DEFAULT));
  ASSERT_EQ(1u, logger.entries().size());
  EXPECT_EQ(LOG_ERROR, logger.entries()[0].level);
  EXPECT_EQ(SUBSYS_INIT, logger.entries()[0].subsys);
  EXPECT_EQ(MSG_LEAST_SQUARES_UNAVAILABLE, logger.entries()[0].message);
}
