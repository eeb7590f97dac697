// The main view's plain rules: search settings by source, tab texts, layout, the result tabs'
// bookkeeping, the refine panel and the progress figure, with fixed text metrics (w 7, h 13).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ui/mainview/detail/VdraMainViewLayout.h"
#include "Ui/mainview/VdraRefinePanel.h"
#include "Ui/mainview/detail/VdraResultTabs.h"
#include "Ui/mainview/detail/VdraSearchSettings.h"

namespace {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

constexpr int kW = 7;
constexpr int kH = 13;

// Every byte kW wide, every line kH high.
class FixedMeasurer final : public VdraTextMeasurer {
 public:
  Size lineExtent(std::string_view text) const override { return {static_cast<int>(text.size()) * kW, kH}; }
  int wrappedHeight(std::string_view, int) const override { return kH; }
};

Point centreOf(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// --- Search settings by source ---

struct SourceCase {
  const char* name;
  std::optional<VdraQuery> settings;
  bool searches;
  const char* keyword;
  const char* timeRange;
  int userFlag;
};

TEST(MainViewSearchSettings, EachSourceStartsWithItsSettings) {
  const SourceCase cases[] = {
      {"button with text", SettingsForSearchButton("ipod"), true, "ipod", "", 0},
      {"button empty", SettingsForSearchButton(""), false, "", "", 0},
      {"captures 0 (My Captures)", SettingsForTimeframe(0, "ipod"), false, "", "", 0},
      {"captures 1 empty box", SettingsForTimeframe(1, ""), true, "*", "", 1},
      {"captures 2 empty box", SettingsForTimeframe(2, ""), true, "*", "TODAY", 1},
      {"captures 3 filled box", SettingsForTimeframe(3, "ipod"), true, "ipod", "YESTERDAY", 1},
      {"captures 4", SettingsForTimeframe(4, "x"), true, "x", "WEEK", 1},
      {"captures 5", SettingsForTimeframe(5, "x"), true, "x", "MONTH", 1},
      {"captures 6", SettingsForTimeframe(6, "x"), true, "x", "YEAR", 1},
      {"captures 7 (no such entry)", SettingsForTimeframe(7, "x"), false, "", "", 0},
      {"plug-in 0 empty keyword", SettingsForPluginSearch("", 0), true, "", "", 0},
      {"plug-in -1", SettingsForPluginSearch("tv", -1), true, "tv", "", 0},
      {"plug-in 1 empty keyword", SettingsForPluginSearch("", 1), true, "*", "", 1},
      {"plug-in 2", SettingsForPluginSearch("tv", 2), true, "tv", "TODAY", 1},
      {"plug-in 3", SettingsForPluginSearch("tv", 3), true, "tv", "YESTERDAY", 1},
      {"plug-in 4", SettingsForPluginSearch("tv", 4), true, "tv", "WEEK", 1},
      {"plug-in 5", SettingsForPluginSearch("tv", 5), true, "tv", "MONTH", 1},
      {"plug-in 6", SettingsForPluginSearch("tv", 6), true, "tv", "YEAR", 1},
      {"plug-in 7 empty keyword", SettingsForPluginSearch("", 7), true, "*", "ALL", 1},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.settings.has_value(), c.searches) << c.name;
    if (!c.searches) continue;
    EXPECT_EQ(c.settings->keyword, c.keyword) << c.name;
    EXPECT_EQ(c.settings->timeRange, c.timeRange) << c.name;
    EXPECT_EQ(c.settings->userFlag, c.userFlag) << c.name;
    EXPECT_EQ(c.settings->newSearch, 1) << c.name;
    EXPECT_EQ(c.settings->rows, 5) << c.name;
  }
}

TEST(MainViewSearchSettings, CopyTakesTheSettingsButNotTheResults) {
  VdraQuery from;
  from.keyword = "k";
  from.users = {"a", "b"};
  from.urlFlag = 2;
  from.url = "shop.example";
  from.priceFrom = "1";
  from.totalRows = 40;
  VdraQuery to;
  to.rowCount = 3;
  CopySearchSettings(from, to);
  EXPECT_EQ(to.keyword, "k");
  EXPECT_EQ(to.users, from.users);
  EXPECT_EQ(to.url, "shop.example");
  EXPECT_EQ(to.priceFrom, "1");
  EXPECT_EQ(to.totalRows, -1);
  EXPECT_EQ(to.rowCount, 3);
}

// --- Tab texts ---

struct TitleCase {
  const char* name;
  void (*fill)(VdraQuery&);
  const char* title;
};

TEST(MainViewTabTitle, DescribesTheSearchAfterTheKeyword) {
  const TitleCase cases[] = {
      {"keyword alone", [](VdraQuery&) {}, "K"},
      {"from website", [](VdraQuery& q) { q.urlFlag = 2, q.url = "W"; }, "K(from website(s): W;)"},
      {"exclude website", [](VdraQuery& q) { q.urlFlag = 1, q.url = "W"; }, "K(exclude website(s): W;)"},
      {"website, other flag", [](VdraQuery& q) { q.urlFlag = 5, q.url = "W"; }, "K(W;)"},
      {"website, flag 0", [](VdraQuery& q) { q.urlFlag = 0, q.url = "W"; }, "K"},
      {"not from users",
       [](VdraQuery& q) {
         q.userFlag = 3, q.users = {"A", "B"};
       },
       "K(not from user(s): AB;)"},
      {"only from users", [](VdraQuery& q) { q.userFlag = 2, q.users = {"A"}; }, "K(only from user(s): A;)"},
      {"own captures", [](VdraQuery& q) { q.userFlag = 1; }, "K(only from my own captures;)"},
      {"coupon only", [](VdraQuery& q) { q.couponFlag = 1; }, "K(with coupon;)"},
      {"one price only", [](VdraQuery& q) { q.priceFrom = "1"; }, "K"},
      {"unknown time range", [](VdraQuery& q) { q.timeRange = "week"; }, "K"},
      {"every part in order",
       [](VdraQuery& q) {
         q.urlFlag = 2, q.url = "W", q.userFlag = 2, q.users = {"A"}, q.priceFrom = "1", q.priceTo = "9";
         q.couponFlag = 1, q.imageFlag = 1, q.timeRange = "YESTERDAY";
       },
       "K(from website(s): W; only from user(s): A; price from 1 to 9; with coupon; with image; from past "
       "two "
       "days;)"},
  };
  for (const auto& c : cases) {
    VdraQuery q;
    q.keyword = "K";
    c.fill(q);
    EXPECT_EQ(TabTitle(q), c.title) << c.name;
  }
  const std::pair<const char*, const char*> ranges[] = {{"TODAY", "from today;"},
                                                        {"WEEK", "from past 7 days;"},
                                                        {"MONTH", "from past 30 days;"},
                                                        {"YEAR", "from past year;"}};
  for (const auto& [range, text] : ranges) {
    VdraQuery q;
    q.keyword = "K";
    q.timeRange = range;
    EXPECT_EQ(TabTitle(q), std::string("K(") + text + ")") << range;
  }
}

// --- Progress and refine time ranges ---

TEST(MainViewFigures, ProgressAndTimeRanges) {
  EXPECT_EQ(ProgressPercent(5, 10, 0), 25);
  EXPECT_EQ(ProgressPercent(5, 12, 0), 20);  // 20.8, truncated
  EXPECT_EQ(ProgressPercent(5, 5, 10), 60);
  EXPECT_EQ(ProgressPercent(5, 1, 0), 100);
  EXPECT_EQ(ProgressPercent(5, 0, 0), 100);  // nothing wanted: no division by zero
  EXPECT_EQ(ProgressPercent(5, -3, 0), 100);

  const char* expected[] = {"", "TODAY", "YESTERDAY", "WEEK", "MONTH", "YEAR"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(RefineTimeRange(i), expected[i]);
  EXPECT_EQ(RefineTimeRange(6), "");
  EXPECT_EQ(RefineTimeRange(-1), "");
  EXPECT_EQ(RefineTraceLine("w", "WEEK"), "Refine Search: filter=\"w\" timeframe=\"WEEK\"\n");
  EXPECT_EQ(RefineTraceLine("", ""), "Refine Search: filter=\"\" timeframe=\"\"\n");
}

// --- Layout ---

TEST(MainViewLayout, ButtonsAppearFromTheirWidths) {
  const struct {
    int cx;
    bool myGroups;
    bool invite;
  } cases[] = {{877, false, false}, {878, true, false}, {1007, true, false}, {1008, true, true}};
  for (const auto& c : cases) {
    const auto l = layoutMainView(c.cx, 700, VdraViewMetrics{}, false);
    EXPECT_EQ(l.myGroupsShown, c.myGroups) << c.cx;
    EXPECT_EQ(l.inviteShown, c.invite) << c.cx;
  }
}

TEST(MainViewLayout, RectanglesFollowTheSizeAndTheFont) {
  VdraViewMetrics m;
  m.h = kH;
  m.w = kW;
  m.keywordsWidth = 56;
  m.hintWidth = 300;
  m.advancedWidth = 90;
  m.arrowWidth = 17;
  m.arrowHeight = 15;
  const auto l = layoutMainView(800, 600, m, false);

  EXPECT_EQ(visibleTabSlots(800, 7), 3);
  EXPECT_EQ(l.tabSlots, 3);
  EXPECT_EQ(l.tabStrip, (Rect{6, 18, 432, 36}));
  EXPECT_EQ(l.logo, (Rect{696, 2, 792, 34}));
  // "keywords" ends 2 pixels (0.2 h, truncated) above the search box.
  EXPECT_EQ(l.keywordsLabel, (Rect{27, 50, 27 + 56 + 7, 63}));
  EXPECT_EQ(l.hint, (Rect{90, 50, 90 + 300 + 7, 63}));
  EXPECT_EQ(l.advancedLabel, (Rect{308, 73, 398, 87}));
  EXPECT_EQ(l.rowsButton, (Rect{578, 64, 607, 86}));
  EXPECT_EQ(l.tilesButton, (Rect{607, 64, 636, 86}));
  EXPECT_EQ(l.advertPanel, (Rect{642, 63, 782, 428}));
  EXPECT_EQ(l.leaderPanel, (Rect{642, 439, 782, 546}));
  EXPECT_EQ(l.listArea, (Rect{20, 190, 632, 546}));
  EXPECT_EQ(l.statusBar, (Rect{9, 555, 792, 577}));
  EXPECT_EQ(l.statusParts, (std::array<int, 3>{302, 502, -1}));
  EXPECT_EQ(l.progressBar, (Rect{304, 3, 502, 19}));
  EXPECT_EQ(l.sizeGrip, (Rect{783, 585, 800, 600}));
  EXPECT_EQ(l.refinePanel, (Rect{20, 98, 632, 166}));
  EXPECT_EQ(layoutMainView(800, 600, m, true).refinePanel, (Rect{20, 98, 632, 116}));
}

TEST(MainViewLayout, TooltipToolsOfASlot) {
  const auto first = tabSlotTools(0, kW);
  EXPECT_EQ(first.textId, 100);
  EXPECT_EQ(first.text, (Rect{2, 0, 114, 18}));
  EXPECT_EQ(first.closeId, 101);
  EXPECT_EQ(first.close, (Rect{114, 0, 132, 18}));
  const auto third = tabSlotTools(2, kW);
  EXPECT_EQ(third.textId, 104);
  EXPECT_EQ(third.closeId, 105);
  EXPECT_EQ(third.text.left, 262);
}

// --- Result tabs ---

class ResultTabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tabs.setSlots(3);
    tabs.activate();
  }
  void openTabs(int count) {
    for (int i = 0; i < count; ++i, ++opened) {
      queries[opened].tabId = opened + 1;
      tabs.open("tab " + std::to_string(opened), &queries[opened]);
    }
  }
  VdraResultTabs tabs;
  VdraQuery queries[16];
  int opened = 0;
};

