#include "Util/StringHelpers.h"

#include "platform/core/TextSplit.h"

namespace util {

std::vector<std::string>& splitString(const std::string& text, const std::string& delimiters,
                                      std::vector<std::string>& pieces) {
  for (const std::string_view piece : platform::splitText(text, delimiters)) pieces.emplace_back(piece);
  return pieces;
}

void trimRight(std::string& text, const std::string& characters) {
  if (text.empty()) return;
  const auto last = text.find_last_not_of(characters);
  text.erase(last == std::string::npos ? 0 : last + 1);
}

std::string replaceAll(std::string text, const std::string& searched, const std::string& replacement) {
  if (searched.empty()) return text;
  if (replacement.find(searched) != std::string::npos) {
    // Searching from the start again would find the replacement itself for ever: one pass.
    std::string out;
    std::size_t from = 0;
    for (auto at = text.find(searched); at != std::string::npos; at = text.find(searched, from)) {
      out.append(text, from, at - from).append(replacement);
      from = at + searched.size();
    }
    return out.append(text, from, std::string::npos);
  }
  // Each replacement may join a new occurrence across its edges, which the search from the
  // start finds again: only the text before the edge can hold one.
  std::size_t from = 0;
  for (auto at = text.find(searched); at != std::string::npos; at = text.find(searched, from)) {
    text.replace(at, searched.size(), replacement);
    from = at >= searched.size() - 1 ? at - (searched.size() - 1) : 0;
  }
  return text;
}

std::string cutText(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::size_t end = limit;
  // A continuation byte (10xxxxxx) at the cut belongs to a character that starts before it.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

std::string firstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; taken < count && end < text.size(); ++taken) {
    const auto lead = static_cast<unsigned char>(text[end]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 1;
    std::size_t next = end + 1;
    // A sequence counts whole only when all its continuation bytes are there.
    while (next < end + length && next < text.size() &&
           (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
      ++next;
    end = next == end + length ? next : end + 1;
  }
  return std::string(text.substr(0, end));
}

std::string toLowerText(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

int stripSchemeAndQuery(const std::string& address, std::string& out) {
  const auto scheme = address.find("://");
  const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
  const auto query = address.find('?');
  const std::size_t end = query == std::string::npos ? address.size() : query;
  if (end < start) return -1;
  out = address.substr(start, end - start);
  return 0;
}

int urlScheme(const std::string& address, std::string& out) {
  const auto scheme = address.find("://");
  out = scheme == std::string::npos ? std::string("http") : address.substr(0, scheme);
  return 0;
}

int hostOf(const std::string& text, std::string& out) {
  out = text.substr(0, text.find('/'));
  return 0;
}

int makeHostKey(const std::string& text, std::string& out) {
  out = text.substr(0, 100);
  for (char& c : out) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) c = '_';
  }
  return 0;
}

std::string trimWhiteSpace(const std::string& text) {
  static constexpr const char* kWhiteSpace = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

}  // namespace util
