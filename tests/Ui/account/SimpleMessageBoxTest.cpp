// The program's simple message box: its caption, its own copy of the text, the information icon
// beside the text, OK.
#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

#include "ModalLoop.h"
#include "ScriptedModalHost.h"
#include "../UiTestSupport.h"
#include "Ui/account/VdraAccountDialogs.h"
#include "Ui/controls/UiColors.h"
#include "platform/draw/Bitmap.h"
#include "platform/ui/Button.h"

namespace {

using namespace platform::ui;

TEST(SimpleMessageBox, ShowsItsOwnCopyOfTheTextAndEndsWithOk) {
  testing_support::ScriptedModalHost host;
  std::string text = "Please login or enable capture";
  VdraSimpleMessageBox box(text, nullptr);
  text = "changed by the caller";
  host.dialogScript = [](Dialog& d) {
    EXPECT_EQ(d.text(), "vindara help message");
    EXPECT_EQ(testing_support::findControl(d, VdraSimpleMessageBox::kText)->text(),
              "Please login or enable capture");
    static_cast<Button*>(testing_support::findControl(d, result::kOk))->click();
    return result::kCancel;
  };
  EXPECT_EQ(box.doModal(), result::kOk);
}

// On screen: the desktop's information icon at the text area's top-left, the text starting
// right of it (the icon's width and a gap further), and the text still the area's accessible
// name, where screen readers and desktop tests find the box.
TEST(SimpleMessageBox, DrawsTheInformationIconWithTheTextRightOfIt) {
  const QImage icon = messageBoxIcon(MessageIcon::Information).image();
  ASSERT_FALSE(icon.isNull());
  const int iconWidth = icon.width();
  QImage shot;
  QString accessibleName;
  testing_support::whenDialogRuns<VdraSimpleMessageBox>([&](VdraSimpleMessageBox& box) {
    QWidget* area = testing_support::findControl(box, VdraSimpleMessageBox::kText)->widget();
    shot = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    accessibleName = area->accessibleName();
    box.endDialog(result::kOk);
  });
  VdraSimpleMessageBox("WORKS!", nullptr).doModal();
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(accessibleName, "WORKS!");

  int opaque = 0;
  int differing = 0;
  for (int y = 0; y < iconWidth; ++y) {
    for (int x = 0; x < iconWidth; ++x) {
      if (qAlpha(icon.pixel(x, y)) != 255) continue;
      ++opaque;
      if ((shot.pixel(x, y) & 0xFFFFFF) != (icon.pixel(x, y) & 0xFFFFFF)) ++differing;
    }
  }
  EXPECT_GT(opaque, iconWidth * iconWidth / 4);
  EXPECT_EQ(differing, 0) << "of " << opaque << " opaque pixels of the icon";

  // The text's first column: the leftmost one right of the icon that is not the panel's colour.
  const Color panel = Vdra::colors::kPanelBackground;
  const QRgb background = qRgb(panel.r, panel.g, panel.b);
  int textLeft = -1;
  for (int x = iconWidth; x < shot.width() && textLeft < 0; ++x) {
    for (int y = 0; y < shot.height(); ++y) {
      if ((shot.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) {
        textLeft = x;
        break;
      }
    }
  }
  EXPECT_GE(textLeft, iconWidth + VdraSimpleMessageBox::kIconGap);
  EXPECT_LE(textLeft, iconWidth + VdraSimpleMessageBox::kIconGap + 3);  // the first letter's bearing
}

// The box opens with the focus on OK, and Enter there closes it.
TEST(SimpleMessageBox, EnterOnItsFocusedOkClosesIt) {
  bool okHadTheFocus = false;
  bool closedByEnter = false;
  testing_support::whenDialogRuns<VdraSimpleMessageBox>([&](VdraSimpleMessageBox& box) {
    // The window system activates the shown box a moment later; then the focus is placed.
    EXPECT_TRUE(QTest::qWaitForWindowActive(box.widget()));
    okHadTheFocus = QApplication::focusWidget() == testing_support::findControl(box, result::kOk)->widget();
    testing_support::pressKeyAsWindowSystem(box.widget(), Qt::Key_Return);
    closedByEnter = box.ended();
    if (!box.ended()) box.endDialog(result::kCancel);
  });
  EXPECT_EQ(VdraSimpleMessageBox("WORKS!", nullptr).doModal(), result::kOk);
  EXPECT_TRUE(okHadTheFocus);
  EXPECT_TRUE(closedByEnter);
}

}  // namespace
