#pragma once

#include "platform/ui/Button.h"

// A push button in the program's colours: the desktop's push-button frame around a #C9D2D9 face
// with the caption centred (shifted by one pixel while held down, embossed while disabled) and a
// focus rectangle round the face while it has the focus. GUI thread.
class CVdraButton : public platform::ui::Button {
 protected:
  void onAttached() override;  // makes the button owner-drawn
  void onDrawItem(platform::ui::DrawContext& dc, const platform::ui::DrawItem& item) override;
  void onFocusChanged(bool) override { invalidate(); }
};
