#include "platform/regex/Regex.h"

#include <gtest/gtest.h>

namespace {

struct RegexCase {
  const char* pattern;
  std::string subject;
  bool found;
};

const RegexCase kCases[] = {
    {R"(\$(\d+)(\.(\d\d))?)", "only $19.99", true},
    {R"(\$(\d+)(\.(\d\d))?)", "19.99 USD", false},
    {"Cart", "cart", false},
    {"a.c", "a\nc", false},
    {"a.c", "abc", true},
    {"^b", "a\nb", false},  // no multi-line mode
    {"(?i)cart", "CART", true},
    {"x", std::string("\0x", 2), true},
    {"\\xff", "\xff", true},  // bytes, not UTF-8
    {"", "", true},
};

TEST(Regex, SearchesAnywhereInBytes) {
  for (const auto& c : kCases) {
    const platform::Regex regex(c.pattern);
    ASSERT_TRUE(regex.valid()) << c.pattern << ": " << regex.error();
    EXPECT_EQ(regex.search(c.subject), c.found) << c.pattern;
  }
}

TEST(Regex, InvalidPatternIsReportedAndMatchesNothing) {
  for (const char* pattern : {"(", "[a", "a{2,1}", "\\"}) {
    const platform::Regex regex(pattern);
    EXPECT_FALSE(regex.valid()) << pattern;
    EXPECT_FALSE(regex.error().empty()) << pattern;
    EXPECT_FALSE(regex.search("anything (")) << pattern;
  }
}

TEST(Regex, CatastrophicBacktrackingGivesUpInsteadOfHanging) {
  const platform::Regex regex("(a+)+$");
  EXPECT_FALSE(regex.search(std::string(5000, 'a') + "!"));
}

}  // namespace
