#pragma once

#include <string>

#include "browser/TestBrowser.h"

// Fetches the page a script visits, as a browser loads it: http:// and https:// addresses by an
// HTTP GET, file:// addresses from the file, each decoded from its own character set
// (PageCharset.h) into the UTF-8 text the host's DOM holds. The page's address is the one asked
// for. Blocks for the transfer; any thread.
namespace vindara::testing::browser {

struct FetchedPage {
  bool ok = false;
  Page page;
  std::string error;  // why it failed; empty on success
};

FetchedPage fetchPage(const std::string& url);

}  // namespace vindara::testing::browser
