#include "platform/ui/ProgressBar.h"

#include <algorithm>

namespace platform::ui {

void ProgressBar::setRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  setPosition(position_);
}

int ProgressBar::setPosition(int position) {
  const int previous = position_;
  position_ = maximum_ > minimum_ ? std::clamp(position, minimum_, maximum_) : minimum_;
  if (position_ != previous) invalidate();
  return previous;
}

void ProgressBar::setColors(Color bar, Color background) {
  bar_ = bar;
  background_ = background;
  invalidate();
}

Rect ProgressBar::filledRect(const Rect& client) const {
  if (maximum_ <= minimum_) return {client.left, client.top, client.left, client.bottom};
  const long long span = maximum_ - minimum_;
  const int width = static_cast<int>(client.width() * static_cast<long long>(position_ - minimum_) / span);
  return {client.left, client.top, client.left + width, client.bottom};
}

void ProgressBar::onPaint(DrawContext& dc) {
  const Rect client = clientRect();
  dc.fillRect(client, background_);
  const Rect filled = filledRect(client);
  if (!filled.isEmpty()) dc.fillRect(filled, bar_);
}

}  // namespace platform::ui
