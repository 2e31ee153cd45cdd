/* Tests of the model object over the test model: lifecycle, reset and accepted steps. */
#include "simulation/oskm.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log.h"
#include "c_runtime/oskm_log_minimal.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_data.h"
#include "simulation/simulation_events.h"
#include "simulation/time_events.h"
#include "support/recording_logger.h"
#include "support/test_model.h"

namespace {

// Drives the model object functions against a record that the fixture creates anew for each test.
// Tests write fields of the record or set switches of the test model, call an osk_model function,
// then read back the record, the time event queue and the logged entries. Two parameterized suites
// derive from the fixture, one running a reset per mode flag and one an accepted step per outcome.
// The global record pointer is set once creation succeeds and cleared before the record is
// destroyed.
class ModelObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Switches are global and survive a test, so they are reset before creation; a leftover
    // failConstruction would make the create call return null.
    test_model::reset();
    data = osk_model_create(DATA_ALL, logger.callbacks());
    ASSERT_NE(nullptr, data);
    setGlobalData(data);  // the event functions read the current record through it
  }
  void TearDown() override {
    setGlobalData(nullptr);
    // GoogleTest runs TearDown even when the assertion in SetUp failed, so data can still be null
    // here.
    if (data != nullptr) osk_model_destroy(data, DATA_ALL);
  }

  // The record keeps the pointer from logger.callbacks(), so the logger has to outlive it;
  // TearDown destroys the record before the members go.
  RecordingLogger logger;
  DATA* data = nullptr;
};

TEST_F(ModelObjectTest, CreationCompletesTheRecord) {
  EXPECT_EQ(data, localData);
  EXPECT_EQ(logger.callbacks(), data->callbacks);
  ASSERT_NE(nullptr, data->logQueue);
  EXPECT_NE(nullptr, data->logQueue->queue);
  const ExperimentInfo* e = data->experiment;
  ASSERT_NE(nullptr, e);
  EXPECT_EQ(0.0, e->startTime);
  EXPECT_EQ(1.0, e->stopTime);
  // The stop time holds a default of 1.0 although its defined flag is 0, so the two have to be
  // read together.
  EXPECT_EQ(0u, e->stopTimeDefined);
  EXPECT_EQ(0.0, e->tolerance);
  EXPECT_EQ(0u, e->toleranceDefined);
  EXPECT_EQ(1e-10, e->zeroCrossingEpsilon);
  EXPECT_EQ(1e-12, e->residualTolerance);
  EXPECT_EQ(2.220446049250313e-16, e->comparisonEpsilon);
  EXPECT_EQ(0u, data->terminateRequested);
  EXPECT_EQ(0u, data->checkAssertions);
  EXPECT_EQ(0u, data->atEvent);
}

// A plain TEST, because the SetUp of the fixture asserts that creation succeeds.
TEST(ModelObjectCreation, FailedConstructionGivesNull) {
  test_model::reset();
  test_model::switches.failConstruction = true;
  EXPECT_EQ(nullptr, osk_model_create(DATA_ALL, nullptr));
}

TEST_F(ModelObjectTest, ResetRestoresTheStartValues) {
  data->states[0] = 4.0;
  data->parameters[1] = 4.0;
  data->inputs[0] = 4.0;
  data->lastEventTime = 4.0;
  osk_model_reset(data);
  EXPECT_EQ(test_model::START_X0, data->states[0]);
  EXPECT_EQ(test_model::START_LEVEL, data->parameters[1]);
  EXPECT_EQ(0.0, data->inputs[0]);
  // As after creation: the time relations of the next initialization compare it.
  EXPECT_EQ(0.0, data->lastEventTime);
}

TEST_F(ModelObjectTest, LeavingEventModeClearsTheEventFlags) {
  data->initialization = 1;
  osk_model_enter_event_mode(data);
  EXPECT_EQ(1u, data->atEvent);
  // Set by hand, since no time event is queued here that could raise it.
  data->timeEventFired = 1;
  osk_model_enter_continuous_time_mode(data);
  EXPECT_EQ(0u, data->atEvent);
  EXPECT_EQ(0u, data->timeEventFired);
  EXPECT_EQ(0u, data->initialization);
}

