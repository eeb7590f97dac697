#pragma once

#include <optional>
#include <string>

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

// How many keywords of the loaded detector_keywords.ini (section "keys": "number", "key1"...)
// match `html`. A keyword holding "$" anywhere stands for the price pattern. A keyword that is not
// a valid expression is skipped (it matches nothing). Nothing when "number" or a keyword key is
// missing: the keyword list is then unusable.
std::optional<int> countKeywordMatches(const std::string& html, util::ConfigFile& keywords);

// Whether `pageUrl` belongs to a site of the loaded block_websites.lst: an entry equal to the
// page's host, or to the last two labels of the host.
bool isBlockedSite(const std::string& pageUrl, util::ConfigFile& blockList);

// The listener's port from the loaded detector_keywords.ini; 8888, the port the plug-in always
// connects to, when the file or the key is missing.
int detectorPort(util::ConfigFile& keywords);

}  // namespace Vdra
