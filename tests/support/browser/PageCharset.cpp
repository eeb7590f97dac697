#include "browser/PageCharset.h"

#include <array>
#include <cstdint>

namespace vindara::testing::browser {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// The part of a page a browser looks at for a <meta> before it parses.
constexpr std::size_t kPrescanBytes = 1024;

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string lowered(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = lower(c);
  return result;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
  if (at > text.size() || text.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (lower(text[at + i]) != prefix[i]) return false;
  }
  return true;
}

// Code points of the bytes 0x80 to 0x9F in windows-1252; the five it leaves open stay the C1
// controls, as browsers decode them.
constexpr std::array<std::uint16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string fromWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 && byte <= 0x9F) {
      appendUtf8(out, kWindows1252High[byte - 0x80]);
    } else {
      appendUtf8(out, byte);
    }
  }
  return out;
}

// The charset named in a <meta content="..."> value: after "charset", optional blanks, "=",
// optional blanks, a quoted value or one up to a blank or ";". Nothing when there is none.
std::optional<std::string> charsetOfMetaContent(std::string_view content) {
  std::size_t at = 0;
  for (;;) {
    std::size_t found = std::string_view::npos;
    for (std::size_t i = at; i + 7 <= content.size(); ++i) {
      if (startsWithNoCase(content, i, "charset")) {
        found = i;
        break;
      }
    }
    if (found == std::string_view::npos) return std::nullopt;
    std::size_t i = found + 7;
    while (i < content.size() && isSpace(content[i])) ++i;
    if (i >= content.size() || content[i] != '=') {
      at = i;  // "charset" not followed by "=": look for the next one
      continue;
    }
    ++i;
    while (i < content.size() && isSpace(content[i])) ++i;
    if (i >= content.size()) return std::nullopt;
    if (content[i] == '"' || content[i] == '\'') {
      const std::size_t end = content.find(content[i], i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      return std::string(content.substr(i + 1, end - i - 1));
    }
    std::size_t end = i;
    while (end < content.size() && !isSpace(content[end]) && content[end] != ';') ++end;
    if (end == i) return std::nullopt;
    return std::string(content.substr(i, end - i));
  }
}

struct Attribute {
  std::string name;
  std::string value;
};

// Reads one attribute of a tag from `at`; false at the tag's end (or the text's).
bool nextAttribute(std::string_view html, std::size_t& at, Attribute& attribute) {
  while (at < html.size() && (isSpace(html[at]) || html[at] == '/')) ++at;
  if (at >= html.size() || html[at] == '>') return false;
  attribute = {};
  while (at < html.size() && !isSpace(html[at]) && html[at] != '=' && html[at] != '>' &&
         !(html[at] == '/' && !attribute.name.empty())) {
    attribute.name += lower(html[at++]);
  }
  while (at < html.size() && isSpace(html[at])) ++at;
  if (at >= html.size() || html[at] != '=') return true;
  ++at;
  while (at < html.size() && isSpace(html[at])) ++at;
  if (at >= html.size()) return true;
  if (html[at] == '"' || html[at] == '\'') {
    const char quote = html[at++];
    while (at < html.size() && html[at] != quote) attribute.value += html[at++];
    if (at < html.size()) ++at;
    return true;
  }
  while (at < html.size() && !isSpace(html[at]) && html[at] != '>') attribute.value += html[at++];
  return true;
}

// The encoding one <meta> tag, whose attributes start at `at`, declares; moves `at` past it.
std::optional<PageEncoding> metaTagEncoding(std::string_view html, std::size_t& at) {
  bool gotPragma = false;
  bool needPragma = false;
  std::optional<std::string> charset;
  bool charsetFromAttribute = false;
  Attribute attribute;
  while (nextAttribute(html, at, attribute)) {
    if (attribute.name == "http-equiv") {
      gotPragma = gotPragma || lowered(trimmed(attribute.value)) == "content-type";
    } else if (attribute.name == "content" && !charsetFromAttribute) {
      if (std::optional<std::string> named = charsetOfMetaContent(attribute.value)) {
        charset = std::move(named);
        needPragma = true;
      }
    } else if (attribute.name == "charset" && !charsetFromAttribute) {
      charset = attribute.value;
      charsetFromAttribute = true;
      needPragma = false;
    }
  }
  if (!charset || (needPragma && !gotPragma)) return std::nullopt;
  return encodingOfLabel(*charset);
}

}  // namespace

