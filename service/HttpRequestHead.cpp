#include "detail/HttpRequestHead.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <string>

namespace vdrasvc {
namespace {

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

std::optional<unsigned long long> decimal(std::string_view text) {
  unsigned long long value = 0;
  if (text.empty() || text.size() > 18) return std::nullopt;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

RequestHead readRequestHead(std::string_view head, unsigned long long maxBody) {
  RequestHead result;
  const std::size_t lineEnd = std::min(head.find('\n'), head.size());
  const std::string_view requestLine = trimmed(head.substr(0, lineEnd));
  const std::string_view method = requestLine.substr(0, requestLine.find(' '));
  if (method.empty() || method.size() == requestLine.size()) {
    result.refusal = 400;
    return result;
  }
  std::optional<unsigned long long> length;
  bool transferEncoding = false;
  std::size_t at = lineEnd + 1;
  while (at < head.size()) {
    const std::size_t end = std::min(head.find('\n', at), head.size());
    const std::string_view line = head.substr(at, end - at);
    at = end + 1;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (equalsNoCase(name, "Content-Length")) {
      const auto parsed = decimal(value);
      if (!parsed || (length && *length != *parsed)) {
        result.refusal = 400;
        return result;
      }
      length = parsed;
    } else if (equalsNoCase(name, "Transfer-Encoding")) {
      transferEncoding = true;
    } else if (equalsNoCase(name, "Expect") && equalsNoCase(value, "100-continue")) {
      result.expectContinue = true;
    }
  }
  if (length && transferEncoding) {
    result.refusal = 400;
  } else if (!length && (transferEncoding || method == "POST")) {
    result.refusal = 411;
  } else if (length && *length > maxBody) {
    result.refusal = 413;
  } else {
    result.bodyLength = length.value_or(0);
  }
  return result;
}

std::string_view refusalResponse(int status) {
  static const auto kAnswers = [] {
    auto answer = [](int code, std::string_view reason, std::string_view text) {
      return "HTTP/1.1 " + std::to_string(code) + " " + std::string(reason) +
             "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(text.size()) +
             "\r\nConnection: close\r\n\r\n" + std::string(text);
    };
    return std::map<int, std::string>{
        {400, answer(400, "Bad Request", "Bad request\n")},
        {408, answer(408, "Request Timeout", "Request not received in time\n")},
        {411, answer(411, "Length Required", "Content-Length required\n")},
        {413, answer(413, "Content Too Large", "Request too large\n")},
        {503, answer(503, "Service Unavailable", "Service busy, try again later\n")},
    };
  }();
  const auto found = kAnswers.find(status);
  return found != kAnswers.end() ? found->second : kAnswers.at(503);
}

}  // namespace vdrasvc