TEST_F(ModelObjectTest, EnteringEventModeAtATimeEventPopsExactlyThatEntry) {
  setSubsysVerbosities(LOG_VERBOSE, SUBSYS_EVENT);
  // The clock stands at 0.0 while both events are added, so both lie ahead; moving it to 0.3 then
  // makes the first one due and leaves 0.6 at the top.
  data->time = 0.0;
  addTimeEvent(0.3);
  addTimeEvent(0.6);
  data->time = 0.3;
  osk_model_enter_event_mode(data);
  EXPECT_EQ(1u, data->atEvent);
  EXPECT_EQ(1u, data->timeEventFired);
  ASSERT_FALSE(timeEventQueueEmpty());
  EXPECT_EQ(0.6, timeEventQueueTop());
  ASSERT_EQ(1u, logger.entries().size());
  EXPECT_EQ("Time event triggered at 0.300000.", logger.entries()[0].message);
  EXPECT_EQ(SUBSYS_EVENT, logger.entries()[0].subsys);

  // A second entry without leaving pops nothing, even at the next event time.
  data->time = 0.6;
  osk_model_enter_event_mode(data);
  EXPECT_EQ(0.6, timeEventQueueTop());

  osk_model_enter_continuous_time_mode(data);
  EXPECT_EQ(0u, data->atEvent);
  EXPECT_EQ(0u, data->timeEventFired);
  // Leaves with the current time 0.6, not with 0.3, where event mode was first entered.
  EXPECT_EQ(0.6, data->lastEventTime);
}

TEST_F(ModelObjectTest, EnteringEventModeBetweenTimeEventsPopsNothing) {
  data->time = 0.0;
  addTimeEvent(0.3);
  data->time = 0.1;
  osk_model_enter_event_mode(data);
  EXPECT_EQ(1u, data->atEvent);
  // The queue head 0.3 is still ahead of 0.1, so event mode is entered with atEvent set but
  // without a fired time event.
  EXPECT_EQ(0u, data->timeEventFired);
  EXPECT_EQ(0.3, timeEventQueueTop());
}

TEST_F(ModelObjectTest, ResetEmptiesTheTimeEvents) {
  data->time = 0.0;
  addTimeEvent(0.3);
  osk_model_reset(data);
  EXPECT_TRUE(timeEventQueueEmpty());
}

TEST_F(ModelObjectTest, TheModelSchedulesItsTimeEventAtAnEvent) {
  data->time = 0.0;
  osk_model_enter_event_mode(data);
  // The model adds its time event while functionODE runs in event mode, so this call has to stand
  // between entering and leaving; the entry must survive the leaving.
  functionODE();
  osk_model_enter_continuous_time_mode(data);
  ASSERT_FALSE(timeEventQueueEmpty());
  EXPECT_EQ(test_model::TIME_EVENT, timeEventQueueTop());
  EXPECT_EQ(1.0, data->derivatives[1]);
}

/* ---- Reset after a failed run ---- */

