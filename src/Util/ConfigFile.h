#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/core/FileStamp.h"

namespace util {

// One value of a settings file. Always text: numbers are formatted as a standard output stream
// formats a double (at most six significant digits, so 8888 gives "8888").
class ConfigValue {
 public:
  ConfigValue() = default;
  explicit ConfigValue(std::string text) : text_(std::move(text)) {}
  explicit ConfigValue(double number);

  std::string toString() const { return text_; }

 private:
  std::string text_;
};

// A settings file of "key=value" lines (gen_config.ini, proxy_config.ini, the update list...),
// loaded whole into an ordered map when constructed and written whole by save().
//
// Keys are stored as "section/key"; entries above any "[section]" line have the empty section,
// so a file without sections stores "/LoggedStatus". Loading accepts LF, CR LF and CR CR LF line
// ends; saving writes the entries in key order as "key=value\r\n" lines.
//
// A plain value owned by its creator and used by one thread at a time; two instances of one file
// see each other's changes only through the file.
class ConfigFile {
 public:
  // Loads `fileName`; a missing or unreadable file gives an empty map, silently.
  explicit ConfigFile(std::string fileName);

  // The value of `key` in `section`. Throws the text "does not exist" (a const char*) when absent.
  ConfigValue& get(const std::string& section, const std::string& key);

  // As get(), but inserts `fallback` under the key when it is absent (only in memory, until a
  // later save()).
  ConfigValue& getOr(const std::string& section, const std::string& key, const std::string& fallback);
  ConfigValue& getOrNumber(const std::string& section, const std::string& key, double fallback);

  // Stores `value` under `fullKey` exactly as given ("/key" for a key without section).
  void set(const std::string& fullKey, const std::string& value);

  // Rewrites the whole file. The new content goes to a temporary file beside it that then
  // replaces the old one, so a failed save leaves the file as it was. A file that cannot be
  // written (or whose folder cannot) stays unchanged, silently.
  void save();

  // From now on save() gives the file this mode, filtered by the umask (0600 for files that
  // hold secrets), whatever it had before.
  void setFileMode(unsigned mode) { fileMode_ = mode; }

  const std::string& fileName() const { return fileName_; }
  const std::map<std::string, ConfigValue>& entries() const { return entries_; }

  // The file as it was when it was loaded: while platform::FileStamp::of(fileName()) is
  // unchangedSince() it, the file holds what was loaded (SettingsCache keeps what it made of it).
  const platform::FileStamp& stamp() const { return stamp_; }

 private:
  void load();

  std::string fileName_;
  std::map<std::string, ConfigValue> entries_;
  std::optional<unsigned> fileMode_;
  platform::FileStamp stamp_;
};

// The leading decimal number of a settings text: digits up to the first other character, after
// an optional sign and leading blanks; 0 for a text that does not start with a number.
int configNumber(const std::string& text);

}  // namespace util
