#include "Ui/controls/VdraTextMeasurer.h"

#include <algorithm>

using namespace platform::ui;

Size VdraContextMeasurer::lineExtent(std::string_view text) const {
  Rect box;
  dc_.drawText(text, box, text::kCalcRect | text::kSingleLine | text::kNoPrefix);
  return {box.width(), box.height() + dc_.textMetrics().externalLeading};
}

int VdraContextMeasurer::wrappedHeight(std::string_view text, int width) const {
  Rect box{0, 0, width, 0};
  const int height = dc_.drawText(text, box, text::kCalcRect | text::kWordBreak | text::kNoPrefix);
  const TextMetrics metrics = dc_.textMetrics();
  const int lines = metrics.height > 0 ? std::max(1, height / metrics.height) : 1;
  return height + lines * metrics.externalLeading;
}
