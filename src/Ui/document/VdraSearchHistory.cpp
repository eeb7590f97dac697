#include "Ui/document/detail/VdraSearchHistory.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "Util/ConfigFile.h"
#include "Util/StringHelpers.h"
#include "platform/core/Paths.h"
#include "platform/core/FileIo.h"
#include "platform/core/Trace.h"

namespace {

constexpr std::size_t kNameCharacters = 32;

std::filesystem::path historyFolder() { return platform::appDataFolder() / "Vindara"; }

bool readWhole(const std::filesystem::path& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

std::filesystem::path VdraSearchHistory::fileOf(const std::string& userName) {
  std::string name = userName;
  std::replace(name.begin(), name.end(), '/', '_');  // a name is never a path
  return historyFolder() / ("Search History-" + util::firstCharacters(name, kNameCharacters));
}

std::filesystem::path VdraSearchHistory::fallbackFile() { return historyFolder() / "Search History"; }

bool VdraSearchHistory::read(const std::string& userName) {
  changed_ = false;
  std::string bytes;
  if (!readWhole(fileOf(userName), bytes) && !readWhole(fallbackFile(), bytes)) return false;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    entries_.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

bool VdraSearchHistory::save(const std::string& userName) {
  if (!changed_) return true;
  changed_ = false;
  std::error_code error;
  std::filesystem::create_directories(historyFolder(), error);
  std::string bytes;
  for (const std::string& entry : entries_) {
    bytes += entry;
    bytes += '\0';
  }
  if (!platform::replaceFile(fileOf(userName), bytes)) {
    platform::trace("Save search history: the file could not be written\n");
    return false;
  }
  return true;
}

bool VdraSearchHistory::add(const std::string& text, std::string& evicted) {
  changed_ = true;
  const auto found = std::find(entries_.begin(), entries_.end(), text);
  if (found != entries_.end()) {
    entries_.erase(found);
    entries_.push_back(text);
    return false;
  }
  if (entries_.size() >= kMaxEntries) {
    evicted = entries_.front();
    entries_.erase(entries_.begin());
  }
  entries_.push_back(text);
  return true;
}
