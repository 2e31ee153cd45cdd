/* A hand-built record for the nonlinear-solver tests: experiment record with the default
 * tolerances, a log queue and a recording binding, made globalData; nonlinear-system
 * messages pass at LOG_DEBUG. */
#ifndef TESTS_SIMULATION_NLS_FIXTURE_H
#define TESTS_SIMULATION_NLS_FIXTURE_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log.h"
#include "c_runtime/oskm_log_minimal.h"
#include "simulation/simulation_data.h"
#include "support/formatted.h"
#include "support/model_record.h"
#include "support/recording_logger.h"

class NlsRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    experiment = defaultExperiment();
    queue.queue = oskm_log_queue_init();
    ASSERT_NE(queue.queue, nullptr);
    data.experiment = &experiment;
    data.logQueue = &queue;
    data.callbacks = recorder.callbacks();
    setGlobalData(&data);
    setSubsysVerbosities(LOG_DEBUG, SUBSYS_NONLIN_SYS);
    modelErrorCode = MODEL_ERROR_NONE;
  }
  void TearDown() override {
    oskm_log_queue_free(queue.queue);
    setGlobalData(nullptr);
  }

  /* Texts of the logged messages that contain `part`. */
  std::vector<std::string> logged(const std::string& part) const {
    std::vector<std::string> texts;
    for (const auto& e : recorder.entries())
      if (e.message.find(part) != std::string::npos) texts.push_back(e.message);
    return texts;
  }

  /* Texts in the deferred log queue, in order. */
  std::vector<std::string> queued() const {
    std::vector<std::string> texts;
    for (oskm_log_msg_node_t* node = queue.queue->head->next; node != nullptr; node = node->next)
      texts.push_back(node->msg->text);
    return texts;
  }

  ExperimentInfo experiment{};
  LogQueueHolder queue{};
  RecordingLogger recorder;
  DATA data{};
};

#endif
