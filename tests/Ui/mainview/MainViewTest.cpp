// The main view on the offscreen platform over a document without a service: where its controls
// sit, how each source starts a search, the result tabs, answers and further rows, the refine
// panel, the record commands, the tooltips, and answers that arrive while one of its dialogs is
// open.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ModalLoop.h"
#include "ScreenPlacement.h"
#include "ScriptedModalHost.h"
#include "../UiHome.h"
#include "../UiRecording.h"
#include "../UiTestSupport.h"
#include "Ui/controls/Picture.h"
#include "Ui/dialogs/CAddTagDlg.h"
#include "Ui/dialogs/CAdvancedDialog.h"
#include "Ui/dialogs/CMyGroupDlg.h"
#include "Ui/dialogs/CRecordDetailsDlg.h"
#include "Ui/frame/CVindaraApp.h"
#include "Ui/document/CVindarauiDoc.h"
#include "Ui/mainview/CVindarauiView.h"
#include "Ui/dialogs/VdraAllKeywordsDlg.h"
#include "Ui/dialogs/VdraEditRecord.h"
#include "Ui/resultlist/VdraListLayout.h"
#include "engine/core/VdraTask.h"
#include "engine/core/VdraWindowMessages.h"
#include "engine/request/VdraUIReqHandler.h"
#include "engine/request/VdraUIReqMsg.h"
#include "engine/request/VdraUIResponseInterface.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogPlacement.h"
#include "platform/ui/Edit.h"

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
  // A click on tab `index`, as the mouse gives it: on its close box, or on its text.
  void clickTab(int index, bool onCloseBox) {
    CVdraTabCtrl& tabs = view->tabControl();
    const Rect face = tabs.tabRect(index);
    const Point at = onCloseBox ? centreOf(tabs.closeBoxRect(index)) : Point{face.left + 8, centreOf(face).y};
    testing_support::clickAsWindowSystem(tabs.widget(), QPoint(at.x, at.y));
  }
  // The columns, in view coordinates, where the green line under the tabs (y = 36) is open: the
  // first and the last, or nothing when the line runs through.
  std::optional<std::pair<int, int>> tabLineGap() {
    const QImage shot = view->widget()->grab().toImage();
    std::optional<std::pair<int, int>> gap;
    for (int x = 9; x < shot.width() - 9; ++x) {
      if (shot.pixel(x, 36) == qRgb(0, 204, 0)) continue;
      if (!gap) gap.emplace(x, x);
      gap->second = x;
    }
    return gap;
  }
  // Whether the gap lies under tab `index` of the strip, as wide as the tab.
  bool gapUnderTab(int index) {
    const auto gap = tabLineGap();
    const Rect tab = view->tabControl().itemRect(index).offset(view->tabControl().geometry().left, 0);
    return gap && gap->first >= tab.left - 3 && gap->first <= tab.left + 1 && gap->second >= tab.right - 2 &&
           gap->second <= tab.right + 2;
  }

  // Gives the view a new width, as a person dragging the window's edge does.
  void resizeTo(int cx) {
    view->resize({cx, 700});
    ASSERT_TRUE(ui_test::pumpUntil([&] { return view->layout().statusBar.right == cx - 8; }));
  }
  // The tabs as the strip draws them, left to right: the columns of each green outline's sides
  // (in the tab control's coordinates) and whether it carries the current tab's orange mark.
  struct DrawnTab {
    int left;
    int right;
    bool current;
  };
  std::vector<DrawnTab> drawnTabs() {
    const QImage shot = view->tabControl().widget()->grab().toImage();
    std::vector<int> sides;
    for (int x = 0; x < shot.width(); ++x) {
      if (shot.pixel(x, 10) == qRgb(0, 204, 0)) sides.push_back(x);
    }
    std::vector<DrawnTab> tabs;
    for (std::size_t i = 0; i + 1 < sides.size(); i += 2) {
      bool current = false;
      for (int x = sides[i]; x < sides[i + 1]; ++x)
        current = current || shot.pixel(x, 2) == qRgb(250, 196, 88);
      tabs.push_back({sides[i], sides[i + 1], current});
    }
    return tabs;
  }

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
      {CVindarauiView::kRowsButton, {786, 64, 815, 86}},
      {CVindarauiView::kTilesButton, {815, 64, 844, 86}},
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

