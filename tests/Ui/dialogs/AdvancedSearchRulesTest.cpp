// The advanced search's plain rules: the keyword composer and the check for a too general search.
#include <gtest/gtest.h>

#include <string>

#include "Ui/dialogs/VdraAdvancedSearch.h"
#include "Ui/document/CVindarauiDoc.h"
#include "Ui/document/VdraQuery.h"
#include "Ui/controls/VdraWebAddress.h"
#include "platform/core/Trace.h"

namespace {

TEST(KeywordComposer, ComposesTheFourWordBoxes) {
  struct Case {
    const char* all;
    const char* exact;
    const char* any;
    const char* none;
    const char* expected;
  };
  const Case cases[] = {
      {"shoes", "", "", "", "shoes"},  // a single word gets no "+"
      {"a b", "x", "c d", "n", "+a +b \"x\" -n c OR d"},
      {"a  b", "", "", "", "+a + +b"},    // two blanks make an empty piece
      {"a b", "", "c", "", "+a +b   c"},  // empty boxes keep their separating blanks
      {"", "", "", "n ", "-n -"},         // a blank at the end of "none" leaves a lone "-"
      {"", "", "shoes or boots", "", "shoes OR  OR boots"},
      {"", "", "or tv", "", "tv"},  // leading empty pieces vanish
      {"", "", " tv", "", "tv"},
      {"", "", "", " n", "- -n"},  // the none and all boxes prefix even an empty piece
      {" a b", "", "", "", "+ +a +b"},
      {"red shoes ", "", "", "", "+red +shoes"},  // blanks at the end of "all" are dropped first
      {"shoes ", "", "", "", "shoes"},
      // "or" goes only as a whole word; the mixed forms stay.
      {"", "", "color", "", "color"},
      {"", "", "Or tv", "", "Or OR tv"},
      {"", "", "OR tv", "", "tv"},
      {"", "", "ORANGE forest", "", "ORANGE OR forest"},
      {"", "", "or", "", ""},
      {"", "big deal", "", "", "\"big deal\""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComposeKeyword(c.all, c.exact, c.any, c.none), c.expected)
        << "all=[" << c.all << "] exact=[" << c.exact << "] any=[" << c.any << "] none=[" << c.none << "]";
  }
}

TEST(KeywordComposer, RefusesOnlyASearchForEverything) {
  struct Case {
    const char* keyword;
    const char* website;
    int userFilter;
    std::size_t users;
    bool refused;
  };
  const Case cases[] = {
      {"*", "", 0, 0, true},               // from any user, no website
      {"*", "", 1, 0, false},              // only from myself
      {"*", "shop.example", 0, 0, false},  // one website narrows it
      {"*", "shop example", 0, 0, true},   // a website with a blank does not
      {"*", "", 3, 2, true},               // "not from" narrows nothing
      {"*", "", 2, 0, true},
      {"*", "", 2, 1, false},
      {"*", "", 2, 5, false},
      {"*", "", 2, 6, true},
      {"*", "", 4, 1, false},  // a group
      {"* ", "", 0, 0, false},
      {"+*", "", 0, 0, false},
      {"shoes", "", 0, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NeedsMoreSpecificKeyword(c.keyword, c.website, c.userFilter, c.users), c.refused)
        << c.keyword << " / " << c.website << " / " << c.userFilter << " / " << c.users;
  }
}

TEST(KeywordComposer, DateRangeIndexGivesTheServicesTimeRange) {
  const char* const expected[] = {"", "TODAY", "YESTERDAY", "WEEK", "MONTH", "YEAR"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(TimeRangeOfIndex(i), expected[i]);
  EXPECT_EQ(TimeRangeOfIndex(-1), "");
  EXPECT_EQ(TimeRangeOfIndex(6), "");
}

// Captures the debug dump stream while it lives.
struct TraceCapture {
  std::string text;
  platform::TraceSink previous;
  TraceCapture() : previous(platform::setTraceSink([this](std::string_view line) { text += line; })) {}
  ~TraceCapture() { platform::setTraceSink(previous); }
};

TEST(AdvancedSearchMapping, FillsTheSearchSettingsAndTracesThem) {
  VdraAdvancedSearchResults results;
  results.keyword = "+red +shoes";
  results.website = "shop.example";
  results.fromWebsite = false;
  results.timeRange = "WEEK";
  results.priceFrom = "10";
  results.priceTo = "20";
  results.withReviews = true;
  results.withImages = true;
  results.userFilter = 3;
  results.users = {"bob", "carol"};
  VdraQuery query;
  query.reviewFlag = 1;  // fresh settings: whatever was there goes
  query.filter = "old";
  TraceCapture trace;
  ApplyAdvancedSearch(results, {}, query);
  EXPECT_EQ(query.keyword, "+red +shoes");
  EXPECT_EQ(query.url, "shop.example");
  EXPECT_EQ(query.urlFlag, 1);
  EXPECT_EQ(query.reviewFlag, 0) << "the hidden reviews box is not passed on";
  EXPECT_EQ(query.imageFlag, 1);
  EXPECT_EQ(query.couponFlag, 0);
  EXPECT_EQ(query.searchFlag, 7);
  EXPECT_EQ(query.userFlag, 3);
  EXPECT_EQ(query.users, (std::vector<std::string>{"bob", "carol"}));
  EXPECT_EQ(query.filter, "");
  EXPECT_EQ(trace.text,
            "keyword: (+red +shoes)\n"
            "url: (shop.example) flag=1\n"
            "category: ()\n"
            "timeRange: (WEEK)\n"
            "price from: (10) to: (20)\n"
            "reviewFlag=0 imageFlag=1 couponFlag=0\n"
            "searchFlag=7\n"
            "userFlag=3\n"
            "number of users=2 (bob carol )\n");
}

TEST(AdvancedSearchMapping, SearchInBoxesAndUserFiltersGiveTheirFlags) {
  const std::map<std::string, VdraGroupEntry> groups = {{"family", {{"mum", "dad"}, "g1", 0}},
                                                        {"friends", {{"ann"}, "g2", 0}}};
  struct Case {
    bool all, item, description, review;
    int userFilter;
    std::vector<std::string> users;
    int searchFlag;
    int userFlag;
    std::vector<std::string> sentUsers;
  };
  const Case cases[] = {
      {true, false, false, false, 0, {}, 7, 0, {}},
      {false, true, false, false, 1, {}, 1, 1, {}},
      {false, false, true, true, 2, {"x"}, 6, 2, {"x"}},
      {false, true, true, false, 5, {"friends"}, 3, 2, {"ann"}},  // a group: its members
      {false, true, false, false, 4, {"family"}, 1, 2, {"mum", "dad"}},
      {false, true, false, false, 4, {"gone"}, 1, 2, {}},  // a group no longer known
  };
  for (const Case& c : cases) {
    VdraAdvancedSearchResults results;
    results.searchAll = c.all;
    results.searchItem = c.item;
    results.searchDescription = c.description;
    results.searchReview = c.review;
    results.userFilter = c.userFilter;
    results.users = c.users;
    VdraQuery query;
    TraceCapture quiet;
    ApplyAdvancedSearch(results, groups, query);
    EXPECT_EQ(query.searchFlag, c.searchFlag) << c.userFilter;
    EXPECT_EQ(query.userFlag, c.userFlag) << c.userFilter;
    EXPECT_EQ(query.users, c.sentUsers) << c.userFilter;
    EXPECT_EQ(query.urlFlag, 2) << "from website";
  }
}

}  // namespace
