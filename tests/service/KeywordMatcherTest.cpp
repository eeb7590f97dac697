#include <gtest/gtest.h>

#include "KeywordMatcher.h"
#include "SearchQuery.h"
#include "SearchTotals.h"
#include "SqliteDb.h"
#include "TempFolder.h"

namespace vdrasvc {
namespace {

// The matcher turns most products away by their bytes before it tokenizes them; texts that
// hold a word's letters without holding the word, or hold it only after folding, must still be
// judged as the full-text index judges them. Each case is checked against the index itself.
TEST(KeywordMatcher, AgreesWithTheIndexOnLookAlikeTexts) {
  testing_support::TempFolder folder("vindara-matcher");
  SqliteDb db(folder / "fts.db");
  db.exec(
      "CREATE VIRTUAL TABLE t USING fts5(name, description, review, "
      "tokenize='unicode61 remove_diacritics 2')");
  const IndexTokenizer tokenizer(db.handle());

  struct Case {
    const char* name;
    const char* description;
    std::vector<std::string> terms;
    int searchFlag;
    bool expected;
  };
  const Case cases[] = {
      {"Redder lamp", "", {"+red"}, 7, false},
      {"RED lamp", "", {"+red"}, 7, true},
      {"lamp-red", "", {"+red"}, 7, true},
      {"R\xC3\xA9""D lamp", "", {"+red"}, 7, true},
      {"rouge", "a red item", {"+red"}, 1, false},
      {"rouge", "a red item", {"+red"}, 2, true},
      {"lamp 170", "", {"+17"}, 7, false},
      {"lamp 17", "", {"+17"}, 7, true},
      {"Blue shoe", "", {"red", "blue"}, 7, true},
      {"green shoe", "", {"red", "blue"}, 7, false},
      {"RED shoe", "", {"*", "-red"}, 7, false},
      {"green shoe", "", {"*", "-red"}, 7, true},
      {"red-lamp", "", {"+\"red lamp\""}, 7, true},
      {"lamp red", "", {"+\"red lamp\""}, 7, false},
      {"caf\xC3\xA9 table", "", {"+CAFE"}, 7, true},
      {"cafe table", "", {"+caf\xC3\xA9"}, 7, true},
  };
  auto insert = db.prepare("INSERT INTO t (rowid, name, description, review) VALUES (1, ?1, ?2, '')");
  for (const Case& c : cases) {
    db.exec("DELETE FROM t");
    insert->reset();
    insert->bind(1, std::string_view(c.name)).bind(2, std::string_view(c.description));
    insert->run();
    const std::string label = std::string(c.name) + " / " + c.terms.back() + " / " + std::to_string(c.searchFlag);

    const std::optional<KeywordMatcher> matcher = KeywordMatcher::make(tokenizer, c.terms, c.searchFlag);
    ASSERT_TRUE(matcher) << label;
    EXPECT_EQ(matcher->matches(c.name, c.description, ""), c.expected) << label;

    const KeywordQuery query = buildKeywordQuery(c.terms, c.searchFlag);
    std::string sql = "SELECT count(*) FROM t WHERE 1";
    if (!query.match.empty()) sql += " AND rowid IN (SELECT rowid FROM t WHERE t MATCH ?1)";
    if (!query.exclude.empty()) sql += " AND rowid NOT IN (SELECT rowid FROM t WHERE t MATCH ?2)";
    auto count = db.prepare(sql);
    if (!query.match.empty()) count->bind(1, query.match);
    if (!query.exclude.empty()) count->bind(2, query.exclude);
    ASSERT_TRUE(count->step());
    EXPECT_EQ(count->intAt(0) == 1, c.expected) << label << " (index)";
  }
}

TEST(SearchTotals, ServeOnlyTheGenerationTheyWereCountedAt) {
  SearchTotals totals(2);
  totals.keep("a", 5, 10);
  EXPECT_EQ(totals.find("a", 5), 10);
  EXPECT_EQ(totals.find("a", 6), std::nullopt);
  EXPECT_EQ(totals.find("b", 5), std::nullopt);
  totals.keep("a", 6, 11);
  EXPECT_EQ(totals.find("a", 5), std::nullopt);
  EXPECT_EQ(totals.find("a", 6), 11);

  // Full: a new generation's entry first drops the older ones, a third of the same one all.
  totals.keep("b", 6, 1);
  totals.keep("c", 7, 2);
  EXPECT_EQ(totals.find("a", 6), std::nullopt);
  EXPECT_EQ(totals.find("c", 7), 2);
  totals.keep("d", 7, 3);
  totals.keep("e", 7, 4);
  EXPECT_EQ(totals.find("c", 7), std::nullopt);
  EXPECT_EQ(totals.find("e", 7), 4);
}

}  // namespace
}  // namespace vdrasvc
