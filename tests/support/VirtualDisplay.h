#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// A virtual X server for tests that need a real display (the xcb platform), and the helpers to
// start programs beside it.
namespace testing_support {

inline bool onPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts `argv` with `environment` added to this process's; its pid.
inline pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   int keepFd = -1) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  for (const auto& entry : environment) putenv(const_cast<char*>(entry.c_str()));
  if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// A virtual X server on a display number of its choice, stopped with the object.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = spawn(
        {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
        {}, fds[1]);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& name() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The output of an X utility, or none when it failed.
inline std::optional<std::string> run(const std::string& command) {
  FILE* out = popen((command + " 2>/dev/null").c_str(), "r");
  if (out == nullptr) return std::nullopt;
  std::string text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
  return pclose(out) == 0 ? std::optional<std::string>(text) : std::nullopt;
}

// What xwininfo says about the top-level window whose title and class are `title`, or none.
inline std::optional<std::string> windowInfo(const std::string& display, const std::string& title) {
  const auto tree = run("xwininfo -display " + display + " -root -children");
  if (!tree) return std::nullopt;
  const std::string marker = "\"" + title + "\": (\"" + title + "\"";
  const auto at = tree->find(marker);
  if (at == std::string::npos) return std::nullopt;
  const auto lineStart = tree->rfind('\n', at) + 1;
  const std::string id =
      tree->substr(lineStart, tree->find(' ', tree->find_first_not_of(' ', lineStart)) - lineStart);
  return run("xwininfo -display " + display + " -id " + id);
}

inline int field(const std::string& info, const std::string& name) {
  const auto at = info.find(name);
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + name.size());
}

}  // namespace testing_support
