#include "Ui/frame/detail/VdraUiNoticeBox.h"

#include "platform/ui/ModalHost.h"

void VdraUiNoticeBox::showNotice(const std::string& text) {
  platform::ui::messageBox(text, "vindara", platform::ui::MessageButtons::Ok,
                           platform::ui::MessageIcon::Warning);
}
