#include "Ui/controls/CVdraCheckBox.h"

#include "Ui/controls/UiColors.h"

using namespace platform::ui;

namespace {
constexpr int kBorder = 1;
constexpr int kBoxSize = 13;
}  // namespace

void CVdraCheckBox::onAttached() { setOwnerDraw(true); }

void CVdraCheckBox::SetCheck(int check) {
  checked_ = check == 1;
  invalidate();
}

void CVdraCheckBox::onDrawItem(DrawContext& dc, const DrawItem& item) {
  const Rect area = item.rect.inflated(-kBorder, -kBorder);
  dc.fillRect(area, Vdra::colors::kPanelBackground);
  const int boxTop = area.top + (area.height() - kBoxSize) / 2;
  unsigned state = 0;
  if (checked_) state |= frame::kChecked;
  if (item.selected) state |= frame::kPushed;
  if (item.disabled) state |= frame::kInactive;
  dc.drawFrameControl({area.left, boxTop, area.left + kBoxSize, boxTop + kBoxSize}, FrameControl::CheckBox,
                      state);

  const Rect caption{area.left + 18 + 1, area.top, area.right, area.bottom};
  const unsigned flags = text::kLeft | text::kVCenter | text::kSingleLine;
  dc.setBackgroundMode(BackgroundMode::Transparent);
  if (item.disabled) {
    dc.drawDisabledText(item.text, caption, flags);
  } else {
    const auto colors = colorsFromParent();
    dc.setTextColor(colors ? colors->text : colors::kWindowText);
    Rect box = caption;
    dc.drawText(item.text, box, flags);
  }
  Rect measured = caption;
  dc.drawText(item.text, measured, flags | text::kCalcRect);
  const int textHeight = measured.height();
  const int top = caption.top + (caption.height() - textHeight) / 2;
  textRect_ = {caption.left - 1, top, caption.left + measured.width() + 1, top + textHeight};
  focused_ = item.focused;
  if (focused_) dc.drawFocusRect(textRect_);
}

void CVdraCheckBox::onClicked() {
  checked_ = !checked_;
  invalidate();
}

// The window layer takes the double click from the toolkit's button, which therefore is not held
// down by it and does not click on the release that follows: one toggle, one notification.
bool CVdraCheckBox::onLeftButtonDoubleClick(Point at) {
  checked_ = !checked_;
  const bool handled = Button::onLeftButtonDoubleClick(at);
  invalidate();
  return handled;
}
