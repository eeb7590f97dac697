#include "Ui/dialogs/detail/VdraKeywordsLayout.h"

using platform::ui::Point;
using platform::ui::Rect;

int VdraKeywordsLayout::wordAt(Point point) const {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (boxes[i].contains(point)) return static_cast<int>(i);
  }
  return -1;
}

VdraKeywordsLayout layoutKeywords(const std::vector<std::pair<std::string, int>>& words, const Rect& client,
                                  int lineHeight, int charWidth, const VdraTextMeasurer& measurer) {
  VdraKeywordsLayout layout;
  const int left = client.left + charWidth / 2;
  const int right = client.right - charWidth / 2;
  Rect line{left, client.top + lineHeight / 2, right, client.top + lineHeight / 2 + lineHeight + 1};
  int x = left;
  for (const auto& [word, count] : words) {
    std::string text = word + "(" + std::to_string(count) + ")";
    const int width = measurer.lineExtent(text).cx;
    // A text wider than the whole line keeps the line it starts, rather than leave one empty.
    if (x != left && x + width > right) {
      line.top = line.bottom + lineHeight / 2;
      line.bottom = line.top + lineHeight + 1;
      x = left;
    }
    layout.boxes.push_back({x, line.top, x + width, line.bottom});
    layout.texts.push_back(std::move(text));
    x += width + 2 * charWidth;
  }
  layout.contentHeight = line.bottom + lineHeight / 2;
  return layout;
}
