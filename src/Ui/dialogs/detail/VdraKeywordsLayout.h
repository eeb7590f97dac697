#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Ui/controls/VdraTextMeasurer.h"

// Where the Refine Search dialog puts its words: each shown as "word(count)", side by side from
// the content's left edge, two character widths apart, wrapping to a new line (half a line height
// below the last) when a text does not fit the rest of the line. Rectangles in content
// coordinates (the dialog's client area before scrolling). Plain values; any thread.
struct VdraKeywordsLayout {
  std::vector<std::string> texts;
  std::vector<platform::ui::Rect> boxes;
  int contentHeight = 0;

  // The index of the word whose box holds `point` (content coordinates), or -1.
  int wordAt(platform::ui::Point point) const;
};

// `client` is the client area (without the scroll bar); `lineHeight` and `charWidth` are the
// dialog font's measures.
VdraKeywordsLayout layoutKeywords(const std::vector<std::pair<std::string, int>>& words,
                                  const platform::ui::Rect& client, int lineHeight, int charWidth,
                                  const VdraTextMeasurer& measurer);
