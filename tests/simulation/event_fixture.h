/* Hand-filled data records and a log capture for the event tests. */
#ifndef TESTS_SIMULATION_EVENT_FIXTURE_H
#define TESTS_SIMULATION_EVENT_FIXTURE_H

#include <gtest/gtest.h>
#include <stdarg.h>
#include <stdio.h>

#include <functional>
#include <string>
#include <vector>

#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log_minimal.h"
#include "simulation/model_interface.h"
#include "simulation/simulation_data.h"
#include "simulation/simulation_events.h"
#include "support/formatted.h"
#include "support/model_record.h"

/* One log entry as the binding received it. */
struct LogEntry {
  debug_log_level_t level;
  debug_subsys_t subsys;
  std::string text;
};

/* A DATA record with its arrays, experiment and logger binding, owned by the
 * object; globalData points at it while it lives. Counts are fixed at construction. */
class EventRecord {
 public:
  EventRecord(int nStates, int nAlgebraics, int nZeroCrossings, size_t nSystems = 0);
  ~EventRecord();
  EventRecord(const EventRecord&) = delete;
  EventRecord& operator=(const EventRecord&) = delete;

  DATA* operator->() { return &data; }
  DATA* get() { return &data; }
  EventData* events() { return data.eventData; }

  /* Entries whose text equals `text`. */
  int count(const std::string& text) const;
  std::vector<std::string> texts() const;

  std::vector<LogEntry> log;
  std::vector<uint32_t> attributes; /* algebraics_var_attr */

 private:
  TestModelTables tables;
  DATA data{};
  ExperimentInfo experiment{};
  oskm_callbacks_t callbacks{};
  std::vector<double> states, derivatives, algebraics, lastStates, lastDerivatives, lastAlgebraics,
      zeroCrossingEps;
  std::vector<EquationSystemInfo> systems;
};

/* Behaviour of the test model's entry points; reset by EventRecord. */
struct EventsTestModel {
  std::function<int()> ode;
  std::function<int()> output;
  std::function<int()> output2;
  std::function<int()> boundParameters;
  std::function<int()> boundVariables;
  std::function<int()> initial;
  /* Fills the crossing values; data->updatingZeroCrossingEps tells the hysteresis update. */
  std::function<void(double* gout)> zeroCrossing;
  int odeCalls = 0;
  int zeroCrossingCalls = 0;
};
extern EventsTestModel testModel;

#endif
