/* The process-wide time-event queue, the time relations, sampling and discrete delays. */
/* Contents: process-wide objects; TimeEventQueue; queue functions; time
 * relations; deactivateTimeEvents; sampling; DelayQueue and DelayHandler;
 * discrete-delay functions. */
#include "simulation/time_events.h"

#include <math.h>
#include <stdint.h>

#include <algorithm>
#include <vector>

#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log_minimal.h"
#include "simulation/common_utils.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_data.h"

/* Both objects live in this one file so that the handler is constructed after
 * the queue it points to. */
TimeEventQueue timeEventQueue;
DelayHandler delayHandler(&timeEventQueue);

/* ---- TimeEventQueue ------------------------------------------------------ */

void TimeEventQueue::pop() {
  // Calling top or pop on an empty priority_queue is undefined, so an empty queue is left alone
  // here.
  if (events.empty()) return;
  // The heap and the set hold the same doubles, so the exact value at the top finds its entry in
  // the set. It must be erased first, because the value is gone once the heap is popped.
  eventTimes.erase(events.top());
  events.pop();
}

void TimeEventQueue::push(double t) {
  // Only the two sorted neighbours are compared: that keeps insertion logarithmic.
  auto above = eventTimes.upper_bound(t);
  // With 1.0 and 2.0 queued and t = 1.5, above is 2.0 and its predecessor 1.0. A repeated 1.0 is
  // caught by the second test, because upper_bound skips entries equal to t.
  if (above != eventTimes.end() && Equal(t, *above)) return;
  if (!eventTimes.empty() && above != eventTimes.begin() && Equal(t, *std::prev(above))) return;
  // Both containers must take t together: the set finds neighbours, the heap gives the smallest
  // time, and pop removes from both.
  eventTimes.insert(t);
  events.push(t);
  oskm_log_msg_fmt(globalData->callbacks, LOG_DEBUG, SUBSYS_EVENT, MSG_ADD_TIME_EVENT, t,
                   globalData->time, static_cast<int>(events.size()));
  if (debugActiveSubsys(LOG_DEBUG, SUBSYS_EVENT)) print();
}

void TimeEventQueue::print() const {
  oskm_log_msg_fmt(globalData->callbacks, LOG_DEBUG, SUBSYS_EVENT, MSG_QUEUE_HEAD);
  // A priority_queue cannot be iterated, so a copy is drained in ascending order and the real
  // queue stays intact.
  auto copy = events;
  for (int position = 0; !copy.empty(); ++position) {
    oskm_log_msg_fmt(globalData->callbacks, LOG_DEBUG, SUBSYS_EVENT, MSG_QUEUE_ENTRY, position,
                     copy.top());
    copy.pop();
  }
}

void TimeEventQueue::clear() {
  events = decltype(events)();
  eventTimes.clear();
}

/* ---- Queue functions ----------------------------------------------------- */

bool timeEventQueueEmpty() { return timeEventQueue.empty(); }

double timeEventQueueTop() { return timeEventQueue.top(); }

void timeEventQueuePop() {
  if (timeEventQueue.empty()) return;
  // Every removal is compared with the first time taken, not with the one before it, so a chain of
  // close times cannot stretch the tolerance.
  const double t0 = timeEventQueue.top();
  while (!timeEventQueue.empty() && Equal(timeEventQueue.top(), t0)) timeEventQueue.pop();
}

void addTimeEvent(double t) {
  // A relation evaluated at its own event offers the current time again; refusing it keeps the
  // event that is being handled from being queued once more.
  if (lessThanEqual(t, globalData->time)) return;
  timeEventQueue.push(t);
}

bool isAtNextTimeEvent(const double& t) {
  return !timeEventQueue.empty() && Equal(t, timeEventQueue.top());
}

/* ---- Time relations ------------------------------------------------------
 * At an event the relation compares the current time as its row of the mode
 * table says and offers t to the queue; between events it compares the last
 * event time, so it keeps the value it took just after that event. */

