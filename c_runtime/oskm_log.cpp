/* Vector and matrix formatters and the deferred log queue. */
#include "c_runtime/oskm_log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "c_runtime/oskm_assert.h"

namespace {
// Layout of a rendered vector or matrix message.
constexpr const char* FMT_NAMED_VALUES = "%s = {%s}";
// Elements before the last bring their own separator, so the joined text needs no trimming at the
// end.
constexpr const char* FMT_REAL_ELEMENT = "%e, ";
constexpr const char* FMT_REAL_LAST = "%e";
constexpr const char* FMT_DISCRETE_ELEMENT = "%.0f, ";
constexpr const char* FMT_DISCRETE_LAST = "%.0f";
// The braces are part of the first and last piece of a row; a row of one column needs both in a
// single piece.
constexpr const char* FMT_ROW_FIRST = "{%e, ";
constexpr const char* FMT_ROW_MIDDLE = "%e, ";
constexpr const char* FMT_ROW_LAST = "%e}, ";
constexpr const char* FMT_ROW_LAST_OF_LAST = "%e}";
constexpr const char* FMT_ROW_ONLY = "{%e}, ";
constexpr const char* FMT_ROW_ONLY_OF_LAST = "{%e}";

// Character budget per element; a matrix row adds two for its braces.
constexpr size_t ELEMENT_BUDGET = 15;
// A negative value with a two-digit exponent takes 13 characters in "%e", 15 with its separator.
// Two such values in a row that is not the last need 16 + 16 = 32 characters, which is 2 * 15 + 2.
constexpr size_t ROW_BUDGET = 2;

// Scratch text that pieces are appended to, each limited by the room left.
struct Scratch {
  char* text;
  char* pos;
  size_t room;  // bytes left, terminator included

  // Appends one piece; false when it did not fit (what fit is kept).
  bool append(const char* format, double value) {
    // snprintf returns the length the whole piece needs, not what it wrote, so a result of `room`
    // or more means the piece was cut.
    const int n = std::snprintf(pos, room, format, value);
    if (n < 0) return false;
    if (static_cast<size_t>(n) >= room) {
      // Step onto the terminator that snprintf wrote. With room 5 and a piece of 12 characters, 4
      // are kept and the room drops to 1.
      pos += room - 1;
      room = 1;
      return false;
    }
    // `pos` rests on the terminator, which the next piece overwrites.
    pos += n;
    room -= static_cast<size_t>(n);
    return true;
  }
};

// Heap scratch of `chars` characters and a terminator; null when it cannot be had.
bool scratchInit(Scratch& s, size_t chars) {
  // Adding the terminator to SIZE_MAX would wrap the allocation size to 0.
  if (chars == SIZE_MAX) return false;
  s.text = static_cast<char*>(std::malloc(chars + 1));
  if (s.text == nullptr) return false;
  // With no piece appended, as for an empty vector, the result is still a valid empty string.
  s.text[0] = '\0';
  s.pos = s.text;
  s.room = chars + 1;
  return true;
}

// Element text of a vector; null when the scratch cannot be allocated. Caller frees.
char* renderVector(const double* values, size_t n, bool discrete) {
  // Keeps 15 * n plus the terminator within size_t.
  if (n > (SIZE_MAX - 1) / ELEMENT_BUDGET) return nullptr;
  Scratch s;
  if (!scratchInit(s, ELEMENT_BUDGET * n)) return nullptr;
  const char* element = discrete ? FMT_DISCRETE_ELEMENT : FMT_REAL_ELEMENT;
  const char* last = discrete ? FMT_DISCRETE_LAST : FMT_REAL_LAST;
  for (size_t i = 0; i < n; ++i) {
    // A piece that does not fit ends the loop, but the text so far is terminated and still
    // returned.
    if (!s.append(i + 1 < n ? element : last, values[i])) break;
  }
  return s.text;
}

// Element text of a column-major matrix, row by row; null when the scratch cannot be
// allocated. Caller frees.
char* renderMatrix(const double* values, size_t rows, size_t columns) {
  // Checked in two stages, first the size of one row and then the product with the rows; the test
  // for zero rows guards the division.
  if (columns > (SIZE_MAX - ROW_BUDGET) / ELEMENT_BUDGET) return nullptr;
  const size_t perRow = ELEMENT_BUDGET * columns + ROW_BUDGET;
  if (rows != 0 && perRow > (SIZE_MAX - 1) / rows) return nullptr;
  Scratch s;
  if (!scratchInit(s, perRow * rows)) return nullptr;
  if (columns == 0) return s.text;
  for (size_t r = 0; r < rows; ++r) {
    const bool lastRow = r + 1 == rows;
    for (size_t c = 0; c < columns; ++c) {
      const char* format;
      // Must be tested before c == 0, which also holds for a single column but would pick a piece
      // without the closing brace.
      if (columns == 1) {
        format = lastRow ? FMT_ROW_ONLY_OF_LAST : FMT_ROW_ONLY;
      } else if (c == 0) {
        format = FMT_ROW_FIRST;
      } else if (c + 1 == columns) {
        format = lastRow ? FMT_ROW_LAST_OF_LAST : FMT_ROW_LAST;
      } else {
        format = FMT_ROW_MIDDLE;
      }
      // Strides by `rows` to walk along a row: for 2 x 2 values 1, 2, 3, 4 the output order is 1,
      // 3, 2, 4, giving the rows {1, 3} and {2, 4}.
      if (!s.append(format, values[r + c * rows])) return s.text;
    }
  }
  return s.text;
}

// Takes ownership of `text` and frees it once logged. The name, braces and elements share the
// limit of MSG_BUFFER, so a long vector loses its end: 100 finite reals need at least 1398
// characters.
void logRendered(const oskm_callbacks_t* callbacks, debug_log_level_t level, debug_subsys_t subsys,
                 const char* name, char* text) {
  if (text == nullptr) return;  // no scratch memory: the message is dropped
  oskm_log_msg_fmt(callbacks, level, subsys, FMT_NAMED_VALUES, name, text);
  std::free(text);
}

// Takes ownership of `text` too; it can be freed at once because the queue keeps its own copy.
void queueRendered(oskm_log_queue_t* q, debug_log_level_t level, debug_subsys_t subsys,
                   const char* name, char* text) {
  if (text == nullptr) return;
  oskm_log_queue_append_fmt(q, level, subsys, FMT_NAMED_VALUES, name, text);
  std::free(text);
}
}  // namespace