// A click on a close box closes that very tab; the tab that was current stays current, with its
// results, its refine panel and the opening in the line under it, unless it was the one closed.
TEST_F(MainView, ACloseBoxClosesItsTabAndKeepsTheCurrentOne) {
  const struct {
    const char* what;
    int closed;
    std::vector<std::string> left;  // the tabs' keywords afterwards
    const char* current;            // the current tab's
    int currentIndex;
  } cases[] = {
      {"two left of the current tab", 0, {"two", "three", "four", "five"}, "three", 1},
      {"two right of the current tab", 4, {"one", "two", "three", "four"}, "three", 2},
      {"the current tab", 2, {"one", "two", "four", "five"}, "four", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    view->OnDeactivateView();
    view->OnActivateView();
    for (const char* keyword : {"one", "two", "three", "four", "five"}) {
      search(keyword);
      current().refine = std::make_unique<VdraRefineData>();
      current().refine->words = {{keyword, 1}};
    }
    clickTab(2, false);  // a plain click on a tab makes it current, as before
    ASSERT_EQ(current().keyword, "three");
    ASSERT_TRUE(gapUnderTab(2));

    clickTab(c.closed, true);
    EXPECT_EQ(view->tabs().tabCount(), 4);
    EXPECT_EQ(current().keyword, c.current);
    EXPECT_EQ(view->tabs().currentTab(), c.currentIndex);
    EXPECT_EQ(view->tabControl().currentSelection(), c.currentIndex);
    EXPECT_EQ(view->resultList().query(), &current());
    EXPECT_EQ(view->refinePanel().data(), current().refine.get());
    EXPECT_TRUE(gapUnderTab(c.currentIndex)) << "the line under the tabs opens at x " << tabLineGap()->first;
    std::vector<std::string> left;
    for (const auto& tab : view->tabs().items()) left.push_back(tab.query->keyword);
    EXPECT_EQ(left, c.left);
  }
}

TEST_F(MainView, ACloseBoxKeepsACurrentTabThatIsScrolledOutOfTheStrip) {
  const int tabSlots = view->layout().tabSlots;
  for (int i = 0; i < tabSlots + 2; ++i) search("k" + std::to_string(i));
  VdraQuery* const last = &current();
  ASSERT_EQ(view->tabControl().firstVisible(), 2);
  // Back to the first tab with the strip's left arrow; the current tab goes out of sight.
  platform::ui::Window* arrows = view->tabControl().scrollArrows();
  ASSERT_NE(arrows, nullptr);
  for (int i = 0; i < 2; ++i) testing_support::clickAsWindowSystem(arrows->widget(), QPoint(3, 5));
  ASSERT_EQ(view->tabControl().firstVisible(), 0);
  EXPECT_EQ(tabLineGap(), std::nullopt);

  clickTab(0, true);
  EXPECT_EQ(view->tabs().tabCount(), tabSlots + 1);
  EXPECT_EQ(&current(), last);
  EXPECT_EQ(view->tabs().currentTab(), tabSlots);
  EXPECT_EQ(view->resultList().query(), last);
  EXPECT_EQ(view->tabControl().item(0)->text, "k1");
  EXPECT_EQ(tabLineGap(), std::nullopt) << "the current tab is still out of sight";
}

// Five tabs that overflow a narrow window all show again, from the first, once the window is wide
// enough for them: no arrows, the first tab at the strip's left where a click selects it.
TEST_F(MainView, WideningTheWindowShowsTheFirstTabAgain) {
  const std::vector<std::string> keywords = {"lantern", "brass", "storm", "paper", "garden"};
  const int count = static_cast<int>(keywords.size());
  resizeTo(812);
  ASSERT_LT(view->layout().tabSlots, count);
  for (const auto& keyword : keywords) search(keyword);
  ASSERT_GT(view->tabControl().firstVisible(), 0);

  resizeTo(1280);
  ASSERT_GE(view->layout().tabSlots, count);
  EXPECT_EQ(view->tabs().firstVisibleTab(), -1);
  EXPECT_EQ(view->tabControl().firstVisible(), 0);
  EXPECT_EQ(view->tabControl().scrollArrows(), nullptr);
  const std::vector<DrawnTab> drawn = drawnTabs();
  ASSERT_EQ(static_cast<int>(drawn.size()), count);
  EXPECT_LE(drawn.front().left, 2) << "the strip does not start with a tab";
  EXPECT_TRUE(drawn.back().current) << "the current (last) tab is not drawn last";

  testing_support::clickAsWindowSystem(view->tabControl().widget(), QPoint(drawn.front().left + 10, 10));
  EXPECT_EQ(view->tabs().currentTab(), 0);
  EXPECT_EQ(current().keyword, keywords.front());
  EXPECT_EQ(view->tabControl().currentSelection(), 0);
}

// The right arrow stops once the last tab fills the last slot, and the view's first visible tab
// follows the strip's in both directions.
TEST_F(MainView, TheRightArrowStopsAtTheLastTabAndTheViewFollows) {
  resizeTo(812);
  const int tabSlots = view->layout().tabSlots;
  const int count = tabSlots + 2;
  for (int i = 0; i < count; ++i) search("k" + std::to_string(i));
  platform::ui::Window* arrows = view->tabControl().scrollArrows();
  ASSERT_NE(arrows, nullptr);
  const QPoint right(arrows->clientRect().width() - 5, 9);
  const QPoint left(3, 9);
  const struct {
    QPoint arrow;
    int clicks;
    int first;
  } steps[] = {{left, 2, 0}, {right, count + 1, count - tabSlots}, {left, 1, count - tabSlots - 1}};
  for (const auto& step : steps) {
    for (int i = 0; i < step.clicks; ++i) testing_support::clickAsWindowSystem(arrows->widget(), step.arrow);
    SCOPED_TRACE(step.first);
    EXPECT_EQ(view->tabControl().firstVisible(), step.first);
    EXPECT_EQ(view->tabs().firstVisibleTab(), step.first);
    EXPECT_EQ(static_cast<int>(drawnTabs().size()), tabSlots) << "empty slots in the strip";
  }
}

// Only a tab with a query has something to close: the blank tab shows no close box, after the
// activation and after the last tab was closed.
TEST_F(MainView, OnlyResultTabsHaveACloseBox) {
  const platform::ui::Bitmap& closeBox = Picture::LoadBitmapResource(CVdraTabCtrl::kCloseBitmap);
  ASSERT_FALSE(closeBox.isNull());
  const auto boxShown = [&] {
    CVdraTabCtrl& tabs = view->tabControl();
    const QImage shot = tabs.widget()->grab().toImage();
    const Rect box = tabs.closeBoxRect(0);
    int same = 0;
    for (int y = 0; y < closeBox.height(); ++y) {
      for (int x = 0; x < closeBox.width(); ++x) {
        const QRgb p = shot.pixel(box.left + x, box.top + y);
        same += closeBox.pixel(x, y) == platform::ui::Color::rgb(static_cast<std::uint8_t>(qRed(p)),
                                                                 static_cast<std::uint8_t>(qGreen(p)),
                                                                 static_cast<std::uint8_t>(qBlue(p)));
      }
    }
    return same == closeBox.width() * closeBox.height();
  };
  ASSERT_EQ(view->tabControl().itemCount(), 1);
  EXPECT_EQ(view->tabControl().item(0)->image, -1);
  EXPECT_FALSE(boxShown()) << "after the activation";

  search("one");
  EXPECT_EQ(view->tabControl().item(0)->image, 0);
  EXPECT_TRUE(boxShown()) << "a result tab";

  clickTab(0, true);
  ASSERT_EQ(view->tabControl().itemCount(), 1);
  EXPECT_EQ(view->tabControl().item(0)->text, "");
  EXPECT_EQ(view->tabControl().item(0)->image, -1);
  EXPECT_FALSE(boxShown()) << "after the last tab was closed";
  // Where its box would be, the mouse finds none to light up.
  const Point box = centreOf(view->tabControl().closeBoxRect(0));
  testing_support::sendMouse(view->tabControl().widget(), QEvent::MouseMove, QPoint(box.x, box.y));
  EXPECT_FALSE(view->tabControl().overCloseBox());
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

// Tiles first: the rows button (197) enabled, the tiles button (198) not; either toggles.
TEST_F(MainView, DisplayModeButtonsTakeTurns) {
  EXPECT_EQ(view->detailMode(), 0);
  EXPECT_TRUE(view->rowsButton().isEnabled());
  EXPECT_FALSE(view->tilesButton().isEnabled());
  view->dispatchCommand(CVindarauiView::kRowsButton, platform::ui::notify::kClicked, &view->rowsButton());
  EXPECT_EQ(view->detailMode(), 1);
  EXPECT_FALSE(view->rowsButton().isEnabled());
  EXPECT_TRUE(view->tilesButton().isEnabled());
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

// --- Answers that arrive while a dialog is open ---

// A request target that never runs: the document's requests wait in its queue, where the test
// reads them.
class RequestQueue final : public Vdra::VdraTask {
 public:
  struct Request {
    std::uint32_t code;
    Vdra::VdraProductRecord product;
    Vdra::VdraSearchCriteria criteria;
    std::vector<std::string> ids;
    std::vector<Vdra::VdraGroupEdit> groupEdits;
  };

  RequestQueue() : VdraTask("UiRequests", 64) { Vdra::setUIRequestTarget(this); }
  ~RequestQueue() override {
    queue().close();
    Vdra::clearUIRequestTarget(this);
  }
  void processEvent(Vdra::VdraMessage*) override {}
  int init() override { return 0; }

  // The requests of `code` the document made so far: a marker request sent now comes after all
  // of them (one relay keeps their order).
  std::vector<Request> take(CVindarauiDoc& doc, std::uint32_t code) {
    static constexpr const char* kMarker = "-- marker --";
    doc.UpdateTag(kMarker, "");
    std::vector<Request> found;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      const auto message = queue().get(std::chrono::milliseconds(100));
      if (!message) continue;
      Vdra::VdraMsgPtr held(*message);
      const auto& request = static_cast<const Vdra::VdraUIReqMsg&>(*held.get());
      if (request.code == Vdra::VdraUIReqMsg::UPDATE_TAG && request.criteria.keyword == kMarker) return found;
      if (request.code == code)
        found.push_back({request.code, request.product, request.criteria, request.ids, request.groupEdits});
    }
    ADD_FAILURE() << "the marker request never came";
    return found;
  }
};

Vdra::VdraProductRecord product(const std::string& id) {
  Vdra::VdraProductRecord record;
  record.prodId = id;
  record.prodName = "item " + id;
  record.prodURL = "http://shop.example/" + id;
  return record;
}
std::vector<Vdra::VdraProductRecord> products(const std::vector<std::string>& ids) {
  std::vector<Vdra::VdraProductRecord> records;
  for (const auto& id : ids) records.push_back(product(id));
  return records;
}
void clickAt(platform::ui::Window& window, const Rect& box) {
  const Point at = centreOf(box);
  testing_support::sendMouse(window.widget(), QEvent::MouseButtonPress, QPoint(at.x, at.y));
  testing_support::sendMouse(window.widget(), QEvent::MouseButtonRelease, QPoint(at.x, at.y));
}
void clickOk(platform::ui::Dialog& dialog) {
  testing_support::control<platform::ui::Button>(dialog, platform::ui::result::kOk).click();
}

// The view over a document in session: its searches get request numbers, and the answers come
// from another thread as the Search task hands them over, to be filed on the GUI thread, also
// inside a dialog's event loop. The rows are the logged-out user's own (user "").
class MainViewAnswers : public MainView {
 protected:
  void SetUp() override {
    MainView::SetUp();
    requests = std::make_unique<RequestQueue>();  // before the document takes its handler
    doc.OnNewDocument();
    doc.AddView(view.get());
    doc.StartSession();
  }
  void TearDown() override {
    requests.reset();
    MainView::TearDown();
  }

  // The answer to `query`'s outstanding request; returns once the view has shown it.
  void answer(VdraQuery& query, const std::vector<std::string>& ids,
              std::vector<Vdra::VdraWordCount> words = {}) {
    const std::int32_t number = query.requestNumber;
    const auto records = products(ids);
    std::thread search([&] {
      doc.responder()->onSearchResults(number, records, words, static_cast<std::int32_t>(records.size()));
    });
    search.join();
    ASSERT_TRUE(ui_test::pumpUntil([&] { return query.state == 0; }));
  }
  // A search of `keyword` whose first page shows rows `ids`.
  VdraQuery& searchWithRows(const std::string& keyword, const std::vector<std::string>& ids,
                            std::vector<Vdra::VdraWordCount> words = {}) {
    search(keyword);
    VdraQuery& query = current();
    answer(query, ids, std::move(words));
    return query;
  }
  // A click on a column header re-sorts the query; its answer is still to come. Then the tab is
  // shown again (as after switching tabs), which brings back the rows held so far and the
  // selection `selected`.
  void sortAndShowAgain(VdraQuery& query, std::vector<int> selected = {}) {
    view->send(Vdra::WM_RESULT_SORT, reinterpret_cast<std::uintptr_t>(&query), 0);
    ASSERT_EQ(query.state, 2);
    view->resultList().ClearList(true);
    query.listState->selList = std::move(selected);
    query.listState->selMode = query.listState->selList.empty() ? 0 : 1;
    view->resultList().ShowQuery(&query, true);
  }
  const VdraResultRow* rowOf(const VdraQuery& query, const std::string& id) const {
    for (const auto& row : query.resultRows) {
      if (row->recordId == id) return row.get();
    }
    return nullptr;
  }

  std::unique_ptr<RequestQueue> requests;
};

// "More..." lists the words; a sort's answer replaces them while the list is open. The clicked
// word refines when the new words still hold it, and nothing happens when they do not.
TEST_F(MainViewAnswers, MoreRefinesByTheClickedWordAfterAnAnswerReplacedTheWords) {
  const struct {
    std::vector<Vdra::VdraWordCount> after;
    bool refines;
  } cases[] = {
      {{{9, "x"}, {5, "y"}, {1, "w3"}}, true},
      {{{9, "x"}, {5, "y"}}, false},
  };
  for (const auto& c : cases) {
    std::vector<Vdra::VdraWordCount> words;
    for (int i = 0; i < 60; ++i) words.push_back({100 - i, "w" + std::to_string(i)});
    VdraQuery& query = searchWithRows("shoes", {"a", "b"}, words);
    paint();
    ASSERT_TRUE(view->refinePanel().moreShown());
    view->send(Vdra::WM_RESULT_SORT, reinterpret_cast<std::uintptr_t>(&query), 0);
    traces.clear();

    testing_support::whenDialogRuns<VdraAllKeywordsDlg>([&](VdraAllKeywordsDlg& dialog) {
      answer(query, {"b", "a"}, c.after);
      clickAt(dialog, dialog.layout().boxes[3]);  // "w3(97)"
    });
    clickAt(*view, view->refinePanel().moreBox());

    ASSERT_NE(query.refine, nullptr);
    if (c.refines) {
      ASSERT_GE(query.refine->selectedWord, 0);
      EXPECT_EQ(query.refine->words[static_cast<std::size_t>(query.refine->selectedWord)].first, "w3");
      EXPECT_EQ(query.filter, "w3");
      EXPECT_EQ(query.state, 5);
      EXPECT_TRUE(traced("Refine Search: filter=\"w3\" timeframe=\"\"\n"));
    } else {
      EXPECT_EQ(query.refine->selectedWord, -1);
      EXPECT_EQ(query.filter, "");
      EXPECT_EQ(query.state, 0) << "no refine without the word";
    }
  }
}

// Edit Record of the second row; the sort's answer puts the rows in another order (or leaves
// the record out) while the dialog is open. The edit goes to that record, or nowhere.
TEST_F(MainViewAnswers, EditGoesToTheEditedRecordAfterAnAnswerRebuiltTheRows) {
  const struct {
    std::vector<std::string> after;
    bool sent;
  } cases[] = {
      {{"r2", "r0", "r1"}, true},
      {{"r2", "r0"}, false},
  };
  for (const auto& c : cases) {
    VdraQuery& query = searchWithRows("mine", {"r0", "r1", "r2"});
    sortAndShowAgain(query, {1});

    testing_support::whenDialogRuns<VdraEditRecord>([&](VdraEditRecord& dialog) {
      answer(query, c.after);
      EXPECT_EQ(testing_support::control<platform::ui::Edit>(dialog, VdraEditRecord::kItem).text(),
                "item r1");
      testing_support::control<platform::ui::Edit>(dialog, VdraEditRecord::kItem).setText("lamp");
      testing_support::control<platform::ui::Edit>(dialog, VdraEditRecord::kPrice).setText("9.99");
      clickOk(dialog);
    });
    view->runCommand(CVdraListCtrl::kEditCommand);

    const auto updates = requests->take(doc, Vdra::VdraUIReqMsg::UPDATE_PRODUCT);
    if (c.sent) {
      ASSERT_EQ(updates.size(), 1u);
      EXPECT_EQ(updates[0].product.prodId, "r1");
      EXPECT_EQ(updates[0].product.prodName, "lamp");
      EXPECT_EQ(updates[0].product.prodPrice, "9.99");
      ASSERT_NE(rowOf(query, "r1"), nullptr);
      EXPECT_EQ(rowOf(query, "r1")->itemName, "lamp");
    } else {
      EXPECT_TRUE(updates.empty());
    }
    for (const auto& row : query.resultRows) {
      if (row->recordId != "r1") {
        EXPECT_EQ(row->itemName, "item " + row->recordId);
      }
    }
  }
}

// Delete asks first; the sort's answer arrives while the question is open. The records the user
// selected are deleted, wherever the answer put them; a record the answer left out is not.
TEST_F(MainViewAnswers, DeleteRemovesTheSelectedRecordsAfterAnAnswerRebuiltTheRows) {
  const struct {
    std::vector<std::string> after;
    std::vector<std::string> deleted;
    std::vector<std::string> left;
  } cases[] = {
      {{"r2", "r0", "r1"}, {"r1"}, {"r2", "r0"}},
      {{"r2", "r0"}, {}, {"r2", "r0"}},
  };
  for (const auto& c : cases) {
    VdraQuery& query = searchWithRows("mine", {"r0", "r1", "r2"});
    sortAndShowAgain(query, {1});
    ScriptedModalHost host;
    host.messageScript = [&](const platform::ui::MessageBoxRequest&) { answer(query, c.after); };
    view->runCommand(CVdraListCtrl::kDeleteCommand);

    const auto sent = requests->take(doc, Vdra::VdraUIReqMsg::DELETE_MYDATA);
    if (c.deleted.empty()) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].ids, c.deleted);
    }
    std::vector<std::string> left;
    for (const auto& row : query.resultRows) left.push_back(row->recordId);
    EXPECT_EQ(left, c.left);
  }
}

