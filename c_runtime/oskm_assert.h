/* The always-on contract check of the runtime. */
#ifndef OSKM_ASSERT_H
#define OSKM_ASSERT_H

/* Reports a broken contract on standard error (file, line, function and the failed
 * condition) and aborts the process. Never returns. */
[[noreturn]] void oskm_assert_fail(const char* condition, const char* file, int line,
                                   const char* function);

/* Contract check that stays active in every build type (unlike assert, which
 * NDEBUG removes): a false condition prints its text and aborts. */
#define OSKM_ASSERT(cond) ((cond) ? (void)0 : oskm_assert_fail(#cond, __FILE__, __LINE__, __func__))

#endif
