/* Captures what the code under test writes to standard output and standard error. */
#ifndef TESTS_SUPPORT_STD_CAPTURE_H
#define TESTS_SUPPORT_STD_CAPTURE_H

#include <unistd.h>

#include <cstdio>
#include <string>

/* Redirects file descriptors 1 and 2 into temporary files from construction until
 * finish() (or destruction); out() and err() then give the bytes written. A merged
 * capture sends both into one file, in the order written, and out() gives them all. */
class StdCapture {
 public:
  enum Mode { Separate, Merged };
  explicit StdCapture(Mode mode = Separate) {
    start(STDOUT_FILENO, outFile, savedOut);
    if (mode == Merged) {
      savedErr = dup(STDERR_FILENO);
      dup2(fileno(outFile), STDERR_FILENO);
      merged = true;
    } else {
      start(STDERR_FILENO, errFile, savedErr);
    }
  }
  ~StdCapture() { finish(); }

  void finish() {
    if (done) return;
    done = true;
    if (merged) {
      std::fflush(stderr);
      dup2(savedErr, STDERR_FILENO);
      close(savedErr);
    } else {
      errText = stop(STDERR_FILENO, errFile, savedErr);
    }
    outText = stop(STDOUT_FILENO, outFile, savedOut);
  }
  const std::string& out() {
    finish();
    return outText;
  }
  const std::string& err() {
    finish();
    return errText;
  }

 private:
  static void start(int fd, FILE*& file, int& saved) {
    std::fflush(stdout);
    std::fflush(stderr);
    file = std::tmpfile();
    saved = dup(fd);
    dup2(fileno(file), fd);
  }
  static std::string stop(int fd, FILE* file, int saved) {
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(saved, fd);
    close(saved);
    std::string text;
    std::rewind(file);
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    std::fclose(file);
    return text;
  }

  FILE* outFile = nullptr;
  FILE* errFile = nullptr;
  int savedOut = -1;
  int savedErr = -1;
  bool merged = false;
  bool done = false;
  std::string outText;
  std::string errText;
};

/* What f() writes to standard output (libf2c's unit 6 included). */
template <class F>
std::string captured_stdout(F&& f) {
  StdCapture capture;
  f();
  return capture.out();
}

#endif
