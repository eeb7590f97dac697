#include "Ui/VdraIamHerePopup.h"

namespace Vdra {

VdraIamHerePopup::VdraIamHerePopup(platform::ui::Window* owner, platform::ui::Size size,
                                   VdraPopupSlide::Clock clock, DesktopSource desktop)
    : PopupDlg(owner, size, std::move(clock), std::move(desktop)) {}

void VdraIamHerePopup::onAttached() {
  PopupDlg::onAttached();
  const platform::ui::Rect client = clientRect();
  text_.create(this, 0, {12, 12, client.right - 12, client.bottom - 12});
  text_.setText("vindara will continue\nrunning here.");
}

}  // namespace Vdra
