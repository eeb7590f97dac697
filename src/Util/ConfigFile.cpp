#include "Util/ConfigFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/core/FileIo.h"

namespace util {

namespace {

constexpr const char* kWhitespace = " \t\r\n";

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(kWhitespace);
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(kWhitespace);
  return text.substr(first, last - first + 1);
}

}  // namespace

ConfigValue::ConfigValue(double number) {
  std::ostringstream out;
  out << number;
  text_ = out.str();
}

ConfigFile::ConfigFile(std::string fileName) : fileName_(std::move(fileName)) { load(); }

void ConfigFile::load() {
  // Read with plain calls: a stream's set-up costs more than reading a settings file. The stamp
  // is of the descriptor read through, with its moment taken before the open: a change made while
  // the file is read shows in the next stamp of its name.
  const auto now = platform::FileStamp::Clock::now();
  const platform::UniqueFd fd(::open(fileName_.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    if (errno == ENOENT) stamp_ = platform::FileStamp::absent();
    return;
  }
  stamp_ = platform::FileStamp::ofOpen(fd.get(), now);
  std::string content;
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) stamp_ = {};  // what was read may be a part: vouch for nothing
    if (got <= 0) break;
    content.append(chunk, static_cast<std::size_t>(got));
  }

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

ConfigValue& ConfigFile::getOrNumber(const std::string& section, const std::string& key, double fallback) {
  return entries_.try_emplace(section + "/" + key, ConfigValue(fallback)).first->second;
}

void ConfigFile::set(const std::string& fullKey, const std::string& value) {
  entries_[fullKey] = ConfigValue(value);
}

void ConfigFile::save() {
  // An existing file that may not be written stays as it is; otherwise the file is replaced
  // whole, keeping its mode (a new one gets 0666 filtered by the umask) unless a mode was set.
  if (::access(fileName_.c_str(), F_OK) == 0 && ::access(fileName_.c_str(), W_OK) != 0) return;
  std::string content;
  for (const auto& [key, value] : entries_) content += key + "=" + value.toString() + "\r\n";
  if (fileMode_) {
    platform::replaceFile(fileName_, content, static_cast<mode_t>(*fileMode_));
  } else {
    platform::replaceFile(fileName_, content);
  }
}

int configNumber(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace util
