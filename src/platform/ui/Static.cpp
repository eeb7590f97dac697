#include "platform/ui/Static.h"

#include <QWidget>

namespace platform::ui {

Static::Static() : textFlags_(text::kWordBreak | text::kLeft) { setPaintsItself(true); }

void Static::onAttached() {
  if (QWidget* w = widget()) w->setAttribute(Qt::WA_TransparentForMouseEvents, !notify_);
}

void Static::setText(const std::string& text) {
  text_ = text;
  setAccessibleText(text);
  invalidate();
}

void Static::setNotify(bool notify) {
  notify_ = notify;
  if (QWidget* w = widget()) w->setAttribute(Qt::WA_TransparentForMouseEvents, !notify);
}

void Static::setTextFlags(unsigned flags) {
  textFlags_ = flags;
  invalidate();
}

ControlColors Static::ownColors() {
  if (auto colors = colorsFromParent()) return *colors;
  return {colors::kWindowText, colors::kButtonFace};
}

void Static::onPaint(DrawContext& dc) {
  const ControlColors colors = ownColors();
  const Rect area = clientRect();
  dc.fillRect(area, colors.background);
  dc.setTextColor(isEnabled() ? colors.text : colors::kGrayText);
  dc.setBackgroundMode(BackgroundMode::Transparent);
  Rect box = area;
  dc.drawText(text_, box, textFlags_);
}

bool Static::onLeftButtonUp(Point at) {
  if (notify_ && clientRect().contains(at)) notifyParent(notify::kClicked);
  return false;
}

}  // namespace platform::ui
