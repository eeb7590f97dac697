#include "Ui/controls/CVdraButton.h"

#include "Ui/controls/UiColors.h"

using namespace platform::ui;

namespace {
// The desktop's border width and height.
constexpr int kBorder = 1;
}  // namespace

void CVdraButton::onAttached() { setOwnerDraw(true); }

void CVdraButton::onDrawItem(DrawContext& dc, const DrawItem& item) {
  const Rect area = item.rect.inflated(-kBorder, -kBorder);
  unsigned state = 0;
  if (item.selected) state |= frame::kPushed;
  if (item.disabled) state |= frame::kInactive;
  dc.drawFrameControl(area, FrameControl::PushButton, state);
  const Rect face = area.inflated(-2, -2);
  dc.fillRect(face, Vdra::colors::kPanelBackground);

  // Focus rectangles are drawn on every paint while focused: the toolkit repaints the whole
  // button each time, so there is nothing to invert back.
  dc.setBackgroundMode(BackgroundMode::Transparent);
  const unsigned flags = text::kCenter | text::kVCenter | text::kSingleLine;
  if (item.disabled) {
    dc.drawDisabledText(item.text, face, flags);
  } else {
    const auto colors = colorsFromParent();
    dc.setTextColor(colors ? colors->text : colors::kWindowText);
    Rect caption = item.selected ? face.offset(1, 1) : face;
    dc.drawText(item.text, caption, flags);
  }
  if (item.focused) dc.drawFocusRect(face);
}
