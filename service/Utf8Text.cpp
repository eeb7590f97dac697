#include "detail/Utf8Text.h"

#include <cstdint>

namespace vdrasvc {
namespace {

// The length of the well-formed character at `at`, or 0 when none starts there (Unicode's
// table of well-formed byte sequences).
std::size_t characterLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

bool scalarValue(std::uint32_t value) {
  return value != 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

// Checks the character reference whose "&#" is at `at`; references that are not numeric or
// not closed are left to the XML parser.
bool referenceAllowed(std::string_view xml, std::size_t at) {
  std::size_t i = at + 2;
  const bool hex = i < xml.size() && (xml[i] == 'x' || xml[i] == 'X');
  if (hex) ++i;
  std::uint32_t value = 0;
  bool digits = false;
  for (; i < xml.size() && xml[i] != ';'; ++i) {
    const char ch = xml[i];
    int digit = -1;
    if (ch >= '0' && ch <= '9')
      digit = ch - '0';
    else if (hex && ch >= 'a' && ch <= 'f')
      digit = ch - 'a' + 10;
    else if (hex && ch >= 'A' && ch <= 'F')
      digit = ch - 'A' + 10;
    if (digit < 0) return true;
    digits = true;
    value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    if (value > 0x10FFFF) return false;
  }
  return !digits || i == xml.size() || scalarValue(value);
}

}  // namespace

bool wellFormedXmlText(std::string_view xml) {
  for (std::size_t at = 0; at < xml.size();) {
    const std::size_t length = characterLength(xml, at);
    if (length == 0) return false;
    if (xml[at] == '&' && at + 1 < xml.size() && xml[at + 1] == '#' && !referenceAllowed(xml, at)) {
      return false;
    }
    at += length;
  }
  return true;
}

std::string cleanUtf8(std::string text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = characterLength(text, at);
    if (length == 0) break;
    at += length;
  }
  if (at == text.size()) return text;
  std::string clean = text.substr(0, at);
  while (at < text.size()) {
    const std::size_t length = characterLength(text, at);
    if (length > 0) {
      clean.append(text, at, length);
      at += length;
      continue;
    }
    // One replacement for the lead byte and the continuation bytes that follow it.
    clean += "\xEF\xBF\xBD";
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return clean;
}

}  // namespace vdrasvc
