// Reference resolution after the generic URI syntax (RFC 3986, section 5), with the input
// clean-up a browser applies to an attribute's address first.
#include "platform/html/HtmlAddress.h"

#include <vector>

#include "platform/html/detail/HtmlAscii.h"

namespace platform::html {
namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The address without surrounding C0 controls and blanks, and without tabs and line breaks.
std::string cleaned(std::string_view address) {
  auto isControlOrBlank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!address.empty() && isControlOrBlank(address.front())) address.remove_prefix(1);
  while (!address.empty() && isControlOrBlank(address.back())) address.remove_suffix(1);
  std::string out;
  out.reserve(address.size());
  for (char c : address) {
    if (c != '\t' && c != '\n' && c != '\r') out += c;
  }
  return out;
}

// The length of the scheme before its ':', or 0 when `address` does not start with one.
std::size_t schemeLength(std::string_view address) {
  if (address.empty() || !isAlpha(address[0])) return 0;
  for (std::size_t i = 1; i < address.size(); ++i) {
    const char c = address[i];
    if (c == ':') return i;
    if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return 0;
  }
  return 0;
}

struct Parts {
  std::string scheme;  // lower case, without ':'
  std::string_view authority;
  bool hasAuthority = false;
  std::string_view path;
  std::string_view query;  // with its '?', or empty
};

// Splits an address with a scheme; the fragment is dropped.
Parts split(std::string_view address) {
  Parts parts;
  const std::size_t colon = schemeLength(address);
  parts.scheme = asciiLowerCase(address.substr(0, colon));
  std::string_view rest = address.substr(colon + 1);
  rest = rest.substr(0, rest.find('#'));
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    const std::size_t end = rest.find_first_of("/?");
    parts.authority = rest.substr(0, end);
    parts.hasAuthority = true;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  }
  const std::size_t question = rest.find('?');
  parts.path = rest.substr(0, question);
  if (question != std::string_view::npos) parts.query = rest.substr(question);
  return parts;
}

// The path with its "." and ".." steps resolved.
std::string withoutDotSteps(std::string_view path) {
  std::vector<std::string_view> steps;
  const bool absolute = !path.empty() && path.front() == '/';
  if (absolute) path.remove_prefix(1);
  bool endsInDirectory = false;
  while (true) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    endsInDirectory = step == "." || step == "..";
    if (step == "..") {
      if (!steps.empty()) steps.pop_back();
    } else if (step != ".") {
      steps.push_back(step);
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
    endsInDirectory = false;
  }
  std::string out = absolute ? "/" : "";
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) out += '/';
    out += steps[i];
  }
  if (endsInDirectory && !steps.empty()) out += '/';
  return out;
}

}  // namespace

std::string addressScheme(std::string_view address) {
  return asciiLowerCase(address.substr(0, schemeLength(address)));
}

std::string resolveAddress(std::string_view base, std::string_view reference) {
  const std::string ref = cleaned(reference);
  if (const std::size_t length = schemeLength(ref); length > 0) {
    return asciiLowerCase(std::string_view(ref).substr(0, length)) + ref.substr(length);
  }
  const std::string baseText = cleaned(base);
  if (schemeLength(baseText) == 0) return {};
  const Parts parts = split(baseText);
  // An address such as "about:blank" or "mailto:x" has no path to read another against.
  if (!parts.hasAuthority && (parts.path.empty() || parts.path.front() != '/')) return {};
  std::string out = parts.scheme + ":";
  if (ref.substr(0, 2) == "//") return out + ref;
  if (parts.hasAuthority) {
    out += "//";
    out += parts.authority;
  }
  const std::string_view r = ref;
  if (r.empty() || r.front() == '#') {
    return out + std::string(parts.path) + std::string(parts.query) + ref;
  }
  if (r.front() == '?') return out + std::string(parts.path) + ref;

  const std::size_t end = r.find_first_of("?#");
  const std::string_view refPath = r.substr(0, end);
  const std::string_view tail = end == std::string_view::npos ? std::string_view() : r.substr(end);
  std::string merged;
  if (refPath.front() == '/') {
    merged = refPath;
  } else if (parts.hasAuthority && parts.path.empty()) {
    merged = "/" + std::string(refPath);
  } else {
    const std::size_t slash = parts.path.rfind('/');
    merged =
        std::string(slash == std::string_view::npos ? std::string_view() : parts.path.substr(0, slash + 1));
    merged += refPath;
  }
  return out + withoutDotSteps(merged) + std::string(tail);
}

}  // namespace platform::html
