/* Time events: the time-event queue, time relations, sampling and discrete delays.
 * Times are compared with the engine's tolerant comparisons (common_utils.h). */
#ifndef TIME_EVENTS_H
#define TIME_EVENTS_H

#include <stdint.h>

#include <functional>
#include <list>
#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "c_runtime/modelica_types.h"

/* ---- Time-event queue and time relations ------------------------------- */

/* Future event times, each held once; times Equal to a queued neighbour are refused. */
class TimeEventQueue {
 public:
  TimeEventQueue() = default;
  bool empty() const { return events.empty(); }
  /* The smallest queued time; only on a non-empty queue. */
  double top() const { return events.top(); }
  uint64_t size() const { return events.size(); }
  /* Removes the smallest time; nothing when empty. */
  void pop();
  /* Queues t unless one of its two sorted neighbours is Equal to it. */
  void push(double t);
  /* Logs the queued times in ascending order at debug level. */
  void print() const;
  void clear();

 private:
  std::priority_queue<double, std::vector<double>, std::greater<double>> events;
  std::set<double> eventTimes;
};

bool timeEventQueueEmpty();
/* Callers test timeEventQueueEmpty() first. */
double timeEventQueueTop();
/* Removes the smallest time and every further time Equal to it. */
void timeEventQueuePop();
/* Queues t when it lies after the current time. */
void addTimeEvent(double t);
/* Whether the queue is not empty and t is Equal to its smallest time. */
bool isAtNextTimeEvent(const double& t);

/* Relations of the current time with t. At an event they compare the
 * current time as the event mode demands and queue t as a time event;
 * between events they compare lastEventTime and queue nothing. */
modelica_boolean greaterThanTime(double t);
modelica_boolean greaterThanEqualTime(double t);
modelica_boolean lessThanTime(double t);
modelica_boolean lessThanEqualTime(double t);
modelica_boolean EqualTime(double t);
modelica_boolean NotEqualTime(double t);

/* Evaluates functionODE once with time events switched off and leaves the
 * model values as they were. */
void deactivateTimeEvents();

/* ---- Sampling and discrete delays -------------------------------------- */

/* Writes whether the current time is a sample instant of the grid start +
 * k*interval, scheduling the next instant when it is (and the first one
 * during the initialization). index is not read. */
void sample(modelica_boolean* out, double start, double interval, int64_t index);

/* Whether t is a sample instant during event iteration; writes the following
 * instant to *next whenever t is not before start. */
bool triggersThisSample(double t, double start, double interval, double* next);

/* One discrete delay: its current output and the changes still to come. */
class DelayQueue {
 public:
  DelayQueue() = default;
  /* Stores value to appear at time + delay (at once for a delay of 0). */
  void delayStore(double time, double delay, double value);
  /* Releases the changes due at t; returns the output. */
  double delayGet(double t);
  /* The current output. */
  double standardCall() const { return value; }
  /* Removes the pending changes due at t without taking their values. */
  void clearUntilTime(double t);
  /* Time of the first pending change; only when there is one. */
  double nextEventTime() const { return pending.front().first; }
  void delayCallInit(double initialValue) { value = initialValue; }
  bool empty() const { return pending.empty(); }

 private:
  void releaseUntil(double t);

  double value = 0.0;
  std::list<std::pair<double, double>> pending; /* (time, value), ascending time */
};

/* The discrete delays of the process, feeding their next times to a queue.
 * An index that was not set up with delayCallInit since the last clear is
 * ignored by delayStore and read as 0.0. */
class DelayHandler {
 public:
  explicit DelayHandler(TimeEventQueue* eventQueue);
  void delayStore(uint64_t index, double time, double delay, double value);
  /* Pushes the time of the delay's first pending change into the queue. */
  void updateTimeEventQueue(uint64_t index);
  /* With standard set the current output, else the output at t (releasing
   * due changes and queueing the next one). */
  double delayGet(bool standard, uint64_t index, double t);
  /* Makes the delay exist and sets its output. */
  void delayCallInit(uint64_t index, double value);
  /* Removes all delays. */
  void clear() { delays.clear(); }
  uint64_t size() const { return delays.size(); }

 private:
  TimeEventQueue* queue;
  std::vector<DelayQueue> delays;
};

void delayDiscreteInit(uint64_t index, double value);
/* Only during discrete evaluation: stores value after min(delayTime, maxDelay). */
void delayDiscreteStore(uint64_t index, double value, double delayTime, double maxDelay);
/* The delay's output; releases due changes only during discrete evaluation. */
double delayDiscreteGet(uint64_t index);

/* ---- Messages ---------------------------------------------------------- */
#define MSG_ADD_TIME_EVENT "Adding Time Event: %.17E at current time %.17E (queue length: %d)."
#define MSG_QUEUE_HEAD "TimeEventQueue:"
#define MSG_QUEUE_ENTRY "%d: %.17E"
#define MSG_DEACTIVATE "Deactivating time events."
#define MSG_SAMPLE_START "Adding time event for start of sample at %.17f."

/* ---- Process-wide objects, built at load -------------------------------- */
extern TimeEventQueue timeEventQueue;
extern DelayHandler delayHandler; /* bound to timeEventQueue */

#endif