TEST_F(ResultTabsTest, ActivatedViewShowsOneBlankTabAndNothingCurrent) {
  ASSERT_EQ(tabs.items().size(), 1u);
  EXPECT_EQ(tabs.items()[0].query, nullptr);
  EXPECT_EQ(tabs.currentTab(), -1);
  EXPECT_EQ(tabs.tabCount(), 0);
  // The blank tab's close box does nothing.
  EXPECT_FALSE(tabs.close(0).closed);
  EXPECT_EQ(tabs.items().size(), 1u);
  EXPECT_EQ(tabs.tabCount(), 0);
}

TEST_F(ResultTabsTest, FirstSearchReplacesTheBlankTab) {
  openTabs(1);
  ASSERT_EQ(tabs.items().size(), 1u);
  EXPECT_EQ(tabs.items()[0].query, &queries[0]);
  EXPECT_EQ(tabs.currentTab(), 0);
  EXPECT_EQ(tabs.firstVisibleTab(), -1);
}

TEST_F(ResultTabsTest, OpeningPastTheSlotsMakesTheNewTabTheLastVisible) {
  openTabs(3);
  EXPECT_EQ(tabs.firstVisibleTab(), -1);
  openTabs(5);  // 5 more, 8 in all
  EXPECT_EQ(tabs.tabCount(), 8);
  EXPECT_EQ(tabs.currentTab(), 7);
  EXPECT_EQ(tabs.firstVisibleTab(), 5);
}

