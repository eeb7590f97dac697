#include "Updater/VdraRestartMessageBox.h"

#include "Updater/VdraProcessKill.h"
#include "platform/core/Process.h"
#include "platform/core/Trace.h"

namespace Vdra {

VdraRestartMessageBox::VdraRestartMessageBox(UpdaterDesktop& desktop, RestartTarget target)
    : desktop_(desktop), target_(std::move(target)) {}

int VdraRestartMessageBox::doModal() {
  result_ = 0;
  desktop_.runModal(*this);
  return result_;
}

void VdraRestartMessageBox::onRestartNow() {
  const int killed = killProcessByName(target_.processName, target_.executables);
  if (killed == kKillDone) {
    if (!platform::spawnDetached(target_.program, {})) {
      desktop_.showInformation(kMessageCaption, kNotRestartedText);
    }
  } else {
    platform::tracef("updater: no restart, ending %s gave %d\n", target_.processName.c_str(), killed);
  }
  result_ = kOkResult;
}

void VdraRestartMessageBox::onLater() {
  desktop_.showInformation(kMessageCaption, kLaterText);
  result_ = kLaterButtonId;
}

}  // namespace Vdra
