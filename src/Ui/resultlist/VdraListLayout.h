#pragma once

#include <string>

#include "Ui/controls/VdraTextMeasurer.h"
#include "platform/draw/Geometry.h"

class VdraListGeometry;
struct VdraResultRow;

// Where the result list draws and hit-tests the parts of one record: its row or tile, and the
// details popup. Built by VdraListLayoutBuilder from the list's measures and a text measurer.

// The links of a row, a tile or the popup, numbered as the row actions are.
enum class VdraRowLink { None = 0, Details = 1, Website = 2, AddTag = 3 };

// One loaded row (rows mode) or tile, in content coordinates. It names its result row by index,
// so rows appended to the query never leave it pointing at a moved row.
struct VdraRowLayout {
  int row = -1;                // index into the query's result rows
  std::string host;            // the page address's host text
  std::string shortDate;       // the date text up to its first blank (the Date column)
  platform::ui::Rect tile;     // tiles mode: the tile; rows mode: the row's band
  platform::ui::Rect hover;    // the picture box (tiles) or the name box widened by charWidth (rows)
  platform::ui::Rect picture;  // tiles mode
  platform::ui::Rect name;
  platform::ui::Rect price;
  platform::ui::Rect user;
  platform::ui::Rect website;   // link
  platform::ui::Rect date;      // rows mode
  platform::ui::Rect add;       // "ADD" link
  platform::ui::Rect tagsMore;  // rows mode: "..." after "ADD" when the row has tags
  platform::ui::Rect tags;      // tiles mode: the tags after "ADD"
  platform::ui::Rect details;   // tiles mode: the "Show All Details" link

  // The link under content point `at`: details, website, then "ADD".
  VdraRowLink linkAt(platform::ui::Point at) const;
};

// The details popup of one record, relative to the popup's top-left corner.
struct VdraPopupLayout {
  platform::ui::Size size;
  platform::ui::Rect picture;  // rows mode only; empty in tiles mode
  platform::ui::Rect details;  // "Show All Details" (link 1)
  platform::ui::Rect name;
  platform::ui::Rect description;  // at most five lines
  platform::ui::Rect more;         // "more ..." when the description needs more; else empty
  platform::ui::Rect price;
  platform::ui::Rect user;
  platform::ui::Rect date;
  platform::ui::Rect websiteLabel;
  platform::ui::Rect website;  // link 2
  platform::ui::Rect tagsLabel;
  platform::ui::Rect add;   // link 3
  platform::ui::Rect tags;  // the tags, 1.5 character widths after "ADD"

  VdraRowLink linkAt(platform::ui::Point at) const;
};

class VdraListLayoutBuilder {
 public:
  static constexpr int kPictureHeight = 96;  // a tile's picture box
  static constexpr platform::ui::Size kRowsPopup{403, 240};
  static constexpr platform::ui::Size kTilesPopup{250, 180};
  static constexpr platform::ui::Size kPopupCanvas{440, 250};
  static constexpr int kDescriptionLines = 5;

  VdraListLayoutBuilder(const VdraTextMeasurer& measurer, const VdraListGeometry& geometry)
      : measurer_(measurer), geometry_(geometry) {}

  // The layout of result row `row` (its index `index`) in the geometry's current mode.
  VdraRowLayout row(int index, const VdraResultRow& row) const;
  // The popup's layout for `row` in the geometry's current mode.
  VdraPopupLayout popup(const VdraResultRow& row) const;

 private:
  int textWidth(const std::string& text) const;
  // A one-line text box from (left, top): as wide as the text but ending at `right` at most.
  platform::ui::Rect textBox(const std::string& text, int left, int top, int right) const;
  void rowsModeCells(VdraRowLayout& layout, const VdraResultRow& row) const;
  void tileParts(VdraRowLayout& layout) const;

  const VdraTextMeasurer& measurer_;
  const VdraListGeometry& geometry_;
};

// Measures as the list draws: one-line extents in the context's font (without the leading) and
// the word wrapping of VdraDrawTool::DrawWrappedText. Used on the thread that owns the context.
class VdraListMeasurer final : public VdraTextMeasurer {
 public:
  explicit VdraListMeasurer(platform::ui::DrawContext& dc) : dc_(dc) {}
  platform::ui::Size lineExtent(std::string_view text) const override;
  // Counts at most 64 lines: enough to tell whether a text needs more than the popup shows.
  int wrappedHeight(std::string_view text, int width) const override;

 private:
  platform::ui::DrawContext& dc_;
};

// The date text up to its first blank.
std::string dateOnly(const std::string& date);