namespace {

typedef bool (*Comparison)(double, double);

/* Comparisons per event mode 0, 1 and 2, and between events; a null entry
 * gives the fixed result of `fixedInMode2`. */
struct TimeRelation {
  // Indexed directly by eventMode, so evaluateTimeRelation checks the mode against 2 before it
  // reads an entry.
  Comparison mode[3];
  bool fixedInMode2;
  Comparison betweenEvents;
};

bool equalTo(double a, double b) { return Equal(a, b); }
bool notEqualTo(double a, double b) { return NotEqual(a, b); }
bool less(double a, double b) { return lessThan(a, b); }
bool lessEqual(double a, double b) { return lessThanEqual(a, b); }
bool greater(double a, double b) { return greaterThan(a, b); }
bool greaterEqual(double a, double b) { return greaterThanEqual(a, b); }

// At time == t = 2 this is false in mode 0 and true in modes 1 and 2. Afterwards lastEventTime is
// 2 and 2 >= 2 keeps it true, which a strict comparison between events would undo.
const TimeRelation kGreater = {{greater, greaterEqual, greaterEqual}, false, greaterEqual};
const TimeRelation kGreaterEqual = {
    {greaterEqual, greaterEqual, greaterEqual}, false, greaterEqual};
const TimeRelation kLess = {{less, less, less}, false, less};
// Entry by entry the opposite of kGreater: at time == t it is true in mode 0 and false from mode 1
// on.
const TimeRelation kLessEqual = {{lessEqual, less, less}, false, less};
// In mode 2 equality is false whatever the times are, and kNotEqual is fixed to true, so the two
// stay opposites.
const TimeRelation kEqual = {{equalTo, equalTo, nullptr}, false, equalTo};
const TimeRelation kNotEqual = {{notEqualTo, notEqualTo, nullptr}, true, notEqualTo};

modelica_boolean evaluateTimeRelation(const TimeRelation& relation, double t) {
  const DATA* data = globalData;
  // Between events the running time is not read, so the result cannot flip in the middle of a
  // step.
  if (!data->atEvent) return relation.betweenEvents(data->lastEventTime, t) ? 1 : 0;
  bool result = false;
  // A mode above 2 gives false for every relation, kNotEqual included, but t is still offered to
  // the queue.
  if (data->eventMode <= 2) {
    const Comparison cmp = relation.mode[data->eventMode];
    result = cmp != nullptr ? cmp(data->time, t) : relation.fixedInMode2;
  }
  addTimeEvent(t);
  return result ? 1 : 0;
}

}  // namespace

modelica_boolean greaterThanTime(double t) { return evaluateTimeRelation(kGreater, t); }
modelica_boolean greaterThanEqualTime(double t) { return evaluateTimeRelation(kGreaterEqual, t); }
modelica_boolean lessThanTime(double t) { return evaluateTimeRelation(kLess, t); }
modelica_boolean lessThanEqualTime(double t) { return evaluateTimeRelation(kLessEqual, t); }
modelica_boolean EqualTime(double t) { return evaluateTimeRelation(kEqual, t); }
modelica_boolean NotEqualTime(double t) { return evaluateTimeRelation(kNotEqual, t); }

void deactivateTimeEvents() {
  DATA* data = globalData;
  oskm_log_msg_fmt(data->callbacks, LOG_DEBUG, SUBSYS_EVENT, MSG_DEACTIVATE);
  // functionODE writes into these model arrays, so their contents are copied out before the call
  // and put back after it.
  const std::vector<double> algebraics(data->algebraics, data->algebraics + data->nAlgebraics);
  const std::vector<double> states(data->states, data->states + data->nStates);
  const std::vector<double> derivatives(data->derivatives, data->derivatives + data->nStates);

  const uint32_t initialization = data->initialization;
  // Relations then compare lastEventTime and queue nothing, and sample does not fire.
  data->initialization = 0;
  data->atEvent = 0;
  data->eventMode = 2;
  // Discrete delays store and release values only while this flag is set, so they take part in
  // this evaluation.
  data->discreteEvaluation = 1;
  functionODE();
  data->discreteEvaluation = 0;
  // Only initialization gets its earlier value back. The other flags end at fixed values,
  // discreteEvaluation 0, eventMode 0 and atEvent 1, whatever they were on entry.
  data->eventMode = 0;
  data->initialization = initialization;
  data->atEvent = 1;

  std::copy(algebraics.begin(), algebraics.end(), data->algebraics);
  std::copy(states.begin(), states.end(), data->states);
  std::copy(derivatives.begin(), derivatives.end(), data->derivatives);
}

