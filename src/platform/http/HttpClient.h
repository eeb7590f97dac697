#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// HTTP GET of one address, to memory or to a new file, with a size limit and time-outs.
namespace platform {

struct HttpOptions {
  std::chrono::seconds connectTimeout{30};
  // A transfer that moves less than one byte a second for this long is abandoned.
  std::chrono::seconds stallTimeout{60};
  long maxRedirects = 5;  // only to http and https addresses
  std::string userAgent = "vindara";
  // The proxy to use ("host:port", a scheme may stand in front); empty: the environment's
  // (http_proxy, https_proxy, all_proxy, no_proxy).
  std::string proxy;
};

struct HttpResult {
  bool ok = false;          // a complete 2xx answer within the size limit
  long status = 0;          // the last HTTP status received, 0 when none
  std::uint64_t bytes = 0;  // body bytes received
  bool tooLong = false;     // a 2xx answer whose body would pass the size limit
  std::string error;        // why it failed, for diagnostics; empty on success
  // The answer's Content-Type header as sent; empty when it had none.
  std::string contentType;
};

// A client for plain GET requests over http and https. Keeps its connections open between
// requests to the same server. Owned by one thread at a time; blocks for the whole transfer.
class HttpClient {
 public:
  explicit HttpClient(HttpOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The body of `url` into `body` (replaced). Fails when it is longer than `maxBytes`.
  HttpResult getToMemory(const std::string& url, std::string& body, std::uint64_t maxBytes);

  // The body of `url` into `file`, which must not exist yet: it is created exclusively, mode
  // 0600, never through a symbolic link, and synced to disk before success is reported. On
  // failure the file is removed again.
  HttpResult getToFile(const std::string& url, const std::filesystem::path& file, std::uint64_t maxBytes);

 private:
  using BodyWriter = std::function<bool(const char* data, std::size_t length)>;
  HttpResult perform(const std::string& url, const BodyWriter& write, std::uint64_t maxBytes);

  HttpOptions options_;
  void* curl_ = nullptr;  // the libcurl easy handle, kept for its connection cache
};

}  // namespace platform
