/* Helpers of the array library tests: a pool-mark fixture, arrays built from literals,
 * and the error a call raises. */
#ifndef TESTS_SUPPORT_ARRAY_SUPPORT_H
#define TESTS_SUPPORT_ARRAY_SUPPORT_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "c_runtime/base_array.h"
#include "c_runtime/memory_pool.h"
#include "c_runtime/terminate_simulation.h"
#include "support/std_capture.h"

/* Restores the pool counters after each test, so tests never see each other's fill. */
class PoolMarkTest : public ::testing::Test {
 protected:
  void SetUp() override { mark = get_memory_state(); }
  void TearDown() override { restore_memory_state(mark); }
  memory_state_t mark{};
};

/* An array of the given sizes whose elements, taken from `alloc`, hold `values`. */
template <typename T>
base_array_s makeArray(const std::vector<size_t>& dims, const std::vector<T>& values,
                       T* (*alloc)(size_t)) {
  base_array_s a{};
  alloc_base_array(&a, dims.size(), dims.data());
  size_t n = 1;
  for (size_t d : dims) n *= d;
  EXPECT_EQ(n, values.size()) << "test array literal";
  a.data = alloc(values.size());
  if (!values.empty()) std::memcpy(a.data, values.data(), values.size() * sizeof(T));
  return a;
}

inline base_array_s realArray(const std::vector<size_t>& dims, const std::vector<double>& values) {
  return makeArray<double>(dims, values, real_alloc);
}

/* The elements of a as a vector (count = product of the sizes). */
template <typename T>
std::vector<T> elementsOf(const base_array_s& a) {
  size_t n = 1;
  for (size_t d = 0; d < a.ndims; ++d) n *= a.dim_size[d];
  const T* e = static_cast<const T*>(a.data);
  return std::vector<T>(e, e + n);
}

inline std::vector<size_t> sizesOf(const base_array_s& a) {
  return std::vector<size_t>(a.dim_size, a.dim_size + a.ndims);
}

/* What a call that ends the simulation left: exit code, carried text, standard error. */
struct Raised {
  int code = -1;
  std::string message;
  std::string out;
  std::string err;
};

/* Runs `call`, which must raise TerminateSimulationException; standard output and error
 * are captured. */
template <typename F>
Raised raisedBy(F call) {
  Raised r;
  StdCapture capture;
  try {
    call();
    ADD_FAILURE() << "no error raised";
  } catch (TerminateSimulationException& e) {
    r.code = e.getTerminateCode();
    r.message = e.getMessage();
  }
  r.out = capture.out();
  r.err = capture.err();
  return r;
}

/* The ten pool counters as a comparable vector. */
inline std::vector<size_t> counters(const memory_state_t& s) {
  return {s.real_buffer_ptr,       s.integer_buffer_ptr, s.string_buffer_ptr,
          s.boolean_buffer_ptr,    s.size_buffer_ptr,    s.index_buffer_ptr,
          s.char_buffer_ptr,       s.record_buffer_ptr,  s.ext_c_integer_buffer_ptr,
          s.f2c_integer_buffer_ptr};
}

/* Runs `call`; success when it left all ten pool counters as they were. */
template <typename F>
::testing::AssertionResult usesNoPool(F call) {
  const std::vector<size_t> before = counters(get_memory_state());
  call();
  const std::vector<size_t> after = counters(get_memory_state());
  if (after == before) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the pool counters moved from " << ::testing::PrintToString(before) << " to "
         << ::testing::PrintToString(after);
}

#endif
