#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The sites that are never captured, block_websites.lst: "number" and the entries "website1" to
// "website<number>". This class writes the file for the options page; the capture reads it
// itself. Each operation loads the file anew, so it is a plain value with no cache; GUI thread.
class VdraBlockedSites {
 public:
  static constexpr const char* kInvalidSite = "Please enter a valid url";

  explicit VdraBlockedSites(std::filesystem::path file = defaultFile());

  // The entries in file order; an absent entry reads "none".
  std::vector<std::string> load() const;

  // Appends `site` as entry number + 1 and saves. False, with the file untouched, for an empty
  // text or one holding a control character (a line break would split the entry).
  bool add(const std::string& site);

  // Removes entry `position` (1-based; 0 removes nothing) by copying the others, renumbered, to
  // block_websites.bak, which then replaces the list in one rename. With no entry left, the list
  // is removed.
  void unblock(int position);

  const std::filesystem::path& file() const { return file_; }
  static std::filesystem::path defaultFile();

 private:
  std::filesystem::path file_;
};
