#include "Ui/options/detail/VdraAutostartEntry.h"

#include <system_error>

#include "platform/core/FileIo.h"
#include "platform/core/Paths.h"

namespace VdraAutostartEntry {

namespace {

// One argument of an Exec line: always in double quotes, with `"`, `` ` ``, `$` and `\` escaped
// inside; then the value's own escapes (a backslash doubled, line breaks and tabs spelt out) and
// "%" doubled so that no field code appears.
std::string execArgument(const std::string& argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string value;
  for (const char c : quoted) {
    switch (c) {
      case '\\':
        value += "\\\\";
        break;
      case '\n':
        value += "\\n";
        break;
      case '\t':
        value += "\\t";
        break;
      case '\r':
        value += "\\r";
        break;
      case '%':
        value += "%%";
        break;
      default:
        value += c;
    }
  }
  return value;
}

}  // namespace

std::filesystem::path file() { return platform::configFolder() / "autostart" / "vindara.desktop"; }

bool exists() {
  std::error_code error;
  return std::filesystem::exists(file(), error);
}

std::string text(const std::filesystem::path& program) {
  return "[Desktop Entry]\nType=Application\nName=vindara\nExec=" + execArgument(program.string()) + "\n";
}

bool create(const std::filesystem::path& program) {
  const std::filesystem::path entry = file();
  std::error_code error;
  std::filesystem::create_directories(entry.parent_path(), error);
  return platform::replaceFile(entry, text(program));
}

bool remove() {
  std::error_code error;
  std::filesystem::remove(file(), error);
  return !exists();
}

}  // namespace VdraAutostartEntry
