#include <gtest/gtest.h>

#include "ScriptedModalHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"

namespace {

using namespace platform::ui;

class OkCancelDialog : public Dialog {
 public:
  Button ok;
  Button cancel;
  bool endAtOnce = false;

 protected:
  bool onInitDialog() override {
    ok.create(this, result::kOk, {10, 10, 80, 30}, "OK");
    cancel.create(this, result::kCancel, {90, 10, 160, 30}, "Cancel");
    if (endAtOnce) endDialog(result::kAbort);
    return true;
  }
};

TEST(ModalHost, MessageBoxesAreAnsweredAndRecorded) {
  testing_support::ScriptedModalHost host;
  host.messageAnswers.push_back(result::kNo);
  EXPECT_EQ(messageBox("Restart now?", "vindara", MessageButtons::YesNo, MessageIcon::Question), result::kNo);
  EXPECT_EQ(messageBox("Please enter username"), result::kOk);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].text, "Restart now?");
  EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(host.messages[1].caption, "");
}

TEST(ModalHost, DialogEndsWithTheCodeOfTheButtonClicked) {
  testing_support::ScriptedModalHost host;
  OkCancelDialog dialog;
  host.dialogScript = [](Dialog& d) {
    static_cast<OkCancelDialog&>(d).ok.click();
    return -1;
  };
  EXPECT_EQ(dialog.doModal(), result::kOk);
  host.dialogScript = [](Dialog& d) {
    static_cast<OkCancelDialog&>(d).cancel.click();
    return -1;
  };
  EXPECT_EQ(dialog.doModal(), result::kCancel) << "a dialog can run again";
  host.dialogScript = nullptr;
  dialog.endAtOnce = true;
  EXPECT_EQ(dialog.doModal(), result::kAbort) << "ended while initialising";
  EXPECT_EQ(host.dialogsRun, 3);
}

}  // namespace
