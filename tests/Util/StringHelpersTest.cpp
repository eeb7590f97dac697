#include "Util/StringHelpers.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase {
  const char* address;
  int result;
  const char* site;  // stripSchemeAndQuery's text ("<unchanged>" when it fails)
  const char* host;
  const char* scheme;
};

const AddressCase kAddressCases[] = {
    {"http://shop.example/a/b?x=1", 0, "shop.example/a/b", "shop.example", "http"},
    {"shop.example/a", 0, "shop.example/a", "shop.example", "http"},
    {"https://shop.example/?q", 0, "shop.example/", "shop.example", "https"},
    {"http://ab?x=1", 0, "ab", "ab", "http"},
    {"http://ab", 0, "ab", "ab", "http"},
    {"a?b://c", -1, "<unchanged>", "<unchanged>", "a?b"},
    {"", 0, "", "", "http"},
};

TEST(AddressHelpers, SiteHostAndSchemeOfAddresses) {
  for (const auto& c : kAddressCases) {
    std::string site = "<unchanged>";
    EXPECT_EQ(util::stripSchemeAndQuery(c.address, site), c.result) << c.address;
    EXPECT_EQ(site, c.site) << c.address;
    std::string host = "<unchanged>";
    if (c.result == 0) util::hostOf(site, host);
    EXPECT_EQ(host, c.host) << c.address;
    std::string scheme;
    EXPECT_EQ(util::urlScheme(c.address, scheme), 0);
    EXPECT_EQ(scheme, c.scheme) << c.address;
  }
}

TEST(AddressHelpers, HostKeyIsCutAndMadeSafe) {
  std::string key;
  util::makeHostKey("www.shop-1.example", key);
  EXPECT_EQ(key, "www_shop_1_example");
  util::makeHostKey(std::string(150, 'a'), key);
  EXPECT_EQ(key, std::string(100, 'a'));
  util::makeHostKey("caf\xc3\xa9", key);
  EXPECT_EQ(key, "caf__");
}

TEST(SplitString, EveryDelimiterEndsAPiece) {
  struct Case {
    const char* text;
    const char* delimiters;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"a,,b", ",", {"a", "", "b"}},
      {"a,", ",", {"a", ""}},
      {"", ",", {""}},
      {"a b;c", " ;", {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> pieces;
    util::splitString(c.text, c.delimiters, pieces);
    EXPECT_EQ(pieces, c.pieces) << c.text;
  }
  std::vector<std::string> kept{"x"};
  util::splitString("y", ",", kept);
  EXPECT_EQ(kept, (std::vector<std::string>{"x", "y"}));
}

TEST(TrimRight, CutsOnlyTrailingCharacters) {
  std::string blanks = "   ";
  util::trimRight(blanks, " ");
  EXPECT_EQ(blanks, "");
  std::string inner = " a b";
  util::trimRight(inner, " ");
  EXPECT_EQ(inner, " a b");
  std::string mixed = "ab \t\r\n";
  util::trimRight(mixed, " \t\r\n");
  EXPECT_EQ(mixed, "ab");
}

TEST(ReplaceAll, SearchesFromTheStartAfterEachReplacement) {
  struct Case {
    const char* text;
    const char* searched;
    const char* replacement;
    const char* result;
  };
  const Case cases[] = {
      {"1,299,000", ",", "", "1299000"}, {"aabb", "ab", "", ""},    {"xabcabcy", "abc", "", "xy"},
      {"a-b", "-", "--", "a--b"},  // replacement holds the searched text: ends
      {"abc", "", "x", "abc"},     // empty searched text: ends
      {"aaa", "a", "b", "bbb"},          {"none", "z", "", "none"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(util::replaceAll(c.text, c.searched, c.replacement), c.result) << c.text << " / " << c.searched;
  }
}

TEST(ToLowerText, OnlyAsciiLettersChange) { EXPECT_EQ(util::toLowerText("AbC-\xC3\x89Z"), "abc-\xC3\x89z"); }

}  // namespace

namespace {

TEST(CutText, KeepsWholeUtf8Characters) {
  struct Case {
    std::string text;
    std::size_t limit;
    std::string cut;
  };
  const Case cases[] = {
      {"abc", 5, "abc"},
      {"abcdef", 3, "abc"},
      {"ab\xC3\xA9", 3, "ab"},  // a two-byte character across the limit
      {"a\xE2\x82\xAC"
       "b",
       3, "a"},  // a three-byte character across the limit
      {"a\xE2\x82\xAC"
       "b",
       4, "a\xE2\x82\xAC"},
      {"", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(util::cutText(c.text, c.limit), c.cut) << c.text;
}

}  // namespace
