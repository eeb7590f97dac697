#include "Ui/resultlist/VdraListGeometry.h"

#include <algorithm>

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

void VdraListGeometry::setFontMetrics(int lineHeight, int charWidth) {
  lineHeight_ = std::max(1, lineHeight);
  charWidth_ = std::max(1, charWidth);
  rowPad_ = lineHeight_ / 2;
  rowHeight_ = lineHeight_ + 2 * rowPad_;
  updateGrid();
}

void VdraListGeometry::setClientSize(Size size) {
  client_ = size;
  updateGrid();
  visibleHeight_ = client_.cy - headerHeight_;
}

void VdraListGeometry::setMode(unsigned char mode, bool hasQuery) {
  mode_ = mode;
  headerHeight_ = mode_ == kRows && hasQuery ? kHeaderHeight : 0;
  visibleHeight_ = client_.cy - headerHeight_;
}

void VdraListGeometry::updateGrid() {
  const int room = client_.cx - 2 * charWidth_ - scrollBarWidth_;
  tilesPerRow_ = std::max(1, room / kTileWidth);
  tileGap_ = tilesPerRow_ > 1 ? (room - tilesPerRow_ * kTileWidth) / (tilesPerRow_ - 1) : 0;
}

int VdraListGeometry::heightOf(int rows) const {
  if (rows <= 0) return 0;
  if (mode_ == kRows) return rows * rowHeight_;
  return ((rows - 1) / tilesPerRow_ + 1) * kTileHeight;
}

int VdraListGeometry::pageRows() const {
  const int visible = std::max(0, visibleHeight_);
  if (mode_ == kRows) return visible / rowHeight_ * 2 + 2;
  return (visible / kTileHeight + 1) * tilesPerRow_ * 2;
}

Rect VdraListGeometry::rowBand(int row, int width) const {
  return {0, rowHeight_ * row, width, rowHeight_ * (row + 1)};
}

Rect VdraListGeometry::tileBox(int index) const {
  const int line = index / tilesPerRow_;
  const int column = index % tilesPerRow_;
  const int left = charWidth_ + (kTileWidth + tileGap_) * column;
  const int top = kTileHeight * line;
  return {left, top, left + kTileWidth, top + kTileHeight};
}

int VdraListGeometry::lineAt(int top) const {
  const int step = mode_ == kRows ? rowHeight_ : kTileHeight;
  return std::max(0, top) / step;
}

int VdraListGeometry::hitTest(Point at, int scrollPos, int rowCount) const {
  const int y = at.y + scrollPos - headerHeight_;
  if (at.y < headerHeight_ || y < 0 || at.x < 0) return -1;
  if (mode_ == kRows) {
    if (y >= heightOf(rowCount)) return -1;
    return y / rowHeight_;
  }
  const int x = at.x - charWidth_;
  const int step = kTileWidth + tileGap_;
  if (x < 0) return -1;
  const int column = x / step;
  if (column >= tilesPerRow_) return -1;
  if (column == tilesPerRow_ - 1 && x - column * step >= kTileWidth) return -1;
  const int index = column + y / kTileHeight * tilesPerRow_;
  return index < rowCount ? index : -1;
}