/* ---- Formatters ---- */

void oskm_log_real_vector(const oskm_callbacks_t* callbacks, debug_log_level_t level,
                          debug_subsys_t subsys, const char* name, const double* values, size_t n) {
  // Filtering first spares the allocation and rendering of a message that oskm_log_msg_fmt would
  // drop anyway.
  if (!oskm_log_passes(level, subsys)) return;
  logRendered(callbacks, level, subsys, name, renderVector(values, n, false));
}

void oskm_log_discrete_vector(const oskm_callbacks_t* callbacks, debug_log_level_t level,
                              debug_subsys_t subsys, const char* name, const double* values,
                              size_t n) {
  if (!oskm_log_passes(level, subsys)) return;
  logRendered(callbacks, level, subsys, name, renderVector(values, n, true));
}

void oskm_log_real_matrix(const oskm_callbacks_t* callbacks, debug_log_level_t level,
                          debug_subsys_t subsys, const char* name, const double* values,
                          size_t rows, size_t columns) {
  if (!oskm_log_passes(level, subsys)) return;
  logRendered(callbacks, level, subsys, name, renderMatrix(values, rows, columns));
}

/* ---- Deferred log queue ---- */

oskm_log_queue_t* oskm_log_queue_init(void) {
  auto* q = static_cast<oskm_log_queue_t*>(std::malloc(sizeof(oskm_log_queue_t)));
  auto* sentinel = static_cast<oskm_log_msg_node_t*>(std::malloc(sizeof(oskm_log_msg_node_t)));
  // Either allocation may have failed alone; free ignores null, so one branch releases whichever
  // succeeded.
  if (q == nullptr || sentinel == nullptr) {
    std::free(q);
    std::free(sentinel);
    return nullptr;
  }
  // The sentinel gives `tail` a node to point at even in an empty queue, so appending needs no
  // special case.
  sentinel->msg = nullptr;
  sentinel->next = nullptr;
  q->head = sentinel;
  q->tail = sentinel;
  q->checkPoint = nullptr;
  return q;
}

void oskm_log_msg_node_free(oskm_log_msg_node_t* node) {
  if (node->msg != nullptr) {
    std::free(node->msg->text);
    std::free(node->msg);
  }
  std::free(node);
}

void oskm_log_queue_free_recursive(oskm_log_msg_node_t* node) {
  // Iterative, so a long chain cannot exhaust the stack.
  while (node != nullptr) {
    // The link must be read before the node that holds it is freed.
    oskm_log_msg_node_t* next = node->next;
    oskm_log_msg_node_free(node);
    node = next;
  }
}

void oskm_log_queue_free(oskm_log_queue_t* q) {
  if (q == nullptr) return;
  // Starts at the head itself, so the sentinel goes too, unlike in oskm_log_queue_clear.
  oskm_log_queue_free_recursive(q->head);
  std::free(q);
}

