// Runs the importer as a child process on the tiny test unit and checks its CSV, messages and exit codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What one importer run left behind. exitCode stays -1 when the child did not exit by itself, for
// example when a signal ended it.
struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the importer with the given arguments; `fault` goes into ASCENT_TEST_FMU_FAIL and
// `directory`, when given, becomes the child's working directory.
Outcome runImporter(const std::vector<std::string>& args, const std::string& fault = "",
                    const std::string& directory = "") {
  // mkstemp writes the chosen name over the X characters, so these must be writable arrays. Files
  // instead of pipes let the parent wait first and read later without the child blocking on a full
  // pipe.
  char outPath[] = "/tmp/ascent_import_out_XXXXXX";
  char errPath[] = "/tmp/ascent_import_err_XXXXXX";
  int outFd = mkstemp(outPath);
  int errFd = mkstemp(errPath);
  EXPECT_GE(outFd, 0);
  EXPECT_GE(errFd, 0);
  std::vector<char*> argv;
  std::string program = ASCENT_IMPORT_PATH;
  argv.push_back(&program[0]);
  // execv wants writable char pointers. They point into these copies, so the vector must not
  // change size or go out of scope before the call.
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(&arg[0]);
  // execv finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    // Redirected in the child alone; the test process keeps its own output streams.
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    if (fault.empty()) {
      // A value inherited from the environment of the test process would otherwise inject a fault
      // into a run meant to succeed.
      unsetenv("ASCENT_TEST_FMU_FAIL");
    } else {
      setenv("ASCENT_TEST_FMU_FAIL", fault.c_str(), 1);
    }
    // Codes 126 and 127 separate a failed directory change and a failed start from the importer's
    // own codes 0 to 3. _exit skips the exit handlers and stream buffers copied from the test
    // process.
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  Outcome outcome;
  int status = 0;
  // Waiting comes before reading, so the files hold the complete output.
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  close(outFd);
  close(errFd);
  outcome.out = readFile(outPath);
  outcome.err = readFile(errPath);
  unlink(outPath);
  unlink(errPath);
  return outcome;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  // A last line without a newline still counts, and empty text gives no lines.
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// The data rows of the CSV after its header, each as numbers.
std::vector<std::vector<double>> rows(const std::string& csv) {
  std::vector<std::vector<double>> result;
  std::vector<std::string> all = lines(csv);
  // Starts at 1 to skip the header; with no output at all the loop does not run.
  for (size_t i = 1; i < all.size(); ++i) {
    std::vector<double> row;
    std::istringstream in(all[i]);
    // std::stod throws on a cell that does not begin with a number, which fails the test.
    for (std::string cell; std::getline(in, cell, ',');) row.push_back(std::stod(cell));
    result.push_back(row);
  }
  return result;
}

std::vector<double> column(const std::vector<std::vector<double>>& table, size_t index) {
  std::vector<double> result;
  // at() throws on a row that is too short instead of reading past its end.
  for (const auto& row : table) result.push_back(row.at(index));
  return result;
}

const char* const kHeader = "time,y[1],y[2],y[3]";
// Logged by the unit's fmi2FreeInstance, so finding it in stderr shows that the importer released
// the instance.
const char* const kFreed = "instance freed";

TEST(AscentImport, PrintsHeaderAndOneRowPerCommunicationPoint) {
  Outcome run = runImporter({"--stop", "30", "--step", "10", TEST_FMU_PATH});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> text = lines(run.out);
  // One header plus the points 0, 10, 20 and 30.
  ASSERT_EQ(text.size(), 5u);
  EXPECT_EQ(text[0], kHeader);
  EXPECT_EQ(text[1], "0,0,0,0");
  // The columns are the row's time, the unit's own time, the steps taken and the value set at
  // reference 221.
  EXPECT_EQ(text[2], "10,10,1,0");
  EXPECT_EQ(text[4], "30,30,3,0");
  EXPECT_NE(run.err.find("[OK] ascent (logDebug): terminated"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(kFreed), std::string::npos);
}

TEST(AscentImport, CommunicationPointsEndExactlyAtTheStopTime) {
  struct Case {
    std::string start, stop, step;
    std::vector<double> times;
  };
  // A last step that does not fit is shortened: 20 to 25, and 4 to 10 with step 7. Adding 0.1
  // three times gives 0.30000000000000004, so the second case fails if the end is not set to the
  // stop time itself. Equal start and stop give one row and no step.
  const Case cases[] = {
      {"0", "25", "10", {0, 10, 20, 25}},
      {"0", "0.3", "0.1", {0, 0.1, 0.2, 0.3}},
      {"-10", "10", "7", {-10, -3, 4, 10}},
      {"5", "5", "1", {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + " " + c.stop + " " + c.step);
    Outcome run =
        runImporter({"--start", c.start, "--stop", c.stop, "--step", c.step, TEST_FMU_PATH});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    auto table = rows(run.out);
    // Compared for exact equality, without tolerance.
    EXPECT_EQ(column(table, 0), c.times);
    // The unit saw exactly these points: its time after each step is the row's time.
    EXPECT_EQ(column(table, 1), c.times);
    // Row i follows i steps, so an extra or skipped step shows up even when the times are right.
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i][2], static_cast<double>(i));
  }
}

TEST(AscentImport, SetsValuesByValueReferenceBeforeInitialization) {
  Outcome run = runImporter({"--stop", "20", "--set", "221=2.5", TEST_FMU_PATH});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The value is already in the row at time 0, so it was set before the first output.
  EXPECT_EQ(column(rows(run.out), 3), (std::vector<double>{2.5, 2.5, 2.5}));

  Outcome refused = runImporter({"--stop", "20", "--set", "5=1", TEST_FMU_PATH});
  EXPECT_EQ(refused.exitCode, 1);
  // The refusal comes before the header is printed.
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("[Error] ascent (logStatusError): unknown value reference"),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("fmi2SetReal returned Error"), std::string::npos);
  EXPECT_NE(refused.err.find(kFreed), std::string::npos);
}

