// The result list on the offscreen platform: fetching on resize and scroll, sorting, selection
// by mouse and keys, tab switches, row actions and the details popup, with a fake main view that
// records its messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScriptedModalHost.h"
#include "../UiRecording.h"
#include "Ui/dialogs/CAddTagDlg.h"
#include "Ui/dialogs/CRecordDetailsDlg.h"
#include "Ui/resultlist/CVdraListCtrl.h"
#include "Ui/resultlist/VdraListColumns.h"
#include "Ui/resultlist/VdraListGeometry.h"
#include "Ui/resultlist/VdraListLayout.h"
#include "Ui/document/VdraQuery.h"
#include "engine/core/VdraWindowMessages.h"
#include "platform/core/Trace.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ScrollBar.h"

namespace {

using namespace platform::ui;
using testing_support::findControl;
using testing_support::ScriptedModalHost;

constexpr unsigned kMarker = 0x7F00;

// The main view as far as the list sees it: records what it is sent or posted, and answers a
// sort request as the real view does, reading the direction stored with the query and clearing
// the list (which stores the flipped bits).
class FakeView final : public Window {
 public:
  struct Message {
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
  };
  std::vector<Message> messages;
  std::vector<std::string> orders;
  std::vector<std::pair<std::string, std::string>> tagRequests;
  CVdraListCtrl* list = nullptr;
  bool markerSeen = false;

  std::vector<Message> of(unsigned message) const {
    std::vector<Message> found;
    for (const auto& m : messages) {
      if (m.message == message) found.push_back(m);
    }
    return found;
  }

 protected:
  std::intptr_t onMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
    if (message == kMarker) {
      markerSeen = true;
      return 0;
    }
    messages.push_back({message, wParam, lParam});
    if (message == Vdra::WM_RESULT_SORT) {
      const auto* query = reinterpret_cast<VdraQuery*>(wParam);
      orders.push_back(VdraListColumns::orderText(query->listState->directionBits, static_cast<int>(lParam)));
      list->ClearList(false);
    }
    if (message == Vdra::WM_RESULT_ADD_TAG) {
      tagRequests.push_back(*reinterpret_cast<const CVdraListCtrl::VdraTagRequest*>(wParam));
    }
    return 0;
  }
};

void fill(VdraQuery& query, int totalRows, int loaded, const std::string& name = "Item") {
  query.totalRows = totalRows;
  query.state = 0;
  for (int i = static_cast<int>(query.resultRows.size()); i < loaded; ++i) {
    auto row = std::make_unique<VdraResultRow>();
    row->itemName = name + " " + std::to_string(i);
    row->price = "1.00";
    row->user = "ann";
    row->pageAddress = "https://shop.example/item/" + std::to_string(i);
    row->date = "2024-01-02 10:11:12";
    query.resultRows.push_back(std::move(row));
  }
  query.rowCount = loaded;
}

void mouse(QWidget* widget, QEvent::Type type, Point at, Qt::KeyboardModifiers held = Qt::NoModifier) {
  const QPointF local(at.x, at.y);
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  QMouseEvent event(type, local, widget->mapToGlobal(local),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    press ? Qt::LeftButton : Qt::NoButton, held);
  QApplication::sendEvent(widget, &event);
}

class ResultList : public ::testing::Test {
 protected:
  void SetUp() override {
    view.create(nullptr, 0, {0, 0, 640, 480});
    ASSERT_TRUE(list.Create(&view, {0, 0, 600, 419}));
    view.list = &list;
    list.SetDesktopOpener([this](const std::string& address) {
      opened.push_back(address);
      return true;
    });
    view.show();
    Application::processEvents();
    a.tabId = 1;
    b.tabId = 2;
  }
  void TearDown() override { list.ClearList(true); }

  // The middle of row `row`'s name in client coordinates (rows mode).
  Point rowPoint(int row) const {
    const VdraListGeometry& g = list.geometry();
    return {20, g.headerHeight() + g.rowHeight() * row + g.rowHeight() / 2 - list.scrollPos()};
  }
  Point clientOf(const Rect& content) const {
    return {content.left + 1, content.top + 1 + list.geometry().headerHeight() - list.scrollPos()};
  }
  // Handles the events queued so far (a marker posted now arrives after them).
  void settle() {
    view.markerSeen = false;
    view.post(kMarker);
    ASSERT_TRUE(ui_test::pumpUntil([&] { return view.markerSeen; }));
  }
  ScrollBar& scrollBar() { return *dynamic_cast<ScrollBar*>(findControl(list, CVdraListCtrl::kScrollBarId)); }

  FakeView view;
  CVdraListCtrl list;
  VdraQuery a;
  VdraQuery b;
  std::vector<std::string> opened;
};

