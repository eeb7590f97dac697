#include "Ui/controls/CImageButton.h"

#include "Ui/controls/Picture.h"

using namespace platform::ui;

bool CImageButton::LoadBitmaps(int normal, int pressed, int hover, int extra) {
  if (normal == 0) return false;
  normal_ = Picture::LoadBitmapResource(normal);
  bool all = !normal_.isNull();
  const auto load = [&](int id, Bitmap& into) {
    if (id == 0) {
      into = normal_;
      return;
    }
    into = Picture::LoadBitmapResource(id);
    all = all && !into.isNull();
  };
  load(pressed, pressed_);
  load(hover, hoverBitmap_);
  load(extra, extra_);
  invalidate();
  return all;
}

void CImageButton::onDrawItem(DrawContext& dc, const DrawItem& item) {
  const Bitmap* bitmap = &normal_;
  if (!item.disabled) {
    if (item.selected) {
      bitmap = &pressed_;
    } else if (hover_) {
      bitmap = &hoverBitmap_;
    }
  }
  Picture::DrawBitmap(dc, *bitmap, item.rect);
}

void CImageButton::onMouseMove(Point) {
  if (hover_) return;
  hover_ = true;
  trackMouseLeave();
  invalidate();
}

void CImageButton::onMouseLeave() {
  hover_ = false;
  invalidate();
}
