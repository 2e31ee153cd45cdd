/* A small hand-written model for the co-simulation step tests: one set of variables, several
 * scenarios with equations whose answers are known in closed form. */
#ifndef TESTS_SUPPORT_STEP_TEST_MODEL_H
#define TESTS_SUPPORT_STEP_TEST_MODEL_H

#include <stdint.h>

#include <vector>

/* Variables: states x[0], x[1]; algebraics a[0] = u (input), a[1] = y (output),
 * a[2] = flag (discrete); parameter p[0] = level. One zero crossing.
 * Value references: x 0-1, der x 2-3, u 4, y 5, flag 6, level 7. */
namespace step_model {

constexpr unsigned VR_X0 = 0, VR_X1 = 1, VR_U = 4, VR_Y = 5, VR_FLAG = 6, VR_LEVEL = 7;

enum Scenario {
  DECAY,              /* x0' = -x0, x0(0) = 1; y = x0; the crossing never changes sign */
  TIME_EVENT,         /* x0' = 1 before EVENT_TIME, 2 after (a time relation); y = x0 */
  THRESHOLD,          /* x0' = 1 from 0; crossing x0 - level; flag := x0 >= level at events */
  BOUNCE,             /* x0 height from 1, x1 velocity: x0' = x1, x1' = -G; impact: x1 := -E x1 */
  INPUT_RATE,         /* x0' = u; y = x0 */
  RESIDUAL_FATAL,     /* DECAY, but every evaluation between events reports model error 5 */
  RESIDUAL_ERROR,     /* DECAY, but evaluations between events after FAIL_TIME report error 3 */
  EVENT_FAILS,        /* THRESHOLD, but evaluations at events after FAIL_TIME report error 3 */
  TERMINATES,         /* DECAY; the outputs request termination from FAIL_TIME on */
  ASSERTS,            /* DECAY; with assertions checked, functionODE throws from FAIL_TIME on */
  QUEUES_TIME_EVENT,  /* THRESHOLD, but the crossing's event changes nothing and queues a
                         time event QUEUE_DELAY later */
  TERMINATES_AT_EVENT /* INPUT_RATE with the time relation of TIME_EVENT; an event with
                         u != 0 or at EVENT_TIME requests termination */
};

constexpr double EVENT_TIME = 0.3;
constexpr double FAIL_TIME = 0.25;
constexpr double G = 9.81;
constexpr double E = 0.8;
constexpr double QUEUE_DELAY = 0.07;

struct State {
  Scenario scenario = DECAY;
  std::vector<double> impactTimes;  /* BOUNCE: times of the reinitializations */
  std::vector<double> switchTimes;  /* THRESHOLD: times at which flag became 1 */
  std::vector<double> eventTimes;   /* QUEUES_TIME_EVENT: times of the events, once each */
  double queuedTime = -1.0;         /* QUEUES_TIME_EVENT: the time event it queued */
  int odeCalls = 0;
};

extern State state;

/* Selects the scenario and clears the records. */
void reset(Scenario scenario);

}  // namespace step_model

#endif