TEST_F(ResultTabsTest, ClosingBeforeTheCurrentKeepsTheSameQuery) {
  openTabs(3);
  ASSERT_TRUE(tabs.select(1));
  const auto closed = tabs.close(0);
  EXPECT_TRUE(closed.closed);
  EXPECT_FALSE(closed.wasCurrent);
  EXPECT_EQ(closed.query, &queries[0]);
  EXPECT_EQ(tabs.currentQuery(), &queries[1]);
  EXPECT_EQ(tabs.currentTab(), 0);
  EXPECT_EQ(tabs.tabCount(), 2);
}

TEST_F(ResultTabsTest, ClosingTheCurrentMovesToTheNextOrThePrevious) {
  openTabs(3);
  ASSERT_TRUE(tabs.select(1));
  EXPECT_TRUE(tabs.close(1).wasCurrent);
  EXPECT_EQ(tabs.currentQuery(), &queries[2]);
  EXPECT_TRUE(tabs.close(1).wasCurrent);  // the last one: the previous becomes current
  EXPECT_EQ(tabs.currentQuery(), &queries[0]);
}

TEST_F(ResultTabsTest, ClosingTheOnlyTabLeavesTheBlankTab) {
  openTabs(1);
  const auto closed = tabs.close(0);
  EXPECT_TRUE(closed.wasCurrent);
  ASSERT_EQ(tabs.items().size(), 1u);
  EXPECT_EQ(tabs.items()[0].query, nullptr);
  EXPECT_EQ(tabs.items()[0].text, "");
  EXPECT_EQ(tabs.currentTab(), -1);
  EXPECT_EQ(tabs.tabCount(), 0);
  EXPECT_FALSE(tabs.close(0).closed);
  openTabs(1);  // and a new search replaces it again
  EXPECT_EQ(tabs.items().size(), 1u);
}

