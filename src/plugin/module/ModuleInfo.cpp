#include "plugin/module/ModuleInfo.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

// Bounds of the resource section, provided by the linker for a section whose name is a C
// identifier. Hidden, so they resolve inside this library.
extern "C" {
[[gnu::visibility("hidden")]] extern const char __start_vindara_resources[];
[[gnu::visibility("hidden")]] extern const char __stop_vindara_resources[];
}

namespace vdrabar {
namespace {

bool gRefused = false;

std::string hostExecutable() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

[[gnu::constructor]] void decideOnLoad() { gRefused = isShellHost(hostExecutable()); }

}  // namespace

std::string modulePath() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<const void*>(&modulePath), &info) == 0 || !info.dli_fname) return {};
  std::error_code error;
  const auto absolute = std::filesystem::absolute(info.dli_fname, error);
  return error ? std::string(info.dli_fname) : absolute.lexically_normal().string();
}

bool isShellHost(std::string_view executablePath) {
  std::string lower(executablePath);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("explorer.exe") != std::string::npos;
}

bool refusedByHost() { return gRefused; }

std::string_view ownResources() {
  const auto begin = reinterpret_cast<std::uintptr_t>(__start_vindara_resources);
  const auto end = reinterpret_cast<std::uintptr_t>(__stop_vindara_resources);
  return std::string_view(__start_vindara_resources, end - begin);
}

}  // namespace vdrabar
