#include "platform/ui/StatusBar.h"

namespace platform::ui {

bool StatusBar::setParts(const std::vector<int>& rightEdges) {
  if (rightEdges.empty() || rightEdges.size() > 256) return false;
  std::vector<Part> parts(rightEdges.size());
  for (std::size_t i = 0; i < rightEdges.size(); ++i) {
    parts[i].rightEdge = rightEdges[i];
    if (i < parts_.size()) {
      parts[i].text = parts_[i].text;
      parts[i].ownerDraw = parts_[i].ownerDraw;
    }
  }
  parts_ = std::move(parts);
  invalidate();
  return true;
}

bool StatusBar::setPartText(int part, const std::string& text, bool ownerDraw) {
  if (part < 0 || part >= partCount()) return false;
  parts_[part].text = text;
  parts_[part].ownerDraw = ownerDraw;
  publishTexts();
  invalidateRect(partRect(part));
  return true;
}

std::string StatusBar::partText(int part) const {
  return part >= 0 && part < partCount() ? parts_[part].text : std::string();
}

Rect StatusBar::partRect(int part) const {
  if (part < 0 || part >= partCount()) return {};
  const Rect client = clientRect();
  const auto edge = [&](int i) { return parts_[i].rightEdge < 0 ? client.right : parts_[i].rightEdge; };
  const int left = part == 0 ? 0 : edge(part - 1) + 2;
  return {left, 2, std::max(left, edge(part)), std::max(2, client.bottom - 1)};
}

// The parts' texts, one a line, are the bar's accessible name.
void StatusBar::publishTexts() {
  std::string texts = leadingText();
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (i > 0 || !texts.empty()) texts += '\n';
    texts += parts_[i].text;
  }
  setAccessibleText(texts);
}

void StatusBar::onPaint(DrawContext& dc) {
  dc.fillRect(clientRect(), colors::kButtonFace);
  for (int i = 0; i < partCount(); ++i) {
    DrawItem item;
    item.itemId = i;
    item.rect = partRect(i);
    item.text = parts_[i].text;
    if (parts_[i].ownerDraw) {
      dc.save();
      onDrawItem(dc, item);
      dc.restore();
    } else {
      dc.setTextColor(colors::kWindowText);
      dc.setBackgroundMode(BackgroundMode::Transparent);
      Rect box = item.rect.inflated(-2, 0);
      dc.drawText(item.text, box, text::kSingleLine | text::kVCenter | text::kNoPrefix | text::kEndEllipsis);
    }
  }
}

}  // namespace platform::ui
