#include "platform/core/ProcessList.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

namespace platform {
namespace {

bool parsePid(const char* text, pid_t& pid) {
  if (*text == '\0') return false;
  long value = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9' || value > 100000000) return false;
    value = value * 10 + (*c - '0');
  }
  pid = static_cast<pid_t>(value);
  return value > 0;
}

std::filesystem::path executableOf(const std::string& folder) {
  char target[4096];
  const ssize_t length = ::readlink((folder + "/exe").c_str(), target, sizeof target - 1);
  if (length <= 0) return {};
  std::string text(target, static_cast<std::size_t>(length));
  static constexpr std::string_view kDeleted = " (deleted)";
  if (text.size() > kDeleted.size() && text.ends_with(kDeleted)) text.resize(text.size() - kDeleted.size());
  return text;
}

// Called through syscall(2): this C library's <sys/pidfd.h> lacks C++ linkage.
int pidfdOpen(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

int pidfdSendSignal(int fd, int signal) {
  return static_cast<int>(::syscall(SYS_pidfd_send_signal, fd, signal, nullptr, 0));
}

}  // namespace

std::optional<std::vector<ProcessEntry>> listProcesses() {
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return std::nullopt;
  std::vector<ProcessEntry> entries;
  while (const dirent* item = ::readdir(proc)) {
    ProcessEntry entry;
    if (!parsePid(item->d_name, entry.pid)) continue;
    const std::string folder = std::string("/proc/") + item->d_name;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) continue;  // ended meanwhile
    entry.owner = info.st_uid;
    std::ifstream comm(folder + "/comm");
    std::getline(comm, entry.name);
    entry.executable = executableOf(folder);
    entries.push_back(std::move(entry));
  }
  ::closedir(proc);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
  return entries;
}

ProcessHandle::ProcessHandle(pid_t pid) : fd_(pidfdOpen(pid)) {}

ProcessHandle::~ProcessHandle() {
  if (fd_ >= 0) ::close(fd_);
}

bool ProcessHandle::waitForExit(std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd readable{fd_, POLLIN, 0};
    const int ready = ::poll(&readable, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    if (ready > 0) return true;  // a pidfd becomes readable when its process has ended
    if (ready == 0 || errno != EINTR) return false;
  }
}

bool ProcessHandle::terminate(std::chrono::milliseconds grace) {
  if (fd_ < 0) return false;
  if (pidfdSendSignal(fd_, SIGTERM) != 0) return errno == ESRCH;
  if (waitForExit(grace)) return true;
  if (pidfdSendSignal(fd_, SIGKILL) != 0) return errno == ESRCH;
  return waitForExit(grace);
}

}  // namespace platform
