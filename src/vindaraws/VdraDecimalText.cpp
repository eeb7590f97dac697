#include "vindaraws/VdraDecimalText.h"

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

bool isSeparator(char c) { return c == ' ' || c == '\n'; }

// The low 8 bits of the number that the C library's decimal conversion reads from the token:
// leading white space skipped, an optional sign, the digits up to the first other character.
// Computed modulo 256, so no number is too long.
unsigned char tokenByte(std::string_view token) {
  std::size_t i = 0;
  while (i < token.size() && (token[i] == '\t' || token[i] == '\r' || token[i] == '\v' ||
                              token[i] == '\f')) {
    ++i;
  }
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  unsigned value = 0;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
    value = (value * 10 + static_cast<unsigned>(token[i] - '0')) & 0xFFu;
  }
  return static_cast<unsigned char>(negative ? (0x100u - value) & 0xFFu : value);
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
  const ItemTable& table = items();
  text_.reserve(text_.size() + count * 5);
  for (std::size_t i = 0; i < count; ++i) text_.append(table.text[bytes[i]].data(), table.size[bytes[i]]);
}

void VdraDecimalBuf::setText(std::string text) { text_ = std::move(text); }

void VdraDecimalBuf::decode(std::string& output) const {
  std::string result;
  result.reserve(text_.size() / 3 + 1);
  std::size_t start = 0;
  while (start < text_.size()) {
    std::size_t end = start;
    while (end < text_.size() && !isSeparator(text_[end])) ++end;
    result.push_back(static_cast<char>(tokenByte(std::string_view(text_).substr(start, end - start))));
    start = end + 1;  // steps over the separator, or past the end after the last token
  }
  output = std::move(result);
}

void VdraDecimalStream::appendCString(const char* text) {
  buffer_.appendItems(reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

}  // namespace Vdra

namespace VdraServiceClient {

std::string encodeDecimalText(const std::string& data, bool byteMode) {
  // The work copy ends with a zero byte: text mode stops at the first zero, byte mode sends it.
  const std::string work = data + '\0';
  Vdra::VdraDecimalStream stream;
  if (byteMode) {
    stream.buffer().appendBytes(work);
  } else {
    stream.appendCString(work.c_str());
  }
  return stream.buffer().text();
}

std::string decodeDecimalText(const std::string& text) {
  Vdra::VdraDecimalBuf buffer;
  buffer.setText(text);
  std::string bytes;
  buffer.decode(bytes);
  return bytes;
}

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
