#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The machine's process list, read from /proc, and ending one process safely.
namespace platform {

struct ProcessEntry {
  pid_t pid = 0;
  uid_t owner = 0;  // the user the process runs as
  // The kernel's name of the process: the file name it was started from, cut to 15 bytes.
  std::string name;
  // The executable file, without the " (deleted)" the kernel appends once it is gone; empty
  // when this process may not read it (another user's process, a kernel thread).
  std::filesystem::path executable;
};

// Every process of the machine, in ascending id order; empty when /proc cannot be read.
std::optional<std::vector<ProcessEntry>> listProcesses();

// One process, held by a pidfd, so a reused id never reaches another process.
class ProcessHandle {
 public:
  // Opens `pid`; valid() is false when the process is gone or may not be opened.
  explicit ProcessHandle(pid_t pid);
  ~ProcessHandle();
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;

  bool valid() const { return fd_ >= 0; }

  // Asks the process to end (SIGTERM) and waits up to `grace` for it; then kills it (SIGKILL)
  // and waits up to `grace` again. Blocks. True once the process has ended.
  bool terminate(std::chrono::milliseconds grace);

 private:
  bool waitForExit(std::chrono::milliseconds timeout) const;

  int fd_ = -1;
};

}  // namespace platform
