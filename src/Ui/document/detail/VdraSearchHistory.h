#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The search history: the texts a user searched for, oldest first, kept per user in the folder
// "Vindara" of the user's application data folder as zero-terminated texts. A plain value of the
// document (CVindarauiDoc); GUI thread.
class VdraSearchHistory {
 public:
  static constexpr std::size_t kMaxEntries = 100;

  // The history file of `userName`: "Search History-" and the name, with "/" turned into "_",
  // cut to its first 32 characters (so longer names share a file).
  static std::filesystem::path fileOf(const std::string& userName);
  // The file read when the user's own cannot be: "Search History".
  static std::filesystem::path fallbackFile();

  // Appends the entries of the user's file (or of the fallback file when the user's cannot be
  // opened) to the list, in file order; a last text without its zero byte ends at the end of the
  // file. Clears the changed flag. False when neither file could be read.
  bool read(const std::string& userName);
  // Writes the list to the user's file when it changed (replacing the file in one step; the
  // folder is created when missing) and clears the changed flag. False when a write failed.
  bool save(const std::string& userName);

  // Puts `text` at the end. A text already in the list moves there: false. A new text: true, and
  // when the list is full its oldest entry leaves and comes back in `evicted`.
  bool add(const std::string& text, std::string& evicted);

  void clear() { entries_.clear(); }
  // Empties the list as the user asked: the next save writes the empty list.
  void clearAndMarkChanged() {
    entries_.clear();
    changed_ = true;
  }
  const std::vector<std::string>& entries() const { return entries_; }
  bool changed() const { return changed_; }

 private:
  std::vector<std::string> entries_;
  bool changed_ = false;
};
