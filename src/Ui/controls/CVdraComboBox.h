#pragma once

#include "platform/ui/ComboBox.h"

// A combo box whose edit and list take the colours set with SetColors (by default the desktop's
// window-text colour on its 3D-face colour). GUI thread.
class CVdraComboBox : public platform::ui::ComboBox {
 public:
  using ComboBox::ComboBox;

  // Stores both colours and repaints.
  void SetColors(platform::ui::Color text, platform::ui::Color background);
  platform::ui::Color textColor() const { return text_; }
  platform::ui::Color backgroundColor() const { return background_; }

 protected:
  void onAttached() override;

 private:
  platform::ui::Color text_ = platform::ui::colors::kWindowText;
  platform::ui::Color background_ = platform::ui::colors::kButtonFace;
};
