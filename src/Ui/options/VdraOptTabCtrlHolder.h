#pragma once

#include <string>

#include "platform/ui/Button.h"
#include "Ui/options/detail/VdraOptTabCtrl.h"
#include "platform/ui/Dialog.h"

// "Options": the dialog round the options tab control. OK saves the Popup Alerts page (the one
// page that waits for it) and closes; Cancel closes, leaving what the other pages saved already.
// Made on the caller's stack for one showing; GUI thread.
class VdraOptTabCtrlHolder : public platform::ui::Dialog {
 public:
  static constexpr int kTabControl = 1070;

  // `icon`: the resource path of the application's icon, for the title bar.
  VdraOptTabCtrlHolder(platform::ui::Window* owner, std::string icon,
                       VdraProxyServices services = systemProxyServices());

  VdraOptTabCtrl& tabs() { return tabs_; }

 protected:
  bool onInitDialog() override;
  void onOk() override;

 private:
  std::string icon_;
  VdraOptTabCtrl tabs_;
  platform::ui::Button ok_;
  platform::ui::Button cancel_;
};

// Runs the options dialog modally for `owner` (the main frame's Options command) with the
// application's `icon`; its result code.
int RunOptionsDialog(platform::ui::Window* owner, const std::string& icon);