// The result list's Record Details and Add Tag dialogs for the second record; the sort's answer
// reorders the rows (or leaves the record out) while one of them is open. The tag goes to that
// record, or nowhere.
TEST_F(MainViewAnswers, DetailsAndAddTagActOnTheirRecordAfterAnAnswerRebuiltTheRows) {
  enum class Opened { Details, AddTag };
  const struct {
    Opened opened;
    std::vector<std::string> after;
    bool tagged;
  } cases[] = {
      {Opened::Details, {"r2", "r0", "r1"}, true},
      {Opened::Details, {"r2", "r0"}, false},
      {Opened::AddTag, {"r2", "r0", "r1"}, true},
      {Opened::AddTag, {"r2", "r0"}, false},
  };
  for (const auto& c : cases) {
    VdraQuery& query = searchWithRows("lamps", {"r0", "r1", "r2"});
    sortAndShowAgain(query);
    CVdraListCtrl& list = view->resultList();
    ASSERT_NE(list.rowLayout(1), nullptr);
    const auto inList = [&](const Rect& content) {  // tiles: no header
      return content.offset(0, -list.scrollPos());
    };
    const auto typeTag = [&](CAddTagDlg& dialog) {
      testing_support::control<platform::ui::Edit>(dialog, CAddTagDlg::kTagEdit).setText("green");
      clickOk(dialog);
    };
    if (c.opened == Opened::Details) {
      testing_support::whenDialogRuns<CRecordDetailsDlg>([&](CRecordDetailsDlg& dialog) {
        answer(query, c.after);
        dialog.widget()->grab();  // the dialog paints what it shows meanwhile
        if (c.tagged) testing_support::whenDialogRuns<CAddTagDlg>(typeTag);
        clickAt(dialog, dialog.layout().addLink);
      });
      clickAt(list, inList(list.rowLayout(1)->details));
    } else {
      testing_support::whenDialogRuns<CAddTagDlg>([&](CAddTagDlg& dialog) {
        answer(query, c.after);
        typeTag(dialog);
      });
      clickAt(list, inList(list.rowLayout(1)->add));
    }

    const auto sent = requests->take(doc, Vdra::VdraUIReqMsg::UPDATE_TAG);
    if (c.tagged) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].criteria.keyword, "item r1");
      EXPECT_EQ(sent[0].criteria.category, "green");
      ASSERT_NE(rowOf(query, "r1"), nullptr);
      EXPECT_EQ(rowOf(query, "r1")->tags, (std::vector<std::string>{"green"}));
    } else {
      EXPECT_TRUE(sent.empty());
    }
    for (const auto& row : query.resultRows) {
      if (row->recordId != "r1") {
        EXPECT_TRUE(row->tags.empty()) << row->recordId;
      }
    }
  }
}

