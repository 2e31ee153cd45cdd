/* Test fixture: an AscentPilot record with experiment, log queue, event block and logger. */
#ifndef TESTS_MODEL_MODEL_FIXTURE_H
#define TESTS_MODEL_MODEL_FIXTURE_H

#include <gtest/gtest.h>
#include <stdarg.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "c_runtime/memory_pool.h"
#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_data.h"
#include "simulation/simulation_events.h"
#include "support/model_record.h"

/* Indices of the model's variables used by the tests (names as in the model tables). */
namespace idx {
// These three index algebraics and go with a(); the constants below index parameters and go with
// p(). All are plain ints, so the compiler will not notice a mix-up. Vector elements follow on:
// direction[3] is direction1 + 2 = 216, just before height.
constexpr int direction1 = 214, height = 217, position1 = 218;
constexpr int controllerDT = 14, controllerDk = 16, controllerDzeroGain = 19;
constexpr int controllerUMax = 32, controllerUMin = 33, controllerNd = 34, controllerTd = 36;
constexpr int controllerYMax = 49, controllerYMin = 50;
constexpr int forwardDT = 52, forwardUMax = 70, forwardUMin = 71, forwardNd = 72;
constexpr int forwardYMax = 87, forwardYMin = 88;
}  // namespace idx

struct LoggedMessage {
  debug_log_level_t level;
  debug_subsys_t subsys;
  std::string text;
};

class ModelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    data = initializeDataStruc(DATA_ALL);
    ASSERT_NE(data, nullptr);
    setGlobalData(data);
    experiment = defaultExperiment();
    // The record only points at members of the fixture, which outlive it because TearDown runs
    // before the fixture is destroyed.
    data->experiment = &experiment;
    queue.queue = oskm_log_queue_init();
    data->logQueue = &queue;
    callbacks.logger = &capture;
    callbacks.userData = &logged;
    data->callbacks = &callbacks;
    ASSERT_EQ(initializeEventData(data), 0);
    // The error code is a global that outlives a test, and some tests leave it set, so each one
    // starts by resetting it.
    modelErrorCode = MODEL_ERROR_NONE;
  }

  void TearDown() override {
    deinitializeEventData(data);
    oskm_log_queue_free(queue.queue);
    // This releases what the record holds; the record itself is freed afterwards, so the order
    // matters.
    deInitializeDataStruc(data, DATA_ALL);
    free(data);
  }

  /* Texts of the deferred log queue, in order. */
  std::vector<std::string> queued() const {
    std::vector<std::string> texts;
    // The head node carries no message, so reading starts at its successor; an empty queue gives
    // an empty vector.
    for (oskm_log_msg_node_t* n = queue.queue->head->next; n != nullptr; n = n->next)
      texts.push_back(n->msg->text);
    return texts;
  }

  // Returning a reference lets tests assign through the call, as in a(14) = 0.25. The index is not
  // checked.
  double& a(int i) { return data->algebraics[i]; }
  double& p(int i) { return data->parameters[i]; }

  DATA* data = nullptr;
  ExperimentInfo experiment{};
  LogQueueHolder queue{};
  oskm_callbacks_t callbacks{};
  std::vector<LoggedMessage> logged;

 private:
  // A static function has no fixture object, so the vector to fill arrives through userData.
  static void capture(void* userData, debug_log_level_t level, debug_subsys_t subsys,
                      const char* message, ...) {
    static_cast<std::vector<LoggedMessage>*>(userData)->push_back({level, subsys, message});
  }
};

#endif
