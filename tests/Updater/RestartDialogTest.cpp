// The restart dialog on the window layer, answered through its scripted modal host.
#include "Updater/detail/VdraRestartMessageBox.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include "ScriptedModalHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/Static.h"

namespace {

using namespace platform::ui;
using Vdra::VdraRestartMessageBox;

bool inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom && inner.width() > 0 && inner.height() > 0;
}

TEST(RestartDialog, ShowsItsTextsAndButtonsAndLaterExplainsWhenTheUpdateApplies) {
  testing_support::ScriptedModalHost host;
  std::vector<std::string> texts;
  std::vector<std::pair<int, std::string>> buttons;
  host.dialogScript = [&](Dialog& dialog) {
    EXPECT_EQ(dialog.text(), "vindara update");
    EXPECT_EQ(dialog.font().face, "Verdana");
    EXPECT_EQ(dialog.font().pointSize, 8);
    const Rect size = mapDialogRect(dialog.font(), {0, 0, 278, 175});
    EXPECT_EQ(dialog.clientRect().width(), size.width());
    EXPECT_EQ(dialog.clientRect().height(), size.height());
    for (Window* control : testing_support::childWindows(dialog)) {
      EXPECT_TRUE(inside(control->geometry(), dialog.clientRect())) << control->text();
      if (control->kind() == ControlKind::Static) texts.push_back(control->text());
      if (control->kind() == ControlKind::Button) buttons.emplace_back(control->id(), control->text());
    }
    dynamic_cast<Button&>(*testing_support::findControl(dialog, 2)).click();
    return -1;
  };

  VdraRestartMessageBox box({});
  EXPECT_EQ(box.doModal(), VdraRestartMessageBox::kLaterButtonId);
  ASSERT_EQ(texts.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(texts[i], VdraRestartMessageBox::kTexts[i]);
  EXPECT_EQ(texts[0], "vindara has installed and verified an important update.");
  EXPECT_EQ(buttons, (std::vector<std::pair<int, std::string>>{{1000, "Restart vindara now"}, {2, "Later"}}));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].caption, "vindaraupdater");
  EXPECT_EQ(host.messages[0].text, "The update will be installed the next time vindara starts");
  EXPECT_EQ(host.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
}

TEST(RestartDialog, EscapeAndTheCloseBoxCountAsLater) {
  const struct {
    const char* what;
    std::function<void(Dialog&)> act;
  } cases[] = {
      {"Escape", [](Dialog& d) { QTest::keyClick(d.widget(), Qt::Key_Escape); }},
      {"close box", [](Dialog& d) { d.widget()->close(); }},
  };
  for (const auto& c : cases) {
    testing_support::ScriptedModalHost host;
    host.dialogScript = [&](Dialog& dialog) {
      c.act(dialog);
      return -1;
    };
    VdraRestartMessageBox box({});
    EXPECT_EQ(box.doModal(), VdraRestartMessageBox::kLaterButtonId) << c.what;
    ASSERT_EQ(host.messages.size(), 1u) << c.what;
    EXPECT_EQ(host.messages[0].text, VdraRestartMessageBox::kLaterText) << c.what;
  }
}

}  // namespace
