#include "platform/ui/Desktop.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Process.h"
#include "platform/core/Trace.h"
#include "platform/core/TextSplit.h"

namespace platform::ui {

namespace {

std::filesystem::path findOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  for (const std::string_view folder : platform::splitText(path, ":", platform::EmptyPieces::Drop)) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace

bool openWithDesktop(const std::string& target) {
  if (target.empty() || target.front() == '-' || target.find_first_of("\r\n") != std::string::npos) {
    return false;
  }
  const std::filesystem::path opener = findOnPath("xdg-open");
  if (opener.empty()) {
    platform::trace("openWithDesktop: xdg-open not found\n");
    return false;
  }
  return platform::spawnDetached(opener, {target});
}

}  // namespace platform::ui
