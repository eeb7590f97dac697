#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

// Decimal text: how templates, product data texts and product images travel in the service's
// string fields. Every byte is written as its signed 8-bit value in decimal followed by one blank
// ("97 98 99 " for abc, "-1 " for 0xFF), so markup and binary data pass through XML unchanged.
namespace Vdra {

// Holds one decimal text, for encoding (append) or decoding (setText, decode). The stream buffer
// base only lets VdraDecimalStream own it; all work goes through the operations below. Not
// shared between threads.
class VdraDecimalBuf : public std::streambuf {
 public:
  VdraDecimalBuf() = default;
  ~VdraDecimalBuf() override = default;
  VdraDecimalBuf(const VdraDecimalBuf&) = delete;
  VdraDecimalBuf& operator=(const VdraDecimalBuf&) = delete;

  // Writes the byte count and a line end to standard output, then appends one item per byte.
  void appendBytes(std::string_view bytes);
  void appendBytes(const unsigned char* bytes, std::size_t count);

  // Replaces the held text with a decimal text, ready for decode().
  void setText(std::string text);

  // Replaces `output` with the bytes of the held text. Never fails: a blank or a line feed ends
  // each item, an item is read as the C library's decimal conversion reads it (no digits give
  // 0) and keeps its low 8 bits; a final separator adds nothing.
  void decode(std::string& output) const;

  const std::string& text() const { return text_; }
  // Moves the held text out, leaving the buffer empty.
  std::string takeText() { return std::exchange(text_, std::string()); }
  std::size_t length() const { return text_.size(); }

 private:
  friend class VdraDecimalStream;
  void appendItems(const unsigned char* bytes, std::size_t count);

  std::string text_;
};

// An output stream that owns one VdraDecimalBuf and feeds it zero-terminated texts.
class VdraDecimalStream : public std::ostream {
 public:
  VdraDecimalStream() : std::ostream(&buffer_) {}

  // Appends the items of the bytes before the first zero byte.
  void appendCString(const char* text);

  VdraDecimalBuf& buffer() { return buffer_; }

 private:
  VdraDecimalBuf buffer_;
};

}  // namespace Vdra

namespace Vdra {

// The decimal text of every byte of `bytes`, with no count line on standard output: for a side
// that answers with decimal texts and keeps its output to itself.
std::string decimalTextOf(std::string_view bytes);

}  // namespace Vdra

namespace VdraServiceClient {

// The decimal text of `data`. Text mode encodes the bytes before the first zero byte; byte mode
// encodes every byte and then a closing zero byte, so its result always ends with "0 ".
std::string encodeDecimalText(const std::string& data, bool byteMode);

// The bytes of a decimal text (see VdraDecimalBuf::decode).
std::string decodeDecimalText(const std::string& text);

// The text with every single quote doubled, in one pass. Writes the text and the result to
// standard output.
std::string doubleQuotes(const std::string& text);

}  // namespace VdraServiceClient
