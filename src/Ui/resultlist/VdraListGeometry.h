#pragma once

#include "platform/draw/Geometry.h"

// The result list's measures in both display modes: row and tile sizes from the font, the tile
// grid from the client width, the visible and loaded heights, the rows wanted for two pages and
// the hit tests. A value owned by the list; no toolkit, so it is checked with fixed metrics.
//
// Coordinates: "content" coordinates are those of the whole result set below the header (row n
// of rows mode starts at y = rowHeight × n); a client point maps to content by
// y + scrollPos - headerHeight.
class VdraListGeometry {
 public:
  static constexpr int kTileWidth = 120;
  static constexpr int kTileHeight = 195;
  static constexpr int kHeaderHeight = 19;
  static constexpr unsigned char kTiles = 0;
  static constexpr unsigned char kRows = 1;

  // `lineHeight` is the font's height plus its external leading, `charWidth` its average
  // character width.
  void setFontMetrics(int lineHeight, int charWidth);
  void setScrollBarWidth(int width) { scrollBarWidth_ = width; }
  // Recomputes the tile grid and the visible height.
  void setClientSize(platform::ui::Size size);
  // Recomputes the header and visible heights: the header shows only in rows mode with a query.
  void setMode(unsigned char mode, bool hasQuery);

  unsigned char mode() const { return mode_; }
  int lineHeight() const { return lineHeight_; }
  int charWidth() const { return charWidth_; }
  int rowHeight() const { return rowHeight_; }
  int rowPad() const { return rowPad_; }
  int tilesPerRow() const { return tilesPerRow_; }
  int tileGap() const { return tileGap_; }
  int headerHeight() const { return headerHeight_; }
  int visibleHeight() const { return visibleHeight_; }
  int scrollBarWidth() const { return scrollBarWidth_; }
  platform::ui::Size clientSize() const { return client_; }

  // Height of `rows` rows in the current mode (loadedHeight for the loaded count, virtualHeight
  // for totalRows); 0 for none, and for a negative count (a failed search).
  int heightOf(int rows) const;
  // Rows the list wants loaded: rows mode visibleHeight / rowHeight × 2 + 2, tiles mode
  // (visibleHeight / 195 + 1) × tilesPerRow × 2.
  int pageRows() const;

  // Content-coordinate boxes: a row's band across `width`, a tile.
  platform::ui::Rect rowBand(int row, int width) const;
  platform::ui::Rect tileBox(int index) const;
  // The first grid line (rows mode: row) that reaches content y `top`.
  int lineAt(int top) const;

  // The row under client point `at`, or -1: rows mode within the loaded rows; tiles mode only
  // over a column of the grid (the margins left of the first tile and right of the last column
  // hit nothing) and below `rowCount`.
  int hitTest(platform::ui::Point at, int scrollPos, int rowCount) const;

 private:
  void updateGrid();

  unsigned char mode_ = kTiles;
  int lineHeight_ = 0;
  int charWidth_ = 0;
  int rowHeight_ = 0;
  int rowPad_ = 0;
  int scrollBarWidth_ = 15;
  int tilesPerRow_ = 1;
  int tileGap_ = 0;
  int headerHeight_ = 0;
  int visibleHeight_ = 0;
  platform::ui::Size client_;
};
