#include "Ui/controls/CVdraComboBox.h"

using namespace platform::ui;

void CVdraComboBox::onAttached() { applyColors({text_, background_}); }

void CVdraComboBox::SetColors(Color text, Color background) {
  text_ = text;
  background_ = background;
  applyColors({text_, background_});
  invalidate();
}
