#include "Ui/options/detail/VdraBlockedSites.h"

#include <algorithm>
#include <system_error>

#include "Util/ConfigFile.h"
#include "platform/core/Paths.h"

namespace {

std::string entryKey(int index) { return "/website" + std::to_string(index); }

int entryCount(util::ConfigFile& list) {
  return util::configNumber(list.getOr("", "number", "0").toString());
}

bool hasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

}  // namespace

VdraBlockedSites::VdraBlockedSites(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path VdraBlockedSites::defaultFile() {
  return platform::mapPath("c:\\Program Files\\Vindara\\data\\block_websites.lst");
}

std::vector<std::string> VdraBlockedSites::load() const {
  util::ConfigFile list(file_.string());
  std::vector<std::string> sites;
  const int count = entryCount(list);
  for (int i = 1; i <= count; ++i)
    sites.push_back(list.getOr("", "website" + std::to_string(i), "none").toString());
  return sites;
}

bool VdraBlockedSites::add(const std::string& site) {
  if (site.empty() || hasControlCharacter(site)) return false;
  util::ConfigFile list(file_.string());
  const int number = entryCount(list) + 1;
  list.set("/number", std::to_string(number));
  list.set(entryKey(number), site);
  list.save();
  return true;
}

void VdraBlockedSites::unblock(int position) {
  std::filesystem::path backup = file_;
  backup.replace_extension(".bak");
  std::error_code ignored;
  std::filesystem::remove(backup, ignored);

  util::ConfigFile list(file_.string());
  util::ConfigFile copy(backup.string());
  const int count = entryCount(list);
  int kept = 0;
  for (int i = 1; i <= count; ++i) {
    if (i == position) continue;
    ++kept;
    copy.set("/number", std::to_string(kept));
    copy.set(entryKey(kept), list.getOr("", "website" + std::to_string(i), "none").toString());
    copy.save();
  }
  // One rename replaces the list, so a crash leaves the old list or the new one, never none.
  if (kept > 0) {
    std::filesystem::rename(backup, file_, ignored);
  } else {
    std::filesystem::remove(file_, ignored);
  }
}
