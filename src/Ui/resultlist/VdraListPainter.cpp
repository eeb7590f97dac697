#include "Ui/resultlist/VdraListPainter.h"

#include <algorithm>

#include "Ui/controls/OffsetDrawContext.h"
#include "Ui/controls/UiColors.h"
#include "Ui/controls/VdraDrawTool.h"
#include "Ui/resultlist/VdraListGeometry.h"
#include "Ui/resultlist/VdraListLayout.h"
#include "Ui/resultlist/VdraListSelection.h"
#include "Ui/document/VdraQuery.h"
#include "Ui/resultlist/detail/VdraRowPicture.h"
#include "Ui/controls/VdraWebAddress.h"

using namespace platform::ui;

namespace {

constexpr unsigned kPlain = text::kSingleLine | text::kNoPrefix | text::kEndEllipsis;
constexpr unsigned kLinkFlags = text::kSingleLine | text::kNoPrefix;

Rect intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

void plainText(DrawContext& dc, const std::string& text, Rect box) { dc.drawText(text, box, kPlain); }

// Link boxes were measured when laid out: as wide as their text, or cut where their cell ends.
void link(DrawContext& dc, const std::string& text, const Rect& box) {
  VdraDrawTool::DrawLink(dc, text, box, kLinkFlags, box.width());
}

}  // namespace

void VdraListPainter::setFonts(const FontSpec& normal, const FontSpec& bold) {
  font_ = normal;
  bold_ = bold;
}

const char* VdraListPainter::statusText(const VdraQuery& query) {
  switch (query.state) {
    case 1:
      return "Fetching results...";
    case 2:
      return "Sorting Results...";
    case 5:
      return "Refining Results...";
    case 0:
      if (query.totalRows == -1) {
        return "Unable to connect to vindara, please check your network connection and try again";
      }
      if (query.totalRows == 0) return "No results found";
      return nullptr;
    default:
      return nullptr;
  }
}

void VdraListPainter::paint(DrawContext& dc, const Rect& update, const VdraListScene& scene) {
  dc.fillRect(update, Vdra::colors::kWhite);
  if (scene.query == nullptr || scene.geometry == nullptr) return;
  dc.selectFont(font_);
  dc.setTextColor(Vdra::colors::kListText);
  if (const char* status = statusText(*scene.query)) {
    Rect box = update;
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.drawText(status, box, text::kCenter | text::kVCenter | kPlain);
    return;
  }
  if (scene.layouts == nullptr || scene.layouts->empty()) return;
  const int shift = scene.scrollPos - scene.geometry->headerHeight();
  OffsetDrawContext content(dc, {0, shift});
  const Rect contentUpdate = update.offset(0, shift);
  dc.setBackgroundMode(BackgroundMode::Transparent);
  const Pen oldPen = dc.selectPen({kSeparator, 1});
  if (scene.geometry->mode() == VdraListGeometry::kRows) {
    paintRows(content, contentUpdate, scene);
  } else {
    paintTiles(content, contentUpdate, scene);
  }
  dc.selectPen(oldPen);
  if (highlightEnabled_ && scene.selection != nullptr) paintSelection(content, contentUpdate, scene);
  paintHover(content, scene);
}

void VdraListPainter::paintRows(DrawContext& dc, const Rect& update, const VdraListScene& scene) {
  const VdraListGeometry& g = *scene.geometry;
  const auto& layouts = *scene.layouts;
  const int count = static_cast<int>(layouts.size());
  for (int n = g.lineAt(update.top); n < count && g.rowHeight() * n < update.bottom; ++n) {
    const VdraRowLayout& layout = layouts[n];
    const VdraResultRow& row = *scene.query->resultRows[layout.row];
    dc.setTextColor(Vdra::colors::kListText);
    plainText(dc, row.itemName, layout.name);
    plainText(dc, row.price, layout.price);
    plainText(dc, row.user, layout.user);
    link(dc, layout.host, layout.website);
    plainText(dc, layout.shortDate, layout.date);
    link(dc, "ADD", layout.add);
    if (!row.tags.empty()) plainText(dc, "...", layout.tagsMore);
    const int bottom = g.rowHeight() * (n + 1) - 1;
    dc.drawLine({update.left, bottom}, {update.right, bottom});
  }
}

void VdraListPainter::paintTiles(DrawContext& dc, const Rect& update, const VdraListScene& scene) {
  const VdraListGeometry& g = *scene.geometry;
  const auto& layouts = *scene.layouts;
  const int count = static_cast<int>(layouts.size());
  for (int k = g.lineAt(update.top) * g.tilesPerRow(); k < count; ++k) {
    const VdraRowLayout& layout = layouts[k];
    if (layout.tile.top >= update.bottom) break;
    VdraResultRow& row = *scene.query->resultRows[layout.row];
    dc.setTextColor(Vdra::colors::kListText);
    VdraDrawTool::DrawImage(dc, VdraRowPicture(row), layout.picture);
    plainText(dc, row.itemName, layout.name);
    plainText(dc, row.price, layout.price);
    link(dc, layout.host, layout.website);
    plainText(dc, "User: " + row.user, layout.user);
    link(dc, "ADD", layout.add);
    VdraDrawTool::DrawItemRow(dc, row.tags, layout.tags, kLinkFlags, true);
    link(dc, "Show All Details", layout.details);
  }
}