std::optional<PageEncoding> encodingOfLabel(std::string_view label) {
  const std::string name = lowered(trimmed(label));
  for (std::string_view known :
       {"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "x-unicode20utf8"}) {
    if (name == known) return PageEncoding::Utf8;
  }
  for (std::string_view known : {"windows-1252", "x-cp1252", "cp1252", "iso-8859-1", "iso8859-1", "iso88591",
                                 "iso_8859-1", "iso_8859-1:1987", "iso-ir-100", "latin1", "l1", "csisolatin1",
                                 "ibm819", "cp819", "us-ascii", "ascii", "ansi_x3.4-1968"}) {
    if (name == known) return PageEncoding::Windows1252;
  }
  return std::nullopt;
}

std::optional<std::string> charsetOfContentType(std::string_view contentType) {
  std::size_t at = contentType.find(';');
  while (at != std::string_view::npos) {
    std::string_view rest = contentType.substr(at + 1);
    const std::size_t equals = rest.find('=');
    const std::size_t next = rest.find(';');
    if (equals != std::string_view::npos && (next == std::string_view::npos || equals < next)) {
      if (lowered(trimmed(rest.substr(0, equals))) == "charset") {
        std::string_view value = trimmed(rest.substr(
            equals + 1, next == std::string_view::npos ? std::string_view::npos : next - equals - 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
          value = value.substr(1, value.size() - 2);
        return std::string(value);
      }
    }
    at = next == std::string_view::npos ? next : at + 1 + next;
  }
  return std::nullopt;
}

std::optional<PageEncoding> metaEncoding(std::string_view html) {
  html = html.substr(0, kPrescanBytes);
  std::size_t at = 0;
  while ((at = html.find('<', at)) != std::string_view::npos) {
    if (html.compare(at, 4, "<!--") == 0) {
      const std::size_t end = html.find("-->", at + 4);
      if (end == std::string_view::npos) return std::nullopt;
      at = end + 3;
    } else if (startsWithNoCase(html, at, "<meta") && at + 5 < html.size() &&
               (isSpace(html[at + 5]) || html[at + 5] == '/')) {
      at += 5;
      if (std::optional<PageEncoding> found = metaTagEncoding(html, at)) return found;
    } else if (at + 1 < html.size() &&
               (isLetter(html[at + 1]) ||
                (html[at + 1] == '/' && at + 2 < html.size() && isLetter(html[at + 2])))) {
      // Another tag: its attributes may hold a ">" or a "<meta" in quotes.
      at += html[at + 1] == '/' ? 2 : 1;
      while (at < html.size() && !isSpace(html[at]) && html[at] != '>') ++at;
      Attribute ignored;
      while (nextAttribute(html, at, ignored)) {
      }
    } else if (at + 1 < html.size() && (html[at + 1] == '!' || html[at + 1] == '/' || html[at + 1] == '?')) {
      const std::size_t end = html.find('>', at);
      if (end == std::string_view::npos) return std::nullopt;
      at = end + 1;
    } else {
      ++at;
    }
  }
  return std::nullopt;
}

PageEncoding pageEncoding(std::string_view bytes, std::string_view contentType) {
  if (bytes.starts_with(kUtf8Bom)) return PageEncoding::Utf8;
  if (std::optional<std::string> label = charsetOfContentType(contentType)) {
    if (std::optional<PageEncoding> named = encodingOfLabel(*label)) return *named;
  }
  return metaEncoding(bytes).value_or(PageEncoding::Utf8);
}

std::string decodePage(std::string_view bytes, std::string_view contentType) {
  if (bytes.starts_with(kUtf8Bom)) return std::string(bytes.substr(kUtf8Bom.size()));
  if (pageEncoding(bytes, contentType) == PageEncoding::Windows1252) return fromWindows1252(bytes);
  return std::string(bytes);
}

}  // namespace vindara::testing::browser
