#include <gtest/gtest.h>

#include <ctime>

#include "detail/ProductFields.h"
#include "detail/SearchQuery.h"

namespace vdrasvc {
namespace {

struct KeywordCase {
  std::vector<std::string> terms;
  int searchFlag;
  const char* match;
  const char* exclude;
};

TEST(KeywordQuery, TermsBecomeQuotedFtsStrings) {
  const KeywordCase cases[] = {
      {{"+shoes"}, 7, R"q({name description review} : ("shoes"))q", ""},
      {{"+shoes", "+\"red dress\"", "-cheap", "blue"},
       7,
       R"q({name description review} : ("shoes" AND "red dress" AND ("blue")))q",
       R"q({name description review} : ("cheap"))q"},
      {{"a", "b"}, 1, R"q({name} : (("a" OR "b")))q", ""},
      {{"*"}, 7, "", ""},
      {{"*", "-x"}, 2, "", R"q({description} : ("x"))q"},
      {{"+\"a-b\""}, 6, R"q({description review} : ("a-b"))q", ""},
      // Invalid flags search everywhere.
      {{"+x"}, 0, R"q({name description review} : ("x"))q", ""},
      {{"+x"}, 99, R"q({name description review} : ("x"))q", ""},
      // FTS5 syntax inside a term stays inside one quoted string.
      {{"+x\" OR \"y"}, 1, R"q({name} : ("x"" OR ""y"))q", ""},
      {{"+NEAR(a b)", "+review:secret", "+a*"},
       1,
       R"q({name} : ("NEAR(a b)" AND "review:secret" AND "a*"))q",
       ""},
      {{"+\"\"\""}, 1, R"q({name} : (""""))q", ""},
      {{"+", "-", "\"\""}, 7, "", ""},
  };
  for (const KeywordCase& c : cases) {
    const KeywordQuery query = buildKeywordQuery(c.terms, c.searchFlag);
    EXPECT_EQ(query.match, c.match) << c.terms.front();
    EXPECT_EQ(query.exclude, c.exclude) << c.terms.front();
  }
}

TEST(OrderBy, OnlyTheFiveColumnsAndTwoDirectionsPass) {
  const std::pair<const char*, const char*> cases[] = {
      {"prod_price ASC", "p.price_value IS NULL, p.price_value ASC, p.id ASC"},
      {"prod_name DESC", "p.name COLLATE NOCASE DESC, p.id DESC"},
      {"cust_guid asc", "c.login COLLATE NOCASE ASC, p.id ASC"},
      {"prod_url", "p.url ASC, p.id ASC"},
      {"date_inserted  DESC", "p.created_at DESC, p.id DESC"},
      {"", "p.created_at DESC, p.id DESC"},
      {"PROD_NAME ASC", "p.created_at DESC, p.id DESC"},
      {"prod_name ASC; DROP TABLE products", "p.created_at DESC, p.id DESC"},
      {"prod_name,(SELECT 1)q", "p.created_at DESC, p.id DESC"},
      {"verifier ASC", "p.created_at DESC, p.id DESC"},
      {"prod_name SIDEWAYS", "p.created_at DESC, p.id DESC"},
  };
  for (const auto& [orderBy, clause] : cases) EXPECT_EQ(orderByClause(orderBy), clause) << orderBy;
}

TEST(TimeRange, WordsGiveTheirStart) {
  std::tm noon{};
  noon.tm_year = 2024 - 1900;
  noon.tm_mon = 4;
  noon.tm_mday = 15;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  const std::int64_t now = std::mktime(&noon);
  constexpr std::int64_t kDay = 86400;
  EXPECT_EQ(timeRangeStart("TODAY", now), now - 12 * 3600);
  EXPECT_EQ(timeRangeStart("yesterday", now), now - 12 * 3600 - kDay);
  EXPECT_EQ(timeRangeStart("WEEK", now), now - 7 * kDay);
  EXPECT_EQ(timeRangeStart("MONTH", now), now - 30 * kDay);
  EXPECT_EQ(timeRangeStart("YEAR", now), now - 365 * kDay);
  for (const char* none : {"ALL", "", "FOREVER", "TODAY'--"}) {
    EXPECT_FALSE(timeRangeStart(none, now).has_value()) << none;
  }
}

TEST(ContainsPattern, LikeWildcardsAreEscaped) {
  EXPECT_EQ(containsPattern("shop.example"), "%shop.example%");
  EXPECT_EQ(containsPattern("100%_off\\"), "%100\\%\\_off\\\\%");
}

TEST(WebsiteTerms, SignAndQuotesAreTakenOff) {
  const auto terms = parseWebsiteTerms({"-\"my shop\"", "shoes", "\"my-shop\"", "", "+x"});
  ASSERT_EQ(terms.size(), 4u);
  EXPECT_TRUE(terms[0].excluded);
  EXPECT_EQ(terms[0].text, "my shop");
  EXPECT_FALSE(terms[1].excluded);
  EXPECT_EQ(terms[2].text, "my-shop");
  EXPECT_EQ(terms[3].text, "x");
}

TEST(CountWords, CountsWordsByFrequencyThenAlphabet) {
  const auto words = countWords({"Red Shoes", "red dress, size 42", "blue SHOES a"}, 3);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0], (std::pair<std::string, int>{"red", 2}));
  EXPECT_EQ(words[1], (std::pair<std::string, int>{"shoes", 2}));
  EXPECT_EQ(words[2], (std::pair<std::string, int>{"blue", 1}));
}

TEST(ProductFields, PriceTextsReadAsNumbers) {
  // A comma before the last one or two digits is a decimal comma, as the client stores prices.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"1299.00", 1299.0},
      {"$1,299.50", 1299.5},
      {"EUR 12", 12.0},
      {"-5", -5.0},
      {"free", std::nullopt},
      {"", std::nullopt},
      {"1.2.3", 1.2},
      {"\xE2\x82\xAC 39,00", 39.0},
      {"3,5 \xE2\x82\xAC", 3.5},
      {"1.299,00 \xE2\x82\xAC", 1299.0},
      {"1 299,99", 1299.99},
      {"12,345,678", 12345678.0},
      {"39,-", 39.0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(parsePrice(text), value) << text;
}

TEST(ProductFields, CouponNeedsACode) {
  EXPECT_TRUE(hasCoupon("tax=1;shipping=;coupon=ABC;discount="));
  EXPECT_TRUE(hasCoupon("coupon=X"));
  EXPECT_FALSE(hasCoupon("tax=1;coupon=;other=coupon=Z"));
  EXPECT_FALSE(hasCoupon(""));
}

TEST(ProductFields, TagsSplitAtCommas) {
  EXPECT_EQ(splitTags("red, blue ,,  green "), (std::vector<std::string>{"red", "blue", "green"}));
  EXPECT_TRUE(splitTags(" , ").empty());
}

TEST(ProductFields, DoubledQuotesAreUndone) {
  EXPECT_EQ(undoubleQuotes("it''s"), "it's");
  EXPECT_EQ(undoubleQuotes("''''''"), "'''");
  EXPECT_EQ(undoubleQuotes("a'b"), "a'b");
  EXPECT_EQ(undoubleQuotes("'''"), "''");
}

}  // namespace
}  // namespace vdrasvc
