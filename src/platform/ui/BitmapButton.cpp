#include "platform/ui/BitmapButton.h"

namespace platform::ui {

void BitmapButton::setBitmap(const Bitmap& bitmap) {
  bitmap_ = bitmap;
  invalidate();
}

void BitmapButton::onDrawItem(DrawContext& dc, const DrawItem& item) { dc.drawBitmap(bitmap_, item.rect); }

}  // namespace platform::ui