// Advanced Search with a group as the user filter; the groups' answer arrives while the dialog
// is open. The search takes the group's members as the answer left them; a group the answer
// removed starts no search.
TEST_F(MainViewAnswers, AdvancedSearchTakesTheGroupAsTheAnswerLeftIt) {
  const struct {
    std::vector<Vdra::VdraGroupRecord> answered;
    bool searches;
  } cases[] = {
      {{{"friends", "7", {"amy", "bob"}}}, true},
      {{{"others", "8", {"cy"}}}, false},
  };
  for (const auto& c : cases) {
    doc.SetMyGroups({{"friends", "7", {"amy"}}});
    const int tabs = view->tabs().tabCount();
    testing_support::whenDialogRuns<CAdvancedDialog>([&](CAdvancedDialog& dialog) {
      std::thread search([&] { doc.responder()->onMyGroups(c.answered); });
      search.join();
      ASSERT_TRUE(ui_test::pumpUntil([&] {
        const auto found = doc.groups().find(c.answered[0].name);
        return found != doc.groups().end() && found->second.members == c.answered[0].members;
      }));
      QTest::keyClicks(testing_support::findControl(dialog, CAdvancedDialog::kAllWords)->widget(), "lamp");
      auto& filter = testing_support::control<platform::ui::ComboBox>(dialog, CAdvancedDialog::kUserFilter);
      filter.setCurrentSelection(CAdvancedDialog::kFirstGroupFilter);  // "Only from friends"
      dialog.dispatchCommand(CAdvancedDialog::kUserFilter, platform::ui::notify::kSelChange, &filter);
      testing_support::control<platform::ui::Button>(dialog, CAdvancedDialog::kSearchButton).click();
    });
    view->OnAdvancedSearch();
    if (c.searches) {
      ASSERT_EQ(view->tabs().tabCount(), tabs + 1);
      EXPECT_EQ(current().keyword, "lamp");
      EXPECT_EQ(current().userFlag, 2);
      EXPECT_EQ(current().users, (std::vector<std::string>{"amy", "bob"}));
    } else {
      EXPECT_EQ(view->tabs().tabCount(), tabs);
    }
  }
}

