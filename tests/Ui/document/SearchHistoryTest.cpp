// The search history: its file per user, reading with the fallback file, the list's limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../UiHome.h"
#include "Ui/document/detail/VdraSearchHistory.h"
#include "Util/StringHelpers.h"

namespace {

using testing_support::readFile;
using testing_support::writeFile;

TEST(SearchHistory, RepeatMovesToTheEndAndTheHundredAndFirstEvictsTheOldest) {
  VdraSearchHistory history;
  std::string evicted;
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(history.add("t" + std::to_string(i), evicted));
  EXPECT_TRUE(evicted.empty());
  EXPECT_FALSE(history.add("t5", evicted));
  EXPECT_EQ(history.entries().back(), "t5");
  EXPECT_EQ(history.entries().size(), 100u);
  EXPECT_TRUE(history.add("new", evicted));
  EXPECT_EQ(evicted, "t0");
  EXPECT_EQ(history.entries().size(), 100u);
  EXPECT_EQ(history.entries().front(), "t1");
}

TEST(SearchHistory, FileNames) {
  ui_test::UiHome home;
  const std::string long33(33, 'x');
  const std::string folder = home.data("Vindara").string() + "/";
  struct Case {
    std::string user;
    std::string file;
  } cases[] = {
      {"", "Search History-"},
      {"a/b", "Search History-a_b"},
      {"../x", "Search History-.._x"},
      {long33, "Search History-" + std::string(32, 'x')},
      // 31 ASCII letters and a three-byte character stay whole; the cut is after the 32nd.
      {std::string(31, 'a') + "\xE2\x82\xAC" + "z",
       "Search History-" + std::string(31, 'a') + "\xE2\x82\xAC"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VdraSearchHistory::fileOf(c.user).string(), folder + c.file) << c.user;
  EXPECT_EQ(VdraSearchHistory::fileOf(long33), VdraSearchHistory::fileOf(std::string(32, 'x') + "y"));
}

TEST(SearchHistory, ReadsZeroTerminatedTextsAndFallsBack) {
  ui_test::UiHome home;
  writeFile(home.data("Vindara/Search History-amy"), std::string("one\0two\0three", 13));
  writeFile(home.data("Vindara/Search History"), std::string("shared\0", 7));
  VdraSearchHistory history;
  EXPECT_TRUE(history.read("amy"));
  EXPECT_EQ(history.entries(), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_TRUE(history.read("bob"));  // no own file: the shared one, appended
  EXPECT_EQ(history.entries().back(), "shared");
  EXPECT_FALSE(history.changed());
}

TEST(SearchHistory, SavesOnlyWhenChangedAndFirstStartEntriesComeFirst) {
  ui_test::UiHome home;
  VdraSearchHistory history;
  std::string evicted;
  history.add("before login", evicted);
  ASSERT_TRUE(history.save(""));
  EXPECT_EQ(readFile(home.data("Vindara/Search History-")), std::string("before login\0", 13));
  writeFile(home.data("Vindara/Search History-amy"), std::string("mine\0", 5));

  VdraSearchHistory session;
  session.read("");
  session.read("amy");
  EXPECT_EQ(session.entries(), (std::vector<std::string>{"before login", "mine"}));
  writeFile(home.data("Vindara/Search History-amy"), "untouched");
  EXPECT_TRUE(session.save("amy"));
  EXPECT_EQ(readFile(home.data("Vindara/Search History-amy")), "untouched");
}

TEST(FirstCharacters, CountsUtf8CharactersWithoutSplittingOne) {
  struct Case {
    std::string text;
    std::size_t count;
    std::string expected;
  } cases[] = {
      {"abc", 2, "ab"},
      {"ab", 5, "ab"},
      {"\xC3\xA9\xC3\xA9x", 2, "\xC3\xA9\xC3\xA9"},
      {"a\xF0\x9F\x98\x80"
       "b",
       2, "a\xF0\x9F\x98\x80"},
      {"a\xE2\x82", 2, "a\xE2"},  // a broken sequence: each byte counts alone
      {"\xFF\xFEz", 2, "\xFF\xFE"},
  };
  for (const auto& c : cases) EXPECT_EQ(util::firstCharacters(c.text, c.count), c.expected) << c.text;
}

}  // namespace
