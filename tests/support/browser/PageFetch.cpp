#include "browser/PageFetch.h"

#include "browser/PageCharset.h"
#include "browser/TestHost.h"
#include "platform/http/HttpClient.h"

namespace vindara::testing::browser {
namespace {

// Larger than any page a test serves; a runaway answer fails instead of filling the memory.
constexpr std::uint64_t kMaxPageBytes = 64u << 20;

// The file path of a file:// address ("file:///tmp/a.html" and "file:/tmp/a.html"); empty when
// it names another host.
std::string filePath(const std::string& url) {
  std::string rest = url.substr(5);
  if (rest.starts_with("//")) {
    rest.erase(0, 2);
    if (rest.starts_with("localhost/")) rest.erase(0, 9);
    if (!rest.starts_with("/")) return {};
  }
  return rest;
}

}  // namespace

FetchedPage fetchPage(const std::string& url) {
  FetchedPage fetched;
  fetched.page.url = url;
  std::string bytes;
  std::string contentType;
  if (url.starts_with("http://") || url.starts_with("https://")) {
    platform::HttpOptions options;
    options.connectTimeout = std::chrono::seconds(10);
    options.stallTimeout = std::chrono::seconds(10);
    platform::HttpClient client(options);
    const platform::HttpResult result = client.getToMemory(url, bytes, kMaxPageBytes);
    if (!result.ok) {
      fetched.error = "cannot fetch " + url + ": " +
                      (result.status >= 300 ? "HTTP status " + std::to_string(result.status) : result.error);
      return fetched;
    }
    contentType = result.contentType;
  } else if (url.starts_with("file:")) {
    const std::string path = filePath(url);
    bool read = false;
    if (!path.empty()) bytes = readWholeFile(path, &read);
    if (!read) {
      fetched.error = "cannot read " + url;
      return fetched;
    }
  } else {
    fetched.error = "cannot visit " + url + ": only http://, https:// and file:// addresses";
    return fetched;
  }
  fetched.page.html = decodePage(bytes, contentType);
  fetched.ok = true;
  return fetched;
}

}  // namespace vindara::testing::browser
