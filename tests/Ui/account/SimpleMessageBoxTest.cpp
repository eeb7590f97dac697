// The program's simple message box: its caption, its own copy of the text, OK.
#include <gtest/gtest.h>

#include <string>

#include "ScriptedModalHost.h"
#include "Ui/account/VdraAccountDialogs.h"
#include "platform/ui/Button.h"

namespace {

TEST(SimpleMessageBox, ShowsItsOwnCopyOfTheTextAndEndsWithOk) {
  testing_support::ScriptedModalHost host;
  std::string text = "Please login or enable capture";
  VdraSimpleMessageBox box(text, nullptr);
  text = "changed by the caller";
  host.dialogScript = [](platform::ui::Dialog& d) {
    EXPECT_EQ(d.text(), "vindara help message");
    EXPECT_EQ(testing_support::findControl(d, VdraSimpleMessageBox::kText)->text(),
              "Please login or enable capture");
    static_cast<platform::ui::Button*>(testing_support::findControl(d, platform::ui::result::kOk))->click();
    return platform::ui::result::kCancel;
  };
  EXPECT_EQ(box.doModal(), platform::ui::result::kOk);
}

}  // namespace