struct ModeFlag {
  const char* name;
  // A pointer to member lets one test body read and write whichever flag the row names.
  uint32_t DATA::*field;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModeFlag; without it a failure would print the raw bytes of the struct.
void PrintTo(const ModeFlag& f, std::ostream* os) { *os << f.name; }

class ResetModeFlag : public ModelObjectTest, public ::testing::WithParamInterface<ModeFlag> {};

/* An exception can leave a run with any mode flag set (an assertion in the event iteration
 * leaves atEvent, eventMode and discreteEvaluation at 1); after reset each holds what it held
 * right after creation. */
TEST_P(ResetModeFlag, TakesItsValueAfterCreation) {
  uint32_t DATA::*const field = GetParam().field;
  // The expected value is read from the fresh record rather than written down. Adding 1 gives a
  // different value whatever it was: atEvent goes from 0 to 1 and must come back as 0.
  const uint32_t created = data->*field;
  data->*field = created + 1;
  osk_model_reset(data);
  EXPECT_EQ(created, data->*field);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Flags, ResetModeFlag,
    ::testing::Values(ModeFlag{"atEvent", &DATA::atEvent},
                      ModeFlag{"timeEventFired", &DATA::timeEventFired},
                      ModeFlag{"initialization", &DATA::initialization},
                      ModeFlag{"eventMode", &DATA::eventMode},
                      ModeFlag{"discreteEvaluation", &DATA::discreteEvaluation},
                      ModeFlag{"updatingZeroCrossingEps", &DATA::updatingZeroCrossingEps},
                      ModeFlag{"updatingParameters", &DATA::updatingParameters},
                      ModeFlag{"checkAssertions", &DATA::checkAssertions},
                      ModeFlag{"mixedSystemFailed", &DATA::mixedSystemFailed}),
    [](const ::testing::TestParamInfo<ModeFlag>& info) { return std::string(info.param.name); });

TEST_F(ModelObjectTest, ResetForgetsARequestedTermination) {
  test_model::switches.requestTerminate = true;
  int32_t terminate = 0;
  ASSERT_EQ(ACCEPTED_STEP_DONE, osk_model_accepted_step(data, &terminate));
  // Proves that a termination was really requested; otherwise the checks after the reset could
  // pass without it doing anything.
  ASSERT_EQ(1, terminate);
  osk_model_reset(data);
  EXPECT_EQ(0u, data->terminateRequested);
  EXPECT_EQ(nullptr, data->terminateMessage);
}

/* Messages queued by a run that failed before an accepted step emptied the queue, and the
 * check point of an evaluation that did not come back, are dropped; the queue stays usable. */
TEST_F(ModelObjectTest, ResetEmptiesTheDeferredQueueAndItsCheckPoint) {
  // Kept to show that the reset empties this same queue object instead of replacing it.
  oskm_log_queue_t* queue = data->logQueue->queue;
  oskm_log_queue_append_fmt(queue, LOG_ERROR, SUBSYS_GENERAL, "before %d", 1);
  oskm_log_queue_check_point(queue);
  oskm_log_queue_append_fmt(queue, LOG_ERROR, SUBSYS_GENERAL, "after %d", 2);
  // Differing head and tail mean that messages are waiting. An empty queue has both on one
  // remaining node, which is why head can be dereferenced after the reset.
  ASSERT_NE(queue->head, queue->tail);
  osk_model_reset(data);
  EXPECT_EQ(queue, data->logQueue->queue);
  EXPECT_EQ(queue->head, queue->tail);
  EXPECT_EQ(nullptr, queue->head->next);
  EXPECT_EQ(nullptr, queue->checkPoint);
}

/* ---- Accepted step ---- */

struct AcceptedStepCase {
  const char* label;
  // Runs after SetUp, since the reset of the test model there would undo the switches it sets.
  std::function<void()> arrange;
  int result;
  int32_t terminate;  // -1: not written
  // True also when the output function was entered but ended in an assertion.
  bool outputsEvaluated;
  debug_log_level_t level;  // of the one log entry, when text is not empty
  debug_subsys_t subsys;
  const char* text;  // "" for no entry
};

void PrintTo(const AcceptedStepCase& c, std::ostream* os) { *os << c.label; }

class AcceptedStepTest : public ModelObjectTest,
                         public ::testing::WithParamInterface<AcceptedStepCase> {};

TEST_P(AcceptedStepTest, EvaluatesAndReports) {
  const AcceptedStepCase& p = GetParam();
  // Opened wide so that an empty log means nothing was reported, not that an entry was filtered
  // out.
  setSubsysVerbosities(LOG_DEBUG, 0xfff);
  p.arrange();
  // A value the step does not write in these cases, so an untouched argument can be told from a
  // written 0.
  int32_t terminate = -1;
  EXPECT_EQ(p.result, osk_model_accepted_step(data, &terminate));
  EXPECT_EQ(p.terminate, terminate);
  EXPECT_EQ(0u, data->checkAssertions);
  EXPECT_EQ(p.outputsEvaluated ? 1 : 0, test_model::calls.functionDAE_output);
  if (std::string(p.text).empty()) {
    EXPECT_TRUE(logger.entries().empty());
    // For rows without text the level and subsystem are only fillers and are not compared.
    return;
  }
  ASSERT_EQ(1u, logger.entries().size());
  EXPECT_EQ(p.level, logger.entries()[0].level);
  EXPECT_EQ(p.subsys, logger.entries()[0].subsys);
  EXPECT_EQ(p.text, logger.entries()[0].message);
}

// The two failures differ: an error code from functionODE returns before the outputs and leaves
// terminate at -1, while an assertion in the output function writes 0 and logs its own text.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedStepTest,
    ::testing::Values(
        AcceptedStepCase{"Success", [] {}, 1, 0, true, LOG_ERROR, SUBSYS_GENERAL, ""},
        AcceptedStepCase{"TerminateRequested", [] { test_model::switches.requestTerminate = true; },
                         1, 1, true, LOG_MINIMAL, SUBSYS_TERMINATE, "test termination"},
        AcceptedStepCase{"ModelErrorInOde",
                         [] { test_model::switches.odeError = MODEL_ERROR_DIVISION_BY_ZERO; }, 0,
                         -1, false, LOG_ERROR, SUBSYS_GENERAL,
                         "Division by zero error in functionODE during accepted step."},
        AcceptedStepCase{"AssertionInOutput", [] { test_model::switches.assertInOutput = true; }, 0,
                         0, true, LOG_ERROR, SUBSYS_GENERAL, "test assertion"}),
    [](const ::testing::TestParamInfo<AcceptedStepCase>& info) { return info.param.label; });

TEST_F(ModelObjectTest, AcceptedStepEndsSilentlyForOtherTerminations) {
  test_model::switches.assertInOde = true;
  // With this code the assertion still gives result 0 and terminate 0, but no entry is logged,
  // unlike the AssertionInOutput row, which keeps the code set by the reset.
  test_model::switches.assertCode = SIM_EXIT_INITIALIZATION;
  int32_t terminate = -1;
  EXPECT_EQ(0, osk_model_accepted_step(data, &terminate));
  EXPECT_EQ(0, terminate);
  EXPECT_EQ(0u, data->checkAssertions);
  EXPECT_TRUE(logger.entries().empty());
}

}  // namespace