TEST(AscentImport, LoggingSwitchAndExperimentReachTheUnitAndEntriesAreFormatted) {
  Outcome logged =
      runImporter({"--logging", "--start", "1", "--stop", "21", "--tolerance", "1e-4",
                   TEST_FMU_PATH});
  EXPECT_EQ(logged.exitCode, 0) << logged.err;
  // In order: tolerance defined, tolerance, start time, stop time defined, stop time. The unit
  // passes them as format arguments, so this also checks the importer's formatting.
  EXPECT_NE(logged.err.find("[OK] ascent (logInfo): experiment 1 0.0001 1 1 21\n"),
            std::string::npos)
      << logged.err;

  Outcome quiet = runImporter({"--stop", "20", TEST_FMU_PATH});
  EXPECT_EQ(quiet.exitCode, 0);
  EXPECT_EQ(quiet.err.find("experiment"), std::string::npos) << quiet.err;
}

TEST(AscentImport, StatusesOfTheUnitDecideHowTheRunEnds) {
  struct Case {
    std::string fault;
    int exitCode;
    size_t rowCount;  // data rows printed; -1 as size_t: not even the header
    std::string message;
    bool freed;
  };
  // The largest size_t, which no real row count reaches; it keeps "no output" apart from 0, a
  // header without rows.
  const size_t noHeader = static_cast<size_t>(-1);
  // The rows count the points reached before the fault. With "fmi2DoStep:3:20" the steps from 0
  // and 10 succeed and the one from 20 fails, leaving rows 0, 10 and 20. After Fatal, or without
  // an instance, the importer must not call fmi2FreeInstance, hence freed is false.
  const Case cases[] = {
      {"fmi2Instantiate:3", 1, noHeader, "fmi2Instantiate returned no instance", false},
      {"fmi2SetupExperiment:3", 1, noHeader, "fmi2SetupExperiment returned Error", true},
      {"fmi2SetupExperiment:1", 0, 4, "fmi2SetupExperiment returned Warning", true},
      {"fmi2ExitInitializationMode:4", 1, noHeader, "fmi2ExitInitializationMode returned Fatal",
       false},
      {"fmi2GetReal:3", 1, 0, "fmi2GetReal returned Error", true},
      {"fmi2DoStep:3:20", 1, 3, "fmi2DoStep returned Error", true},
      {"fmi2DoStep:4:10", 1, 2, "fmi2DoStep returned Fatal", false},
      {"fmi2DoStep:2:10", 1, 2, "fmi2DoStep returned Discard", true},
      {"fmi2DoStep:5:0", 1, 1, "fmi2DoStep returned Pending", true},
      {"terminate:20", 0, 3, "the unit requested termination at t = 20", true},
      {"fmi2Terminate:3", 1, 4, "fmi2Terminate returned Error", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    Outcome run = runImporter({"--stop", "30", TEST_FMU_PATH}, c.fault);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    std::vector<std::string> text = lines(run.out);
    if (c.rowCount == noHeader) {
      EXPECT_TRUE(text.empty()) << run.out;
    } else {
      // The extra line is the header.
      ASSERT_EQ(text.size(), c.rowCount + 1) << run.out;
      EXPECT_EQ(text[0], kHeader);
    }
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Comparing the two truth values checks the absence of the message as strictly as its
    // presence.
    EXPECT_EQ(run.err.find(kFreed) != std::string::npos, c.freed) << run.err;
  }
}

TEST(AscentImport, RefusesALibraryThatCannotBeLoadedOrLacksAFunction) {
  Outcome missing = runImporter({TEST_FMU_WITHOUT_CANCEL_STEP_PATH});
  // Code 3 stands for a library that cannot be used, against 1 for a failed run and 2 for a bad
  // command line.
  EXPECT_EQ(missing.exitCode, 3);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find(std::string(TEST_FMU_WITHOUT_CANCEL_STEP_PATH) +
                             ": missing FMI function fmi2CancelStep\n"),
            std::string::npos)
      << missing.err;

  Outcome absent = runImporter({"/nonexistent/unit.so"});
  EXPECT_EQ(absent.exitCode, 3);
  EXPECT_EQ(absent.out, "");
  EXPECT_NE(absent.err.find("cannot load /nonexistent/unit.so"), std::string::npos)
      << absent.err;
}

