#include "platform/ui/HeaderControl.h"

#include <utility>

namespace platform::ui {

namespace {
// The separator between sections: a shade darker than the background.
Color separatorOf(Color background) {
  auto darker = [](std::uint8_t c) { return static_cast<std::uint8_t>(c * 4 / 5); };
  return Color::rgb(darker(background.r), darker(background.g), darker(background.b));
}
constexpr int kCaptionPad = 6;
}  // namespace

void HeaderControl::onAttached() { setPaintsItself(true); }

void HeaderControl::setSections(std::vector<Section> sections) {
  sections_ = std::move(sections);
  invalidate();
}

void HeaderControl::setColors(Color background, Color text) {
  background_ = background;
  text_ = text;
  invalidate();
}

Rect HeaderControl::sectionRect(int index) const {
  if (index < 0 || index >= static_cast<int>(sections_.size())) return {};
  int left = 0;
  for (int i = 0; i < index; ++i) left += sections_[i].width;
  return {left, 0, left + sections_[index].width, clientRect().height()};
}

int HeaderControl::sectionAt(Point at) const {
  if (at.y < 0 || at.y >= clientRect().height() || at.x < 0) return -1;
  int left = 0;
  for (int i = 0; i < static_cast<int>(sections_.size()); ++i) {
    left += sections_[i].width;
    if (at.x < left) return i;
  }
  return -1;
}

void HeaderControl::onPaint(DrawContext& dc) {
  const Rect client = clientRect();
  dc.fillRect(client, background_);
  dc.setBackgroundMode(BackgroundMode::Transparent);
  dc.setTextColor(isEnabled() ? text_ : colors::kGrayText);
  const Pen old = dc.selectPen({separatorOf(background_), 1});
  dc.drawLine({client.left, client.bottom - 1}, {client.right, client.bottom - 1});
  for (int i = 0; i < static_cast<int>(sections_.size()); ++i) {
    const Rect box = sectionRect(i);
    Rect caption{box.left + kCaptionPad, box.top, box.right - kCaptionPad, box.bottom};
    dc.drawText(sections_[i].caption, caption,
                text::kLeft | text::kVCenter | text::kSingleLine | text::kNoPrefix | text::kEndEllipsis);
    dc.drawLine({box.right - 1, box.top + 2}, {box.right - 1, box.bottom - 2});
  }
  dc.selectPen(old);
}

bool HeaderControl::report(Point at, int code) {
  if (!isEnabled()) return false;
  const int section = sectionAt(at);
  if (section < 0) return false;
  clicked_ = section;
  notifyParent(code);
  clicked_ = -1;
  return true;
}

bool HeaderControl::onLeftButtonDown(Point at) { return report(at, kItemClick); }

bool HeaderControl::onLeftButtonDoubleClick(Point at) { return report(at, kItemDoubleClick); }

}  // namespace platform::ui