void VdraListPainter::blend(DrawContext& dc, const Rect& band) {
  if (band.isEmpty()) return;
  if (highlight_.size() != band.size()) highlight_ = Bitmap(band.width(), band.height(), kHighlight);
  dc.alphaBlend(highlight_, band, kHighlightAlpha);
}

void VdraListPainter::paintSelection(DrawContext& dc, const Rect& update, const VdraListScene& scene) {
  const VdraListSelection& selection = *scene.selection;
  if (selection.empty()) return;
  const VdraListGeometry& g = *scene.geometry;
  const int count = static_cast<int>(scene.layouts->size());
  if (g.mode() == VdraListGeometry::kTiles) {
    for (int row : selection.indices(false, count)) blend(dc, intersect((*scene.layouts)[row].tile, update));
    return;
  }
  auto band = [&](int first, int last) {
    return intersect({update.left, g.rowHeight() * first, update.right, g.rowHeight() * (last + 1)}, update);
  };
  for (int row : selection.list()) {
    if (row >= 0 && row < count) blend(dc, band(row, row));
  }
  const int mode = selection.mode();
  if ((mode == VdraListSelection::kRange || mode == VdraListSelection::kRangeAndList) &&
      selection.rangeLow() < count) {
    blend(dc, band(std::max(0, selection.rangeLow()), std::min(selection.rangeHigh(), count - 1)));
  }
}

void VdraListPainter::paintHover(DrawContext& dc, const VdraListScene& scene) {
  const int count = static_cast<int>(scene.layouts->size());
  if (scene.hoverRow < 0 || scene.hoverRow >= count || scene.popupCanvas == nullptr) return;
  const Rect& pop = scene.hoverRect;
  dc.save();
  dc.clipTo(pop);
  const Size canvas = scene.popupCanvas->size();
  dc.drawBitmap(*scene.popupCanvas, {pop.left, pop.top, pop.left + canvas.cx, pop.top + canvas.cy});
  dc.restore();
  const Pen oldPen = dc.selectPen({kHover, 1});
  const VdraRowLayout& layout = (*scene.layouts)[scene.hoverRow];
  if (scene.geometry->mode() == VdraListGeometry::kRows) {
    const int rowTop = scene.geometry->rowHeight() * scene.hoverRow;
    const int rowBottom = rowTop + scene.geometry->rowHeight();
    const Point path[] = {{1, rowTop + 1},
                          {1, rowBottom + 1},
                          {pop.left - 1, rowBottom + 1},
                          {pop.left - 1, pop.bottom + 1},
                          {pop.right + 1, pop.bottom + 1},
                          {pop.right + 1, pop.top - 1},
                          {pop.left - 1, pop.top - 1},
                          {pop.left - 1, rowTop + 1},
                          {1, rowTop + 1}};
    for (std::size_t i = 1; i < std::size(path); ++i) dc.drawLine(path[i - 1], path[i]);
  } else {
    dc.frameRect(layout.picture, kHover);
    dc.frameRect(pop.inflated(1, 1), kHover);
  }
  dc.selectPen(oldPen);
}

void VdraListPainter::paintPopup(DrawContext& dc, const VdraPopupLayout& p, VdraResultRow& row,
                                 bool rowsMode) {
  dc.fillRect({0, 0, p.size.cx, p.size.cy}, Vdra::colors::kWhite);
  dc.selectFont(font_);
  dc.setBackgroundMode(BackgroundMode::Transparent);
  dc.setTextColor(Vdra::colors::kListText);
  if (rowsMode) VdraDrawTool::DrawImage(dc, VdraRowPicture(row), p.picture);
  link(dc, "Show All Details", p.details);
  Rect name = p.name;
  dc.drawText(row.itemName, name, text::kWordBreak | text::kNoPrefix);
  if (!row.description.empty()) {
    VdraDrawTool::DrawWrappedText(dc, row.description, p.description, text::kNoPrefix,
                                  VdraListLayoutBuilder::kDescriptionLines);
  }
  if (!p.more.isEmpty()) {
    dc.selectFont(bold_);
    plainText(dc, "more ...", p.more);
    dc.selectFont(font_);
  }
  plainText(dc, "Price: " + row.price, p.price);
  plainText(dc, "Saved by: " + row.user, p.user);
  plainText(dc, "Date saved: " + row.date, p.date);
  plainText(dc, "Website: ", p.websiteLabel);
  link(dc, hostText(row.pageAddress), p.website);
  plainText(dc, "Tags: ", p.tagsLabel);
  link(dc, "ADD", p.add);
  VdraDrawTool::DrawItemRow(dc, row.tags, p.tags, kLinkFlags, true);
}