void oskm_log_queue_clear(oskm_log_queue_t* q) {
  oskm_log_queue_free_recursive(q->head->next);
  q->head->next = nullptr;
  // Both pointers may refer to nodes just freed, so they must be reset along with the chain.
  q->tail = q->head;
  q->checkPoint = nullptr;
}

void oskm_log_queue_append(oskm_log_queue_t* q, oskm_log_msg_t* msg) {
  OSKM_ASSERT(q);
  auto* node = static_cast<oskm_log_msg_node_t*>(std::malloc(sizeof(oskm_log_msg_node_t)));
  if (node == nullptr) {
    std::free(msg->text);
    std::free(msg);
    return;
  }
  node->msg = msg;
  node->next = nullptr;
  // Link through the old tail before moving `tail`, or the new node would be unreachable from the
  // head.
  q->tail->next = node;
  q->tail = node;
}

void oskm_log_queue_append_fmt(oskm_log_queue_t* q, debug_log_level_t level, debug_subsys_t subsys,
                               const char* format, ...) {
  if (!oskm_log_passes(level, subsys)) return;
  va_list args;
  va_start(args, format);
  // Overwrites the buffer shared with oskm_log_msg_fmt. The next message formatted there replaces
  // this text, hence the heap copy below.
  std::vsnprintf(MSG_BUFFER, MSG_BUFFER_SIZE - 1, format, args);
  va_end(args);
  const size_t length = std::strlen(MSG_BUFFER);
  auto* msg = static_cast<oskm_log_msg_t*>(std::malloc(sizeof(oskm_log_msg_t)));
  char* text = static_cast<char*>(std::malloc(length + 1));
  if (msg == nullptr || text == nullptr) {
    std::free(msg);
    std::free(text);
    return;
  }
  std::memcpy(text, MSG_BUFFER, length + 1);
  msg->level = level;
  msg->subsys = subsys;
  msg->text = text;
  // Ownership of `msg` and its text passes on here, even when the append drops the message, so
  // neither may be touched afterwards.
  oskm_log_queue_append(q, msg);
}

void oskm_log_queue_append_real_vector(oskm_log_queue_t* q, debug_log_level_t level,
                                       debug_subsys_t subsys, const char* name,
                                       const double* values, size_t n) {
  if (!oskm_log_passes(level, subsys)) return;
  queueRendered(q, level, subsys, name, renderVector(values, n, false));
}

void oskm_log_queue_append_discrete_vector(oskm_log_queue_t* q, debug_log_level_t level,
                                           debug_subsys_t subsys, const char* name,
                                           const double* values, size_t n) {
  if (!oskm_log_passes(level, subsys)) return;
  queueRendered(q, level, subsys, name, renderVector(values, n, true));
}

void oskm_log_queue_append_real_matrix(oskm_log_queue_t* q, debug_log_level_t level,
                                       debug_subsys_t subsys, const char* name,
                                       const double* values, size_t rows, size_t columns) {
  if (!oskm_log_passes(level, subsys)) return;
  queueRendered(q, level, subsys, name, renderMatrix(values, rows, columns));
}

void oskm_log_queue_check_point(oskm_log_queue_t* q) {
  // Marks the last node to keep. In an empty queue that is the sentinel, so a rollback then
  // removes every message.
  if (q->checkPoint == nullptr) q->checkPoint = q->tail;
}

void oskm_log_queue_rollback(oskm_log_queue_t* q) {
  oskm_log_msg_node_t* mark = q->checkPoint;
  if (mark == nullptr) return;
  // The marked node itself survives: with A queued, a check point set, then B and C queued, B and
  // C are freed and A becomes the tail again. The mark cannot dangle, since clearing and emitting
  // reset it when they free nodes.
  oskm_log_queue_free_recursive(mark->next);
  mark->next = nullptr;
  q->tail = mark;
  q->checkPoint = nullptr;
}

void oskm_log_queue_emit(oskm_log_queue_t* q, void* userData, oskm_log_fn_t logger) {
  oskm_log_msg_node_t* node = q->head->next;
  while (node != nullptr) {
    oskm_log_msg_node_t* next = node->next;
    // The text is freed right after this call, so a logger that needs it longer must copy it. The
    // queue's own pointers are reset only after the loop, so the logger must not change this
    // queue.
    logger(userData, node->msg->level, node->msg->subsys, node->msg->text);
    oskm_log_msg_node_free(node);
    node = next;
  }
  q->head->next = nullptr;
  q->tail = q->head;
  q->checkPoint = nullptr;
}
