#include "Util/ConfigFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

constexpr const char* kWhitespace = " \t\r\n";

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(kWhitespace);
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(kWhitespace);
  return text.substr(first, last - first + 1);
}

// Writes all of `bytes` to `fd`; false on any failure.
bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

ConfigValue::ConfigValue(double number) {
  std::ostringstream out;
  out << number;
  text_ = out.str();
}

ConfigFile::ConfigFile(std::string fileName) : fileName_(std::move(fileName)) { load(); }

void ConfigFile::load() {
  std::ifstream in(fileName_, std::ios::binary);
  if (!in) return;
  const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  std::string section;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    start = end + 1;
    // CR LF and CR CR LF line ends read like LF.
    while (!line.empty() && line.back() == '\r') line.pop_back();

    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      const auto close = line.find(']');
      section = trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      continue;
    }
    const auto equals = line.find('=');
    const auto keyStart = line.find_first_not_of('/');
    // A line made only of "/" before its "=" (or in all) names no key: skip it.
    if (line[0] == '/' && (keyStart == std::string::npos || keyStart >= equals)) continue;

    if (equals == std::string::npos) {
      entries_[section + "/" + trim(line.substr(keyStart))] = ConfigValue(trim(line));
    } else {
      entries_[section + "/" + trim(line.substr(keyStart, equals - keyStart))] =
          ConfigValue(trim(line.substr(equals + 1)));
    }
  }
}

ConfigValue& ConfigFile::get(const std::string& section, const std::string& key) {
  const auto it = entries_.find(section + "/" + key);
  if (it == entries_.end()) throw "does not exist";
  return it->second;
}

ConfigValue& ConfigFile::getOr(const std::string& section, const std::string& key,
                               const std::string& fallback) {
  return entries_.try_emplace(section + "/" + key, fallback).first->second;
}

ConfigValue& ConfigFile::getOrNumber(const std::string& section, const std::string& key,
                                     double fallback) {
  return entries_.try_emplace(section + "/" + key, ConfigValue(fallback)).first->second;
}

void ConfigFile::set(const std::string& fullKey, const std::string& value) {
  entries_[fullKey] = ConfigValue(value);
}

void ConfigFile::save() {
  std::string content;
  for (const auto& [key, value] : entries_) content += key + "=" + value.toString() + "\r\n";
  replaceFileContent(fileName_, content, fileMode_);
}

bool replaceFileContent(const std::string& fileName, const std::string& content, std::optional<unsigned> fixedMode) {
  namespace fs = std::filesystem;
  std::error_code error;
  // A symbolic link is followed, so the file it names is replaced and the link stays.
  fs::path target = fs::path(fileName);
  if (fs::is_symlink(fs::symlink_status(target, error))) {
    const fs::path resolved = fs::canonical(target, error);
    if (error) return false;
    target = resolved;
  }

  mode_t mode = 0666;
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    if (::access(target.c_str(), W_OK) != 0) return false;  // as an unwritable file: unchanged
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  if (fixedMode) mode = static_cast<mode_t>(*fixedMode);

  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());  // created with mode 0600
  if (fd < 0) return false;
  const bool written = writeAll(fd, content) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

int configNumber(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}
