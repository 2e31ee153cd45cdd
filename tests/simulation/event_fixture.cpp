/* Hand-filled data records and a log capture for the event tests. */
#include "event_fixture.h"

#include <string.h>

namespace {

// Builds a complete data record for one event test and collects the log entries it causes. The
// constructor resets the shared test model, points the record at vectors owned by the object,
// makes it the global record and initializes the event data last. The destructor releases the
// event data while those vectors still exist. Log entries keep the message string as passed,
// without applying the variable arguments.
void captureLog(void* userData, debug_log_level_t level, debug_subsys_t subsys, const char* message,
                ...) {
  static_cast<std::vector<LogEntry>*>(userData)->push_back({level, subsys, message});
}

}  // namespace

namespace {

/* States x0, x1, ..., algebraic variables a0, a1, ... */
TestModelDescription describe(int nStates, int nAlgebraics, int nZeroCrossings) {
  TestModelDescription model;
  model.states = numberedVariables("x", nStates);
  model.algebraics = numberedVariables("a", nAlgebraics);
  model.nZeroCrossings = nZeroCrossings;
  return model;
}

}  // namespace

EventRecord::EventRecord(int nStates, int nAlgebraics, int nZeroCrossings, size_t nSystems)
    : attributes(nAlgebraics, 0),
      tables(describe(nStates, nAlgebraics, nZeroCrossings)),
      states(nStates, 0.0),
      derivatives(nStates, 0.0),
      algebraics(nAlgebraics, 0.0),
      lastStates(nStates, 0.0),
      lastDerivatives(nStates, 0.0),
      lastAlgebraics(nAlgebraics, 0.0),
      zeroCrossingEps(nZeroCrossings, 0.0),
      systems(nSystems, EquationSystemInfo{0, -1.0, -1.0}) {
  testModel = EventsTestModel{};
  modelErrorSource = nullptr;
  experiment = defaultExperiment();
  callbacks.logger = captureLog;
  callbacks.userData = &log;

  tables.fill(&data);
  // The record borrows the vectors' storage, so resizing one of them later would leave its pointer
  // dangling.
  data.states = states.data();
  data.derivatives = derivatives.data();
  data.algebraics = algebraics.data();
  data.lastEventStates = lastStates.data();
  data.lastEventDerivatives = lastDerivatives.data();
  data.lastEventAlgebraics = lastAlgebraics.data();
  data.zeroCrossingEps = zeroCrossingEps.data();
  data.algebraics_var_attr = attributes.data();
  data.nEquationSystemsOde = nSystems;
  data.equationSystemsOde = systems.data();
  data.experiment = &experiment;
  data.callbacks = &callbacks;
  setGlobalData(&data);
  // EXPECT is used because the ASSERT macros return a value-less statement that a constructor
  // can't contain.
  EXPECT_EQ(0, initializeEventData(&data));
}

EventRecord::~EventRecord() {
  deinitializeEventData(&data);
  // The pointer is cleared only if it still refers to this record, so a later record that took its
  // place stays global.
  if (globalData == &data) setGlobalData(nullptr);
}

int EventRecord::count(const std::string& text) const {
  int n = 0;
  // The comparison adds 1 for an exact match; a text that merely contains the wanted one adds 0.
  for (const auto& e : log) n += (e.text == text);
  return n;
}

std::vector<std::string> EventRecord::texts() const {
  std::vector<std::string> out;
  for (const auto& e : log) out.push_back(e.text);
  return out;
}
