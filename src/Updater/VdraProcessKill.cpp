#include "Updater/detail/VdraProcessKill.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <system_error>

#include "platform/core/Paths.h"
#include "platform/core/ProcessList.h"

namespace Vdra {
namespace {

constexpr std::size_t kMaxNameLength = 260;
constexpr std::size_t kKernelNameLength = 15;  // the kernel keeps 15 bytes of a process name
constexpr std::chrono::milliseconds kGrace{5000};

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::filesystem::path comparable(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(file, error);
  return error ? file.lexically_normal() : resolved;
}

}  // namespace

int killProcessByName(const std::string& name, const std::vector<std::filesystem::path>& executables) {
  if (name.empty() || name.size() > kMaxNameLength) return kKillBadName;
  // The system's program names ("Vindara.exe") become this machine's ("vindara").
  const std::string wanted = upper(platform::mapPath(name).filename().string()).substr(0, kKernelNameLength);

  std::vector<std::filesystem::path> allowed;
  for (const auto& file : executables) allowed.push_back(comparable(file));

  const auto processes = platform::listProcesses();
  if (!processes) return kKillNoProcessList;
  const uid_t self = ::geteuid();
  const pid_t ownPid = ::getpid();
  for (const auto& process : *processes) {
    // A process whose executable may not be read is "Unknown", as another user's processes are.
    if (process.pid == ownPid || process.owner != self || process.executable.empty()) continue;
    if (upper(process.name) != wanted) continue;
    if (!allowed.empty() &&
        std::find(allowed.begin(), allowed.end(), comparable(process.executable)) == allowed.end()) {
      continue;
    }
    platform::ProcessHandle handle(process.pid);
    if (!handle.valid()) return kKillCannotOpen;
    return handle.terminate(kGrace) ? kKillDone : kKillFailed;
  }
  return kKillNotFound;
}

}  // namespace Vdra
