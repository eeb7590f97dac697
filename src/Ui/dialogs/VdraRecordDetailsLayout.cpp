#include "Ui/dialogs/detail/VdraRecordDetailsLayout.h"

#include <algorithm>

#include "Ui/document/CVindarauiDoc.h"
#include "Ui/document/VdraQuery.h"
#include "Ui/controls/VdraWebAddress.h"
#include "Util/StringHelpers.h"

using platform::ui::Rect;
using platform::ui::Size;
using Kind = VdraDetailsBlock::Kind;

const VdraDetailsBlock* VdraRecordDetailsLayout::find(const std::string& prefix) const {
  for (const auto& block : blocks) {
    if (block.text.compare(0, prefix.size(), prefix) == 0) return &block;
  }
  return nullptr;
}

namespace {

constexpr int kImageWidth = 128;
constexpr int kImageHeight = 96;

// Adds blocks one below the other.
class Stacker {
 public:
  Stacker(VdraRecordDetailsLayout& layout, const VdraTextMeasurer& measurer)
      : layout_(layout), measurer_(measurer) {}

  const Rect& wrapped(std::string text, int left, int right, int top) {
    const int height = measurer_.wrappedHeight(text, right - left);
    return add(Kind::Wrapped, std::move(text), {left, top, right, top + height});
  }
  const Rect& line(std::string text, int left, int right, int top) {
    const int height = measurer_.lineExtent(text).cy;
    return add(Kind::Line, std::move(text), {left, top, right, top + height});
  }
  // A one-line text as wide as it is; `kind` Line or Link.
  const Rect& fitted(Kind kind, std::string text, int left, int top) {
    const Size extent = measurer_.lineExtent(text);
    return add(kind, std::move(text), {left, top, left + extent.cx, top + extent.cy});
  }
  const Rect& add(Kind kind, std::string text, Rect rect) {
    layout_.blocks.push_back({kind, std::move(text), rect});
    return layout_.blocks.back().rect;
  }

 private:
  VdraRecordDetailsLayout& layout_;
  const VdraTextMeasurer& measurer_;
};

}  // namespace

VdraRecordDetailsLayout layoutRecordDetails(const VdraResultRow& row, const Rect& client, int lineHeight,
                                            int charWidth, const VdraTextMeasurer& measurer) {
  VdraRecordDetailsLayout layout;
  layout.blocks.reserve(16 + row.tags.size());
  Stacker stack(layout, measurer);
  const int left = client.left + charWidth / 2;
  const int right = client.right - charWidth / 2;
  const int top = client.top + lineHeight / 2;

  const Rect image = stack.add(Kind::Image, {}, {left, top, left + kImageWidth, top + kImageHeight});
  const int column = image.right + 2 * charWidth;
  const int nameBottom = stack.wrapped(row.itemName, column, right, top).bottom;
  const int descriptionBottom = stack.wrapped(row.description, column, right, nameBottom + lineHeight).bottom;

  int y =
      stack.line("Price: " + row.price, left, right, std::max(image.bottom, descriptionBottom) + lineHeight)
          .bottom;
  for (const auto& [key, label] : kDetailsAttributes) {
    // A present key shows its line even with an empty value.
    if (auto found = row.attributes.find(key); found != row.attributes.end()) {
      y = stack.line(label + found->second, left, right, y).bottom;
    }
  }
  y = stack.line("Saved by: " + row.user, left, right, y).bottom;
  y = stack.line("Date saved: " + row.date, left, right, y).bottom;

  const Rect websiteLabel = stack.fitted(Kind::Line, "Website: ", left, y);
  layout.websiteLink = stack.fitted(Kind::Link, hostText(row.pageAddress), websiteLabel.right, y);
  y = std::max(websiteLabel.bottom, layout.websiteLink.bottom);

  const Rect tagsLabel = stack.fitted(Kind::Line, "Tags: ", left, y + lineHeight);
  layout.addLink = stack.fitted(Kind::Link, "ADD", tagsLabel.right, tagsLabel.top);
  const int tagLine = tagsLabel.height();
  int x = layout.addLink.right + 2 * charWidth;
  int lineTop = tagsLabel.top;
  layout.tags.reserve(row.tags.size());
  for (const std::string& tag : row.tags) {
    const int width = measurer.lineExtent(tag).cx;
    // A tag wider than the whole line keeps the line it starts, rather than leave one empty.
    if (x != left && x + width > right) {
      lineTop += tagLine;
      x = left;
    }
    layout.tags.push_back(stack.add(Kind::Line, tag, {x, lineTop, x + width, lineTop + tagLine}));
    x += width + 2 * charWidth;
  }
  int bottom = lineTop + tagLine;

  if (!row.review.empty())
    bottom = stack.wrapped("Reviews:\n" + row.review, left, right, bottom + lineHeight).bottom;
  if (auto other = row.attributes.find("other"); other != row.attributes.end()) {
    bottom =
        stack.wrapped("Additional Information:\n" + other->second, left, right, bottom + lineHeight).bottom;
  }
  layout.contentHeight = std::max(image.bottom, bottom) + lineHeight / 2;
  return layout;
}
