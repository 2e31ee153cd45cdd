/* Least-squares initialization of an over-determined model (least_squares_model.h). */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log_minimal.h"
#include "c_runtime/terminate_simulation.h"
#include "least_squares_model.h"
#include "simulation/oskm.h"
#include "simulation/simulation_init.h"
#include "support/formatted.h"
#include "support/recording_logger.h"
#include "support/std_capture.h"

namespace {

namespace model = least_squares_model;

// Runs `initialize` and its parts on a small model with two states and more residuals than free
// values, then checks results, logged messages and evaluation counts. SetUp resets the model's
// shared switches and counter; a test adjusts them before initializeWith, which creates the
// record, makes it the global one, silences standard output and starts the chosen method. Log
// entries collect in the recording logger and are read back by level. TearDown destroys the record
// while the logger, to which it was given callbacks, still exists.
class LeastSquaresInit : public ::testing::Test {
 protected:
  void SetUp() override { model::reset(); }
  void TearDown() override {
    // `data` stays null if a test ends before `create`, so there may be nothing to destroy.
    if (data != nullptr) osk_model_destroy(data, DATA_ALL);
  }

  DATA* create() {
    data = osk_model_create(DATA_ALL, logger.callbacks());
    // leastSquare receives only the free values and no record, so it has to find the record
    // through this global setting.
    setGlobalData(data);
    return data;
  }

  // initialize on a fresh record, standard output kept out of the test log.
  int32_t initializeWith(InitializationMethod method) {
    create();
    StdCapture capture;
    return initialize(data, method);
  }

  std::vector<std::string> messages(debug_log_level_t level) const {
    // Entries keep their logged order, which lets tests address them by index. Messages of other
    // subsystems are left out.
    std::vector<std::string> found;
    for (const auto& e : logger.entries())
      if (e.level == level && e.subsys == SUBSYS_INIT) found.push_back(e.message);
    return found;
  }

  bool logged(debug_log_level_t level, const std::string& text) const {
    for (const auto& m : messages(level))
      if (m == text) return true;
    return false;
  }

