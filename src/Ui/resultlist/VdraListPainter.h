#pragma once

#include <vector>

#include "platform/draw/Bitmap.h"
#include "platform/draw/DrawContext.h"

class VdraListGeometry;
class VdraListSelection;
struct VdraPopupLayout;
struct VdraQuery;
struct VdraResultRow;
struct VdraRowLayout;

// What the result list shows at one paint. The list owns all of it; the rows are not const
// because a picture is decoded (and its bytes freed) on first display.
struct VdraListScene {
  VdraQuery* query = nullptr;
  const VdraListGeometry* geometry = nullptr;
  const std::vector<VdraRowLayout>* layouts = nullptr;
  const VdraListSelection* selection = nullptr;
  int scrollPos = 0;
  int hoverRow = -1;
  platform::ui::Rect hoverRect;                       // content coordinates
  const platform::ui::Bitmap* popupCanvas = nullptr;  // the popup's content, at its top-left
};

// Paints the result list: the status text that stands in for rows, the rows or tiles that reach
// the update area, the selection blend, the details popup and its outline; and the popup's
// content into its canvas. Everything goes through a DrawContext, so tests record it. Owned by
// the list; GUI thread.
class VdraListPainter {
 public:
  static constexpr platform::ui::Color kSeparator = platform::ui::Color::rgb(208, 196, 188);
  static constexpr platform::ui::Color kHover = platform::ui::Color::rgb(0, 204, 0);
  static constexpr platform::ui::Color kHighlight = platform::ui::Color::rgb(153, 153, 102);
  static constexpr int kHighlightAlpha = 102;

  void setFonts(const platform::ui::FontSpec& normal, const platform::ui::FontSpec& bold);
  // Off when the highlight surface could not be made: the selection is then not drawn.
  void setHighlightEnabled(bool enabled) { highlightEnabled_ = enabled; }

  // Paints `update` (client coordinates) of the list: white, then the content of the scene.
  void paint(platform::ui::DrawContext& dc, const platform::ui::Rect& update, const VdraListScene& scene);

  // The popup's content for `row` on a white background in a box of the layout's size.
  void paintPopup(platform::ui::DrawContext& dc, const VdraPopupLayout& layout, VdraResultRow& row,
                  bool rowsMode);

  // The text that stands in for the rows of `query`, or null when its rows are shown.
  static const char* statusText(const VdraQuery& query);

 private:
  void paintRows(platform::ui::DrawContext& dc, const platform::ui::Rect& update, const VdraListScene& scene);
  void paintTiles(platform::ui::DrawContext& dc, const platform::ui::Rect& update,
                  const VdraListScene& scene);
  void paintSelection(platform::ui::DrawContext& dc, const platform::ui::Rect& update,
                      const VdraListScene& scene);
  void paintHover(platform::ui::DrawContext& dc, const VdraListScene& scene);
  void blend(platform::ui::DrawContext& dc, const platform::ui::Rect& band);

  platform::ui::FontSpec font_;
  platform::ui::FontSpec bold_;
  bool highlightEnabled_ = true;
  platform::ui::Bitmap highlight_;  // a band's worth of the highlight colour, remade per size
};
