#pragma once

#include <optional>

class VdraListGeometry;
struct VdraQuery;

// How the result list scrolls and when it asks the main view for more rows. Plain functions over
// the list's measures and the shown query; the list applies what they return. GUI thread.
namespace VdraListScroll {

// What one scroll code does: the movement in pixels (positive = down) and the look-ahead
// amount that may ask for rows.
struct Step {
  int movement = 0;
  int lookAhead = 0;
  friend bool operator==(const Step&, const Step&) = default;
};

// The heights a scroll step is planned from.
struct Extent {
  int scrollPos = 0;
  int visibleHeight = 0;
  int loadedHeight = 0;
  int virtualHeight = 0;
  int lineHeight = 0;
};

// The step for scroll code `code` (platform::ui::scroll) with thumb position `position`.
Step plan(int code, int position, const Extent& extent);

// A request for rows: `count` rows wanted in all, `rows` of them in the first answer.
struct Request {
  int count = 0;
  int rows = 0;
  friend bool operator==(const Request&, const Request&) = default;
};

// After a scroll to `scrollPos` with a positive `lookAhead`: rows are asked for only when the
// query has rows left, no request is outstanding (state 0) and the point 2.2 visible heights
// below the top of the visible area lies beyond the loaded rows. At least 5 rows (or a line of
// tiles), at most what is left.
std::optional<Request> lookAheadRequest(int lookAhead, int scrollPos, int loadedHeight,
                                        const VdraListGeometry& geometry, const VdraQuery& query);

// After a resize or a mode switch: the missing rows of a page at once, when the page wants more
// rows than are loaded and rows are left. The query's state is not looked at.
std::optional<Request> pageRequest(int pageRows, const VdraQuery& query);

// Stores a request in the query (wanted, progressBase 0, offSet = rowCount, rows).
void apply(const Request& request, VdraQuery& query);

// The scroll position that shows row `row` (rows mode) fully, or `scrollPos` when it already is.
int revealRow(int row, int scrollPos, const VdraListGeometry& geometry);

}  // namespace VdraListScroll
