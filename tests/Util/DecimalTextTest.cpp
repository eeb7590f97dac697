#include <gtest/gtest.h>

#include <string>

#include "Util/VdraDecimalText.h"

using VdraServiceClient::decodeDecimalText;
using VdraServiceClient::doubleQuotes;
using VdraServiceClient::encodeDecimalText;

namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(DecimalText, EncodesEachByteAsSignedDecimal) {
  struct Case {
    std::string data;
    bool byteMode;
    const char* text;
  };
  const Case cases[] = {
      {"abc", false, "97 98 99 "},
      {"abc", true, "97 98 99 0 "},
      {"", false, ""},
      {"", true, "0 "},
      {bytes({0xFF, 0x80, 0x7F, 0x00, 0x01}), true, "-1 -128 127 0 1 0 "},
      {bytes({'a', 0x00, 'b'}), false, "97 "},  // text mode stops at the first zero byte
      {bytes({'a', 0x00, 'b'}), true, "97 0 98 0 "},
  };
  testing::internal::CaptureStdout();
  for (const Case& c : cases) {
    EXPECT_EQ(encodeDecimalText(c.data, c.byteMode), c.text) << c.text;
  }
  testing::internal::GetCapturedStdout();
}

TEST(DecimalText, DecodesTokensAtBlanksAndLineFeeds) {
  struct Case {
    const char* text;
    std::string data;
  };
  const Case cases[] = {
      {"97 98 99 ", "abc"},
      {"97 98 99", "abc"},                        // a last item without a blank still counts
      {"97  98 99 ", bytes({'a', 0, 'b', 'c'})},  // an empty token is a zero byte
      {"97\n98\n99\n", "abc"},
      {"300 ", bytes({44})},  // low 8 bits
      {"-1", bytes({0xFF})},
      {"-128 ", bytes({0x80})},
      {"4294967297 ", bytes({1})},  // 2^32 + 1: no overflow, low 8 bits
      {"x ", bytes({0})},           // no digits read as 0
      {"97\r\n98\r\n", "ab"},       // a carriage return stops the number
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeDecimalText(c.text), c.data) << c.text;
}

TEST(DecimalText, ByteModeRoundTripAddsOneZeroByte) {
  std::string image;
  for (int i = 0; i < 256; ++i) image.push_back(static_cast<char>(i));
  testing::internal::CaptureStdout();
  const std::string text = encodeDecimalText(image, true);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "257\n");  // the byte count goes to stdout
  EXPECT_EQ(decodeDecimalText(text), image + '\0');
}

TEST(DecimalText, TextOfBytesIsByteModeWithoutTheCountLine) {
  for (const std::string& data : {std::string(), std::string("abc"), bytes({0xFF, 0x00, 0x80, 0x7F})}) {
    testing::internal::CaptureStdout();
    const std::string quiet = Vdra::decimalTextOf(std::string_view(data.c_str(), data.size() + 1));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
    EXPECT_EQ(quiet, encodeDecimalText(data, true)) << quiet;
    testing::internal::GetCapturedStdout();
  }
}

TEST(DecimalText, StreamAndBufferKeepTextAndLengthInStep) {
  Vdra::VdraDecimalStream stream;
  stream.appendCString("ab");
  stream.appendCString("c");
  EXPECT_EQ(stream.buffer().text(), "97 98 99 ");
  EXPECT_EQ(stream.buffer().length(), 9u);
  std::string out = "old";
  stream.buffer().decode(out);
  EXPECT_EQ(out, "abc");
  stream.buffer().setText("65 ");
  stream.buffer().decode(out);
  EXPECT_EQ(out, "A");
}

TEST(DoubleQuotes, DoublesEverySingleQuoteInOnePass) {
  struct Case {
    const char* text;
    const char* doubled;
  };
  const Case cases[] = {
      {"it's Bob's 'x", "it''s Bob''s ''x"},
      {"no quotes", "no quotes"},
      {"", ""},
      {"''", "''''"},
      // A text holding the word that an older two-pass form used as a placeholder stays whole.
      {"dabberu's", "dabberu''s"},
  };
  testing::internal::CaptureStdout();
  for (const Case& c : cases) EXPECT_EQ(doubleQuotes(c.text), c.doubled) << c.text;
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("it's Bob's 'x\nit''s Bob''s ''x\n"), std::string::npos);
}

}  // namespace
