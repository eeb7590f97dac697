#pragma once

#include "platform/draw/Bitmap.h"
#include "platform/ui/Button.h"

// A button drawn as one of its bitmaps: normal (also while disabled), pressed while held down,
// hover while the mouse is over it. The creator makes it owner-drawn. GUI thread.
class CImageButton : public platform::ui::Button {
 public:
  // Loads the artwork by resource number. `normal` is required (0 gives false); 0 for another
  // takes the normal bitmap. True when every requested bitmap loaded. The fourth ("extra") is
  // kept but drawn in no state.
  bool LoadBitmaps(int normal, int pressed = 0, int hover = 0, int extra = 0);
  bool hovering() const { return hover_; }

 protected:
  void onDrawItem(platform::ui::DrawContext& dc, const platform::ui::DrawItem& item) override;
  void onMouseMove(platform::ui::Point at) override;
  void onMouseLeave() override;

 private:
  bool hover_ = false;
  platform::ui::Bitmap normal_;
  platform::ui::Bitmap pressed_;
  platform::ui::Bitmap hoverBitmap_;
  platform::ui::Bitmap extra_;
};
