#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include "RecordingDrawContext.h"
#include "../UiTestSupport.h"
#include "Ui/controls/CImageButton.h"
#include "Ui/controls/CVdraAdvSearchLabel.h"
#include "Ui/controls/CVdraButton.h"
#include "Ui/controls/CVdraCheckBox.h"
#include "Ui/controls/CVdraDialog.h"
#include "Ui/controls/CVdraStatusBarCtrl.h"
#include "Ui/controls/CVdraTabCtrl.h"
#include "Ui/controls/Picture.h"
#include "Ui/controls/UiColors.h"
#include "platform/ui/Edit.h"
#include "platform/ui/PainterContext.h"
#include "platform/ui/Static.h"

namespace {

using namespace platform::ui;
using testing_support::RecordingDrawContext;
using testing_support::RecordingParent;
using testing_support::sendMouse;

// The controls' drawing, reachable from the tests.
struct TestButton : CVdraButton {
  using CVdraButton::onDrawItem;
};
struct TestImageButton : CImageButton {
  using CImageButton::onDrawItem;
};
struct TestLabel : CVdraAdvSearchLabel {
  using CVdraAdvSearchLabel::onPaint;
};
struct TestStatusBar : CVdraStatusBarCtrl {
  using CVdraStatusBarCtrl::onDrawItem;
};

struct Controls : testing::Test {
  RecordingParent parent;
  void SetUp() override {
    ASSERT_TRUE(parent.create(nullptr, 0, {0, 0, 900, 300}));
    parent.show();
  }
};

// A parent that notes how the check box stood each time it heard of it.
class CheckBoxParent : public RecordingParent {
 public:
  CVdraCheckBox box;
  std::vector<std::pair<int, int>> heard;  // notification code, the box's check then