  RecordingLogger logger;
  DATA* data = nullptr;
};

class BothMethods : public LeastSquaresInit,
                    public ::testing::WithParamInterface<InitializationMethod> {};

TEST_P(BothMethods, ConsistentSystemIsSolved) {
  EXPECT_EQ(initializeWith(GetParam()), INITIALIZE_DONE);
  double f = 0.0;
  for (int i = 0; i < model::nInitialResiduals; ++i)
    f += data->initialResiduals[i] * data->initialResiduals[i];
  // A sum of squares below 1e-5 bounds each residual by about 3.2e-3, in line with the tolerance
  // of 3e-3 on the states.
  EXPECT_LT(f, 1e-5);
  EXPECT_NEAR(data->states[0], 1.0, 3e-3);
  EXPECT_NEAR(data->states[1], 2.0, 3e-3);
  EXPECT_TRUE(messages(LOG_ERROR).empty());
  EXPECT_EQ(data->checkAssertions, 1u);
}

TEST_P(BothMethods, InconsistentSystemIsReported) {
  model::switches.target = model::INCONSISTENT_TARGET;
  EXPECT_EQ(initializeWith(GetParam()), INITIALIZE_LEAST_SQUARES_FAILED);
  const std::vector<std::string> errors = messages(LOG_ERROR);
  // Stops the test before errors[0] and errors[1] are read from a list that is too short; the
  // exact size is checked before the residual lines are read.
  ASSERT_GE(errors.size(), 2u);
  EXPECT_EQ(errors[0], MSG_NOT_CONSISTENT);
  // The least sum of squares is 4/3, each residual +-2/3.
  double f = 0.0;
  // The texts are parsed rather than compared, since the last digits depend on the search method.
  // Three residuals of size 2/3 give 3 * 4/9 = 4/3.
  EXPECT_EQ(std::sscanf(errors[1].c_str(), "-> Least Square function value: %lf", &f), 1);
  EXPECT_NEAR(f, 4.0 / 3.0, 1e-5);
  ASSERT_EQ(errors.size(), 2u + model::nInitialResiduals);
  for (int i = 0; i < model::nInitialResiduals; ++i) {
    int index = -1;
    double r = 0.0;
    EXPECT_EQ(std::sscanf(errors[2 + i].c_str(), "-> residual[%d] = %lf", &index, &r), 2);
    EXPECT_EQ(index, i);
    EXPECT_NEAR(std::fabs(r), 2.0 / 3.0, 3e-3);
  }
}

TEST_P(BothMethods, ConsistentGuessNeedsNoSearch) {
  // The start values already solve the system, so the single evaluation of the guess must be
  // enough and no method may begin its search.
  model::switches.start[0] = 1.0;
  model::switches.start[1] = 2.0;
  setSubsysVerbosities(LOG_NORMAL, SUBSYS_INIT);
  EXPECT_EQ(initializeWith(GetParam()), INITIALIZE_DONE);
  EXPECT_EQ(model::evaluations, 1);
  EXPECT_TRUE(logged(LOG_NORMAL, GetParam() == INIT_METHOD_SIMPLEX ? MSG_GUESS_FULFILLED_SIMPLEX
                                                                   : MSG_GUESS_FULFILLED));
}

TEST_P(BothMethods, AssertionDuringTheSearchLeavesNothingAllocated) {
  // Checked for leaks by the sanitizer build.
  model::switches.assertAtEvaluation = 5;
  create();
  StdCapture capture;
  EXPECT_THROW(initialize(data, GetParam()), TerminateSimulationException);
  // The throwing evaluation is the fifth and is not counted, so the counter stops at 4. This also
  // shows that the search did not go on afterwards.
  EXPECT_EQ(model::evaluations, 4);
}

INSTANTIATE_TEST_SUITE_P(Methods, BothMethods,
                         ::testing::Values(INIT_METHOD_DEFAULT, INIT_METHOD_NEWUOA,
                                           INIT_METHOD_SIMPLEX),
                         [](const ::testing::TestParamInfo<InitializationMethod>& i) {
                           return std::string(i.param == INIT_METHOD_DEFAULT  ? "Default"
                                              : i.param == INIT_METHOD_NEWUOA ? "Newuoa"
                                                                              : "Simplex");
                         });

TEST_F(LeastSquaresInit, LogsTheGuessAndEachEvaluation) {
  setSubsysVerbosities(LOG_VERBOSE, SUBSYS_INIT);
  EXPECT_EQ(initializeWith(INIT_METHOD_NEWUOA), INITIALIZE_DONE);
  const std::vector<std::string> normal = messages(LOG_NORMAL);
  // Guess (0, 0): residuals -1, -2, -3, sum of squares 14.
  ASSERT_GE(normal.size(), 2u);
  EXPECT_EQ(normal[0], formatted(MSG_INITIAL_RESIDUAL, 14.0));
  EXPECT_EQ(normal[1], formatted(MSG_GUESS_RESIDUAL, 14.0));
  int evaluations = 0;
  // rfind with position 0 matches only at the start of the text, so this counts the lines written
  // per evaluation. The guess line with its different prefix is not counted.
  for (const auto& m : normal) evaluations += m.rfind("Initial residual: ", 0) == 0;
  EXPECT_EQ(evaluations, model::evaluations);
  const std::vector<std::string> verbose = messages(LOG_VERBOSE);
  EXPECT_EQ(verbose,
            (std::vector<std::string>{MSG_FIXED_ATTRIBUTE, "x0 (fixed = false)",
                                      "x1 (fixed = false)", "number of non-fixed variables: 2"}));
}

TEST_F(LeastSquaresInit, AllFixedNeedsNothing) {
  // With no free value there is nothing to vary, so the run must succeed without evaluating a
  // single residual.
  model::switches.statesFixed[0] = model::switches.statesFixed[1] = 1;
  setSubsysVerbosities(LOG_VERBOSE, SUBSYS_INIT);
  EXPECT_EQ(initializeWith(INIT_METHOD_NEWUOA), INITIALIZE_DONE);
  EXPECT_EQ(model::evaluations, 0);
  const std::vector<std::string> verbose = messages(LOG_VERBOSE);
  EXPECT_EQ(verbose, (std::vector<std::string>{
                         MSG_FIXED_ATTRIBUTE, "x0 (fixed = true)", "x1 (fixed = true)",
                         "number of non-fixed variables: 0", MSG_NOTHING_TO_CALCULATE}));
}

TEST_F(LeastSquaresInit, UnknownMethodFails) {
  // 3 lies outside the named methods. The run must fail with one error line and before the model
  // is evaluated.
  EXPECT_EQ(initializeWith(static_cast<InitializationMethod>(3)), INITIALIZE_LEAST_SQUARES_FAILED);
  EXPECT_EQ(messages(LOG_ERROR), (std::vector<std::string>{"Unknown initialization method: 3"}));
  EXPECT_EQ(model::evaluations, 0);
}

TEST_F(LeastSquaresInit, FreeValuesAreStatesThenParameters) {
  // x1 fixed, p1 freed: the free values are (x0, p1).
  model::switches.statesFixed[1] = 1;
  model::switches.parametersFixed[1] = 0;
  create();
  int32_t n = 2;
  double z[2] = {7.0, 9.0}, f = 0.0;
  // The values are handed out in order: 7 goes to x0, the fixed x1 is skipped and 9 goes to p1. x1
  // and the fixed p0 keep what they had.
  leastSquare(&n, z, &f);
  EXPECT_EQ(data->states[0], 7.0);
  EXPECT_EQ(data->states[1], 0.0);
  EXPECT_EQ(data->parameters[0], model::CONSISTENT_TARGET);
  EXPECT_EQ(data->parameters[1], 9.0);
  // Residuals 6, -2, 4.
  EXPECT_EQ(f, 36.0 + 4.0 + 16.0);
  EXPECT_EQ(data->checkAssertions, 1u);
}

TEST_F(LeastSquaresInit, OneFreeValueFitsTheNewuoaWorkArray) {
  // NPT = 3: (3 + 13)(3 + 1) + 3*1*4/2 = 70. The run with one free value
  // stays inside it (sanitizer build).
  EXPECT_EQ(newuoaWorkLength(1), 70u);
  model::switches.statesFixed[1] = 1;
  // x1 is fixed at its solution value 2, so the system stays consistent and x0 = 1 can still be
  // reached.
  model::switches.start[1] = 2.0;
  EXPECT_EQ(initializeWith(INIT_METHOD_NEWUOA), INITIALIZE_DONE);
  EXPECT_NEAR(data->states[0], 1.0, 1e-6);
}

TEST_F(LeastSquaresInit, SimplexRefusesMoreThanTwentyValues) {
  // The minimiser refuses before it evaluates or writes anything; only the
  // guess has been evaluated.
  create();
  int32_t n = 21;
  // Sized to match n = 21, so that reading n values stays within the vector.
  std::vector<double> z(21, 0.0);
  EXPECT_EQ(simplex_initialization(data, &n, z.data()), INITIALIZE_LEAST_SQUARES_FAILED);
  EXPECT_EQ(messages(LOG_ERROR), (std::vector<std::string>{MSG_SIMPLEX_TOO_MANY_VALUES}));
  EXPECT_EQ(model::evaluations, 1);
}

TEST_F(LeastSquaresInit, ResidualReportListsOnlyResidualsAboveTheThreshold) {
  create();
  data->initialResiduals[0] = 1e-7;
  data->initialResiduals[1] = -0.5;
  data->initialResiduals[2] = 2e-6;
  // The verdict depends on the passed sum alone: 1e-5 is still accepted although residual 1 is
  // -0.5, and nothing is logged. With 0.25 the report lists the residuals one by one; 1e-7 is too
  // small to appear, while 2e-6 does.
  EXPECT_EQ(reportResidualValue(data, 1e-5), INITIALIZE_DONE);
  EXPECT_TRUE(logger.entries().empty());
  EXPECT_EQ(reportResidualValue(data, 0.25), INITIALIZE_LEAST_SQUARES_FAILED);
  EXPECT_EQ(messages(LOG_ERROR),
            (std::vector<std::string>{MSG_NOT_CONSISTENT, "-> Least Square function value: 0.25",
                                      "-> residual[1] = -0.5", "-> residual[2] = 2e-06"}));
}

TEST_F(LeastSquaresInit, NanObjectiveIsNotConsistent) {
  create();
  // Comparisons such as NaN > limit are false, so a plain "greater than" test would accept this
  // value. It has to be reported as inconsistent.
  EXPECT_EQ(reportResidualValue(data, std::nan("")), INITIALIZE_LEAST_SQUARES_FAILED);
  ASSERT_FALSE(messages(LOG_ERROR).empty());
  EXPECT_EQ(messages(LOG_ERROR)[0], MSG_NOT_CONSISTENT);
}

}  // namespace
