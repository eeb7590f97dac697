// Check boxes, radio buttons and group boxes: what a click changes and when the parent hears
// of it.
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/CheckBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/RadioButton.h"

namespace {

using namespace platform::ui;

// A top-level window that notes its children's commands with the states they saw.
class Parent : public Window {
 public:
  std::vector<std::pair<int, int>> commands;  // id, code
  std::vector<int> checksSeen;                // the clicked control's check when it was heard
  std::vector<RadioButton*> radios;
  CheckBox* box = nullptr;

 protected:
  bool onCommand(int id, int code, Window* source) override {
    commands.emplace_back(id, code);
    if (auto* radio = dynamic_cast<RadioButton*>(source)) checksSeen.push_back(radio->getCheck());
    if (source == box) checksSeen.push_back(box->getCheck());
    return true;
  }
};

void clickWithMouse(Window& control) {
  QTest::mouseClick(control.widget(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(5, control.clientRect().height() / 2));
}

TEST(CheckControls, CheckBoxTogglesBeforeTheParentHears) {
  Parent parent;
  parent.create(nullptr, 0, {0, 0, 300, 200});
  CheckBox box;
  parent.box = &box;
  box.create(&parent, 1082, {10, 10, 250, 30}, "Start vindara upon windows launch");
  parent.show();
  EXPECT_EQ(box.text(), "Start vindara upon windows launch");
  EXPECT_EQ(box.kind(), ControlKind::Button);

  box.setCheck(1);
  EXPECT_TRUE(parent.commands.empty());  // the program's changes tell nobody
  box.setCheck(2);                       // only 1 ticks
  EXPECT_EQ(box.getCheck(), 0);

  clickWithMouse(box);
  clickWithMouse(box);
  EXPECT_EQ(parent.commands,
            (std::vector<std::pair<int, int>>{{1082, notify::kClicked}, {1082, notify::kClicked}}));
  EXPECT_EQ(parent.checksSeen, (std::vector<int>{1, 0}));

  box.setEnabled(false);
  box.click();
  EXPECT_EQ(parent.commands.size(), 2u);
}

TEST(CheckControls, RadioButtonsOfOneParentAreOneGroup) {
  Parent parent;
  parent.create(nullptr, 0, {0, 0, 300, 200});
  RadioButton first, second, third;
  first.create(&parent, 1083, {10, 10, 250, 30}, "Direct connection to the internet");
  second.create(&parent, 1084, {10, 40, 250, 70}, "Auto-detect proxy settings for this network");
  third.create(&parent, 1085, {10, 80, 250, 110}, "Manual proxy configuration");
  parent.show();

  // The program may tick several or none; only the user's click makes the group exclusive.
  first.setCheck(1);
  third.setCheck(1);
  EXPECT_TRUE(parent.commands.empty());
  EXPECT_EQ(checkedIndex({&first, &second, &third}), 0);

  clickWithMouse(second);
  EXPECT_EQ(checkedIndex({&first, &second, &third}), 1);
  EXPECT_EQ(first.getCheck() + third.getCheck(), 0);

  // A click on the ticked button keeps it ticked and is still reported.
  clickWithMouse(second);
  EXPECT_EQ(second.getCheck(), 1);
  EXPECT_EQ(parent.commands,
            (std::vector<std::pair<int, int>>{{1084, notify::kClicked}, {1084, notify::kClicked}}));
  EXPECT_EQ(parent.checksSeen, (std::vector<int>{1, 1}));

  second.setCheck(0);
  EXPECT_EQ(checkedIndex({&first, &second, &third}), -1);
}

TEST(CheckControls, GroupBoxFramesControlsWithoutTakingTheirClicks) {
  Parent parent;
  parent.create(nullptr, 0, {0, 0, 300, 200});
  GroupBox group;
  group.create(&parent, -1, {5, 5, 290, 190}, "Proxy Options");
  RadioButton inside;
  inside.create(&parent, 1089, {20, 30, 250, 60}, "Automatic proxy configuration URL:");
  parent.show();
  EXPECT_EQ(group.text(), "Proxy Options");

  QWidget* hit = parent.widget()->childAt(QPoint(30, 45));
  EXPECT_EQ(hit, inside.widget());
  // Points of the frame's inside that hold no control reach the parent, not the box.
  EXPECT_NE(parent.widget()->childAt(QPoint(150, 150)), group.widget());
}

}  // namespace
