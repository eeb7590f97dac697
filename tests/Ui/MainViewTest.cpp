// The main view on the offscreen platform over a document without a service: where its controls
// sit, how each source starts a search, the result tabs, answers and further rows, the refine
// panel, the record commands and the tooltips.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScriptedModalHost.h"
#include "UiHome.h"
#include "UiRecording.h"
#include "UiTestSupport.h"
#include "Ui/CVindaraApp.h"
#include "Ui/CVindarauiDoc.h"
#include "Ui/CVindarauiView.h"
#include "Ui/VdraAllKeywordsDlg.h"
#include "Ui/VdraEditRecord.h"
#include "engine/core/VdraWindowMessages.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"

namespace {

using platform::ui::Point;
using platform::ui::Rect;
using testing_support::ScriptedModalHost;

Point centreOf(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A shown main view, 1008 by 700, over a document of its own, activated as after a login.
class MainView : public testing::Test {
 protected:
  void SetUp() override {
    previousSink = platform::setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    view = std::make_unique<CVindarauiView>(app);
    view->setDocument(&doc);
    view->setPageOpener([this](const std::string& address) {
      opened.push_back(address);
      return true;
    });
    ASSERT_TRUE(view->create(nullptr, CVindarauiDoc::kMainViewId, {0, 0, 1008, 700}));
    view->show();
    ASSERT_TRUE(ui_test::pumpUntil([&] { return view->layout().statusBar.right == 1000; }));
    view->OnActivateView();
  }
  void TearDown() override {
    view.reset();
    platform::setTraceSink(previousSink);
  }

  bool traced(const std::string& line) const {
    return std::find(traces.begin(), traces.end(), line) != traces.end();
  }
  VdraQuery& current() { return *view->tabs().currentQuery(); }
  void search(const std::string& keyword) {
    view->searchBox().setText(keyword);
    view->OnSearchButton();
  }
  // Rows as an answer leaves them: `count` rows of `total`, saved by `user`.
  static void fill(VdraQuery& query, int count, int total, const std::string& user = "") {
    query.resultRows.clear();
    for (int i = 0; i < count; ++i) {
      auto row = std::make_unique<VdraResultRow>();
      row->itemName = "item " + std::to_string(i);
      row->user = user;
      row->recordId = "id" + std::to_string(i);
      query.resultRows.push_back(std::move(row));
    }
    query.rowCount = count;
    query.totalRows = total;
    query.state = 0;
  }
  // Paints the view once, as the screen would.
  void paint() { view->widget()->grab(); }

  ui_test::UiHome home;
  CVindaraApp app{[] {}};  // the toolkit stays up for the next test
  CVindarauiDoc doc;
  std::unique_ptr<CVindarauiView> view;
  std::vector<std::string> traces;
  std::vector<std::string> opened;
  platform::TraceSink previousSink;
};

TEST_F(MainView, ControlsSitAtTheirPlaces) {
  using testing_support::findControl;
  const struct {
    int id;
    Rect rect;
  } cases[] = {
      {CVindarauiView::kResultList, {21, 191, 839, 645}},
      {CVindarauiView::kTabs, {6, 18, 6 + view->layout().tabSlots * (16 * view->metrics().w + 18) + 36, 36}},
      {CVindarauiView::kSearchButton, {220, 65, 294, 87}},
      {CVindarauiView::kMyGroupsButton, {525, 65, 640, 87}},
      {CVindarauiView::kInviteButton, {655, 65, 770, 87}},
      {CVindarauiView::kTilesButton, {786, 64, 815, 86}},
      {CVindarauiView::kRowsButton, {815, 64, 844, 86}},
      {CVindarauiView::kStatusBar, {9, 655, 1000, 677}},
  };
  for (const auto& c : cases) {
    auto* control = findControl(*view, c.id);
    ASSERT_NE(control, nullptr) << c.id;
    EXPECT_EQ(control->geometry(), c.rect) << c.id;
  }
  EXPECT_TRUE(findControl(*view, CVindarauiView::kInviteButton)->isVisible());
  EXPECT_EQ(view->progressBar().geometry(), (Rect{512, 3, 710, 19}));
  EXPECT_EQ(view->progressBar().parent(), &view->statusBar());
  EXPECT_FALSE(view->progressBar().isVisible());
  EXPECT_EQ(view->statusBar().partText(2), CVindarauiView::kNoticeText);
  EXPECT_TRUE(traced("CVindarauiView::OnSize: cx=1008 cy=700\n"));

  view->resize({877, 700});
  ASSERT_TRUE(ui_test::pumpUntil([&] { return view->layout().statusBar.right == 869; }));
  EXPECT_FALSE(findControl(*view, CVindarauiView::kMyGroupsButton)->isVisible());
  EXPECT_FALSE(findControl(*view, CVindarauiView::kMyGroupsButton)->isEnabled());
}

TEST_F(MainView, SearchButtonNeedsAKeyword) {
  ScriptedModalHost host;
  view->OnSearchButton();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Please enter a keyword to search ");
  EXPECT_EQ(view->tabs().tabCount(), 0);

  search("ipod");
  ASSERT_EQ(view->tabs().tabCount(), 1);
  EXPECT_EQ(view->searchBox().text(), "");
  EXPECT_EQ(current().keyword, "ipod");
  EXPECT_EQ(current().state, 1);
  EXPECT_EQ(current().orderBy, "prod_price ASC");
  EXPECT_EQ(current().tabId, 1);
  EXPECT_EQ(view->tabControl().item(0)->text, "ipod");
  EXPECT_EQ(view->resultList().query(), &current());
  EXPECT_TRUE(view->progressBar().isVisible());
  EXPECT_EQ(view->statusBar().partText(1), CVindarauiView::kProgressText);
}

TEST_F(MainView, CapturesBoxSearchesOwnCapturesAndReturnsToItsFirstEntry) {
  view->searchBox().setText("");
  view->capturesBox().setCurrentSelection(2);
  view->dispatchCommand(CVindarauiView::kCapturesBox, platform::ui::notify::kSelChange, &view->capturesBox());
  ASSERT_EQ(view->tabs().tabCount(), 1);
  EXPECT_EQ(current().keyword, "*");
  EXPECT_EQ(current().timeRange, "TODAY");
  EXPECT_EQ(current().userFlag, 1);
  EXPECT_EQ(view->capturesBox().currentSelection(), 0);
  EXPECT_EQ(view->tabControl().item(0)->text, "*(only from my own captures; from today;)");

  view->searchBox().setText("tv");
  view->capturesBox().setCurrentSelection(6);
  view->OnTimeframeSelected();
  EXPECT_EQ(current().keyword, "tv");
  EXPECT_EQ(current().timeRange, "YEAR");
  EXPECT_EQ(view->searchBox().text(), "tv");  // kept
}

TEST_F(MainView, PluginSearchArrivesAsAMessage) {
  const std::string keyword;
  view->send(Vdra::WM_DETECTOR_SEARCH, reinterpret_cast<std::uintptr_t>(keyword.c_str()), 7);
  EXPECT_TRUE(traced("CVindarauiView::OnSearchVdra\n"));
  ASSERT_EQ(view->tabs().tabCount(), 1);
  EXPECT_EQ(current().keyword, "*");
  EXPECT_EQ(current().timeRange, "ALL");
  EXPECT_EQ(current().userFlag, 1);
}

TEST_F(MainView, LongKeywordIsCutToItsFirst1024Characters) {
  std::string keyword;
  for (int i = 0; i < 1025; ++i) keyword += "\xC3\xA9";  // two bytes each
  view->OnSearchVdra(keyword, 0);
  EXPECT_EQ(current().keyword, keyword.substr(0, 2048));
  EXPECT_EQ(doc.searchHistory().back(), keyword.substr(0, 2048));
}

TEST_F(MainView, SearchHistoryKeepsTheBoxInStep) {
  search("a");
  search("a");
  ASSERT_EQ(view->searchBox().count(), 2);  // "Clear search history" and "a"
  EXPECT_EQ(view->searchBox().history(), (std::vector<std::string>{"a"}));

  // The oldest of 101 leaves the box as it leaves the history; a search once made for the text of
  // entry 0 never takes "Clear search history" with it.
  search(CVdraSearchBox::kClearEntry);
  for (int i = 0; i < 100; ++i) search("k" + std::to_string(i));
  EXPECT_EQ(doc.searchHistory().size(), 100u);
  EXPECT_EQ(view->searchBox().itemText(0), CVdraSearchBox::kClearEntry);
  EXPECT_EQ(view->searchBox().history().size(), 100u);
  const auto& history = view->searchBox().history();
  EXPECT_EQ(std::count(history.begin(), history.end(), "a"), 0);
  EXPECT_EQ(std::count(history.begin(), history.end(), CVdraSearchBox::kClearEntry), 0);

  view->searchBox().setCurrentSelection(0);
  view->dispatchCommand(CVindarauiView::kSearchBox, platform::ui::notify::kSelChange, &view->searchBox());
  EXPECT_TRUE(doc.searchHistory().empty());
  EXPECT_EQ(view->searchBox().count(), 0);
}

TEST_F(MainView, ClosingTabs) {
  // The blank tab's close box does nothing.
  view->CloseTab(0);
  EXPECT_EQ(view->tabControl().itemCount(), 1);

  search("one");
  search("two");
  search("three");
  VdraQuery* second = view->tabs().queryAt(1);
  view->tabControl().setCurrentSelection(1);
  view->dispatchCommand(CVindarauiView::kTabs, platform::ui::notify::kSelChange, &view->tabControl());
  EXPECT_EQ(view->resultList().query(), second);

  view->CloseTab(0);  // before the current one
  EXPECT_EQ(view->tabs().currentQuery(), second);
  EXPECT_EQ(view->tabControl().currentSelection(), 0);
  EXPECT_EQ(doc.queries().count(1), 0u);
  view->CloseTab(1);
  view->CloseTab(0);
  ASSERT_EQ(view->tabControl().itemCount(), 1);
  EXPECT_EQ(view->tabControl().item(0)->text, "");
  EXPECT_EQ(view->tabs().currentTab(), -1);
  EXPECT_EQ(view->resultList().query(), nullptr);
  EXPECT_EQ(view->statusBar().partText(0), "");
  EXPECT_FALSE(view->progressBar().isVisible());
  EXPECT_TRUE(doc.queries().empty());
}

TEST_F(MainView, OpeningPastTheSlotsScrollsTheStrip) {
  const int tabSlots = view->layout().tabSlots;
  for (int i = 0; i <= tabSlots; ++i) search("k" + std::to_string(i));
  EXPECT_EQ(view->tabs().firstVisibleTab(), 1);
  EXPECT_EQ(view->tabControl().firstVisible(), 1);
}

TEST_F(MainView, AnswersShowTheTotalAndTheProgressBarGoesAfterwards) {
  search("ipod");
  VdraQuery& query = current();
  fill(query, 5, 12);
  query.wanted = 5;
  view->send(Vdra::WM_SEARCH_RESULTS, reinterpret_cast<std::uintptr_t>(&query), 1);
  EXPECT_EQ(view->statusBar().partText(0), "Total number of results: 12");
  EXPECT_EQ(view->progressBar().position(), 100);
  EXPECT_TRUE(view->hasTimer(CVindarauiView::kHideProgressTimer));
  ASSERT_TRUE(ui_test::pumpUntil([&] { return !view->progressBar().isVisible(); }));
  EXPECT_EQ(view->progressBar().position(), 0);
  EXPECT_EQ(view->statusBar().partText(1), "");

  // A service out of reach: the status line is emptied.
  fill(query, 0, -1);
  view->OnSearchResults(&query, 1);
  EXPECT_EQ(view->statusBar().partText(0), "");
}

TEST_F(MainView, RemainingRowsAreFetchedAndOtherTabsOnlyKeepTheirBookkeeping) {
  search("first");
  VdraQuery& first = current();
  search("second");
  VdraQuery& second = current();
  fill(second, 3, 3);
  view->OnSearchResults(&second, 1);
  const std::string status = view->statusBar().partText(0);

  fill(first, 5, 12);
  first.wanted = 10;
  first.rows = 5;
  view->OnSearchResults(&first, 1);
  EXPECT_EQ(first.state, 4);  // five more asked for
  EXPECT_EQ(first.offSet, 5);
  EXPECT_EQ(first.wanted, 5);
  EXPECT_TRUE(first.keepRefine);
  EXPECT_EQ(view->resultList().query(), &second);
  EXPECT_EQ(view->statusBar().partText(0), status);

  // More rows for a tab that is gone are dropped.
  second.state = 0;
  view->send(Vdra::WM_RESULT_MORE, 999, 5);
  EXPECT_EQ(second.state, 0);
  view->send(Vdra::WM_RESULT_MORE, static_cast<std::uintptr_t>(second.tabId), 5);
  EXPECT_EQ(second.state, 4);
}

TEST_F(MainView, TwoClicksOnPriceSortUpThenDown) {
  search("ipod");
  fill(current(), 5, 5);
  view->OnToggleDetailMode();  // rows, with the column header
  view->OnSearchResults(&current(), 1);
  platform::ui::Window* header = testing_support::findControl(view->resultList(), CVdraListCtrl::kHeaderId);
  ASSERT_NE(header, nullptr);
  ASSERT_TRUE(header->isVisible());
  const QPoint price(190 + 30, 5);
  std::vector<std::string> orders;
  for (int click = 0; click < 2; ++click) {
    testing_support::sendMouse(header->widget(), QEvent::MouseButtonPress, price);
    testing_support::sendMouse(header->widget(), QEvent::MouseButtonRelease, price);
    orders.push_back(current().orderBy);
    EXPECT_EQ(current().state, 2);
    EXPECT_EQ(current().offSet, 0);
    fill(current(), 5, 5);  // the answer of the re-sort
    view->OnSearchResults(&current(), 2);
  }
  EXPECT_EQ(orders, (std::vector<std::string>{"prod_price ASC", "prod_price DESC"}));
}

class MainViewRefine : public MainView {
 protected:
  void SetUp() override {
    MainView::SetUp();
    search("shoes");
    fill(current(), 5, 5);
    current().refine = std::make_unique<VdraRefineData>();
    current().refine->words = {{"red", 4}, {"w", 9}, {"blue", 2}};
    view->OnSearchResults(&current(), 1);
    paint();
    ASSERT_TRUE(view->refinePanel().laidOut());
  }
  void click(Point at) {
    testing_support::sendMouse(view->widget(), QEvent::MouseButtonPress, QPoint(at.x, at.y));
    testing_support::sendMouse(view->widget(), QEvent::MouseButtonRelease, QPoint(at.x, at.y));
    paint();
  }
  const VdraRefinePanel& panel() { return view->refinePanel(); }
};

TEST_F(MainViewRefine, AWordAndATimeRangeRefineTheSearch) {
  EXPECT_EQ(current().refine->words[0].first, "w");  // sorted by occurrences on arrival
  click(centreOf(panel().wordBox(0)));
  EXPECT_EQ(current().filter, "w");
  EXPECT_EQ(current().newSearch, 0);
  EXPECT_EQ(current().state, 5);
  click(centreOf(panel().timeRangeBox(3)));
  EXPECT_TRUE(traced("Refine Search: filter=\"w\" timeframe=\"WEEK\"\n"));
  EXPECT_EQ(current().timeRange, "WEEK");

  click(centreOf(panel().allBox()));
  EXPECT_EQ(current().refine->selectedWord, -1);
  EXPECT_EQ(current().newSearch, 1);
  EXPECT_EQ(current().filter, "w");  // left as it was
}

TEST_F(MainViewRefine, SortLinkKeepsTheSelectedWordAndFoldingResizesThePanel) {
  current().refine->selectedWord = 2;  // blue
  view->invalidate();
  click(centreOf(panel().sortBox()));
  EXPECT_EQ(current().refine->sortOrder, 1);
  EXPECT_EQ(current().refine->words[static_cast<std::size_t>(current().refine->selectedWord)].first, "blue");
  click(centreOf(panel().sortBox()));
  EXPECT_EQ(current().refine->sortOrder, 0);
  EXPECT_EQ(current().refine->words[static_cast<std::size_t>(current().refine->selectedWord)].first, "blue");

  click(centreOf(panel().foldBox()));
  EXPECT_TRUE(panel().hidden());
  EXPECT_EQ(view->layout().refinePanel, (Rect{20, 98, 840, 116}));
  click(centreOf(panel().foldBox()));
  EXPECT_EQ(view->layout().refinePanel, (Rect{20, 98, 840, 166}));
}

TEST_F(MainViewRefine, MoreAppliesTheDialogsWord) {
  for (int i = 0; i < 60; ++i) current().refine->words.emplace_back("word" + std::to_string(i), 1);
  view->OnSearchResults(&current(), 1);
  paint();
  ASSERT_TRUE(panel().moreShown());
  ScriptedModalHost host;
  host.dialogScript = [](platform::ui::Dialog& dialog) {
    static_cast<VdraAllKeywordsDlg&>(dialog).selectedIndex = 40;
    return platform::ui::result::kOk;
  };
  click(centreOf(panel().moreBox()));
  EXPECT_EQ(host.dialogsRun, 1);
  EXPECT_EQ(current().refine->selectedWord, 40);
  EXPECT_EQ(current().filter, current().refine->words[40].first);
}

// The record commands work on the list's selection; the list restores a query's selection from
// its list state when it shows the query.
class MainViewRecords : public MainView {
 protected:
  void select(std::vector<int> rows) {
    view->resultList().ClearList(true);  // else showing the query again saves the list's own selection
    current().listState = std::make_unique<VdraListState>();
    current().listState->selList = rows;
    current().listState->selMode = 1;  // a list of rows
    view->resultList().ShowQuery(&current(), true);
  }
  void SetUp() override {
    MainView::SetUp();
    search("mine");
    fill(current(), 3, 3, doc.userName());
  }
};

TEST_F(MainView, DeleteWithCancelChangesNothing) {
  search("mine");
  fill(current(), 3, 3, doc.userName());
  ScriptedModalHost host;
  host.messageAnswers = {platform::ui::result::kCancel};
  view->runCommand(32786);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Do you wish to delete the selected items?");
  EXPECT_EQ(host.messages[0].buttons, platform::ui::MessageButtons::OkCancel);
  EXPECT_EQ(current().resultRows.size(), 3u);
}

TEST_F(MainViewRecords, DeleteRefusesOtherUsersRows) {
  ScriptedModalHost host;
  current().resultRows[1]->user = "somebody else";
  select({0, 1});
  view->runCommand(32786);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[1].text, "Can not delete record saved by another user!");
  EXPECT_EQ(current().resultRows.size(), 3u);

  select({0});
  view->runCommand(32786);
  EXPECT_EQ(current().resultRows.size(), 2u);
  EXPECT_EQ(view->statusBar().partText(0), "Total number of results: 2");
}

TEST_F(MainViewRecords, EditChecksTheSelectionAndTheOwner) {
  ScriptedModalHost host;
  select({0, 1});
  view->runCommand(32787);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Can edit more than one record!");
  EXPECT_EQ(host.dialogsRun, 0);

  current().resultRows[2]->user = "somebody else";
  select({2});
  view->runCommand(32787);
  EXPECT_EQ(host.messages.back().text, "Can not edit record saved by another user!");
  EXPECT_EQ(host.dialogsRun, 0);

  select({1});
  host.dialogScript = [](platform::ui::Dialog& dialog) {
    auto& edit = static_cast<VdraEditRecord&>(dialog);
    EXPECT_EQ(edit.itemName, "item 1");
    edit.itemName = "new name";
    edit.price = "9.99";
    edit.description = "new words";
    return platform::ui::result::kOk;
  };
  view->runCommand(32787);
  EXPECT_EQ(host.dialogsRun, 1);
  EXPECT_EQ(current().resultRows[1]->itemName, "new name");
  EXPECT_EQ(current().resultRows[1]->price, "9.99");
  EXPECT_EQ(current().resultRows[1]->description, "new words");
}

// Tiles first: the tiles button (197) enabled, the rows button (198) not; either toggles.
TEST_F(MainView, DisplayModeButtonsTakeTurns) {
  EXPECT_EQ(view->detailMode(), 0);
  EXPECT_TRUE(view->tilesButton().isEnabled());
  EXPECT_FALSE(view->rowsButton().isEnabled());
  view->dispatchCommand(CVindarauiView::kTilesButton, platform::ui::notify::kClicked, &view->tilesButton());
  EXPECT_EQ(view->detailMode(), 1);
  EXPECT_FALSE(view->tilesButton().isEnabled());
  EXPECT_TRUE(view->rowsButton().isEnabled());
  EXPECT_EQ(view->resultList().displayMode(), 1);
  view->OnToggleDetailMode();
  EXPECT_EQ(view->detailMode(), 0);
  EXPECT_EQ(view->resultList().displayMode(), 0);
}

TEST_F(MainView, EnterInTheSearchBoxSearches) {
  auto* combo = qobject_cast<QComboBox*>(view->searchBox().widget());
  ASSERT_NE(combo, nullptr);
  testing_support::showAndFocus(*view, combo->lineEdit());
  QTest::keyClicks(combo->lineEdit(), "camera");
  QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  ASSERT_TRUE(ui_test::pumpUntil([&] { return view->tabs().tabCount() == 1; }));
  EXPECT_EQ(current().keyword.substr(0, 6), "camera");
}

TEST_F(MainView, TooltipsOfTabsAndLongLeaderBoardLines) {
  search("ipod");
  paint();
  const auto tools = tabSlotTools(0, view->metrics().w);
  const auto& tip = view->toolTip();
  EXPECT_EQ(tip.textAt(view->tabControl(), centreOf(tools.text)), "ipod");
  EXPECT_EQ(tip.textAt(view->tabControl(), centreOf(view->tabControl().closeBoxRect(0))), "Close Tab");

  const std::string longName(200, 'n');
  doc.SetLeaderBoardStatistics({{longName, "7"}, {"al", "3"}});
  view->send(Vdra::WM_LEADERBOARD_UPDATED);
  EXPECT_TRUE(traced("CVindarauiView::OnSetLeaderStat called\n"));
  paint();
  const Rect& panel = view->layout().leaderPanel;
  ASSERT_TRUE(view->toolTip().hasTool(*view, 1));
  EXPECT_FALSE(view->toolTip().hasTool(*view, 2));  // fits its line
  const int id = view->toolTip().toolAt(*view, {panel.left + 20, panel.top + view->metrics().h});
  ASSERT_EQ(id, 1);
  EXPECT_EQ(tip.textAt(*view, {panel.left + 20, panel.top + view->metrics().h}),
            (longName + " (7)").substr(0, 79));
}

TEST_F(MainView, MaximisedFrameHasNoGripAndInviteOpensThePage) {
  view->send(CVindarauiView::kSysCommand, CVindarauiView::kScMaximize);
  EXPECT_TRUE(view->maximized());
  view->send(CVindarauiView::kSysCommand, CVindarauiView::kScRestore);
  EXPECT_FALSE(view->maximized());

  view->dispatchCommand(CVindarauiView::kInviteButton, platform::ui::notify::kClicked, nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{platform::setting(platform::Setting::InvitePage)}));
  EXPECT_EQ(CVindarauiView::GetBrowserCommand(), "");
}

}  // namespace
