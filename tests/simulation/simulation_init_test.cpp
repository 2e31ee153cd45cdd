/* Tests of the start values of a record, over the test model. */
#include "simulation/simulation_init.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "simulation/model_interface.h"
#include "simulation/simulation_data.h"
#include "support/recording_logger.h"
#include "support/test_model.h"

namespace {

class StartValues : public ::testing::Test {
 protected:
  void SetUp() override {
    test_model::reset();
    data = initializeDataStruc(DATA_ALL);
    ASSERT_NE(nullptr, data);
    data->callbacks = logger.callbacks();
  }
  void TearDown() override {
    if (data != nullptr) {
      deInitializeDataStruc(data, DATA_ALL);
      free(data);
    }
  }

  /* Sets the string parameter's start value and the start values of the record. */
  void startWithLabel(const std::string& label) {
    const char* start = label.c_str();
    data->string_parameters_start = &start;
    setStartValuesFromModel(data);
    data->string_parameters_start = nullptr;
  }

  RecordingLogger logger;
  DATA* data = nullptr;
};

TEST_F(StartValues, StringParameterOf3000CharactersIsWarnedAbout) {
  const std::string label(3000, 'x');
  startWithLabel(label);
  ASSERT_EQ(1u, logger.entries().size());
  EXPECT_EQ(LOG_WARNING, logger.entries()[0].level);
  EXPECT_EQ(SUBSYS_INIT, logger.entries()[0].subsys);
  // The log message buffer keeps the first 1022 characters.
  const std::string expected =
      "String parameter value exceeds maximum string length (3000): " + label;
  EXPECT_EQ(expected.substr(0, 1022), logger.entries()[0].message);
}

TEST_F(StartValues, StringParameterOf2999CharactersFits) {
  const std::string label(2999, 'x');
  startWithLabel(label);
  EXPECT_TRUE(logger.entries().empty());
  EXPECT_EQ(label, data->stringParameters[0]);
}

}  // namespace
