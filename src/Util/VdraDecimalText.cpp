#include "Util/VdraDecimalText.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace Vdra {
namespace {

// The item of every byte value, built once: "0 ", "1 ", ..., "127 ", "-128 ", ..., "-1 ".
struct ItemTable {
  std::array<std::array<char, 6>, 256> text{};
  std::array<unsigned char, 256> size{};
  ItemTable() {
    for (int b = 0; b < 256; ++b) {
      const int value = static_cast<signed char>(static_cast<unsigned char>(b));
      size[b] = static_cast<unsigned char>(std::snprintf(text[b].data(), 6, "%d ", value));
    }
  }
};

const ItemTable& items() {
  static const ItemTable table;
  return table;
}

// Appends the item of each byte to `text`: room for the longest items first, then each item
// copied whole (at most 5 characters, the table holds 6) and the text cut to what was written.
void appendItemText(std::string& text, const unsigned char* bytes, std::size_t count) {
  const ItemTable& table = items();
  const std::size_t start = text.size();
  text.resize(start + count * 5 + 1);
  char* out = text.data() + start;
  for (std::size_t i = 0; i < count; ++i) {
    std::memcpy(out, table.text[bytes[i]].data(), 6);
    out += table.size[bytes[i]];
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
}

bool isSeparator(char c) { return c == ' ' || c == '\n'; }

// The bytes of a decimal text, in one pass. Every blank or line feed ends an item; a final
// separator adds nothing. An item is read as the C library's decimal conversion reads it
// (leading white space skipped, an optional sign, the digits up to the first other character;
// no digits give 0) and keeps its low 8 bits, computed modulo 256 so no number is too long.
std::string decodeItems(std::string_view text) {
  enum Phase { kLeading, kDigits, kStopped };
  std::string result;
  result.reserve(text.size() / 2 + 1);
  Phase phase = kLeading;
  bool negative = false;
  unsigned value = 0;
  auto finishItem = [&] {
    result.push_back(static_cast<char>(negative ? (0x100u - value) & 0xFFu : value));
    phase = kLeading;
    negative = false;
    value = 0;
  };
  for (const char c : text) {
    if (isSeparator(c)) {
      finishItem();
    } else if (phase == kLeading) {
      if (c == '+' || c == '-') {
        negative = c == '-';
        phase = kDigits;
      } else if (c >= '0' && c <= '9') {
        value = static_cast<unsigned>(c - '0');
        phase = kDigits;
      } else if (c != '\t' && c != '\r' && c != '\v' && c != '\f') {
        phase = kStopped;
      }
    } else if (phase == kDigits) {
      if (c >= '0' && c <= '9') {
        value = (value * 10 + static_cast<unsigned>(c - '0')) & 0xFFu;
      } else {
        phase = kStopped;
      }
    }
  }
  if (!text.empty() && !isSeparator(text.back())) finishItem();  // a last item without a blank
  return result;
}

}  // namespace

void VdraDecimalBuf::appendBytes(std::string_view bytes) {
  appendBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

void VdraDecimalBuf::appendBytes(const unsigned char* bytes, std::size_t count) {
  std::printf("%zu\n", count);
  appendItems(bytes, count);
}

void VdraDecimalBuf::appendItems(const unsigned char* bytes, std::size_t count) {
  appendItemText(text_, bytes, count);
}

void VdraDecimalBuf::setText(std::string text) { text_ = std::move(text); }

void VdraDecimalBuf::decode(std::string& output) const { output = decodeItems(text_); }

void VdraDecimalStream::appendCString(const char* text) {
  buffer_.appendItems(reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

std::string decimalTextOf(std::string_view bytes) {
  std::string text;
  appendItemText(text, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return text;
}

}  // namespace Vdra

namespace VdraServiceClient {

std::string encodeDecimalText(const std::string& data, bool byteMode) {
  Vdra::VdraDecimalStream stream;
  if (byteMode) {
    // The data and the zero byte that ends every std::string's storage.
    stream.buffer().appendBytes(std::string_view(data.c_str(), data.size() + 1));
  } else {
    stream.appendCString(data.c_str());  // up to the first zero byte
  }
  return stream.buffer().takeText();
}

std::string decodeDecimalText(const std::string& text) { return Vdra::decodeItems(text); }

std::string doubleQuotes(const std::string& text) {
  std::printf("%s\n", text.c_str());
  std::string result;
  result.reserve(text.size() + 8);
  for (char c : text) {
    result.push_back(c);
    if (c == '\'') result.push_back('\'');
  }
  std::printf("%s\n", result.c_str());
  return result;
}

}  // namespace VdraServiceClient
