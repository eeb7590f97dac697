#include "platform/http/HttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <mutex>

#include "platform/core/FileIo.h"

namespace platform {
namespace {

void initialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where the body of one transfer goes, and how much of it came.
struct Sink {
  const std::function<bool(const char*, std::size_t)>* write = nullptr;
  std::uint64_t received = 0;
  std::uint64_t limit = 0;
  bool overLimit = false;
  bool writeFailed = false;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* context) {
  auto& sink = *static_cast<Sink*>(context);
  const std::size_t length = size * count;
  if (length > sink.limit - sink.received) {
    sink.overLimit = true;
    return 0;
  }
  if (!(*sink.write)(data, length)) {
    sink.writeFailed = true;
    return 0;
  }
  sink.received += length;
  return length;
}

}  // namespace

HttpClient::HttpClient(HttpOptions options) : options_(std::move(options)) {
  initialiseOnce();
  curl_ = curl_easy_init();
}

HttpClient::~HttpClient() {
  if (curl_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

HttpResult HttpClient::perform(const std::string& url, const BodyWriter& write, std::uint64_t maxBytes) {
  HttpResult result;
  Sink sink;
  sink.write = &write;
  auto* curl = static_cast<CURL*>(curl_);
  if (curl == nullptr) {
    result.error = "libcurl could not be initialised";
    return result;
  }
  sink.limit = maxBytes;
  char errorText[CURL_ERROR_SIZE] = "";
  curl_easy_reset(curl);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options_.maxRedirects);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(options_.connectTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options_.stallTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_USERAGENT, options_.userAgent.c_str());
  if (!options_.proxy.empty()) curl_easy_setopt(curl, CURLOPT_PROXY, options_.proxy.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  if (maxBytes < static_cast<std::uint64_t>(INT64_MAX)) {
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  }

  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  const char* contentType = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType != nullptr)
    result.contentType = contentType;
  result.bytes = sink.received;
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  if (sink.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
    result.tooLong = result.status >= 200 && result.status <= 299;  // not an error page's body
    result.error = "answer longer than " + std::to_string(maxBytes) + " bytes";
  } else if (sink.writeFailed) {
    result.error = std::string("cannot store the answer: ") + std::strerror(errno);
  } else if (code != CURLE_OK) {
    result.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
  } else if (result.status < 200 || result.status > 299) {
    result.error = "HTTP status " + std::to_string(result.status);
  } else {
    result.ok = true;
  }
  return result;
}

HttpResult HttpClient::getToMemory(const std::string& url, std::string& body, std::uint64_t maxBytes) {
  body.clear();
  HttpResult result = perform(
      url,
      [&body](const char* data, std::size_t length) {
        body.append(data, length);
        return true;
      },
      maxBytes);
  if (!result.ok) body.clear();
  return result;
}

HttpResult HttpClient::getToFile(const std::string& url, const std::filesystem::path& file,
                                 std::uint64_t maxBytes) {
  UniqueFd created = createFile(file, 0600);
  if (!created) {
    HttpResult result;
    result.error = "cannot create " + file.string() + ": " + std::strerror(errno);
    return result;
  }
  const int fd = created.get();
  HttpResult result = perform(
      url,
      [fd](const char* data, std::size_t length) {
        return writeAll(fd, {data, length});
      },
      maxBytes);
  if (result.ok && ::fsync(fd) != 0) {
    result.ok = false;
    result.error = "cannot store " + file.string() + ": " + std::strerror(errno);
  }
  if (::close(created.release()) != 0 && result.ok) {
    result.ok = false;
    result.error = "cannot store " + file.string() + ": " + std::strerror(errno);
  }
  if (!result.ok) ::unlink(file.c_str());
  return result;
}

}  // namespace platform
