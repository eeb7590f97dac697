#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A program started beside the test and left running: standard input from /dev/null, standard
// output and standard error into files of the caller's choice, `environment` ("NAME=value"
// entries) laid over the test's own, and `folder` as its current folder when given. The
// destructor ends a program still running with SIGKILL and reaps it, and the program is ended
// with SIGKILL when the process that started it ends first. One thread uses it.
class ChildProcess {
 public:
  struct Options {
    std::vector<std::string> arguments;  // the program first
    std::vector<std::string> environment;
    std::optional<std::filesystem::path> folder;
    std::filesystem::path output;  // standard output
    std::filesystem::path errors;  // standard error
  };
  // Throws when the program cannot be started.
  explicit ChildProcess(Options options);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Whether it still runs (reaps it when it ended).
  bool running();
  // Waits at most `patience` for it to end. Its exit status, -1 when it ended by a signal, or
  // none when it still runs.
  std::optional<int> wait(std::chrono::milliseconds patience);
  // SIGTERM, then up to `patience` for it to end, then SIGKILL. The exit status as wait() gives it.
  int stop(std::chrono::milliseconds patience = std::chrono::seconds(10));
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int status_ = -1;  // once reaped
};

}  // namespace testing_support