TEST(AscentImport, ALibraryNameWithoutDirectoryIsTakenFromTheWorkingDirectory) {
  std::string path = TEST_FMU_PATH;
  size_t slash = path.rfind('/');
  // The child runs in the unit's directory and gets the bare file name; a plain dlopen of such a
  // name would look in the library search path instead.
  Outcome run = runImporter({"--stop", "10", path.substr(slash + 1)}, "", path.substr(0, slash));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The points 0 and 10.
  EXPECT_EQ(rows(run.out).size(), 2u);
}

TEST(AscentImport, RefusesABadCommandLine) {
  // Covers values that are not positive, trailing or leading characters, overflow and non-finite
  // numbers, a stop before the start, a missing value, malformed --set pairs, an unknown option
  // and two libraries. 4294967296 is 2^32, one more than a 32-bit value reference can hold.
  const std::vector<std::vector<std::string>> cases = {
      {"--step", "0"},
      {"--step", "-1"},
      {"--step", "abc"},
      {"--step", "10s"},
      {"--step", " 10"},
      {"--step", "1e999"},
      {"--step", "inf"},
      {"--stop", "nan"},
      {"--start", "10", "--stop", "5"},
      {"--tolerance", "0"},
      {"--start"},
      {"--set", "221"},
      {"--set", "x=1"},
      {"--set", "221=1.5x"},
      {"--set", "=1"},
      {"--set", "-1=1"},
      {"--set", "4294967296=1"},
      {"--frobnicate"},
      {"first.so", "second.so"},
  };
  for (std::vector<std::string> args : cases) {
    std::string shown;
    for (const std::string& arg : args) shown += arg + " ";
    SCOPED_TRACE(shown);
    Outcome run = runImporter(args);
    EXPECT_EQ(run.exitCode, 2);
    // Usage goes to stderr, so stdout stays empty for whoever reads the CSV.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Usage: ascent_import"), std::string::npos) << run.err;
  }
}

}  // namespace
