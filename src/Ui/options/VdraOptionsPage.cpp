#include "Ui/options/detail/VdraOptionsPage.h"

#include "platform/ui/ModalHost.h"

using namespace platform::ui;

Rect VdraOptionsPage::units(int x, int y, int width, int height) {
  return mapDialogRect(FontSpec{"Verdana", 8}, {x, y, x + width, y + height});
}

void VdraOptionsPage::tell(const std::string& text) {
  messageBox(text, "vindara", MessageButtons::Ok, MessageIcon::None, this);
}
