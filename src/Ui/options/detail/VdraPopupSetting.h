#pragma once

#include <array>

#include "Ui/options/detail/VdraOptionsPage.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Static.h"

// "Popup Alerts": which capture popups are hidden (popupSettings, popup_config.ini). Two boxes
// are shown; hidden, disabled boxes carry the other events' settings through unchanged. Nothing
// is written before OnOK, which the dialog's OK calls.
class VdraPopupSetting : public VdraOptionsPage {
 public:
  static constexpr int kGenerationShow = 1009;
  static constexpr int kContentStoreShow = 1005;

  void OnInitPage() override;
  // Writes the ten keys from the boxes and saves popup_config.ini.
  void OnOK();

 private:
  platform::ui::Static title_;
  std::array<platform::ui::CheckBox, 10> boxes_;
};
