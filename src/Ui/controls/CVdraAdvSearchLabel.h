#pragma once

#include "platform/draw/Bitmap.h"
#include "platform/ui/Static.h"

// The "Advanced Search" link: its text drawn as a link on white, with a #669999 overlay blended
// over it (alpha 102 of 255) while the mouse is over it. Clicks reach the owner through the
// notify style. GUI thread.
class CVdraAdvSearchLabel : public platform::ui::Static {
 public:
  static constexpr int kOverlayAlpha = 102;

  bool hovering() const { return hover_; }
  const platform::ui::Bitmap& overlay() const { return overlay_; }

 protected:
  void onPaint(platform::ui::DrawContext& dc) override;
  void onSize(platform::ui::Size size) override;
  void onMouseMove(platform::ui::Point at) override;
  void onMouseLeave() override;

 private:
  bool hover_ = false;
  platform::ui::Bitmap overlay_;  // rebuilt only when the size changes
};
