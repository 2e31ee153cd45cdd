/* Runtime logging: vector and matrix formatters, the deferred log queue and the stream
 * logger, on top of the basic outputs of oskm_log_minimal.h. */
#ifndef OSKM_LOG_H
#define OSKM_LOG_H

#include <stddef.h>

#include <sstream>
#include <string>

#include "c_runtime/oskm_log_minimal.h"

/* ---- Vector and matrix formatters ----
 * Each renders the values (15 characters of budget per element, "%e" or "%.0f" pieces,
 * cut at the first piece that does not fit) and logs "<name> = {<elements>}" through
 * oskm_log_msg_fmt. A failed scratch allocation drops the message. */

void oskm_log_real_vector(const oskm_callbacks_t* callbacks, debug_log_level_t level,
                          debug_subsys_t subsys, const char* name, const double* values, size_t n);
void oskm_log_discrete_vector(const oskm_callbacks_t* callbacks, debug_log_level_t level,
                              debug_subsys_t subsys, const char* name, const double* values,
                              size_t n);
/* `values` column by column: element (r, c) is values[r + c * rows]. */
void oskm_log_real_matrix(const oskm_callbacks_t* callbacks, debug_log_level_t level,
                          debug_subsys_t subsys, const char* name, const double* values,
                          size_t rows, size_t columns);

/* ---- Deferred log queue ---- */

/* One queued message; owns its text. */
struct oskm_log_msg_t {
  debug_log_level_t level;
  debug_subsys_t subsys;
  char* text;
};

/* One link of the queue; the sentinel carries no message. */
struct oskm_log_msg_node_t {
  oskm_log_msg_t* msg;
  oskm_log_msg_node_t* next;
};

/* Queue of finished messages with one optional check point. */
struct oskm_log_queue_t {
  oskm_log_msg_node_t* head;       /* sentinel, lives as long as the queue */
  oskm_log_msg_node_t* tail;       /* last node; head when empty */
  oskm_log_msg_node_t* checkPoint; /* tail when the check point was set; null if unset */
};

/* New empty queue; null when the heap has no room. */
oskm_log_queue_t* oskm_log_queue_init(void);

/* Frees the queue with all nodes, messages and texts; a null queue is ignored. */
void oskm_log_queue_free(oskm_log_queue_t* q);

/* Frees all messages; the queue stays usable and has no check point. */
void oskm_log_queue_clear(oskm_log_queue_t* q);

/* Applies the log filter, formats into MSG_BUFFER (cut at MSG_BUFFER_SIZE - 2 characters) and
 * queues a copy. A failed allocation drops the message. */
void oskm_log_queue_append_fmt(oskm_log_queue_t* q, debug_log_level_t level, debug_subsys_t subsys,
                               const char* format, ...) __attribute__((format(printf, 4, 5)));

/* Queues `msg`, whose ownership passes to the queue. `q` must not be null (checked).
 * A failed node allocation frees `msg` and drops it. */
void oskm_log_queue_append(oskm_log_queue_t* q, oskm_log_msg_t* msg);

/* As the formatters above, but the finished text is queued instead of logged. */
void oskm_log_queue_append_real_vector(oskm_log_queue_t* q, debug_log_level_t level,
                                       debug_subsys_t subsys, const char* name,
                                       const double* values, size_t n);
void oskm_log_queue_append_discrete_vector(oskm_log_queue_t* q, debug_log_level_t level,
                                           debug_subsys_t subsys, const char* name,
                                           const double* values, size_t n);
void oskm_log_queue_append_real_matrix(oskm_log_queue_t* q, debug_log_level_t level,
                                       debug_subsys_t subsys, const char* name,
                                       const double* values, size_t rows, size_t columns);

/* Sets the check point at the current tail unless one is set already (nested check
 * points collapse into the outermost). */
void oskm_log_queue_check_point(oskm_log_queue_t* q);

/* Drops every message queued since the check point and clears it; without a check point
 * nothing happens. */
void oskm_log_queue_rollback(oskm_log_queue_t* q);

/* Hands every message, in order, to `logger` (userData, level, subsystem, text) and
 * leaves the queue empty. The filter is not applied again. */
void oskm_log_queue_emit(oskm_log_queue_t* q, void* userData, oskm_log_fn_t logger);

/* Frees `node` and every node after it, with their messages and texts; null is ignored. */
void oskm_log_queue_free_recursive(oskm_log_msg_node_t* node);

/* Frees the node's message and text (when it has a message) and the node. */
void oskm_log_msg_node_free(oskm_log_msg_node_t* node);

/* ---- Stream logger ---- */

/* Collects a message with stream insertions and emits it once, when it goes out of
 * scope: through the binding when it has one, else immediately. The text passes as the
 * argument of "%s", so "%" in it is printed unchanged. */
class oskm_Logger {
 public:
  oskm_Logger(const oskm_callbacks_t* callbacks, debug_log_level_t level, debug_subsys_t subsys)
      : callbacks(callbacks), level(level), subsys(subsys) {}
  oskm_Logger(const oskm_Logger&) = delete;
  oskm_Logger& operator=(const oskm_Logger&) = delete;

  ~oskm_Logger() {
    const std::string text = stream.str();
    if (text.empty()) return;
    if (callbacks != nullptr) {
      oskm_log_msg_fmt(callbacks, level, subsys, "%s", text.c_str());
    } else {
      oskm_log_immediate_fmt(level, subsys, "%s", text.c_str());
    }
  }

  template <typename T>
  oskm_Logger& operator<<(const T& value) {
    stream << value;
    return *this;
  }

 private:
  const oskm_callbacks_t* callbacks;
  debug_log_level_t level;
  debug_subsys_t subsys;
  std::ostringstream stream;
};

#endif