/* ---- Sampling ------------------------------------------------------------ */

bool triggersThisSample(double t, double start, double interval, double* next) {
  // *next is not written on this path, so a caller may use it only after a true result or when t
  // is known not to precede start.
  if (lessThan(t, start)) return false;
  // n is the nearest grid index. With start 0.1, interval 0.5 and t = 1.1 it is 2, so s is 1.1 and
  // *next becomes 1.6. interval must not be 0.
  const double n = round((t - start) / interval);  // halves away from zero
  *next = (n + 1.0) * interval + start;
  const uint32_t mode = globalData->eventMode;
  if (mode == 0 || mode == 2) return false;
  const double s = n * interval + start;
  // The two shifted comparisons also accept an n that came out one step away from t.
  return Equal(s, t) || Equal(s, t - interval) || Equal(s, t + interval);
}

namespace {

/* Number of whole intervals to the first sample instant at or after `time`,
 * as a 32-bit count; held to the 32-bit range so that the conversion is
 * defined for any operands. */
int32_t firstSampleCount(double time, double start, double interval) {
  // With start 0, interval 0.5 and time 1.2 the quotient 2.4 is raised to 3, which puts the first
  // sample at 1.5.
  const double count = ceil((time - start) / interval);
  // Written as a negation so that NaN, for example from 0/0, also ends here; converting it to an
  // integer would be undefined.
  if (!(count > static_cast<double>(INT32_MIN))) return INT32_MIN;
  if (!(count < static_cast<double>(INT32_MAX))) return INT32_MAX;
  return static_cast<int32_t>(count);
}

}  // namespace

void sample(modelica_boolean* out, double start, double interval, int64_t /*index*/) {
  const DATA* data = globalData;
  const double time = data->time;
  double next = 0.0;
  if (data->initialization) {
    if (data->eventMode == 2) {
      *out = 0;
      return;
    }
    // If triggersThisSample refuses because of the event mode, control falls through to the
    // general test after the initialization block.
    if (Equal(start, time)) {
      if (triggersThisSample(time, start, interval, &next)) {
        addTimeEvent(next);
        *out = 1;
        return;
      }
    } else if (time > start) {
      const double first = firstSampleCount(time, start, interval) * interval + start;
      oskm_log_msg_fmt(data->callbacks, LOG_DEBUG, SUBSYS_EVENT, MSG_SAMPLE_START, first);
      addTimeEvent(first);
      // When the current time is itself on the grid, addTimeEvent has just dropped it as not being
      // later than now, so the sample fires here and queues its successor.
      if (Equal(first, time) && triggersThisSample(time, start, interval, &next)) {
        addTimeEvent(next);
        *out = 1;
        return;
      }
    } else {
      oskm_log_msg_fmt(data->callbacks, LOG_DEBUG, SUBSYS_EVENT, MSG_SAMPLE_START, start);
      addTimeEvent(start);
      *out = 0;
      return;
    }
  }
  // Past the start, a sample fires only at an event caused by a time event; at other evaluations
  // the output is 0 and nothing is queued.
  if (lessThan(time, start) || !(data->atEvent && data->timeEventFired)) {
    *out = 0;
    return;
  }
  if (triggersThisSample(time, start, interval, &next)) {
    addTimeEvent(next);
    *out = 1;
  } else {
    *out = 0;
  }
}

/* ---- Discrete delays ----------------------------------------------------- */

void DelayQueue::releaseUntil(double t) {
  // The list ascends in time, so the loop can stop at the first change not yet due. If several are
  // due, the last one's value remains.
  while (!pending.empty() && lessThanEqual(pending.front().first, t)) {
    value = pending.front().second;
    pending.pop_front();
  }
}

