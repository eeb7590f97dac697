#include "Ui/resultlist/VdraListLayout.h"

#include <algorithm>

#include "Ui/controls/VdraDrawTool.h"
#include "Ui/resultlist/VdraListColumns.h"
#include "Ui/resultlist/VdraListGeometry.h"
#include "Ui/document/VdraQuery.h"
#include "Ui/controls/VdraTextMeasurer.h"
#include "Ui/controls/VdraWebAddress.h"

using platform::ui::Point;
using platform::ui::Rect;

namespace {

constexpr const char* kDetailsText = "Show All Details";
constexpr const char* kAddText = "ADD";

VdraRowLink firstLink(Point at, const Rect& details, const Rect& website, const Rect& add) {
  if (details.contains(at)) return VdraRowLink::Details;
  if (website.contains(at)) return VdraRowLink::Website;
  if (add.contains(at)) return VdraRowLink::AddTag;
  return VdraRowLink::None;
}

}  // namespace

std::string dateOnly(const std::string& date) { return date.substr(0, date.find(' ')); }

platform::ui::Size VdraListMeasurer::lineExtent(std::string_view text) const {
  return {dc_.textExtent(text).cx, dc_.textMetrics().height};
}

int VdraListMeasurer::wrappedHeight(std::string_view text, int width) const {
  return VdraDrawTool::DrawWrappedText(dc_, std::string(text), {0, 0, width, 0},
                                       platform::ui::text::kCalcRect, 64);
}

VdraRowLink VdraRowLayout::linkAt(Point at) const { return firstLink(at, details, website, add); }

VdraRowLink VdraPopupLayout::linkAt(Point at) const { return firstLink(at, details, website, add); }

int VdraListLayoutBuilder::textWidth(const std::string& text) const { return measurer_.lineExtent(text).cx; }

Rect VdraListLayoutBuilder::textBox(const std::string& text, int left, int top, int right) const {
  return {left, top, std::min(right, left + textWidth(text)), top + geometry_.lineHeight()};
}

VdraRowLayout VdraListLayoutBuilder::row(int index, const VdraResultRow& row) const {
  VdraRowLayout layout;
  layout.row = index;
  layout.host = hostText(row.pageAddress);
  layout.shortDate = dateOnly(row.date);
  if (geometry_.mode() == VdraListGeometry::kRows) {
    rowsModeCells(layout, row);
  } else {
    tileParts(layout);
  }
  return layout;
}

void VdraListLayoutBuilder::rowsModeCells(VdraRowLayout& layout, const VdraResultRow& row) const {
  const int cw = geometry_.charWidth();
  const int top = geometry_.rowHeight() * layout.row + geometry_.rowPad();
  layout.tile = geometry_.rowBand(layout.row, geometry_.clientSize().cx);
  const std::string* texts[] = {&row.itemName, &row.price, &row.user, &layout.host, &layout.shortDate};
  Rect* boxes[] = {&layout.name, &layout.price, &layout.user, &layout.website, &layout.date};
  int left = cw;
  for (int i = 0; i < VdraListColumns::kCount; ++i) {
    const int right = left + VdraListColumns::kColumns[i].width - 2 * cw;
    if (i < VdraListColumns::kTags) {
      *boxes[i] = textBox(*texts[i], left, top, right);
    } else {
      layout.add = textBox(kAddText, left, top, right);
      if (!row.tags.empty()) {
        const int moreLeft = layout.add.right + cw;
        layout.tagsMore = {moreLeft, top, moreLeft + textWidth(" ..."), top + geometry_.lineHeight()};
      }
    }
    left = right + 2 * cw;
  }
  layout.hover = layout.name.inflated(cw, 0);
}

void VdraListLayoutBuilder::tileParts(VdraRowLayout& layout) const {
  const Rect tile = geometry_.tileBox(layout.row);
  layout.tile = tile;
  layout.picture = {tile.left, tile.top + 4, tile.right, tile.top + 4 + kPictureHeight};
  layout.hover = layout.picture;
  const int left = tile.left + 2;
  const int right = tile.right - 2;
  const int step = geometry_.lineHeight() + 1;
  int y = layout.picture.bottom + 4;
  layout.name = {left, y, right, y + geometry_.lineHeight()};
  y += step;
  layout.price = {left, y, right, y + geometry_.lineHeight()};
  y += step;
  layout.website = textBox(layout.host, left, y, right);
  y += step;
  layout.user = {left, y, right, y + geometry_.lineHeight()};
  y += step;
  layout.add = textBox(kAddText, left, y, right);
  layout.tags = {layout.add.right + geometry_.charWidth() * 3 / 2, y, right, y + geometry_.lineHeight()};
  y += step;
  layout.details = textBox(kDetailsText, left, y, right);
}

VdraPopupLayout VdraListLayoutBuilder::popup(const VdraResultRow& row) const {
  const bool rows = geometry_.mode() == VdraListGeometry::kRows;
  const int cw = geometry_.charWidth();
  const int lh = geometry_.lineHeight();
  VdraPopupLayout p;
  p.size = rows ? kRowsPopup : kTilesPopup;
  int textLeft = cw;
  if (rows) {
    p.picture = {cw, lh, cw + 128, lh + kPictureHeight};
    textLeft = p.picture.right + cw;
  }
  const int textRight = p.size.cx - cw;
  const int detailsWidth = std::min(textWidth(kDetailsText), textRight - textLeft);
  p.details = {textRight - detailsWidth, 4, textRight, 4 + lh};
  int y = p.details.bottom + 4;

  const int width = textRight - textLeft;
  const int nameHeight = row.itemName.empty() ? lh : measurer_.wrappedHeight(row.itemName, width);
  p.name = {textLeft, y, textRight, y + nameHeight};
  y = p.name.bottom + 2;

  if (!row.description.empty()) {
    const int lineStep = std::max(1, measurer_.lineExtent("Ag").cy);
    const int lines = std::max(1, measurer_.wrappedHeight(row.description, width) / lineStep);
    p.description = {textLeft, y, textRight, y + std::min(lines, kDescriptionLines) * lh};
    y = p.description.bottom;
    if (lines > kDescriptionLines) {
      p.more = {textLeft, y, textRight, y + lh};
      y = p.more.bottom;
    }
    y += 2;
  }
  for (Rect* box : {&p.price, &p.user, &p.date}) {
    *box = {textLeft, y, textRight, y + lh};
    y += lh + 1;
  }
  p.websiteLabel = textBox("Website: ", textLeft, y, textRight);
  p.website = textBox(hostText(row.pageAddress), p.websiteLabel.right, y, textRight);
  y += lh + 1;
  p.tagsLabel = textBox("Tags: ", textLeft, y, textRight);
  p.add = textBox(kAddText, p.tagsLabel.right, y, textRight);
  p.tags = {p.add.right + cw * 3 / 2, y, textRight, y + lh};
  return p;
}
