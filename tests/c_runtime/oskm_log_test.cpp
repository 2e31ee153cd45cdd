// Tests of the vector and matrix formatters, the deferred log queue and the stream logger.
#include "c_runtime/oskm_log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/recording_logger.h"
#include "support/std_capture.h"

#if defined(__SANITIZE_ADDRESS__)
// The dropped-message tests ask the heap for impossible sizes; let malloc return null.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
  // AddressSanitizer calls this hook at startup. By default it aborts the process on a request
  // that is too large, so the handling of a null result could not be reached.
  return "allocator_may_return_null=1";
}
#endif

namespace {

// ---- Formatters ----

struct FormatCase {
  const char* name;
  enum Kind { Real, Discrete, Matrix } kind;
  // Matrix elements are given column by column: 1, 2, 3, 4 as two rows and two columns is logged
  // as {{1, 3}, {2, 4}}.
  std::vector<double> values;
  size_t rows;  // matrices; vectors use values.size()
  size_t columns;
  std::string expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// The fixed names "v" and "M" are part of the expected texts in FORMAT_CASES. LOG_ERROR is used
// because it passes the filter at every verbosity.
void logCase(const FormatCase& c, const oskm_callbacks_t* cb) {
  switch (c.kind) {
    case FormatCase::Real:
      oskm_log_real_vector(cb, LOG_ERROR, SUBSYS_GENERAL, "v", c.values.data(), c.values.size());
      break;
    case FormatCase::Discrete:
      oskm_log_discrete_vector(cb, LOG_ERROR, SUBSYS_GENERAL, "v", c.values.data(),
                               c.values.size());
      break;
    case FormatCase::Matrix:
      oskm_log_real_matrix(cb, LOG_ERROR, SUBSYS_GENERAL, "M", c.values.data(), c.rows, c.columns);
      break;
  }
}

// Mirrors logCase with the same names, level and subsystem, so one table of cases can check the
// direct and the queued route against the same text.
void queueCase(const FormatCase& c, oskm_log_queue_t* q) {
  switch (c.kind) {
    case FormatCase::Real:
      oskm_log_queue_append_real_vector(q, LOG_ERROR, SUBSYS_GENERAL, "v", c.values.data(),
                                        c.values.size());
      break;
    case FormatCase::Discrete:
      oskm_log_queue_append_discrete_vector(q, LOG_ERROR, SUBSYS_GENERAL, "v", c.values.data(),
                                            c.values.size());
      break;
    case FormatCase::Matrix:
      oskm_log_queue_append_real_matrix(q, LOG_ERROR, SUBSYS_GENERAL, "M", c.values.data(), c.rows,
                                        c.columns);
      break;
  }
}

// 30 values of -1e-300: a budget of 450 characters, 16 per element with its separator,
// so 28 whole elements and the first two characters of the 29th.
std::string cutVectorText() {
  // The budget is 30 * 15 = 450. The 28 whole elements use 28 * 16 = 448, which leaves two
  // characters, "-1"; the name and the braces are not counted in it.
  std::string text = "v = {";
  for (int i = 0; i < 28; ++i) text += "-1.000000e-300, ";
  return text + "-1}";
}

// A matrix without rows or without columns gives plain "{}", not one empty pair of braces per row.
// The cut case uses three-digit exponents, whose elements outgrow the average of 15 characters.
const FormatCase FORMAT_CASES[] = {
    {"RealTwo", FormatCase::Real, {1, -2}, 0, 0, "v = {1.000000e+00, -2.000000e+00}"},
    {"RealEmpty", FormatCase::Real, {}, 0, 0, "v = {}"},
    {"DiscreteTwo", FormatCase::Discrete, {1, -2}, 0, 0, "v = {1, -2}"},
    {"DiscreteOne", FormatCase::Discrete, {7}, 0, 0, "v = {7}"},
    {"RealCutAtBudget", FormatCase::Real, std::vector<double>(30, -1e-300), 0, 0, cutVectorText()},
    {"MatrixTwoByTwo",
     FormatCase::Matrix,
     {1, 2, 3, 4},
     2,
     2,
     "M = {{1.000000e+00, 3.000000e+00}, {2.000000e+00, 4.000000e+00}}"},
    {"MatrixTwoByThree",
     FormatCase::Matrix,
     {1, 2, 3, 4, 5, 6},
     2,
     3,
     "M = {{1.000000e+00, 3.000000e+00, 5.000000e+00}, "
     "{2.000000e+00, 4.000000e+00, 6.000000e+00}}"},
    {"MatrixOneColumn", FormatCase::Matrix, {1, 2}, 2, 1, "M = {{1.000000e+00}, {2.000000e+00}}"},
    {"MatrixNoRows", FormatCase::Matrix, {}, 0, 3, "M = {}"},
    {"MatrixNoColumns", FormatCase::Matrix, {}, 3, 0, "M = {}"},
};

class LogFormatter : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LogFormatter, LogsNameAndElementText) {
  RecordingLogger logger;
  logCase(GetParam(), logger.callbacks());
  // A whole vector or matrix must arrive as one message, not one per row or element; the ASSERT
  // also guards the index below.
  ASSERT_EQ(logger.entries().size(), 1u);
  EXPECT_EQ(logger.entries()[0].message, GetParam().expected);
  EXPECT_EQ(logger.entries()[0].level, LOG_ERROR);
}

TEST_P(LogFormatter, QueueAppendQueuesTheSameText) {
  oskm_log_queue_t* q = oskm_log_queue_init();
  queueCase(GetParam(), q);
  // The head node holds no message, so the first queued one is head->next. Stopping here on null
  // avoids following it in the next line.
  ASSERT_NE(q->head->next, nullptr);
  EXPECT_EQ(std::string(q->head->next->msg->text), GetParam().expected);
  oskm_log_queue_free(q);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogFormatter, ::testing::ValuesIn(FORMAT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Event is at verbosity 0, so LOG_NORMAL is refused. The null names and data with a count of 5
// would crash if anything were read before the filter; the null queue shows that the filter also
// precedes the queue's own check.
TEST(LogFormatterFilter, SuppressedLevelReadsNothing) {
  oskm_log_real_vector(nullptr, LOG_NORMAL, SUBSYS_EVENT, nullptr, nullptr, 5);
  oskm_log_discrete_vector(nullptr, LOG_NORMAL, SUBSYS_EVENT, nullptr, nullptr, 5);
  oskm_log_real_matrix(nullptr, LOG_NORMAL, SUBSYS_EVENT, nullptr, nullptr, 5, 5);
  oskm_log_queue_append_real_vector(nullptr, LOG_NORMAL, SUBSYS_EVENT, nullptr, nullptr, 5);
  SUCCEED();
}

TEST(LogFormatterFilter, ActiveSubsystemPassesHigherLevels) {
  setSubsysVerbosities(LOG_VERBOSE, SUBSYS_EVENT);
  RecordingLogger logger;
  const double x[] = {3};
  oskm_log_real_vector(logger.callbacks(), LOG_VERBOSE, SUBSYS_EVENT, "x", x, 1);
  // LOG_DEBUG is 5 and the verbosity is 4, so this call must add nothing and the single entry
  // below is the LOG_VERBOSE one.
  oskm_log_real_vector(logger.callbacks(), LOG_DEBUG, SUBSYS_EVENT, "x", x, 1);
  ASSERT_EQ(logger.entries().size(), 1u);
  EXPECT_EQ(logger.entries()[0].message, "x = {3.000000e+00}");
}

// Sizes whose scratch text cannot be had: the message is dropped, nothing crashes.
TEST(LogFormatterScratch, UnobtainableScratchDropsTheMessage) {
  RecordingLogger logger;
  oskm_log_queue_t* q = oskm_log_queue_init();
  // At 15 characters an element, SIZE_MAX overflows the product. SIZE_MAX / 15 gives exactly
  // SIZE_MAX, so even one extra byte would wrap to 0. SIZE_MAX / 16 gives a size that fits the
  // type but cannot be allocated.
  for (size_t n : {SIZE_MAX, SIZE_MAX / 15, SIZE_MAX / 16}) {
    // The data pointer is null, so the allocation has to be settled before the first element is
    // read.
    oskm_log_real_vector(logger.callbacks(), LOG_ERROR, SUBSYS_GENERAL, "v", nullptr, n);
    oskm_log_discrete_vector(logger.callbacks(), LOG_ERROR, SUBSYS_GENERAL, "v", nullptr, n);
    oskm_log_real_matrix(logger.callbacks(), LOG_ERROR, SUBSYS_GENERAL, "M", nullptr, n, 2);
    // The huge count is tried as the number of rows and as the number of columns, since either
    // factor can overflow the product.
    oskm_log_real_matrix(logger.callbacks(), LOG_ERROR, SUBSYS_GENERAL, "M", nullptr, 2, n);
    oskm_log_queue_append_real_vector(q, LOG_ERROR, SUBSYS_GENERAL, "v", nullptr, n);
  }
  EXPECT_TRUE(logger.entries().empty());
  // A dropped message must leave no empty node behind in the queue.
  EXPECT_EQ(q->head->next, nullptr);
  oskm_log_queue_free(q);
}

// ---- Deferred log queue ----

// Owns a queue for the length of a test.
class LogQueue : public ::testing::Test {
 protected:
  void SetUp() override { q = oskm_log_queue_init(); }
  // Runs after a failed ASSERT as well, so the tests do not free the queue themselves and must not
  // leave q pointing at a freed one.
  void TearDown() override { oskm_log_queue_free(q); }

  // Starts after the head because that node carries no message. The texts are copied into strings,
  // so the result stays valid when the queue is cleared or emitted later.
  std::vector<std::string> texts() const {
    std::vector<std::string> result;
    for (const oskm_log_msg_node_t* n = q->head->next; n != nullptr; n = n->next) {
      result.push_back(n->msg->text);
    }
    return result;
  }
  oskm_log_queue_t* q = nullptr;
};

TEST_F(LogQueue, NewQueueIsEmpty) {
  ASSERT_NE(q, nullptr);
  // An empty queue is one node without a message that is head and tail at once, so appending needs
  // no special case for the first message.
  EXPECT_EQ(q->head, q->tail);
  EXPECT_EQ(q->head->msg, nullptr);
  EXPECT_EQ(q->checkPoint, nullptr);
  RecordingLogger logger;
  // Emit, clear and rollback must accept an empty queue without a check point and leave its single
  // node in place.
  oskm_log_queue_emit(q, &logger, &RecordingLogger::log);
  oskm_log_queue_clear(q);
  oskm_log_queue_rollback(q);
  EXPECT_TRUE(logger.entries().empty());
  EXPECT_EQ(q->head, q->tail);
}

// A sequence of queue operations and the messages left after it. Steps: "+x" appends x
// at LOG_ERROR, "cp" sets a check point, "rb" rolls back, "clear" clears.
struct QueueCase {
  const char* name;
  std::vector<std::string> steps;
  std::vector<std::string> remaining;
  // Tells whether a check point is still set after the last step; a rollback or a clear uses it
  // up.
  bool checkPointSet;
};

void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }

// Combines the fixture with WithParamInterface because TestWithParam would bring in testing::Test
// as a second base.
class LogQueueSequence : public LogQueue, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(LogQueueSequence, LeavesTheExpectedMessages) {
  for (const std::string& step : GetParam().steps) {
    if (step == "cp") {
      oskm_log_queue_check_point(q);
    } else if (step == "rb") {
      oskm_log_queue_rollback(q);
    } else if (step == "clear") {
      oskm_log_queue_clear(q);
    } else {
      // Any step other than the three commands lands here. The + 1 skips the plus sign, so "+m1"
      // appends "m1".
      oskm_log_queue_append_fmt(q, LOG_ERROR, SUBSYS_GENERAL, "%s", step.c_str() + 1);
    }
  }
  EXPECT_EQ(texts(), GetParam().remaining);
  EXPECT_EQ(q->checkPoint != nullptr, GetParam().checkPointSet);
  // The tail is the last node in every case, so appending still works.
  oskm_log_queue_append_fmt(q, LOG_ERROR, SUBSYS_GENERAL, "end");
  std::vector<std::string> withEnd = GetParam().remaining;
  withEnd.push_back("end");
  EXPECT_EQ(texts(), withEnd);
}

// In the nested case the second "cp" leaves the first in place, so the rollback also drops m1 and
// m2. In the case with two rollbacks the first one removes m2 and the check point, so m4, appended
// later, survives the second.
INSTANTIATE_TEST_SUITE_P(
    Sequences, LogQueueSequence,
    ::testing::Values(
        QueueCase{"AppendKeepsOrder", {"+m1", "+m2", "+m3"}, {"m1", "m2", "m3"}, false},
        QueueCase{"RollbackDropsMessagesAfterCheckPoint",
                  {"+m1", "cp", "+m2", "+m3", "rb"},
                  {"m1"},
                  false},
        QueueCase{"SecondRollbackDoesNothing",
                  {"+m1", "cp", "+m2", "rb", "+m4", "rb"},
                  {"m1", "m4"},
                  false},
        QueueCase{"NestedCheckPointCollapsesIntoOutermost",
                  {"cp", "+m1", "+m2", "cp", "+m3", "rb"},
                  {},
                  false},
        QueueCase{"RollbackWithoutAppendKeepsAll", {"+m1", "cp", "rb"}, {"m1"}, false},
        QueueCase{"CheckPointStaysUntilRollback", {"+m1", "cp", "+m2"}, {"m1", "m2"}, true},
        QueueCase{"ClearDropsAllAndTheCheckPoint", {"+m1", "cp", "+m2", "clear"}, {}, false},
        QueueCase{"RollbackAfterClearDoesNothing",
                  {"+m1", "cp", "+m2", "clear", "+m3", "rb"},
                  {"m3"},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogQueue, AppendAppliesTheLogFilter) {
  // LOG_MINIMAL is 2, so LOG_NORMAL at 3 is dropped on append and does not wait in the queue for a
  // later filter; levels 0 to 2 are kept.
  setSubsysVerbosities(LOG_MINIMAL, SUBSYS_NONLIN_SYS);
  oskm_log_queue_append_fmt(q, LOG_NORMAL, SUBSYS_NONLIN_SYS, "dropped");
  oskm_log_queue_append_fmt(q, LOG_ERROR, SUBSYS_NONLIN_SYS, "kept %d", 1);
  oskm_log_queue_append_fmt(q, LOG_WARNING, SUBSYS_NONLIN_SYS, "kept %d", 2);
  oskm_log_queue_append_fmt(q, LOG_MINIMAL, SUBSYS_NONLIN_SYS, "kept %d", 3);
  EXPECT_EQ(texts(), (std::vector<std::string>{"kept 1", "kept 2", "kept 3"}));
}

TEST_F(LogQueue, AppendCutsAt1022Characters) {
  const std::string longText(1500, 'q');
  oskm_log_queue_append_fmt(q, LOG_ERROR, SUBSYS_GENERAL, "%s", longText.c_str());
  // The limit is the same 1022 characters that oskm_log_msg_fmt applies to direct messages.
  EXPECT_EQ(texts(), std::vector<std::string>{std::string(1022, 'q')});
}

TEST_F(LogQueue, EmitHandsEveryMessageInOrderAndEmptiesTheQueue) {
  oskm_log_queue_append_fmt(q, LOG_ERROR, SUBSYS_GENERAL, "first");
  // The doubled percent sign is resolved once, on append. Emit must pass the stored text on as it
  // is, hence "100%" below.
  oskm_log_queue_append_fmt(q, LOG_WARNING, SUBSYS_LIN_SYS, "second 100%%");
  oskm_log_queue_append_fmt(q, LOG_ERROR, SUBSYS_NONLIN_SYS, "third");
  // Set only so that the test can see emit clear it; a check point left behind would refer to a
  // node that emit has removed.
  oskm_log_queue_check_point(q);
  RecordingLogger logger;
  oskm_log_queue_emit(q, &logger, &RecordingLogger::log);
  ASSERT_EQ(logger.entries().size(), 3u);
  EXPECT_EQ(logger.entries()[0].message, "first");
  EXPECT_EQ(logger.entries()[1].message, "second 100%");
  EXPECT_EQ(logger.entries()[1].level, LOG_WARNING);
  EXPECT_EQ(logger.entries()[1].subsys, SUBSYS_LIN_SYS);
  EXPECT_EQ(logger.entries()[2].message, "third");
  EXPECT_EQ(logger.entries()[2].userData, static_cast<void*>(&logger));
  EXPECT_TRUE(texts().empty());
  EXPECT_EQ(q->tail, q->head);
  EXPECT_EQ(q->checkPoint, nullptr);
  // Works only if emit moved the tail back to the head; a tail still at an emitted node would put
  // the new message out of the list's reach.
  oskm_log_queue_append_fmt(q, LOG_ERROR, SUBSYS_GENERAL, "again");
  EXPECT_EQ(texts(), std::vector<std::string>{"again"});
}

TEST_F(LogQueue, AppendTakesOwnershipOfAPreparedMessage) {
  // The test frees neither this block nor the text. Both pass to the queue, so they come from
  // malloc, and TearDown releases them with the queue.
  auto* msg = static_cast<oskm_log_msg_t*>(std::malloc(sizeof(oskm_log_msg_t)));
  msg->level = LOG_ERROR;
  msg->subsys = SUBSYS_GENERAL;
  msg->text = static_cast<char*>(std::malloc(4));
  // The fourth byte is the terminating zero of "own".
  std::memcpy(msg->text, "own", 4);
  oskm_log_queue_append(q, msg);
  // The same pointer must be in the tail node, which shows that the message was linked in and not
  // copied.
  EXPECT_EQ(q->tail->msg, msg);
  EXPECT_EQ(texts(), std::vector<std::string>{"own"});
}

TEST(LogQueueNull, FreeOfNullDoesNothing) {
  oskm_log_queue_free(nullptr);
  oskm_log_queue_free_recursive(nullptr);
  SUCCEED();
}

TEST(LogQueueNull, AppendToNullStopsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // LOG_ERROR passes the filter, so the call gets as far as the check of the queue. With a
  // suppressed level a null queue is accepted, as the formatter filter test shows.
  EXPECT_DEATH(oskm_log_queue_append_fmt(nullptr, LOG_ERROR, SUBSYS_GENERAL, "x"),
               "Assertion `q' failed");
}

// ---- Stream logger ----

TEST(LogStreamLogger, EmitsNothingWhenNothingWasInserted) {
  RecordingLogger logger;
  StdCapture capture;
  { oskm_Logger log(logger.callbacks(), LOG_ERROR, SUBSYS_INIT); }
  { oskm_Logger log(nullptr, LOG_ERROR, SUBSYS_INIT); }
  // The logger sends its text when it is destroyed, here at the closing brace of each block.
  // Nothing was collected, so not even an error header may appear on either route.
  EXPECT_TRUE(logger.entries().empty());
  EXPECT_EQ(capture.err(), "");
}

TEST(LogStreamLogger, EmitsCollectedTextLiterallyThroughTheBinding) {
  RecordingLogger logger;
  {
    // The inner block ends the logger's life before the entries are inspected; without it the
    // message would still be pending.
    oskm_Logger log(logger.callbacks(), LOG_WARNING, SUBSYS_INIT);
    // The inserted pieces must join into one message, and the "%s" among them has to survive as
    // text.
    log << "a%sb" << ' ' << 3000 << "): " << std::string("v");
  }
  ASSERT_EQ(logger.entries().size(), 1u);
  EXPECT_EQ(logger.entries()[0].message, "a%sb 3000): v");
  EXPECT_EQ(logger.entries()[0].level, LOG_WARNING);
  EXPECT_EQ(logger.entries()[0].subsys, SUBSYS_INIT);
}

TEST(LogStreamLogger, PrintsImmediatelyWithoutBinding) {
  StdCapture capture;
  { oskm_Logger(nullptr, LOG_WARNING, SUBSYS_INIT) << "a%sb"; }
  // The same headers and newline as the immediate output, and the "%s" again must not be taken for
  // a format.
  EXPECT_EQ(capture.err(), "[WARNING]: [INIT]: a%sb\n");
}

TEST(LogStreamLogger, AppliesTheLogFilter) {
  RecordingLogger logger;
  StdCapture capture;
  { oskm_Logger(logger.callbacks(), LOG_NORMAL, SUBSYS_INIT) << "hidden"; }
  { oskm_Logger(nullptr, LOG_NORMAL, SUBSYS_INIT) << "hidden"; }
  EXPECT_TRUE(logger.entries().empty());
  // Standard output is checked because a LOG_NORMAL message without a binding would be printed
  // there.
  EXPECT_EQ(capture.out(), "");
}

}  // namespace
