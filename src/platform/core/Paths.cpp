#include "platform/core/Paths.h"

#include <array>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/core/TextSplit.h"

namespace platform {
namespace {

std::filesystem::path fromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  return value;
}

std::filesystem::path homeFolder() {
  if (auto home = fromEnv("HOME"); !home.empty()) return home;
  return "/tmp";
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// `name` with every run of "\" and "/" turned into one "/", lower-cased when asked.
std::string withSlashes(std::string_view name, bool lowerCase) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == '\\' || c == '/') {
      if (out.empty() || out.back() != '/') out += '/';
    } else {
      out += lowerCase ? lower(c) : c;
    }
  }
  return out;
}

std::string normalise(std::string_view name) { return withSlashes(name, true); }

// Position in `normalised` just behind the install folder's prefix, or npos.
std::size_t installPrefixLength(const std::string& normalised) {
  static constexpr std::array<std::string_view, 2> kPrefixes = {"c:/program files/vindara",
                                                                "c:/progra~1/vindara"};
  for (std::string_view prefix : kPrefixes) {
    if (normalised.compare(0, prefix.size(), prefix) == 0 &&
        (normalised.size() == prefix.size() || normalised[prefix.size()] == '/')) {
      return prefix.size();
    }
  }
  return std::string::npos;
}

// "Vindara.exe" -> "vindara", "vindaraupdater.exe" -> "vindaraupdater"; other names unchanged.
std::string programName(const std::string& leaf) {
  const std::string l = normalise(leaf);
  if (l == "vindara.exe") return std::string(kMainProgramName);
  if (l == "vindaraupdater.exe") return std::string(kUpdaterProgramName);
  return leaf;
}

}  // namespace

std::filesystem::path installRoot() {
  if (auto root = fromEnv("VINDARA_HOME"); !root.empty()) return root;
  return homeFolder() / ".vindara";
}

std::filesystem::path dataFolder() { return installRoot() / "data"; }

std::filesystem::path programFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

std::filesystem::path siblingProgram(std::string_view name) { return programFolder() / name; }

std::filesystem::path shippedDataFolder() {
  // The data folder relative to the program folder, as the install rules lay them out.
  return (programFolder() / VINDARA_SHIPPED_DATA_FROM_PROGRAMS).lexically_normal();
}

std::filesystem::path appDataFolder() {
  if (auto data = fromEnv("XDG_DATA_HOME"); !data.empty()) return data;
  return homeFolder() / ".local" / "share";
}

std::filesystem::path configFolder() {
  if (auto config = fromEnv("XDG_CONFIG_HOME"); !config.empty()) return config;
  return homeFolder() / ".config";
}

std::filesystem::path mapPath(std::string_view fixedName) {
  const std::string normalised = normalise(fixedName);
  const std::string written = withSlashes(fixedName, false);
  const std::size_t prefix = installPrefixLength(normalised);

  std::filesystem::path base;
  std::string rest = written;
  if (prefix != std::string::npos) {
    base = installRoot();
    rest = written.substr(prefix);
  }
  std::filesystem::path result = base;
  const std::vector<std::string_view> pieces = splitText(rest, "/");
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string piece(pieces[i]);
    if (!piece.empty()) {
      result /= (i + 1 == pieces.size()) ? programName(piece) : piece;
    } else if (i == 0 && base.empty()) {
      result = "/";  // an absolute POSIX path stays absolute
    }
  }
  if (!written.empty() && written.back() == '/' && !result.empty()) result /= "";
  return result;
}

}  // namespace platform
