/* Tests of the time-event queue, the time relations, sampling and discrete delays. */
#include "simulation/time_events.h"

#include <gtest/gtest.h>

#include "event_fixture.h"
#include "simulation/simulation_events.h"
#include "simulation/simulation_events_impl.h"

namespace {

// Exercises the sources of time events and the process-wide queue they feed. Time relations,
// sample and the discrete delays each work out when something will next change and queue that
// instant; the tests then set the record's time, pop the event and evaluate again, as a simulation
// would. Each test builds an EventRecord first and relies on an empty queue after that. queued()
// lists the pending times in ascending order by emptying a copy, so looking at the queue leaves it
// as it was.
std::vector<double> queued() {
  std::vector<double> out;
  TimeEventQueue copy = timeEventQueue;
  while (!copy.empty()) {
    out.push_back(copy.top());
    copy.pop();
  }
  return out;
}

/* ---- Queue --------------------------------------------------------------- */

TEST(TimeEventQueue, RefusesDuplicateWithinTolerance) {
  // Additions are counted through their log messages, which need the debug level for events.
  setSubsysVerbosities(LOG_DEBUG, SUBSYS_EVENT);
  EventRecord r(0, 0, 0);
  timeEventQueue.push(1.0);
  timeEventQueue.push(1.0);
  // One double above 1.0 and, in the next line, two doubles below it: both lie within the
  // tolerance and count as the same event.
  timeEventQueue.push(1.0 + 0x1p-52);
  timeEventQueue.push(1.0 - 0x1p-52);
  EXPECT_EQ(1u, timeEventQueue.size());
  EXPECT_EQ(1, r.count(formatted(MSG_ADD_TIME_EVENT, 1.0, 0.0, 1)));
  EXPECT_EQ(3u, r.log.size());  // the one addition and its print: heading and one entry
}

TEST(TimeEventQueue, OutOfOrderPushesComeOutSorted) {
  setSubsysVerbosities(LOG_DEBUG, SUBSYS_EVENT);
  EventRecord r(0, 0, 0);
  timeEventQueue.push(3.0);
  timeEventQueue.push(1.0);
  timeEventQueue.push(2.0);
  EXPECT_EQ(1.0, timeEventQueue.top());
  // Drops the messages of the three pushes so that only the output of print() is compared.
  r.log.clear();
  timeEventQueue.print();
  EXPECT_EQ((std::vector<std::string>{MSG_QUEUE_HEAD, formatted(MSG_QUEUE_ENTRY, 0, 1.0),
                                      formatted(MSG_QUEUE_ENTRY, 1, 2.0),
                                      formatted(MSG_QUEUE_ENTRY, 2, 3.0)}),
            r.texts());
  timeEventQueue.pop();
  EXPECT_EQ((std::vector<double>{2.0, 3.0}), queued());
  timeEventQueue.push(1.0);  // a popped time may come back
  EXPECT_EQ(3u, timeEventQueue.size());
}

TEST(TimeEventQueue, ClosePushesOnBothSidesOfANeighbourAreRefused) {
  EventRecord r(0, 0, 0);
  timeEventQueue.push(2.0);
  timeEventQueue.push(4.0);
  // 2^-51 is the distance to the adjacent double here. This time lies between two entries and is
  // close to the upper one, the next time is close to the lower one, so a push has to be compared
  // with both neighbours. 3.0 is far from either and goes in.
  timeEventQueue.push(4.0 - 0x1p-51);
  timeEventQueue.push(2.0 + 0x1p-51);
  timeEventQueue.push(3.0);
  EXPECT_EQ((std::vector<double>{2.0, 3.0, 4.0}), queued());
}

TEST(TimeEventQueue, PopOfProcessQueueRemovesOnlySmallestTime) {
  EventRecord r(0, 0, 0);
  addTimeEvent(2.0);
  addTimeEvent(1.0);
  timeEventQueuePop();
  EXPECT_EQ((std::vector<double>{2.0}), queued());
  timeEventQueuePop();
  EXPECT_TRUE(timeEventQueueEmpty());
  timeEventQueuePop();  // empty: nothing
}

TEST(TimeEventQueue, AddTimeEventRefusesCurrentAndPastTimes) {
  EventRecord r(0, 0, 0);
  // addTimeEvent compares with the record's current time and accepts only later ones, unlike a
  // direct push into the queue.
  r->time = 5.0;
  addTimeEvent(5.0);
  addTimeEvent(5.0 + 0x1p-52);
  addTimeEvent(4.0);
  EXPECT_TRUE(timeEventQueueEmpty());
  addTimeEvent(6.0);
  EXPECT_EQ(6.0, timeEventQueueTop());
}

TEST(TimeEventQueue, IsAtNextTimeEventComparesWithTop) {
  EventRecord r(0, 0, 0);
  // With an empty queue there is no top to compare with, so the answer must be false.
  EXPECT_FALSE(isAtNextTimeEvent(1.0));
  addTimeEvent(1.0);
  EXPECT_TRUE(isAtNextTimeEvent(1.0 + 0x1p-52));
  EXPECT_FALSE(isAtNextTimeEvent(1.5));
}

/* ---- Time relations ------------------------------------------------------
 * Each row: a relation, the situation (event mode 0, 1, 2, 3 at an event, or
 * between events), and its values for time (or lastEventTime) below, equal to
 * and above the threshold. */

enum Situation { MODE0, MODE1, MODE2, MODE3, BETWEEN };

// One relation in one situation. below, equal and above are the expected results at times 9, 10
// and 11 for the threshold 10.
struct RelationCase {
  const char* name;
  modelica_boolean (*relation)(double);
  Situation situation;
  bool below, equal, above;
};

// Gives a failing case a readable name, since a function pointer would print as an address.
void PrintTo(const RelationCase& c, std::ostream* os) { *os << c.name << "/" << c.situation; }

class TimeRelation : public ::testing::TestWithParam<RelationCase> {};

TEST_P(TimeRelation, FollowsModeTable) {
  const RelationCase& c = GetParam();
  const double threshold = 10.0;
  const double offsets[] = {-1.0, 0.0, 1.0};
  const bool expected[] = {c.below, c.equal, c.above};
  for (int i = 0; i < 3; ++i) {
    // A new record for each offset: a threshold queued in the previous round would spoil the check
    // of the queue below.
    EventRecord r(0, 0, 0);
    if (c.situation == BETWEEN) {
      r->atEvent = 0;
      r->lastEventTime = threshold + offsets[i];
      r->time = threshold - 5.0;  // the current time must not matter
    } else {
      r->atEvent = 1;
      // The cast relies on MODE0 to MODE3 being the first four enumerators, with the values 0 to
      // 3.
      r->eventMode = static_cast<uint32_t>(c.situation);
      r->time = threshold + offsets[i];
    }
    EXPECT_EQ(expected[i], c.relation(threshold) != 0) << "offset " << offsets[i];
    // At an event the threshold is queued when it lies ahead; between events never.
    const bool queuedExpected = c.situation != BETWEEN && offsets[i] < 0.0;
    // Queuing does not depend on the result: even in mode 3, where each relation answers false, a
    // threshold still ahead is queued.
    EXPECT_EQ(queuedExpected, !timeEventQueueEmpty()) << "offset " << offsets[i];
  }
}

// Strips the parentheses from a triple such as (F, F, T), which had to be wrapped to pass through
// ROWS as a single argument.
#define UNPAREN(...) __VA_ARGS__
// Expands to five cases for one relation. Mode 3 has no argument because its results are false
// throughout.
#define ROWS(rel, m0, m1, m2, between)                                                    \
  RelationCase{#rel, rel, MODE0, UNPAREN m0}, RelationCase{#rel, rel, MODE1, UNPAREN m1}, \
      RelationCase{#rel, rel, MODE2, UNPAREN m2},                                         \
      RelationCase{#rel, rel, MODE3, false, false, false}, RelationCase {                 \
#rel, rel, BETWEEN, UNPAREN between                                                   \
  }
// F and T stay defined to the end of the file, so code added below cannot use them as names.
#define F false
#define T true

// At time 10 with threshold 10, greaterThanTime is false in mode 0 but true in mode 1: during
// iteration, reaching the threshold counts as having passed it. Outside mode 3 the relations form
// opposite pairs, for example lessThanTime is the negation of greaterThanEqualTime, so a change to
// one row needs the matching change in its partner.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeRelation,
    ::testing::Values(ROWS(greaterThanTime, (F, F, T), (F, T, T), (F, T, T), (F, T, T)),
                      ROWS(greaterThanEqualTime, (F, T, T), (F, T, T), (F, T, T), (F, T, T)),
                      ROWS(lessThanTime, (T, F, F), (T, F, F), (T, F, F), (T, F, F)),
                      ROWS(lessThanEqualTime, (T, T, F), (T, F, F), (T, F, F), (T, F, F)),
                      ROWS(EqualTime, (F, T, F), (F, T, F), (F, F, F), (F, T, F)),
                      ROWS(NotEqualTime, (T, F, T), (T, F, T), (T, T, T), (T, F, T))));

TEST(DeactivateTimeEvents, EvaluatesBetweenEventsAndRestoresValues) {
  EventRecord r(1, 1, 0);
  r->atEvent = 1;
  r->initialization = 1;
  r->time = 1.0;
  r->lastEventTime = 0.0;
  r->states[0] = 1.0;
  r->derivatives[0] = 2.0;
  r->algebraics[0] = 3.0;
  modelica_boolean seen = 0;
  // Runs in the middle of deactivateTimeEvents, the only moment when the temporary flags can be
  // seen.
  testModel.ode = [&] {
    EXPECT_EQ(0u, r->atEvent);
    EXPECT_EQ(0u, r->initialization);
    EXPECT_EQ(2u, r->eventMode);
    EXPECT_EQ(1u, r->discreteEvaluation);
    // With time 1.0 the relation would be true. It is false only because atEvent is 0 and
    // lastEventTime is compared instead.
    seen = greaterThanEqualTime(0.5);  // compares lastEventTime 0 and queues nothing
    // Spoils the values on purpose, so that the checks at the end prove they were restored.
    r->states[0] = r->derivatives[0] = r->algebraics[0] = 9.0;
    return 0;
  };
  deactivateTimeEvents();
  EXPECT_EQ(1, testModel.odeCalls);
  EXPECT_EQ(0, seen);
  EXPECT_TRUE(timeEventQueueEmpty());
  EXPECT_EQ(1u, r->atEvent);
  EXPECT_EQ(1u, r->initialization);
  EXPECT_EQ(0u, r->eventMode);
  EXPECT_EQ(0u, r->discreteEvaluation);
  EXPECT_EQ(1.0, r->states[0]);
  EXPECT_EQ(2.0, r->derivatives[0]);
  EXPECT_EQ(3.0, r->algebraics[0]);
}

/* ---- Sampling ------------------------------------------------------------ */

TEST(Sample, FiresOnGridAtTimeEventsDuringIteration) {
  EventRecord r(0, 0, 0);
  r->time = 0.3;
  r->atEvent = 1;
  r->timeEventFired = 1;
  r->eventMode = 1;
  modelica_boolean out = 0;
  // In floating point 3 * 0.1 is not exactly 0.3, so the grid test has to allow a tolerance. The
  // next instant, 0.4, is queued in the same call.
  sample(&out, 0.0, 0.1, 0);
  EXPECT_EQ(1, out);
  ASSERT_FALSE(timeEventQueueEmpty());
  EXPECT_DOUBLE_EQ(0.4, timeEventQueueTop());
}

struct QuietSampleCase {
  const char* name;
  uint32_t atEvent, timeEventFired, eventMode;
  double time;
};

void PrintTo(const QuietSampleCase& c, std::ostream* os) { *os << c.name; }

class SampleQuiet : public ::testing::TestWithParam<QuietSampleCase> {};

TEST_P(SampleQuiet, DoesNotFireOrSchedule) {
  const QuietSampleCase& c = GetParam();
  EventRecord r(0, 0, 0);
  r->time = c.time;
  r->atEvent = c.atEvent;
  r->timeEventFired = c.timeEventFired;
  r->eventMode = c.eventMode;
  // Starts at 1 so that a 0 afterwards shows that sample wrote its output.
  modelica_boolean out = 1;
  sample(&out, 0.0, 0.1, 0);
  EXPECT_EQ(0, out);
  EXPECT_TRUE(timeEventQueueEmpty());
}

// Apart from the continuous row, each case changes one condition of the firing situation: the
// event mode, the kind of event, or the time. -0.1 is a multiple of the interval but lies before
// the start at 0.
INSTANTIATE_TEST_SUITE_P(Table, SampleQuiet,
                         ::testing::Values(QuietSampleCase{"afterIteration", 1, 1, 2, 0.3},
                                           QuietSampleCase{"continuous", 0, 0, 0, 0.3},
                                           QuietSampleCase{"stateEvent", 1, 0, 1, 0.3},
                                           QuietSampleCase{"offGrid", 1, 1, 1, 0.35},
                                           QuietSampleCase{"beforeStart", 1, 1, 1, -0.1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sample, TicksThroughTheGridFromTheInitialization) {
  setSubsysVerbosities(LOG_DEBUG, SUBSYS_EVENT);
  EventRecord r(0, 0, 0);
  r->initialization = 1;
  r->time = 0.0;
  modelica_boolean out = 1;
  sample(&out, 0.5, 0.25, 0);  // schedules the first instant
  EXPECT_EQ(0, out);
  EXPECT_EQ(1, r.count(formatted(MSG_SAMPLE_START, 0.5)));
  r->initialization = 0;
  r->atEvent = 1;
  r->timeEventFired = 1;
  r->eventMode = 1;
  // Each tick fires at the popped time event and schedules the next one.
  const double ticks[] = {0.5, 0.75, 1.0, 1.25};
  for (double tick : ticks) {
    ASSERT_FALSE(timeEventQueueEmpty());
    EXPECT_DOUBLE_EQ(tick, timeEventQueueTop());
    r->time = timeEventQueueTop();
    // Popped before sampling, otherwise this tick would stay at the top and hide the next one that
    // sample queues.
    timeEventQueuePop();
    sample(&out, 0.5, 0.25, 0);
    EXPECT_EQ(1, out) << tick;
  }
  EXPECT_DOUBLE_EQ(1.5, timeEventQueueTop());
}

TEST(Sample, InitializationAfterStartSchedulesNextInstant) {
  EventRecord r(0, 0, 0);
  r->initialization = 1;
  r->time = 0.35;
  modelica_boolean out = 1;
  // The start lies in the past, so the first instant after 0.35 is queued. Initialization itself
  // gives no tick.
  sample(&out, 0.0, 0.1, 0);
  EXPECT_EQ(0, out);
  ASSERT_FALSE(timeEventQueueEmpty());
  EXPECT_DOUBLE_EQ(0.4, timeEventQueueTop());
}

TEST(Sample, TriggersThisSampleBeforeStartLeavesNextUnwritten) {
  EventRecord r(0, 0, 0);
  r->eventMode = 1;
  double next = -1.0;
  EXPECT_FALSE(triggersThisSample(0.5, 1.0, 0.1, &next));
  // Before the start there is no next instant to report, so callers must not read next after this
  // result.
  EXPECT_EQ(-1.0, next);
  // 1.2 is the start plus two intervals, so it triggers and next becomes 1.3. In mode 0 the same
  // time does not trigger.
  EXPECT_TRUE(triggersThisSample(1.2, 1.0, 0.1, &next));
  EXPECT_DOUBLE_EQ(1.3, next);
  r->eventMode = 0;
  EXPECT_FALSE(triggersThisSample(1.2, 1.0, 0.1, &next));
}

/* ---- Discrete delays ----------------------------------------------------- */

class DiscreteDelay : public ::testing::Test {
 protected:
  EventRecord r{0, 0, 0};
  void SetUp() override {
    delayDiscreteInit(0, 0.0);
    // Storing and releasing act only while this flag is set, so without it these tests would see
    // just the initial value.
    r->discreteEvaluation = 1;
  }
};

TEST_F(DiscreteDelay, ValueAppearsAfterDelayAtItsTimeEvent) {
  r->time = 0.0;
  // The arguments are index, value, delay and maximum delay. The change is due at 0 + 1.0, and the
  // store itself queues that time.
  delayDiscreteStore(0, 5.0, 1.0, 2.0);
  EXPECT_EQ(0.0, delayDiscreteGet(0));
  EXPECT_EQ((std::vector<double>{1.0}), queued());
  r->time = 1.0;
  timeEventQueuePop();
  EXPECT_EQ(5.0, delayDiscreteGet(0));
  EXPECT_TRUE(timeEventQueueEmpty());  // the pair is gone, nothing to queue
}

TEST_F(DiscreteDelay, SequenceOfStoresReleasesInOrder) {
  // Stores at 0, 0.5 and 1.0 with delay 1 (maximum 3): changes at 1.0, 1.5, 2.0.
  const double values[] = {1.0, 2.0, 3.0};
  for (int i = 0; i < 3; ++i) {
    r->time = 0.5 * i;
    delayDiscreteStore(0, values[i], 1.0, 3.0);
  }
  // At 1.0 the third store released the first change at once.
  EXPECT_EQ(1.0, delayDiscreteGet(0));
  // A change is visible at its own instant: at 1.5 the output is already 2, and it holds until
  // 2.0.
  const double times[] = {1.25, 1.5, 1.75, 2.0};
  const double expected[] = {1.0, 2.0, 2.0, 3.0};
  for (int i = 0; i < 4; ++i) {
    r->time = times[i];
    EXPECT_EQ(expected[i], delayDiscreteGet(0)) << times[i];
  }
}

TEST_F(DiscreteDelay, MaximumDelayLimitsDelayTime) {
  r->time = 0.0;
  // The delay of 2.0 is cut to the maximum of 0.5, so the change is due at 0.5.
  delayDiscreteStore(0, 4.0, 2.0, 0.5);
  EXPECT_EQ((std::vector<double>{0.5}), queued());
}

TEST_F(DiscreteDelay, ZeroDelayPassesValueAtOnce) {
  delayDiscreteStore(0, 7.0, 0.0, 1.0);
  EXPECT_EQ(7.0, delayDiscreteGet(0));
  EXPECT_TRUE(timeEventQueueEmpty());
}

TEST_F(DiscreteDelay, StoringCurrentOutputQueuesNothing) {
  // A second init of the same index replaces the output, so the stored 3.0 changes nothing and
  // needs no event.
  delayDiscreteInit(0, 3.0);
  delayDiscreteStore(0, 3.0, 1.0, 1.0);
  EXPECT_TRUE(timeEventQueueEmpty());
}

TEST_F(DiscreteDelay, OutsideDiscreteEvaluationNothingIsStoredOrReleased) {
  delayDiscreteStore(0, 5.0, 1.0, 1.0);
  r->discreteEvaluation = 0;
  // With no delay this value would show at once if it were stored. The later 5.0 proves it was
  // dropped, and that the earlier pair survived the read made with the flag off.
  delayDiscreteStore(0, 6.0, 0.0, 1.0);
  r->time = 2.0;
  EXPECT_EQ(0.0, delayDiscreteGet(0));
  r->discreteEvaluation = 1;
  EXPECT_EQ(5.0, delayDiscreteGet(0));
}

TEST_F(DiscreteDelay, UnknownIndexIsIgnoredAndReadsZero) {
  delayDiscreteStore(7, 5.0, 1.0, 1.0);
  EXPECT_EQ(0.0, delayDiscreteGet(7));
  EXPECT_TRUE(timeEventQueueEmpty());
  delayDiscreteInit(7, 2.0);
  // Index 7 needs eight entries, so init extends the handler, while store and get leave its size
  // alone.
  EXPECT_EQ(8u, delayHandler.size());
  EXPECT_EQ(2.0, delayDiscreteGet(7));
}

TEST_F(DiscreteDelay, QueueMergesEqualNeighbours) {
  DelayQueue q;
  q.delayStore(0.0, 2.0, 1.0);  // (2, 1)
  q.delayStore(0.0, 1.0, 1.0);  // same value earlier: moves the pair to 1
  EXPECT_EQ(1.0, q.nextEventTime());
  q.delayStore(0.0, 1.0, 4.0);  // same time: new value
  q.delayStore(0.0, 3.0, 4.0);  // after the last pair with its value: nothing
  // The queue now holds (0.5, 2) and (1, 4) as time and value.
  q.delayStore(0.0, 0.5, 2.0);  // before the first: inserted at the front
  EXPECT_EQ(0.5, q.nextEventTime());
  // Removes the pair at 0.5 without making its value the output, which is why standardCall still
  // gives 0.
  q.clearUntilTime(0.75);
  EXPECT_EQ(1.0, q.nextEventTime());
  EXPECT_EQ(0.0, q.standardCall());
  // Time 5 is past the last pair, so its value 4 is released and the queue ends up empty.
  EXPECT_EQ(4.0, q.delayGet(5.0));
  EXPECT_TRUE(q.empty());
}

}  // namespace
