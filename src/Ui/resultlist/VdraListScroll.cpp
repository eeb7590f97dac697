#include "Ui/resultlist/detail/VdraListScroll.h"

#include <algorithm>

#include "Ui/resultlist/VdraListGeometry.h"
#include "Ui/document/VdraQuery.h"
#include "platform/ui/Window.h"

namespace VdraListScroll {

namespace scroll = platform::ui::scroll;

namespace {

// Down by at most `step`: the movement within the loaded rows, the look-ahead within the set.
Step downBy(int step, const Extent& e) {
  Step s;
  if (e.scrollPos + e.visibleHeight < e.loadedHeight) {
    s.movement = std::min(step, e.loadedHeight - e.visibleHeight - e.scrollPos);
  }
  if (e.scrollPos + e.visibleHeight < e.virtualHeight) {
    s.lookAhead = std::min(step, e.virtualHeight - e.scrollPos - e.visibleHeight);
  }
  return s;
}

Step upBy(int step, const Extent& e) {
  if (e.scrollPos <= 0) return {};
  return {-std::min(e.scrollPos, step), 0};
}

}  // namespace

Step plan(int code, int position, const Extent& extent) {
  switch (code) {
    case scroll::kThumbPosition:
    case scroll::kThumbTrack:
      return {position - extent.scrollPos, 0};
    case scroll::kPageUp:
      return upBy(extent.visibleHeight, extent);
    case scroll::kPageDown:
      return downBy(extent.visibleHeight, extent);
    case scroll::kLineUp:
      return upBy(extent.lineHeight, extent);
    case scroll::kLineDown:
      return downBy(extent.lineHeight, extent);
    default:
      return {};
  }
}

std::optional<Request> lookAheadRequest(int lookAhead, int scrollPos, int loadedHeight,
                                        const VdraListGeometry& geometry, const VdraQuery& query) {
  const int left = query.totalRows - query.rowCount;
  if (lookAhead <= 0 || left <= 0 || query.state != 0) return std::nullopt;
  // In tenths of a pixel: the point 2.2 visible heights below the top of the visible area.
  if (geometry.visibleHeight() * 22 + scrollPos * 10 <= loadedHeight * 10) return std::nullopt;
  const bool rows = geometry.mode() == VdraListGeometry::kRows;
  int n = rows ? lookAhead / geometry.rowHeight() + 1
               : (lookAhead / VdraListGeometry::kTileHeight + 1) * geometry.tilesPerRow();
  n = std::min(std::max(n, 5), left);
  return Request{n, std::min(n, rows ? 5 : geometry.tilesPerRow())};
}

std::optional<Request> pageRequest(int pageRows, const VdraQuery& query) {
  const int left = query.totalRows - query.rowCount;
  if (pageRows <= query.rowCount || left < 1) return std::nullopt;
  return Request{std::min(pageRows - query.rowCount, left), 5};
}

void apply(const Request& request, VdraQuery& query) {
  query.wanted = request.count;
  query.progressBase = 0;
  query.offSet = query.rowCount;
  query.rows = request.rows;
}

int revealRow(int row, int scrollPos, const VdraListGeometry& geometry) {
  const int top = geometry.rowHeight() * row;
  const int bottom = top + geometry.rowHeight();
  if (top < scrollPos) return top;
  if (bottom > scrollPos + geometry.visibleHeight()) return std::max(0, bottom - geometry.visibleHeight());
  return scrollPos;
}

}  // namespace VdraListScroll
