#pragma once

#include "Ui/controls/CVdraButton.h"
#include "Ui/controls/CVdraDialog.h"
#include "platform/ui/Static.h"

// "About vindara" (dialog 100): the program's name and an OK button. Made on the frame's stack
// for one modal run; GUI thread.
class VdraAboutDlg final : public CVdraDialog {
 public:
  static constexpr int kDialogId = 100;

  explicit VdraAboutDlg(platform::ui::Window* owner) : CVdraDialog(owner, {260, 120}) {}

 protected:
  bool onInitDialog() override;

 private:
  platform::ui::Static name_;
  CVdraButton ok_;
};
