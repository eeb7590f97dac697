#include "Ui/options/VdraOptTabCtrlHolder.h"

using namespace platform::ui;

namespace {
const FontSpec kFont{"Verdana", 8};
Rect units(int x, int y, int width, int height) {
  return mapDialogRect(kFont, {x, y, x + width, y + height});
}
}  // namespace

VdraOptTabCtrlHolder::VdraOptTabCtrlHolder(Window* owner, std::string icon, VdraProxyServices services)
    : Dialog(owner, units(0, 0, 351, 207).size()), icon_(std::move(icon)), tabs_(std::move(services)) {
  setFont(kFont);
}

bool VdraOptTabCtrlHolder::onInitDialog() {
  setText("Options");
  if (!tabs_.isCreated()) {
    // The application's icon, for the title bar, the task switcher and a minimised window alike.
    setIcon(icon_);
    tabs_.create(this, kTabControl, units(7, 7, 337, 172));
    tabs_.InitPages();
    ok_.create(this, result::kOk, units(238, 186, 50, 14), "OK");
    cancel_.create(this, result::kCancel, units(294, 186, 50, 14), "Cancel");
  }
  return true;
}

void VdraOptTabCtrlHolder::onOk() {
  tabs_.popupSetting().OnOK();
  endDialog(result::kOk);
}

int RunOptionsDialog(Window* owner, const std::string& icon) {
  VdraOptTabCtrlHolder dialog(owner, icon);
  return dialog.doModal();
}
