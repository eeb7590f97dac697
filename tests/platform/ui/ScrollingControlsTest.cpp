// The list box, the scroll bar, wheel messages and the combo box's rectangle.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ScrollBar.h"

namespace {

using namespace platform::ui;

// A top-level window that records what its children tell it and answers colour requests for
// scroll bars as the result list does.
class Parent : public Window {
 public:
  struct Scroll {
    int code;
    int position;
    friend bool operator==(const Scroll&, const Scroll&) = default;
  };
  std::vector<std::pair<int, int>> commands;  // id, code
  std::vector<Scroll> scrolls;
  std::vector<int> wheels;
  std::optional<ControlColors> scrollBarColors;

 protected:
  bool onCommand(int id, int code, Window*) override {
    commands.emplace_back(id, code);
    return true;
  }
  void onVScroll(int code, int position, Window*) override { scrolls.push_back({code, position}); }
  bool onMouseWheel(int delta, Point) override {
    wheels.push_back(delta);
    return true;
  }
  std::optional<ControlColors> controlColors(const Window& child) override {
    if (child.kind() == ControlKind::ScrollBar) return scrollBarColors;
    return std::nullopt;
  }
};

struct ScrollingControls : testing::Test {
  Parent parent;
  void SetUp() override {
    ASSERT_TRUE(parent.create(nullptr, 0, {0, 0, 400, 400}));
    parent.show();
  }
};

std::vector<std::string> entries(const ListBox& box) {
  std::vector<std::string> texts;
  for (int i = 0; i < box.count(); ++i) texts.push_back(box.itemText(i));
  return texts;
}

TEST_F(ScrollingControls, SortedListBoxOrdersByBytesAndUnsortedKeepsAddingOrder) {
  struct Case {
    bool sorted;
    std::vector<std::string> added;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {true, {"B", "a", "A"}, {"A", "B", "a"}},
      {true, {"bob", "Bob", "bob", "alice"}, {"Bob", "alice", "bob", "bob"}},  // duplicates stay
      {false, {"B", "a", "A"}, {"B", "a", "A"}},
  };
  for (const Case& c : cases) {
    ListBox box;
    box.setSorted(c.sorted);
    ASSERT_TRUE(box.create(&parent, 1050, {10, 10, 200, 120}));
    for (const auto& text : c.added) box.addString(text);
    EXPECT_EQ(entries(box), c.expected);
  }
}

TEST_F(ScrollingControls, ListBoxNotifiesTheUsersSelectionOnly) {
  ListBox box;
  box.setSorted(true);
  box.setNotify(true);
  ASSERT_TRUE(box.create(&parent, 1050, {10, 10, 200, 120}));
  for (const char* text : {"carol", "alice", "bob"}) box.addString(text);
  EXPECT_EQ(box.currentSelection(), ListBox::kError);

  box.setCurrentSelection(2);
  EXPECT_EQ(box.currentSelection(), 2);
  EXPECT_TRUE(parent.commands.empty()) << "the program's own selection raises nothing";

  auto* list = qobject_cast<QListWidget*>(box.widget());
  const QRect second = list->visualItemRect(list->item(1));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
  EXPECT_EQ(box.currentSelection(), 1);
  ASSERT_EQ(parent.commands.size(), 1u);
  EXPECT_EQ(parent.commands[0], (std::pair{1050, notify::kSelChange}));

  EXPECT_EQ(box.deleteString(1), 2);
  EXPECT_EQ(box.currentSelection(), ListBox::kError) << "the selected entry went";
  EXPECT_EQ(entries(box), (std::vector<std::string>{"alice", "carol"}));
  EXPECT_EQ(box.deleteString(5), ListBox::kError);
  EXPECT_EQ(parent.commands.size(), 1u);
}

// Where a scroll bar's part lies, in its own coordinates.
QPoint partCentre(QScrollBar* bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = Qt::Vertical;
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.pageStep = bar->pageStep();
  option.singleStep = bar->singleStep();
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

TEST_F(ScrollingControls, ScrollBarReportsCodesAndMovesOnlyWhenTheParentSaysSo) {
  ScrollBar bar;
  ASSERT_TRUE(bar.create(&parent, 102, {380, 0, 380 + ScrollBar::standardWidth(), 300}));
  bar.setRange(0, 1000, 300);
  EXPECT_EQ(bar.maximumPosition(), 701) << "the desktop's range: the page ends on the last unit";
  auto* qbar = qobject_cast<QScrollBar*>(bar.widget());

  struct Case {
    QStyle::SubControl part;
    int code;
  };
  const Case cases[] = {{QStyle::SC_ScrollBarAddLine, scroll::kLineDown},
                        {QStyle::SC_ScrollBarAddPage, scroll::kPageDown}};
  for (const Case& c : cases) {
    parent.scrolls.clear();
    QTest::mouseClick(qbar, Qt::LeftButton, Qt::NoModifier, partCentre(qbar, c.part));
    ASSERT_FALSE(parent.scrolls.empty());
    EXPECT_EQ(parent.scrolls.front(), (Parent::Scroll{c.code, 0}));
    EXPECT_EQ(bar.position(), 0);
    EXPECT_EQ(qbar->value(), 0) << "the bar does not move by itself";
  }

  bar.setPosition(250);
  EXPECT_EQ(qbar->value(), 250);
  parent.scrolls.clear();
  QTest::mouseClick(qbar, Qt::LeftButton, Qt::NoModifier, partCentre(qbar, QStyle::SC_ScrollBarSubLine));
  ASSERT_FALSE(parent.scrolls.empty());
  EXPECT_EQ(parent.scrolls.front(), (Parent::Scroll{scroll::kLineUp, 250}));
  bar.setPosition(5000);
  EXPECT_EQ(bar.position(), 701);
}

TEST_F(ScrollingControls, ScrollBarPaintsItsTroughWithTheBrushItsParentReturns) {
  const Color requested = Color::rgb(221, 212, 203);
  parent.scrollBarColors = ControlColors{Color::rgb(0, 0, 0), requested};
  ScrollBar bar;
  const int width = ScrollBar::standardWidth();
  ASSERT_TRUE(bar.create(&parent, 102, {300, 0, 300 + width, 300}));
  bar.setRange(0, 10000, 100);  // a small thumb at the top
  bar.setEnabled(false);        // disabled but visible, as a dialog with nothing to scroll has it
  EXPECT_TRUE(bar.isVisible());
  const auto trough = [&](ScrollBar& target) {
    return target.widget()->grab().toImage().pixelColor(width / 2, 200);
  };
  EXPECT_EQ(trough(bar), QColor(221, 212, 203));
  const QImage painted = bar.widget()->grab().toImage();
  int others = 0;
  for (int y = 0; y < painted.height(); ++y)
    others += painted.pixelColor(width / 2, y) != QColor(221, 212, 203) ? 1 : 0;
  EXPECT_GT(others, 10) << "the arrows and the thumb are drawn over the trough";

  parent.scrollBarColors = ControlColors{Color::rgb(0, 0, 0), Color::rgb(10, 20, 30)};
  EXPECT_EQ(trough(bar), QColor(10, 20, 30)) << "asked again on every paint";

  parent.scrollBarColors.reset();
  ScrollBar plain;
  ASSERT_TRUE(plain.create(&parent, 103, {340, 0, 340 + width, 300}));
  plain.setRange(0, 10000, 100);
  EXPECT_NE(trough(plain), QColor(10, 20, 30));
  EXPECT_NE(trough(plain), QColor(221, 212, 203));
}

TEST_F(ScrollingControls, WheelMessagesReachTheWindowAndPassOverAScrollBarToItsParent) {
  ScrollBar bar;
  ASSERT_TRUE(bar.create(&parent, 102, {300, 0, 300 + ScrollBar::standardWidth(), 300}));
  bar.setRange(0, 1000, 100);
  const auto wheel = [](QWidget* target, int delta) {
    QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
  };
  wheel(parent.widget(), 120);
  wheel(bar.widget(), -240);
  EXPECT_EQ(parent.wheels, (std::vector<int>{120, -240}));
  EXPECT_EQ(bar.position(), 0) << "the bar leaves the scrolling to its parent";
}

TEST_F(ScrollingControls, ComboBoxRectangleIncludesItsDropDownList) {
  for (bool withEdit : {true, false}) {
    ComboBox box(withEdit);
    ASSERT_TRUE(box.create(&parent, 1046, {10, 20, 150, 220}));
    const int natural = box.widget()->sizeHint().height();
    EXPECT_EQ(box.geometry(), (Rect{10, 20, 150, 20 + natural})) << "the box keeps its natural height";
    const int listed = qobject_cast<QComboBox*>(box.widget())->maxVisibleItems();
    EXPECT_GT(listed, 3);
    EXPECT_LT(listed, 200 / 8);
  }
}

}  // namespace