void DelayQueue::delayStore(double time, double delay, double newValue) {
  // An undelayed value becomes the output directly; changes already pending are kept and may
  // replace it later.
  if (Equal(delay, 0.0)) {
    value = newValue;
    return;
  }
  const double t = time + delay;
  if (pending.empty()) {
    if (newValue == value) return;
    pending.emplace_back(t, newValue);
  } else {
    // Finds the first pending change at or after t, which is the place where the new one belongs
    // in ascending order.
    auto p = std::find_if(pending.begin(), pending.end(), [t](const std::pair<double, double>& e) {
      return lessThanEqual(t, e.first);
    });
    if (p == pending.end()) {
      // A change that repeats the last pending value would have no effect, so it is not appended.
      if (!Equal(pending.back().second, newValue)) pending.emplace_back(t, newValue);
    } else if (Equal(p->first, t) && Equal(p->second, newValue)) {
      // already pending
    } else if (Equal(p->first, t)) {
      p->second = newValue;
    } else if (Equal(p->second, newValue)) {
      // The same value now arrives sooner, so its change moves forward: pending (5, 2.0) with a
      // new (4, 2.0) becomes (4, 2.0). The order holds because everything before p is earlier than
      // t.
      p->first = t;
    } else if (p == pending.begin()) {
      pending.emplace_front(t, newValue);
    } else if (!Equal(std::prev(p)->second, newValue)) {
      // Pending (3, 1) and (6, 2) with a new (5, 7) become (3, 1), (5, 7), (6, 2). If the
      // predecessor already has the new value, nothing is inserted.
      pending.emplace(p, t, newValue);
    }
  }
  releaseUntil(time);
}

double DelayQueue::delayGet(double t) {
  releaseUntil(t);
  return value;
}

void DelayQueue::clearUntilTime(double t) {
  while (!pending.empty() && lessThanEqual(pending.front().first, t)) pending.pop_front();
}

// One delay with output 0.0 exists from the start, so index 0 is accepted even before
// delayCallInit.
DelayHandler::DelayHandler(TimeEventQueue* eventQueue) : queue(eventQueue), delays(1) {}

void DelayHandler::delayStore(uint64_t index, double time, double delay, double value) {
  if (index >= delays.size()) return;
  delays[index].delayStore(time, delay, value);
  updateTimeEventQueue(index);
}

void DelayHandler::updateTimeEventQueue(uint64_t index) {
  // nextEventTime reads the front of the list, so a delay with nothing pending must be left out.
  if (index >= delays.size() || delays[index].empty()) return;
  // Pushed directly: a change that is already due is queued as well.
  queue->push(delays[index].nextEventTime());
}

double DelayHandler::delayGet(bool standard, uint64_t index, double t) {
  if (index >= delays.size()) return 0.0;
  if (standard) return delays[index].standardCall();
  const double value = delays[index].delayGet(t);
  // Releasing due changes exposes a new first one, whose time has to be queued or its event would
  // be missed.
  updateTimeEventQueue(index);
  return value;
}

void DelayHandler::delayCallInit(uint64_t index, double value) {
  // Existing delays keep their state when the vector grows, and indices skipped over start with
  // output 0.0.
  if (index >= delays.size()) delays.resize(index + 1);
  delays[index].delayCallInit(value);
}

void delayDiscreteInit(uint64_t index, double value) { delayHandler.delayCallInit(index, value); }

void delayDiscreteStore(uint64_t index, double value, double delayTime, double maxDelay) {
  const DATA* data = globalData;
  if (!data->discreteEvaluation) return;
  const double d = maxDelay < delayTime ? maxDelay : delayTime;
  // The handler takes the delay before the value, the reverse of this function's parameters; all
  // are doubles, so a swap would compile unnoticed.
  delayHandler.delayStore(index, data->time, d, value);
}

double delayDiscreteGet(uint64_t index) {
  const DATA* data = globalData;
  return delayHandler.delayGet(data->discreteEvaluation == 0, index, data->time);
}
