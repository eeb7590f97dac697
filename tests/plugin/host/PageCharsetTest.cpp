// The page's own character set: a Latin-1 or Windows-1252 shop page reaches the DOM, and so the
// plug-in, as the text it shows.
#include "browser/PageCharset.h"

#include <gtest/gtest.h>

namespace vindara::testing::browser {
namespace {

// "Café €5" in windows-1252 (é is E9, € is 80) and in UTF-8.
constexpr std::string_view kLatinText = "Caf\xE9 \x80";
constexpr std::string_view kUtf8Text = "Caf\xC3\xA9 \xE2\x82\xAC";

std::string page(std::string_view head, std::string_view text) {
  return "<html><head>" + std::string(head) + "</head><body><p>" + std::string(text) + "5</p></body></html>";
}

struct CharsetCase {
  const char* name;
  const char* contentType;
  const char* head;
  bool latin;  // the body is written in windows-1252, else in UTF-8
};

const CharsetCase kCases[] = {
    {"header", "text/html; charset=windows-1252", "", true},
    {"header, letter case and quotes", "text/html;Charset=\"ISO-8859-1\"", "", true},
    {"header latin1 label", "text/html; charset=latin1", "", true},
    {"header us-ascii label", "text/html; charset=us-ascii", "", true},
    {"header wins over meta", "text/html; charset=utf-8", "<meta charset=\"iso-8859-1\">", false},
    {"header wins over meta (latin)", "text/html; charset=cp1252", "<meta charset=utf-8>", true},
    {"meta charset", "text/html", "<meta charset=\"windows-1252\">", true},
    {"meta charset unquoted", "", "<META CHARSET=iso-8859-1>", true},
    {"meta http-equiv", "text/html",
     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">", true},
    {"meta content before http-equiv", "",
     "<meta content='text/html;charset=latin1' http-equiv=content-type>", true},
    {"meta content without http-equiv", "", "<meta name=x content=\"text/html; charset=iso-8859-1\">", false},
    {"meta in a comment", "", "<!-- <meta charset=iso-8859-1> -->", false},
    {"meta in another tag's attribute", "", "<title data-x='<meta charset=latin1>'>t</title>", false},
    {"none", "", "", false},
    {"none, no charset in the header", "text/html", "<title>shop</title>", false},
    {"unknown header label: the meta decides", "text/html; charset=x-klingon", "<meta charset=iso-8859-1>",
     true},
    {"unknown meta label: the next meta decides", "", "<meta charset=x-klingon><meta charset=windows-1252>",
     true},
    {"unknown label alone: UTF-8", "text/html; charset=x-klingon", "<meta charset=x-klingon>", false},
};

TEST(PageCharset, HeaderThenMetaThenUtf8) {
  for (const CharsetCase& c : kCases) {
    const std::string bytes = page(c.head, c.latin ? kLatinText : kUtf8Text);
    const std::string decoded = decodePage(bytes, c.contentType);
    EXPECT_NE(decoded.find(std::string(kUtf8Text) + "5</p>"), std::string::npos) << c.name << ": " << decoded;
    EXPECT_EQ(pageEncoding(bytes, c.contentType), c.latin ? PageEncoding::Windows1252 : PageEncoding::Utf8)
        << c.name;
  }
}

TEST(PageCharset, OnlyTheFirst1024BytesAreSearchedForAMeta) {
  const std::string padding(1024, ' ');
  EXPECT_EQ(metaEncoding("<meta charset=latin1>" + padding), PageEncoding::Windows1252);
  EXPECT_EQ(metaEncoding(padding + "<meta charset=latin1>"), std::nullopt);
  // A meta cut by the limit names nothing.
  EXPECT_EQ(metaEncoding(padding.substr(0, 1010) + "<meta charset=latin1>"), std::nullopt);
}

TEST(PageCharset, EveryWindows1252ByteHasItsCharacter) {
  // The high half: 0x80 is the euro sign, 0x81 (not assigned) stays a C1 control, 0x9F is Ÿ,
  // 0xA0 a no-break space, 0xFF ÿ; ASCII stays as it is.
  EXPECT_EQ(decodePage("\x80\x81\x9F\xA0\xFFz", "text/html; charset=windows-1252"),
            "\xE2\x82\xAC\xC2\x81\xC5\xB8\xC2\xA0\xC3\xBFz");
}

TEST(PageCharset, AByteOrderMarkWinsAndIsDropped) {
  EXPECT_EQ(decodePage("\xEF\xBB\xBF" + std::string(kUtf8Text), "text/html; charset=iso-8859-1"), kUtf8Text);
}

}  // namespace
}  // namespace vindara::testing::browser