// My Groups edits a copy of the groups; their answer arrives while it is open. OK sends the
// user's own edit (the group added in the dialog) and nothing for what the answer brought.
TEST_F(MainViewAnswers, MyGroupsSendsTheEditsMadeInTheDialog) {
  doc.SetMyGroups({{"friends", "7", {"amy"}}});
  testing_support::whenDialogRuns<CMyGroupDlg>([&](CMyGroupDlg& dialog) {
    std::thread search([&] {
      doc.responder()->onMyGroups({{"friends", "7", {"amy", "bob"}}, {"family", "9", {"cy"}}});
    });
    search.join();
    ASSERT_TRUE(ui_test::pumpUntil([&] { return doc.groups().count("family") == 1; }));
    testing_support::control<platform::ui::Edit>(dialog, CMyGroupDlg::kGroupName).setText("club");
    testing_support::control<platform::ui::Button>(dialog, CMyGroupDlg::kSaveGroup).click();
    clickOk(dialog);
  });
  view->dispatchCommand(CVindarauiView::kMyGroupsButton, platform::ui::notify::kClicked, nullptr);

  const auto sent = requests->take(doc, Vdra::VdraUIReqMsg::UPDATE_MYGROUPS);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].groupEdits.size(), 1u);
  EXPECT_EQ(sent[0].groupEdits[0].group.name, "club");
  EXPECT_EQ(sent[0].groupEdits[0].operation, Vdra::VdraGroupEdit::kAdd);
}

