#include "Ui/controls/VdraDrawTool.h"

#include <algorithm>
#include <string_view>

#include "Ui/controls/Picture.h"
#include "Ui/controls/UiColors.h"

namespace VdraDrawTool {

namespace text = platform::ui::text;
using platform::ui::Pen;

namespace {

constexpr std::string_view kEllipsis = "...";

std::size_t skipBlanks(std::string_view s, std::size_t pos) {
  while (pos < s.size() && s[pos] == ' ') ++pos;
  return pos;
}

std::size_t wordEnd(std::string_view s, std::size_t pos) { return std::min(s.find(' ', pos), s.size()); }

int widthOf(DrawContext& dc, std::string_view s) { return dc.textExtent(s).cx; }

// One laid-out line: the whole words from `start` that fit into `width` (empty when the first
// word alone is wider), and where the text goes on.
struct Line {
  std::string_view text;
  std::size_t next;
};

Line fitWords(DrawContext& dc, std::string_view s, std::size_t start, int width) {
  std::size_t fitted = start;
  std::size_t cursor = start;
  while (cursor < s.size()) {
    const std::size_t end = wordEnd(s, cursor);
    if (widthOf(dc, s.substr(start, end - start)) > width) break;
    fitted = end;
    cursor = skipBlanks(s, end);
  }
  return {s.substr(start, fitted - start), fitted};
}

// Removes the last character (a whole UTF-8 sequence).
void dropLastCharacter(std::string& s) {
  while (!s.empty()) {
    const unsigned char last = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((last & 0xC0) != 0x80) break;
  }
}

// Lines are laid out by the helpers themselves; each is drawn as one line.
unsigned lineFlags(unsigned flags) {
  return (flags & ~(text::kCalcRect | text::kWordBreak)) | text::kSingleLine;
}

int drawLine(DrawContext& dc, std::string_view line, const Rect& rect, int top, unsigned flags) {
  const int height = dc.textExtent(line).cy;
  if (!(flags & text::kCalcRect)) {
    Rect box{rect.left, top, rect.right, top + height};
    dc.drawText(line, box, lineFlags(flags));
  }
  return height;
}

}  // namespace

void DrawImage(DrawContext& dc, const Bitmap* bitmap, const Rect& box) {
  const int boxWidth = box.width();
  const int boxHeight = box.height();
  if (bitmap != nullptr && !bitmap->isNull() && boxWidth > 0 && boxHeight > 0) {
    const double rx = static_cast<double>(bitmap->width()) / boxWidth;
    const double ry = static_cast<double>(bitmap->height()) / boxHeight;
    Rect target;
    if (rx <= ry) {
      const int width = (static_cast<int>(boxWidth * rx / ry) + 4) & ~3;
      const int left = box.left + (boxWidth - width) / 2;
      target = {left, box.top, left + width, box.bottom};
    } else {
      const int height = (static_cast<int>(boxHeight * ry / rx) + 4) & ~3;
      const int top = box.top + (boxHeight - height) / 2;
      target = {box.left, top, box.right, top + height};
    }
    Picture::DrawBitmapHandle(&dc, bitmap, target);
  } else {
    Rect label = box;
    label.top += (boxHeight - 18) / 2;
    dc.drawText("No image", label, text::kCenter | text::kWordBreak | text::kNoPrefix);
  }
  dc.frameRect(box, dc.textColor());
}

int DrawWrappedText(DrawContext& dc, const std::string& textToDraw, const Rect& rect, unsigned flags,
                    int maxLines) {
  if (maxLines < 1) return 0;
  const std::string_view s = textToDraw;
  const int width = rect.width();
  int top = rect.top;
  std::size_t pos = 0;
  for (int line = 1; line <= maxLines; ++line) {
    const std::size_t start = skipBlanks(s, pos);
    if (start >= s.size()) break;
    if (line == maxLines) {
      const std::string_view rest = s.substr(start);
      if (widthOf(dc, rest) <= width) {
        top += drawLine(dc, rest, rect, top, flags);
        break;
      }
      const Line fitted = fitWords(dc, s, start, width);
      // A first word wider than the rectangle is cut like the words of a line.
      std::string cut(fitted.text.empty() ? s.substr(start, wordEnd(s, start) - start) : fitted.text);
      while (!cut.empty() && widthOf(dc, cut + std::string(kEllipsis)) > width) dropLastCharacter(cut);
      cut += kEllipsis;
      top += drawLine(dc, cut, rect, top, flags);
      break;
    }
    // A first word wider than the rectangle leaves this line empty and is tried on the next.
    const Line fitted = fitWords(dc, s, start, width);
    top += drawLine(dc, fitted.text, rect, top, flags);
    pos = fitted.next;
  }
  return top - rect.top;
}

int DrawLink(DrawContext& dc, const std::string& textToDraw, const Rect& rect, unsigned flags, int textWidth,
             int /*textHeight: the height drawn is what counts*/) {
  const Pen oldPen = dc.selectPen(Pen{Vdra::colors::kLink, 1});
  const auto oldColor = dc.setTextColor(Vdra::colors::kLink);
  const bool calcOnly = flags & text::kCalcRect;
  int height = 0;
  if (flags & text::kSingleLine) {
    Rect box = rect;
    height = dc.drawText(textToDraw, box, flags);
    if (!calcOnly) {
      const int width = std::min(textWidth > 0 ? textWidth : widthOf(dc, textToDraw), rect.width());
      if (width > 0) dc.drawLine({rect.left, rect.top + height}, {rect.left + width, rect.top + height});
    }
  } else {
    const std::string_view s = textToDraw;
    int top = rect.top;
    std::size_t pos = skipBlanks(s, 0);
    while (pos < s.size()) {
      Line line = fitWords(dc, s, pos, rect.width());
      if (line.text.empty()) {
        // A word wider than the rectangle: a line of its own, clipped, so the layout goes on.
        const std::size_t end = wordEnd(s, pos);
        line = {s.substr(pos, end - pos), end};
      }
      const int lineHeight = drawLine(dc, line.text, rect, top, flags);
      if (!calcOnly) {
        const int width = std::min(widthOf(dc, line.text), rect.width());
        if (width > 0) dc.drawLine({rect.left, top + lineHeight}, {rect.left + width, top + lineHeight});
      }
      top += lineHeight + 1;
      pos = skipBlanks(s, line.next);
    }
    height = top - rect.top;
  }
  dc.setTextColor(oldColor);
  dc.selectPen(oldPen);
  return height;
}

void DrawItemRow(DrawContext& dc, const std::vector<std::string>& texts, const Rect& rect, unsigned flags,
                 bool ellipsis) {
  const int average = dc.textMetrics().averageCharWidth;
  Rect area = rect;
  if (ellipsis) area.right -= widthOf(dc, kEllipsis) + 2 * average;
  const int gap = static_cast<int>(1.5 * average);
  bool all = true;
  for (const auto& item : texts) {
    const int width = widthOf(dc, item);
    if (width > area.right - area.left) {
      all = false;
      break;
    }
    Rect box = area;
    dc.drawText(item, box, flags);
    area.left += width + gap;
  }
  if (ellipsis && !all) {
    // The room kept at the right is where the "..." goes.
    Rect box{area.left, area.top, rect.right, area.bottom};
    dc.drawText(kEllipsis, box, flags);
  }
}

}  // namespace VdraDrawTool