 protected:
  bool onCommand(int id, int code, Window* source) override {
    heard.emplace_back(code, box.GetCheck());
    return RecordingParent::onCommand(id, code, source);
  }
};

TEST(CheckBoxInput, TogglesOnEachClickBeforeTheParentHears) {
  using testing_support::Gesture;
  struct Case {
    Gesture gesture;
    bool toggled;
    std::vector<int> heard;  // codes; the box had toggled once for each before the parent heard
  };
  const Case cases[] = {
      {Gesture::Click, true, {notify::kClicked}},
      {Gesture::DoubleClick, false, {notify::kClicked, notify::kDoubleClicked}},
      {Gesture::Space, true, {notify::kClicked}},
      {Gesture::HeldSpace, true, {notify::kClicked}},  // the key's auto-repeats do not click
      {Gesture::HeldSpaceMissed, true, {notify::kClicked}},
      {Gesture::SpaceTwiceAtOnce, false, {notify::kClicked, notify::kClicked}},  // no hold: no repeat
      {Gesture::PressDraggedOff, false, {}},
  };
  for (const Case& c : cases) {
    for (const int before : {0, 1}) {
      SCOPED_TRACE(testing::Message() << testing_support::nameOf(c.gesture) << " on " << before);
      CheckBoxParent parent;
      ASSERT_TRUE(parent.create(nullptr, 0, {0, 0, 400, 100}));
      ASSERT_TRUE(parent.box.create(&parent, 1020, {10, 10, 200, 30}, "Do not show this message again."));
      parent.show();
      parent.box.SetCheck(before);
      testing_support::perform(parent, parent.box, c.gesture);
      EXPECT_EQ(parent.box.GetCheck(), c.toggled ? 1 - before : before);
      std::vector<std::pair<int, int>> expected;
      int check = before;
      for (const int code : c.heard) expected.emplace_back(code, check = 1 - check);
      EXPECT_EQ(parent.heard, expected);
      EXPECT_FALSE(parent.box.isPressed());
    }
  }
}

TEST_F(Controls, CheckBoxIsCheckedOnlyByOne) {
  CVdraCheckBox box;
  ASSERT_TRUE(box.create(&parent, 1020, {10, 10, 200, 30}, "Do not show this message again."));
  box.SetCheck(2);
  EXPECT_EQ(box.GetCheck(), 0) << "only 1 checks";
  box.SetCheck(1);
  EXPECT_EQ(box.GetCheck(), 1);
}

TEST_F(Controls, DisabledButtonsShowEmbossedTextOrTheirNormalBitmap) {
  TestButton button;
  ASSERT_TRUE(button.create(&parent, 1, {0, 0, 80, 24}, "Save"));
  RecordingDrawContext dc;
  DrawItem item;
  item.rect = {0, 0, 80, 24};
  item.text = "Save";
  item.disabled = true;
  button.onDrawItem(dc, item);
  ASSERT_EQ(dc.texts.size(), 1u);
  EXPECT_EQ(dc.texts[0].text, "(disabled)Save");
  EXPECT_EQ(dc.fills.at(0).rect, (Rect{3, 3, 77, 21})) << "face: border and 2 more pixels in";
  EXPECT_EQ(dc.fills.at(0).color, Vdra::colors::kPanelBackground);

  TestImageButton image;
  ASSERT_TRUE(image.create(&parent, 104, {0, 0, 74, 22}));
  image.setOwnerDraw(true);
  EXPECT_FALSE(image.LoadBitmaps(0, 145));
  ASSERT_TRUE(image.LoadBitmaps(163, 145, 147, 143));  // normal 12 x 14, the others 74 x 22
  RecordingDrawContext dc2;
  item.rect = {0, 0, 74, 22};
  item.selected = true;
  image.onDrawItem(dc2, item);
  item.disabled = false;
  image.onDrawItem(dc2, item);
  ASSERT_EQ(dc2.blits.size(), 2u);
  EXPECT_EQ(dc2.blits[0].source, (Size{12, 14})) << "disabled: normal, even while pressed";
  EXPECT_EQ(dc2.blits[1].source, (Size{74, 22})) << "pressed";
  EXPECT_FALSE(image.LoadBitmaps(163, 9999)) << "a bitmap that is missing";
}

TEST_F(Controls, ImageButtonHoverFollowsTheMouse) {
  CImageButton button;
  ASSERT_TRUE(button.create(&parent, 104, {0, 0, 74, 22}));
  button.setOwnerDraw(true);
  ASSERT_TRUE(button.LoadBitmaps(145, 146, 147));
  sendMouse(button.widget(), QEvent::MouseMove, {3, 3});
  EXPECT_TRUE(button.hovering());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(button.widget(), &leave);
  EXPECT_FALSE(button.hovering());
  QApplication::sendEvent(button.widget(), &leave);  // no second notice without a new move
  EXPECT_FALSE(button.hovering());
}

TEST_F(Controls, AdvancedSearchLabelBlendsItsOverlayOnlyWhileHovered) {
  TestLabel label;
  ASSERT_TRUE(label.create(&parent, 105, {300, 60, 420, 76}, "Advanced Search"));
  label.setNotify(true);
  const qint64 first = label.overlay().image().cacheKey();
  EXPECT_EQ(label.overlay().size(), (Size{120, 16}));
  EXPECT_EQ(label.overlay().pixel(0, 0), Color::rgb(0x66, 0x99, 0x99));
  label.setGeometry({310, 60, 430, 76});  // moved, same size
  EXPECT_EQ(label.overlay().image().cacheKey(), first);
  label.setGeometry({310, 60, 440, 76});
  EXPECT_NE(label.overlay().image().cacheKey(), first);
  EXPECT_EQ(label.overlay().size(), (Size{130, 16}));

  RecordingDrawContext plain;
  label.onPaint(plain);
  EXPECT_TRUE(plain.blits.empty());
  ASSERT_EQ(plain.lines.size(), 1u);
  EXPECT_EQ(plain.lines[0].to.x, 130) << "underline as wide as the label";

  sendMouse(label.widget(), QEvent::MouseMove, {4, 4});
  ASSERT_TRUE(label.hovering());
  RecordingDrawContext hovered;
  label.onPaint(hovered);
  ASSERT_EQ(hovered.blits.size(), 1u);
  EXPECT_EQ(hovered.blits[0].alpha, 102);
  EXPECT_EQ(hovered.blits[0].target, (Rect{0, 0, 130, 16}));
}

TEST_F(Controls, StatusBarPartsAreWidenedAndDrawnAsTheMainViewExpects) {
  TestStatusBar bar;
  const int right = 892;  // cx - 8 with cx 900
  ASSERT_TRUE(bar.create(&parent, 106, {8, 254, right, 277}));
  ASSERT_TRUE(bar.setParts({right - 8 - 490, right - 8 - 290, -1}));
  bar.SetLeftText("someone");
  const Rect client = bar.clientRect();
  EXPECT_EQ(bar.drawRect(0).left, 0);
  EXPECT_EQ(bar.drawRect(0).bottom, client.bottom);
  EXPECT_EQ(bar.drawRect(1).left, bar.partRect(1).left - 4);
  EXPECT_EQ(bar.drawRect(1).right, bar.partRect(1).right + 4);
  EXPECT_EQ(bar.drawRect(2).right, client.right);

  RecordingDrawContext dc;
  DrawItem item;
  item.itemId = 0;
  item.text = "42 new";
  bar.onDrawItem(dc, item);
  const Rect part0 = bar.drawRect(0);
  ASSERT_EQ(dc.texts.size(), 2u);
  EXPECT_EQ(dc.texts[0].rect.left, part0.right - 205);
  EXPECT_TRUE(dc.texts[0].flags & text::kCenter);
  EXPECT_EQ(dc.texts[1].text, "someone");
  EXPECT_EQ(dc.texts[1].rect.left, part0.left + 12);
  EXPECT_TRUE(dc.texts[1].flags & text::kEndEllipsis);
  EXPECT_EQ(dc.texts[1].color, Vdra::colors::kListText);

  for (const auto& [textOfPart, middle] :
       {std::pair{"busy", Color::rgb(0xF0, 0xF0, 0xF0)}, std::pair{"", Vdra::colors::kWhite}}) {
    RecordingDrawContext part1;
    item.itemId = 1;
    item.text = textOfPart;
    bar.onDrawItem(part1, item);
    EXPECT_TRUE(part1.texts.empty()) << "part 1 shows no text";
    ASSERT_EQ(part1.fills.size(), 3u);
    EXPECT_EQ(part1.fills[0].color, middle);
  }
}

struct TabFixture : Controls {
  CVdraTabCtrl tabs;
  void SetUp() override {
    Controls::SetUp();
    ASSERT_TRUE(tabs.create(&parent, 102, {6, 18, 438, 36}));
    tabs.setItemSize({130, 18});
    tabs.insertItem(0, {"first", 0, 0});
    tabs.insertItem(1, {"second", 0, 0});
    tabs.insertItem(2, {"third", -1, 0});
    tabs.setCurrentSelection(0);
  }
};

using TabCtrl = TabFixture;

TEST_F(TabCtrl, HitTestFindsTabsAndTheirCloseBoxes) {
  struct Case {
    Point at;
    int tab;
    bool onClose;
  } const cases[] = {
      {{5, 10}, 0, false},    {{120, 10}, 0, true},  // current tab: raised 2, box (117, 2)-(129, 16)
      {{120, 17}, 0, false},                         // below its box
      {{250, 10}, 1, true},                          // other tab: box (247, 2)-(259, 16)
      {{250, 16}, 1, false},  {{200, 10}, 1, false}, {{380, 10}, 2, false},  // image -1: no close box
      {{420, 10}, -1, false},                                                // beyond the last tab
      {{1, 10}, -1, false},
  };
  for (const auto& c : cases) {
    unsigned flags = CVdraTabCtrl::kOnCloseBox;
    EXPECT_EQ(tabs.HitTest(c.at, &flags), c.tab) << c.at.x << "," << c.at.y;
    EXPECT_EQ(bool(flags & CVdraTabCtrl::kOnCloseBox), c.onClose) << c.at.x << "," << c.at.y;
  }
}

TEST_F(TabCtrl, CloseBoxLightsUpOnlyUnderTheMouse) {
  const Bitmap& normal = Picture::LoadBitmapResource(CVdraTabCtrl::kCloseBitmap);
  const Bitmap& hot = Picture::LoadBitmapResource(CVdraTabCtrl::kCloseHotBitmap);
  ASSERT_FALSE(normal.isNull());
  ASSERT_FALSE(hot.isNull());
  const auto boxPixel = [&](int tab) {
    const QImage shot = tabs.widget()->grab().toImage();
    const Rect box = tabs.closeBoxRect(tab);
    return Color::rgb(static_cast<std::uint8_t>(qRed(shot.pixel(box.left + 6, box.top + 7))),
                      static_cast<std::uint8_t>(qGreen(shot.pixel(box.left + 6, box.top + 7))),
                      static_cast<std::uint8_t>(qBlue(shot.pixel(box.left + 6, box.top + 7))));
  };
  ASSERT_NE(normal.pixel(6, 7), hot.pixel(6, 7));
  EXPECT_EQ(boxPixel(1), normal.pixel(6, 7));

  sendMouse(tabs.widget(), QEvent::MouseMove, {250, 10});
  EXPECT_EQ(tabs.hoveredItem(), 1);
  EXPECT_TRUE(tabs.overCloseBox());
  EXPECT_EQ(boxPixel(1), hot.pixel(6, 7));
  EXPECT_EQ(boxPixel(0), normal.pixel(6, 7)) << "only that very box";

  sendMouse(tabs.widget(), QEvent::MouseMove, {200, 10});
  EXPECT_EQ(tabs.hoveredItem(), 1);
  EXPECT_FALSE(tabs.overCloseBox());
  EXPECT_EQ(boxPixel(1), normal.pixel(6, 7));

  sendMouse(tabs.widget(), QEvent::MouseMove, {120, 10});
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(tabs.widget(), &leave);
  EXPECT_EQ(tabs.hoveredItem(), -1);
  EXPECT_FALSE(tabs.overCloseBox());
}

TEST_F(TabCtrl, ClicksSelectAndScrollArrowsReachTheParent) {
  sendMouse(tabs.widget(), QEvent::MouseButtonPress, {200, 10});
  sendMouse(tabs.widget(), QEvent::MouseButtonRelease, {200, 10});
  EXPECT_EQ(tabs.currentSelection(), 1);
  ASSERT_EQ(parent.commands.size(), 2u);
  EXPECT_EQ(parent.commands[0].code, notify::kSelChange);
  EXPECT_EQ(parent.commands[1].code, notify::kTabClick);

  EXPECT_EQ(tabs.scrollArrows(), nullptr) << "three tabs fit";
  for (int i = 0; i < 3; ++i) tabs.insertItem(tabs.itemCount(), {"more", 0, 0});
  Window* arrows = tabs.scrollArrows();
  ASSERT_NE(arrows, nullptr);
  EXPECT_TRUE(arrows->geometry().contains({432 - 16, 9})) << "16 left of the right edge, half height";
  sendMouse(arrows->widget(), QEvent::MouseButtonPress, {arrows->clientRect().width() - 4, 4});
  ASSERT_EQ(parent.hscrolls.size(), 1u);
  EXPECT_EQ(parent.hscrolls[0], (std::pair<int, int>{scroll::kThumbPosition, 1}));
  EXPECT_EQ(tabs.firstVisible(), 1);
  EXPECT_EQ(tabs.itemRect(0).right, 2) << "scrolled out to the left";
}

TEST(VdraDialog, ColoursChildrenByKindAndMeasuresItsFont) {
  CVdraDialog dialog;
  ASSERT_TRUE(dialog.prepare());
  Edit edit;
  Static label;
  ASSERT_TRUE(edit.create(&dialog, 1016, {10, 10, 100, 30}));
  ASSERT_TRUE(label.create(&dialog, 1017, {10, 40, 100, 60}, "User name"));
  const auto editColors = dialog.colorsFor(edit);
  const auto labelColors = dialog.colorsFor(label);
  ASSERT_TRUE(editColors && labelColors);
  EXPECT_EQ(editColors->text, Vdra::colors::kListText);
  EXPECT_EQ(editColors->background, Vdra::colors::kWhite);
  EXPECT_EQ(labelColors->text, Vdra::colors::kPanelText);
  EXPECT_EQ(labelColors->background, Vdra::colors::kPanelBackground);

  FontSpec big;
  big.pointSize = 14;
  dialog.setFont(big);
  const TextMetrics m = measureFont(big);
  EXPECT_EQ(dialog.lineHeight(), m.height + m.externalLeading);
  EXPECT_EQ(dialog.charWidth(), m.averageCharWidth);
  EXPECT_GT(dialog.lineHeight(), 0);
}

}  // namespace
