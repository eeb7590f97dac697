#pragma once

#include "Ui/VdraPopupDlg.h"
#include "platform/ui/Static.h"

namespace Vdra {

// The popup that tells the user the program keeps running in the tray (dialog 137): one text,
// no question. Owned by the main frame; GUI thread.
class VdraIamHerePopup : public PopupDlg {
 public:
  static constexpr int kDialogId = 137;

  explicit VdraIamHerePopup(platform::ui::Window* owner, platform::ui::Size size = {220, 70},
                            VdraPopupSlide::Clock clock = steadyClock(),
                            DesktopSource desktop = primaryDesktop);

  std::string shownText() const { return text_.text(); }

 protected:
  void onAttached() override;

 private:
  platform::ui::Static text_;
};

}  // namespace Vdra