TEST_F(ResultList, ResizeRequestsTheMissingRowsOfAPageAtOnce) {
  list.SetDisplayMode(CVdraListCtrl::kRowsMode);
  fill(a, 100, 5);
  list.ShowQuery(&a, true);
  view.messages.clear();

  list.setGeometry({0, 0, 600, 460});  // sent during the resize itself
  const auto more = view.of(Vdra::WM_RESULT_MORE);
  ASSERT_EQ(more.size(), 1u);
  EXPECT_EQ(more[0].wParam, 1u);  // the query's tab id
  EXPECT_EQ(more[0].lParam, list.pageRows() - 5);
  EXPECT_EQ(a.wanted, list.pageRows() - 5);
  EXPECT_EQ(a.offSet, 5);
  EXPECT_EQ(a.rows, 5);

  // A page that is already loaded asks for nothing.
  fill(a, 100, list.pageRows());
  list.ShowQuery(&a, false);
  view.messages.clear();
  list.setGeometry({0, 0, 600, 459});
  EXPECT_TRUE(view.of(Vdra::WM_RESULT_MORE).empty());
}

TEST_F(ResultList, ScrollingPostsTheLookAheadAndNothingOnceAllRowsArrived) {
  list.SetDisplayMode(CVdraListCtrl::kRowsMode);
  fill(a, 100, 20);
  list.ShowQuery(&a, true);
  ASSERT_TRUE(scrollBar().isVisible());
  view.messages.clear();

  QWheelEvent down(QPointF(50, 100), QPointF(50, 100), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(list.widget(), &down);
  EXPECT_EQ(list.scrollPos(), list.geometry().lineHeight());
  EXPECT_TRUE(view.of(Vdra::WM_RESULT_MORE).empty()) << "posted, not sent";
  settle();
  const auto more = view.of(Vdra::WM_RESULT_MORE);
  ASSERT_EQ(more.size(), 1u);
  EXPECT_EQ(more[0].lParam, 5);
  EXPECT_EQ(a.offSet, 20);

  // No further request while that one is outstanding.
  a.state = 4;
  list.dispatchVScroll(scroll::kLineDown, 0, &scrollBar());
  // All rows here: scrolling to the very end asks for nothing.
  fill(a, 40, 40);
  list.ShowQuery(&a, false);
  list.dispatchVScroll(scroll::kThumbPosition, list.geometry().heightOf(40), &scrollBar());
  list.dispatchVScroll(scroll::kPageDown, 0, &scrollBar());
  settle();
  EXPECT_EQ(view.of(Vdra::WM_RESULT_MORE).size(), 1u);
}

TEST_F(ResultList, HeaderClicksSortAndTheTagsColumnDoesNot) {
  list.SetDisplayMode(CVdraListCtrl::kRowsMode);
  fill(a, 10, 10);
  list.ShowQuery(&a, true);
  Window* header = findControl(list, CVdraListCtrl::kHeaderId);
  ASSERT_NE(header, nullptr);
  ASSERT_TRUE(header->isVisible());
  const int tagsX = 190 + 60 + 80 + 120 + 80 + 10;
  const int dateX = 190 + 60 + 80 + 120 + 10;
  mouse(header->widget(), QEvent::MouseButtonPress, {tagsX, 5});
  EXPECT_TRUE(view.of(Vdra::WM_RESULT_SORT).empty());

  mouse(header->widget(), QEvent::MouseButtonPress, {dateX, 5});
  list.ShowQuery(&a, true);  // the answer of the re-sort
  mouse(header->widget(), QEvent::MouseButtonDblClick, {dateX, 5});
  const auto sorts = view.of(Vdra::WM_RESULT_SORT);
  ASSERT_EQ(sorts.size(), 2u);
  EXPECT_EQ(sorts[0].wParam, reinterpret_cast<std::uintptr_t>(&a));
  EXPECT_EQ(sorts[0].lParam, VdraListColumns::kDate);
  EXPECT_EQ(view.orders, (std::vector<std::string>{"date_inserted ASC", "date_inserted DESC"}));
}

TEST_F(ResultList, MouseSelectionWithShiftCtrlDoubleClickAndContextMenu) {
  list.SetDisplayMode(CVdraListCtrl::kRowsMode);
  fill(a, 10, 10);
  list.ShowQuery(&a, true);
  QWidget* w = list.widget();
  mouse(w, QEvent::MouseButtonPress, rowPoint(1));
  mouse(w, QEvent::MouseButtonPress, rowPoint(4), Qt::ShiftModifier);
  EXPECT_EQ(list.GetSelection(true), (std::vector<int>{1, 2, 3, 4}));
  mouse(w, QEvent::MouseButtonPress, rowPoint(2), Qt::ControlModifier);
  EXPECT_EQ(list.GetSelection(true), (std::vector<int>{1, 3, 4}));

  mouse(w, QEvent::MouseButtonDblClick, rowPoint(6));
  EXPECT_EQ(list.GetSelection(true), (std::vector<int>{1, 3, 4}));

  // Over a selected row the selection stays; over another that row alone is selected. (No
  // window up the chain routes commands here, so no menu is tracked.)
  const Point at3 = rowPoint(3);
  QContextMenuEvent onSelected(QContextMenuEvent::Mouse, QPoint(at3.x, at3.y),
                               w->mapToGlobal(QPoint(at3.x, at3.y)));
  QApplication::sendEvent(w, &onSelected);
  EXPECT_EQ(list.GetSelection(true), (std::vector<int>{1, 3, 4}));
  const Point at7 = rowPoint(7);
  QContextMenuEvent onOther(QContextMenuEvent::Mouse, QPoint(at7.x, at7.y),
                            w->mapToGlobal(QPoint(at7.x, at7.y)));
  QApplication::sendEvent(w, &onOther);
  EXPECT_EQ(list.GetSelection(true), (std::vector<int>{7}));

  // Below the last row the selection empties.
  mouse(w, QEvent::MouseButtonPress, {20, 410});
  EXPECT_TRUE(list.GetSelection(true).empty());
}

TEST_F(ResultList, ArrowKeys) {
  list.SetDisplayMode(CVdraListCtrl::kRowsMode);
  fill(a, 10, 10);
  list.ShowQuery(&a, true);
  QWidget* w = list.widget();
  auto key = [&](int code, Qt::KeyboardModifiers held) {
    QKeyEvent event(QEvent::KeyPress, code, held);
    QApplication::sendEvent(w, &event);
  };
  mouse(w, QEvent::MouseButtonPress, rowPoint(0));
  key(Qt::Key_Up, Qt::NoModifier);
  EXPECT_EQ(list.GetSelection(true), (std::vector<int>{0}));
  mouse(w, QEvent::MouseButtonPress, rowPoint(3));
  key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(list.GetSelection(true), (std::vector<int>{3, 4}));
}

TEST_F(ResultList, TabsKeepScrollPositionAndSelection) {
  list.SetDisplayMode(CVdraListCtrl::kRowsMode);
  fill(a, 60, 60, "A");
  fill(b, 60, 60, "B");
  list.ShowQuery(&a, true);
  list.dispatchVScroll(scroll::kThumbPosition, 100, &scrollBar());
  mouse(list.widget(), QEvent::MouseButtonPress, rowPoint(6));
  ASSERT_EQ(list.GetSelection(true), (std::vector<int>{6}));

  list.ShowQuery(&b, true);
  EXPECT_EQ(list.scrollPos(), 0);
  EXPECT_TRUE(list.GetSelection(true).empty());
  mouse(list.widget(), QEvent::MouseButtonPress, rowPoint(2));

  list.ShowQuery(&a, true);
  EXPECT_EQ(list.scrollPos(), 100);
  EXPECT_EQ(list.GetSelection(true), (std::vector<int>{6}));
  list.ShowQuery(&b, true);
  EXPECT_EQ(list.GetSelection(true), (std::vector<int>{2}));
}

TEST_F(ResultList, ClearSelectionThenResetLeavesNothingSelected) {
  list.SetDisplayMode(CVdraListCtrl::kRowsMode);
  fill(a, 10, 10);
  fill(b, 10, 10);
  list.ShowQuery(&a, true);
  mouse(list.widget(), QEvent::MouseButtonPress, rowPoint(1));
  list.ShowQuery(&b, true);  // a's state now holds row 1
  list.ShowQuery(&a, true);
  mouse(list.widget(), QEvent::MouseButtonPress, rowPoint(2));
  // A delete: the view clears the selection and shows the query again from its start.
  list.ClearSelection();
  list.ShowQuery(&a, true);
  EXPECT_TRUE(list.GetSelection(true).empty());
}

TEST_F(ResultList, RowLinksOpenPagesAndAddTags) {
  list.SetDisplayMode(CVdraListCtrl::kRowsMode);
  fill(a, 4, 4);
  a.resultRows[2]->pageAddress = "javascript:alert(1)";
  a.resultRows[3]->pageAddress = "file:///etc/passwd";
  list.ShowQuery(&a, true);
  QWidget* w = list.widget();
  for (int row = 0; row < 4; ++row)
    mouse(w, QEvent::MouseButtonPress, clientOf(list.rowLayout(row)->website));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://shop.example/item/0", "https://shop.example/item/1"}));
  EXPECT_TRUE(list.GetSelection(true).empty()) << "a link is not a selection";

  ScriptedModalHost host;
  host.dialogScript = [](Dialog& d) {
    dynamic_cast<Edit*>(findControl(d, CAddTagDlg::kTagEdit))->setText("green");
    dynamic_cast<Button*>(findControl(d, result::kOk))->click();
    return result::kCancel;
  };
  mouse(w, QEvent::MouseButtonPress, clientOf(list.rowLayout(1)->add));
  ASSERT_EQ(view.tagRequests.size(), 1u);
  EXPECT_EQ(view.tagRequests[0], (std::pair<std::string, std::string>{"Item 1", "green"}));
  EXPECT_EQ(a.resultRows[1]->tags, (std::vector<std::string>{"green"}));
  EXPECT_FALSE(list.rowLayout(1)->tagsMore.isEmpty());
}

TEST_F(ResultList, DetailsEndingWithWebsiteOrAddTag) {
  fill(a, 3, 3);  // tiles mode: every tile has its "Show All Details" link
  list.ShowQuery(&a, true);
  QWidget* w = list.widget();
  ScriptedModalHost host;
  int detailsCode = CRecordDetailsDlg::kWebsite;
  std::vector<std::string> dialogs;
  host.dialogScript = [&](Dialog& d) {
    if (dynamic_cast<CRecordDetailsDlg*>(&d) != nullptr) {
      dialogs.push_back("details");
      return detailsCode;
    }
    dialogs.push_back("tag");
    return static_cast<int>(result::kCancel);
  };
  mouse(w, QEvent::MouseButtonPress, clientOf(list.rowLayout(1)->details));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://shop.example/item/1"}));
  detailsCode = CRecordDetailsDlg::kAddTag;
  mouse(w, QEvent::MouseButtonDblClick, clientOf(list.rowLayout(2)->details));
  EXPECT_EQ(dialogs, (std::vector<std::string>{"details", "details", "tag"}));
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(view.tagRequests.empty()) << "a cancelled tag dialog sends nothing";
}

TEST_F(ResultList, PopupShowsAfterRestingAndItsLinksHitRelativeToIt) {
  std::vector<std::string> traces;
  const auto previous = platform::setTraceSink([&](std::string_view line) { traces.emplace_back(line); });
  list.SetDisplayMode(CVdraListCtrl::kRowsMode);
  fill(a, 10, 10);
  list.ShowQuery(&a, true);
  mouse(list.widget(), QEvent::MouseMove, clientOf(list.rowLayout(3)->name));
  ASSERT_TRUE(ui_test::pumpUntil([&] { return list.hoverRow() == 3; }));
  platform::setTraceSink(previous);
  EXPECT_EQ(std::count(traces.begin(), traces.end(), "CVdraListCtrl::OnMouseHover\n"), 1);
  const Rect popup = list.hoverRect();
  EXPECT_EQ(popup.left, 190);
  EXPECT_EQ(popup.width(), 403);

  const Rect link = list.popupLayout().website;
  mouse(list.widget(), QEvent::MouseButtonPress, {popup.left + link.left + 1, popup.top + link.top + 1});
  EXPECT_EQ(opened, (std::vector<std::string>{"https://shop.example/item/3"}));
  EXPECT_EQ(list.hoverRow(), -1);
}

TEST_F(ResultList, TraceOnResizeAndHeaderOnlyInRowsModeWithAQuery) {
  std::vector<std::string> traces;
  const auto previous = platform::setTraceSink([&](std::string_view line) { traces.emplace_back(line); });
  list.setGeometry({0, 0, 500, 300});
  platform::setTraceSink(previous);
  EXPECT_NE(std::find(traces.begin(), traces.end(), "in CVdraListCtrl::OnSize cx=500 cy=300\n"),
            traces.end());

  Window* header = findControl(list, CVdraListCtrl::kHeaderId);
  fill(a, 3, 3);
  list.ShowQuery(&a, true);
  EXPECT_FALSE(header->isVisible());  // tiles
  list.SetDisplayMode(CVdraListCtrl::kRowsMode);
  EXPECT_TRUE(header->isVisible());
  EXPECT_EQ(list.geometry().headerHeight(), 19);
  list.ClearList(true);
  EXPECT_FALSE(header->isVisible());
  EXPECT_EQ(list.query(), nullptr);
}

TEST_F(ResultList, PaintsThroughItsSurfaceWithTheSelectionBlended) {
  list.SetDisplayMode(CVdraListCtrl::kRowsMode);
  fill(a, 6, 6);
  list.ShowQuery(&a, true);
  mouse(list.widget(), QEvent::MouseButtonPress, rowPoint(1));
  const QImage image = list.widget()->grab().toImage();
  const int y = rowPoint(1).y;
  const QColor selected = image.pixelColor(560, y);
  EXPECT_NEAR(selected.red(), 214, 2);
  EXPECT_NEAR(selected.blue(), 194, 2);
  EXPECT_EQ(image.pixelColor(560, rowPoint(3).y), QColor(Qt::white));
  // The header's own colours.
  EXPECT_EQ(image.pixelColor(150, 3), QColor(242, 238, 235));
}

}  // namespace