TEST_F(ResultTabsTest, ClosingScrollsBackAndResizingKeepsTheCurrentInView) {
  openTabs(6);  // first visible 3
  tabs.close(5);
  EXPECT_EQ(tabs.firstVisibleTab(), 2);
  tabs.close(0);
  tabs.close(0);
  EXPECT_EQ(tabs.tabCount(), 3);
  EXPECT_EQ(tabs.firstVisibleTab(), -1);

  openTabs(5);  // 8 tabs, current 7
  tabs.select(1);
  tabs.setSlots(2);
  EXPECT_EQ(tabs.firstVisibleTab(), 1);
  tabs.select(6);
  tabs.setSlots(3);
  EXPECT_EQ(tabs.firstVisibleTab(), 4);
  tabs.setSlots(20);
  EXPECT_EQ(tabs.firstVisibleTab(), -1);
  EXPECT_EQ(tabs.indexOfTabId(queries[2].tabId), 0);  // queries 2 to 4 were left, then 6 to 10
  EXPECT_EQ(tabs.indexOfTabId(queries[7].tabId), 4);
  EXPECT_EQ(tabs.indexOfTabId(queries[0].tabId), -1);
  EXPECT_EQ(tabs.indexOfTabId(999), -1);
}

// --- Refine panel ---

class RefinePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data.words = {{"red", 3}, {"blue", 9}, {"green", 5}, {"amber", 5}};
    panel.setData(&data);
  }
  void layOut(int right = 600) { panel.layout(Rect{20, 98, right, 166}, measurer, measurer, kW); }

  VdraRefineData data;
  VdraRefinePanel panel;
  FixedMeasurer measurer;
};

TEST_F(RefinePanelTest, NewDataIsSortedByOccurrences) {
  EXPECT_EQ(data.sortOrder, 0);
  ASSERT_EQ(data.words.size(), 4u);
  EXPECT_EQ(data.words[0].first, "blue");
  EXPECT_EQ(data.words[1].first, "green");  // equal counts keep their order
  EXPECT_EQ(data.words[2].first, "amber");
  EXPECT_EQ(data.words[3].first, "red");
}

