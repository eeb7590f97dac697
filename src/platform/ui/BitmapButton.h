#pragma once

#include "platform/draw/Bitmap.h"
#include "platform/ui/Button.h"

// A push button drawn as one bitmap, stretched to the button when their sizes differ; the bitmap
// itself shows the state (the owner swaps bitmaps as it enables and disables the button). GUI
// thread.
namespace platform::ui {

class BitmapButton : public Button {
 public:
  BitmapButton() { setOwnerDraw(true); }
  void setBitmap(const Bitmap& bitmap);
  const Bitmap& bitmap() const { return bitmap_; }

 protected:
  void onDrawItem(DrawContext& dc, const DrawItem& item) override;

 private:
  Bitmap bitmap_;
};

}  // namespace platform::ui