// --- Where the dialogs open ---

// Each dialog of the main view, opened as the user opens it, lands centred on the main window
// and within the screen's work area (the rule itself is tested on its own).
TEST_F(MainViewAnswers, DialogsOpenCentredOnTheMainWindow) {
  const Rect area = testing_support::workArea();
  // A main window well off the middle of the screen.
  view->setGeometry({area.left + 8, area.top + 8, area.left + 8 + 620, area.top + 8 + 460});
  ASSERT_TRUE(ui_test::pumpUntil([&] { return view->clientRect().width() == 620; }));
  std::vector<Vdra::VdraWordCount> words;
  for (int i = 0; i < 60; ++i) words.push_back({100 - i, "w" + std::to_string(i)});
  VdraQuery& query = searchWithRows("lamps", {"r0", "r1"}, words);
  paint();
  ASSERT_TRUE(view->refinePanel().moreShown());
  CVdraListCtrl& list = view->resultList();
  const Rect owner = testing_support::frameRect(*view);

  const struct {
    const char* caption;
    std::function<void()> open;
  } openings[] = {
      {"Advanced Search",
       [&] {
         view->dispatchCommand(CVindarauiView::kAdvancedLabel, platform::ui::notify::kClicked, nullptr);
       }},
      {"My Groups",
       [&] {
         view->dispatchCommand(CVindarauiView::kMyGroupsButton, platform::ui::notify::kClicked, nullptr);
       }},
      {"Refine Search", [&] { clickAt(*view, view->refinePanel().moreBox()); }},
      {"Edit Record",
       [&] {
         list.ClearList(true);
         query.listState->selList = {0};
         query.listState->selMode = 1;
         list.ShowQuery(&query, true);
         view->runCommand(CVdraListCtrl::kEditCommand);
       }},
      {"Record Details", [&] { clickAt(list, list.rowLayout(0)->details.offset(0, -list.scrollPos())); }},
      {"Add Tag", [&] { clickAt(list, list.rowLayout(0)->add.offset(0, -list.scrollPos())); }},
  };
  for (const auto& opening : openings) {
    std::optional<testing_support::Placement> placed;
    testing_support::whenDialogRuns<platform::ui::Dialog>([&](platform::ui::Dialog& dialog) {
      EXPECT_EQ(dialog.text(), opening.caption);
      placed = testing_support::placementOf(dialog);
      dialog.endDialog(platform::ui::result::kCancel);
    });
    opening.open();
    ASSERT_TRUE(placed.has_value()) << opening.caption;
    EXPECT_EQ(placed->at, platform::ui::placeDialog(owner, placed->size, area)) << opening.caption;
    EXPECT_NE(placed->at, platform::ui::placeDialog(std::nullopt, placed->size, area)) << opening.caption;
  }
}

}  // namespace
