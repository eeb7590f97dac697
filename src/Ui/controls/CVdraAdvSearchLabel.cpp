#include "Ui/controls/CVdraAdvSearchLabel.h"

#include "Ui/controls/UiColors.h"
#include "Ui/controls/VdraDrawTool.h"

using namespace platform::ui;

void CVdraAdvSearchLabel::onSize(Size size) {
  if (size == overlay_.size()) return;
  overlay_ = Bitmap(size.cx, size.cy, Color::rgb(0x66, 0x99, 0x99));
}

void CVdraAdvSearchLabel::onPaint(DrawContext& dc) {
  const Rect area = clientRect();
  dc.fillRect(area, Vdra::colors::kWhite);
  dc.setBackgroundMode(BackgroundMode::Transparent);
  VdraDrawTool::DrawLink(dc, text(), area, text::kSingleLine, area.width());
  if (hover_) dc.alphaBlend(overlay_, area, kOverlayAlpha);
}

void CVdraAdvSearchLabel::onMouseMove(Point) {
  if (hover_) return;
  hover_ = true;
  trackMouseLeave();
  invalidate();
}

void CVdraAdvSearchLabel::onMouseLeave() {
  hover_ = false;
  invalidate();
}
