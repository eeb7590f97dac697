// The front end's reading of request heads and the UTF-8 checks of requests and stored rows.
#include <gtest/gtest.h>

#include "detail/HttpRequestHead.h"
#include "detail/Utf8Text.h"

namespace vdrasvc {
namespace {

constexpr unsigned long long kMaxBody = 1000;

TEST(RequestHead, FramingDecidesTheStatus) {
  struct Case {
    const char* head;
    int refusal;
    unsigned long long body;
  };
  const Case cases[] = {
      {"POST /x HTTP/1.1\r\nHost: a\r\nContent-Length: 12", 0, 12},
      {"POST /x HTTP/1.1\r\ncontent-length:   7  ", 0, 7},
      {"POST /x HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 5", 0, 5},
      {"GET /x HTTP/1.1\r\nHost: a", 0, 0},
      {"POST /x HTTP/1.1\r\nHost: a", 411, 0},
      {"POST /x HTTP/1.1\r\nTransfer-Encoding: chunked", 411, 0},
      {"POST /x HTTP/1.1\r\nContent-Length: 5\r\nTransfer-Encoding: chunked", 400, 0},
      {"POST /x HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6", 400, 0},
      {"POST /x HTTP/1.1\r\nContent-Length: -5", 400, 0},
      {"POST /x HTTP/1.1\r\nContent-Length: 5x", 400, 0},
      {"POST /x HTTP/1.1\r\nContent-Length: ", 400, 0},
      {"POST /x HTTP/1.1\r\nContent-Length: 99999999999999999999999", 400, 0},
      {"POST /x HTTP/1.1\r\nContent-Length: 1001", 413, 0},
      {"NONSENSE", 400, 0},
  };
  for (const Case& c : cases) {
    const RequestHead head = readRequestHead(c.head, kMaxBody);
    EXPECT_EQ(head.refusal, c.refusal) << c.head;
    EXPECT_EQ(head.bodyLength, c.body) << c.head;
  }
  EXPECT_TRUE(readRequestHead("POST / HTTP/1.1\r\nContent-Length: 3\r\nExpect: 100-continue", kMaxBody)
                  .expectContinue);
}

TEST(RequestHead, RefusalsAreCompleteShortAnswers) {
  for (int status : {400, 408, 411, 413, 503}) {
    const std::string answer(refusalResponse(status));
    EXPECT_EQ(answer.rfind("HTTP/1.1 " + std::to_string(status) + " ", 0), 0u) << answer;
    const std::size_t body = answer.find("\r\n\r\n") + 4;
    EXPECT_NE(answer.find("Content-Length: " + std::to_string(answer.size() - body)), std::string::npos)
        << answer;
  }
}

TEST(Utf8Text, RequestsMustBeWellFormed) {
  struct Case {
    std::string text;
    bool wellFormed;
  };
  const Case cases[] = {
      {"<a>plain &amp; &#65; &#x263A;</a>", true},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", true},
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xC0\xAF", false},          // overlong "/"
      {"\xE0\x80\xAF", false},      // overlong, three bytes
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xC3", false},              // cut short
      {"\x80", false},              // a lone continuation byte
      {"\xFF", false},
      {"&#xD800;", false},
      {"&#55296;", false},
      {"&#0;", false},
      {"&#x110000;", false},
      {"&#99999999999;", false},
      {"&#x10FFFF; &#xE000; &#xd7ff;", true},
      {"&#", true},  // not a reference: left to the XML parser
  };
  for (const Case& c : cases) EXPECT_EQ(wellFormedXmlText(c.text), c.wellFormed) << c.text;
}

TEST(Utf8Text, StoredTextsAreCleanedForAnswers) {
  struct Case {
    std::string stored;
    std::string answered;
  };
  const Case cases[] = {
      {"caf\xC3\xA9", "caf\xC3\xA9"}, {"a\xED\xA0\x80z", "a\xEF\xBF\xBDz"},     {"\xC0\xAF", "\xEF\xBF\xBD"},
      {"ab\xC3", "ab\xEF\xBF\xBD"},   {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    const std::string cleaned = cleanUtf8(c.stored);
    EXPECT_EQ(cleaned, c.answered) << c.stored;
    EXPECT_TRUE(wellFormedXmlText(cleaned));
  }
}

}  // namespace
}  // namespace vdrasvc