TEST_F(RefinePanelTest, SortingAlphabeticallyAndBackKeepsTheSelectedWord) {
  data.selectedWord = 1;  // green
  ToggleWordSort(data);
  EXPECT_EQ(data.sortOrder, 1);
  EXPECT_EQ(data.words[0].first, "amber");
  EXPECT_EQ(data.words[static_cast<std::size_t>(data.selectedWord)].first, "green");
  ToggleWordSort(data);
  EXPECT_EQ(data.sortOrder, 0);
  EXPECT_EQ(data.words[static_cast<std::size_t>(data.selectedWord)].first, "green");
  EXPECT_EQ(data.words[2].first, "green");  // stable: "amber" came first alphabetically, now after
}

TEST_F(RefinePanelTest, HitOrderAndLinksOnly) {
  data.selectedWord = 0;
  data.timeRangeIndex = 2;
  layOut();
  EXPECT_FALSE(panel.moreShown());
  EXPECT_EQ(panel.hitTest(centreOf(panel.allBox())).code, VdraRefinePanel::kAll);
  EXPECT_EQ(panel.hitTest(centreOf(panel.sortBox())).code, VdraRefinePanel::kSort);
  EXPECT_EQ(panel.hitTest(centreOf(panel.foldBox())).code, VdraRefinePanel::kFold);
  // The selected word and the current time range are plain text, not links.
  EXPECT_EQ(panel.hitTest(centreOf(panel.wordBox(0))).code, VdraRefinePanel::kNothing);
  const auto word = panel.hitTest(centreOf(panel.wordBox(2)));
  EXPECT_EQ(word.code, VdraRefinePanel::kWord);
  EXPECT_EQ(word.index, 2);
  EXPECT_EQ(panel.hitTest(centreOf(panel.timeRangeBox(2))).code, VdraRefinePanel::kNothing);
  const auto range = panel.hitTest(centreOf(panel.timeRangeBox(5)));
  EXPECT_EQ(range.code, VdraRefinePanel::kTimeRange);
  EXPECT_EQ(range.index, 5);
  EXPECT_EQ(panel.hitTest({5, 5}).code, VdraRefinePanel::kNothing);

  // Without a selected word "ALL" is plain text.
  data.selectedWord = -1;
  layOut();
  EXPECT_EQ(panel.hitTest(centreOf(panel.allBox())).code, VdraRefinePanel::kNothing);
}

TEST_F(RefinePanelTest, WordsThatDoNotFitGiveWayToMore) {
  // Inner width 600 - 20 - 4 = 576 minus the sort link (19 * 7) and 3w: room up to x 444.
  // "ALL" ends at 43; words start 21 later: blue(9) 64-113, green(5) 134-190, amber(5) 211-267,
  // red(3) 288-330; all fit, on the second line (17 below the first).
  layOut();
  EXPECT_FALSE(panel.moreShown());
  EXPECT_EQ(panel.wordBox(3), (Rect{288, 116, 330, 129}));
  EXPECT_EQ(panel.sortBox().right, 598);

  // With 120 pixels less (room up to 324) red no longer fits, and "More..." (49) after amber
  // would end at 337: amber gives way too, and "More..." starts where amber did.
  layOut(480);
  EXPECT_TRUE(panel.moreShown());
  EXPECT_FALSE(panel.wordBox(1).isEmpty());
  EXPECT_TRUE(panel.wordBox(2).isEmpty());
  EXPECT_TRUE(panel.wordBox(3).isEmpty());
  EXPECT_EQ(panel.moreBox(), (Rect{211, 116, 260, 129}));
  EXPECT_EQ(panel.hitTest(centreOf(panel.moreBox())).code, VdraRefinePanel::kMore);
}

TEST_F(RefinePanelTest, FoldedPanelShowsOnlyItsShowLink) {
  panel.toggleHidden();
  EXPECT_FALSE(panel.laidOut());
  panel.layout(Rect{20, 98, 600, 116}, measurer, measurer, kW);
  ASSERT_EQ(panel.pieces().size(), 1u);
  EXPECT_EQ(panel.pieces()[0].text, "Show Refine Search Panel");
  EXPECT_EQ(panel.foldBox(), (Rect{22, 99, 22 + 24 * 7, 112}));
  EXPECT_EQ(panel.hitTest(centreOf(panel.foldBox())).code, VdraRefinePanel::kFold);
  EXPECT_EQ(panel.hitTest({300, 140}).code, VdraRefinePanel::kNothing);
}

TEST_F(RefinePanelTest, NoDataNoHits) {
  panel.setData(nullptr);
  layOut();
  EXPECT_TRUE(panel.pieces().empty());
  EXPECT_EQ(panel.hitTest({30, 100}).code, VdraRefinePanel::kNothing);
}

}  // namespace
