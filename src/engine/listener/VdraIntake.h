#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/regex/Regex.h"

namespace util {
class ConfigFile;
}

// What the main program does with a complete message of the plug-in. Every handler runs on the
// Collector thread with the connection whose message is complete.
namespace Vdra {

class VdTcpSocket;

// A page (PAGE): checked in turn (address and HTML present, a user logged in, capture on, the
// site not blocked, enough keywords found) and, when it qualifies, posted to the Router as a
// capture context that holds a reference on the connection.
void handlePageRequest(VdTcpSocket& connection);

// A template made by hand (TMPL): turned into the XML template and the product texts and posted
// to the Router as a capture context to be stored. Without login or capture the window side shows
// "Please login or enable capture" (without the Collector waiting for the user).
void handleTemplateRequest(VdTcpSocket& connection);

// A search (SRCH): the main window is raised and handed the keyword and the date range; the
// Collector waits until the window has taken it (or shut-down releases it).
void handleSearchRequest(VdTcpSocket& connection);

// What the page check takes from detector_keywords.ini (section "keys"): the threshold "match"
// and the patterns of "key1" to "key<number>", compiled once. A keyword holding "$" anywhere
// stands for the price pattern; a keyword that is not a valid expression is skipped (it matches
// nothing). Immutable once made: any thread may use it.
class VdKeywordList {
 public:
  explicit VdKeywordList(util::ConfigFile& keywords);

  // "match"; nothing when the key is missing.
  std::optional<int> threshold() const { return threshold_; }

  // How many keywords match `html`, each found writing "match success!" to standard output.
  // Nothing when "number" or a keyword key is missing: the keyword list is then unusable.
  std::optional<int> countMatches(const std::string& html) const;

 private:
  std::optional<int> threshold_;
  std::optional<std::vector<platform::Regex>> patterns_;
};

// The entries of block_websites.lst that can block a page: "website1" to "website<number>",
// a missing one read as "none". Immutable once made: any thread may use it.
class VdBlockList {
 public:
  explicit VdBlockList(const util::ConfigFile& blockList);

  // Whether `pageUrl` belongs to a blocked site: an entry equal to the page's host, or to the
  // last two labels of the host.
  bool blocks(const std::string& pageUrl) const;

 private:
  std::vector<std::string> entries_;
};

// The listener's port from the loaded detector_keywords.ini; 8888, the port the plug-in always
// connects to, when the file or the key is missing.
int detectorPort(util::ConfigFile& keywords);

}  // namespace Vdra
