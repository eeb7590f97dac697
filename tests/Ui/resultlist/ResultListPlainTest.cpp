// The result list's plain rules: geometry, scrolling and look-ahead, selection and row layout,
// with fixed metrics (lines 13 high, characters 7 wide, a 15 pixel scroll bar).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Ui/resultlist/CVdraListCtrl.h"
#include "Ui/resultlist/VdraListColumns.h"
#include "Ui/resultlist/VdraListGeometry.h"
#include "Ui/resultlist/VdraListLayout.h"
#include "Ui/resultlist/detail/VdraListScroll.h"
#include "Ui/resultlist/VdraListSelection.h"
#include "Ui/document/VdraQuery.h"
#include "Ui/controls/VdraTextMeasurer.h"
#include "platform/ui/Window.h"

namespace {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;
namespace scroll = platform::ui::scroll;

constexpr int kLine = 13;
constexpr int kChar = 7;
constexpr int kRowHeight = 13 + 2 * 6;  // 25

// Every byte 7 wide; each text line ("\n" separated) is taken to fit, 13 high.
class FixedMeasurer final : public VdraTextMeasurer {
 public:
  Size lineExtent(std::string_view text) const override {
    return {static_cast<int>(text.size()) * kChar, kLine};
  }
  int wrappedHeight(std::string_view text, int) const override {
    return (static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1) * kLine;
  }
};

VdraListGeometry geometryOf(unsigned char mode, Size client, bool hasQuery = true) {
  VdraListGeometry g;
  g.setFontMetrics(kLine, kChar);
  g.setScrollBarWidth(15);
  g.setMode(mode, hasQuery);
  g.setClientSize(client);
  return g;
}

VdraQuery queryWith(int totalRows, int rowCount, int state = 0) {
  VdraQuery q;
  q.totalRows = totalRows;
  q.rowCount = rowCount;
  q.state = state;
  return q;
}

// --- Geometry ---

TEST(ListGeometry, RowSizesFollowTheFont) {
  const VdraListGeometry g = geometryOf(VdraListGeometry::kRows, {600, 419});
  EXPECT_EQ(g.rowPad(), 6);
  EXPECT_EQ(g.rowHeight(), kRowHeight);
  EXPECT_EQ(g.headerHeight(), 19);
  EXPECT_EQ(g.visibleHeight(), 400);
  EXPECT_EQ(g.pageRows(), 400 / kRowHeight * 2 + 2);
}

TEST(ListGeometry, TileGridAroundOneTileStep) {
  // Room for tiles = width - 2 × 7 - 15.
  const struct {
    int width;
    int tilesPerRow;
    int tileGap;
  } cases[] = {
      {29 + 119, 1, 0},  // less than one tile: still one, no gap
      {29 + 240, 2, 0},  // exactly two tiles
      {29 + 239, 1, 0},  // one pixel short of two
      {29 + 365, 3, 2},  // three tiles and 5 spare pixels over two gaps
      {0, 1, 0},         // no width at all
  };
  for (const auto& c : cases) {
    const VdraListGeometry g = geometryOf(VdraListGeometry::kTiles, {c.width, 400});
    EXPECT_EQ(g.tilesPerRow(), c.tilesPerRow) << c.width;
    EXPECT_EQ(g.tileGap(), c.tileGap) << c.width;
  }
}

TEST(ListGeometry, HeightsAndHeader) {
  VdraListGeometry tiles = geometryOf(VdraListGeometry::kTiles, {29 + 365, 400});
  EXPECT_EQ(tiles.heightOf(0), 0);
  EXPECT_EQ(tiles.heightOf(-1), 0);  // a search that failed
  EXPECT_EQ(tiles.heightOf(3), 195);
  EXPECT_EQ(tiles.heightOf(4), 390);
  EXPECT_EQ(tiles.headerHeight(), 0);
  EXPECT_EQ(tiles.pageRows(), (400 / 195 + 1) * 3 * 2);

  VdraListGeometry rows = geometryOf(VdraListGeometry::kRows, {600, 400}, /*hasQuery=*/false);
  EXPECT_EQ(rows.headerHeight(), 0);
  EXPECT_EQ(rows.visibleHeight(), 400);
  EXPECT_EQ(rows.heightOf(-1), 0);
  EXPECT_EQ(rows.heightOf(4), 4 * kRowHeight);
}

TEST(ListGeometry, HitTests) {
  // Three tiles of 120 with a gap of 2, starting at x = 7.
  const VdraListGeometry tiles = geometryOf(VdraListGeometry::kTiles, {29 + 365, 400});
  const VdraListGeometry rows = geometryOf(VdraListGeometry::kRows, {600, 419});
  const struct {
    const VdraListGeometry* g;
    Point at;
    int scrollPos;
    int rowCount;
    int expected;
  } cases[] = {
      {&tiles, {7, 0}, 0, 10, 0},
      {&tiles, {6, 0}, 0, 10, -1},  // left of the first tile
      {&tiles, {7 + 122, 10}, 0, 10, 1},
      {&tiles, {7 + 244 + 119, 10}, 0, 10, 2},
      {&tiles, {7 + 244 + 120, 10}, 0, 10, -1},  // right of the last column: not the next line's first
      {&tiles, {380, 10}, 0, 10, -1},
      {&tiles, {10, 195}, 0, 10, 3},
      {&tiles, {10, 5}, 195, 10, 3},  // scrolled one line of tiles
      {&tiles, {10, 195 * 3}, 0, 10, 9},
      {&tiles, {130, 195 * 3}, 0, 10, -1},  // past the last row
      {&rows, {5, 10}, 0, 4, -1},           // on the header
      {&rows, {5, 19}, 0, 4, 0},
      {&rows, {5, 19 + kRowHeight}, 0, 4, 1},
      {&rows, {5, 19}, kRowHeight * 3, 4, 3},
      {&rows, {5, 19 + kRowHeight * 4}, 0, 4, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.g->hitTest(c.at, c.scrollPos, c.rowCount), c.expected)
        << c.at.x << "," << c.at.y << " scroll " << c.scrollPos;
  }
}

// --- Scrolling and fetching ---

TEST(ListScroll, MovementAndLookAheadPerCode) {
  const VdraListScroll::Extent mid{100, 400, 1000, 3000, kLine};
  const VdraListScroll::Extent top{0, 400, 1000, 3000, kLine};
  const VdraListScroll::Extent loadedEnd{600, 400, 1000, 3000, kLine};
  const VdraListScroll::Extent setEnd{600, 400, 1000, 1000, kLine};
  const VdraListScroll::Extent nearEnd{590, 400, 1000, 1005, kLine};
  const struct {
    int code;
    int position;
    const VdraListScroll::Extent* extent;
    VdraListScroll::Step step;
  } cases[] = {
      {scroll::kThumbTrack, 250, &mid, {150, 0}},
      {scroll::kThumbPosition, 40, &mid, {-60, 0}},
      {scroll::kPageUp, 0, &mid, {-100, 0}},
      {scroll::kPageUp, 0, &top, {0, 0}},
      {scroll::kLineUp, 0, &mid, {-kLine, 0}},
      {scroll::kLineUp, 0, &top, {0, 0}},
      {scroll::kPageDown, 0, &mid, {400, 400}},
      {scroll::kLineDown, 0, &mid, {kLine, kLine}},
      {scroll::kLineDown, 0, &loadedEnd, {0, kLine}},  // at the loaded end: no move, but look ahead
      {scroll::kLineDown, 0, &setEnd, {0, 0}},         // at the end of the set: nothing at all
      {scroll::kLineDown, 0, &nearEnd, {10, kLine}},
      {scroll::kPageDown, 0, &nearEnd, {10, 15}},
      {scroll::kTop, 0, &mid, {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VdraListScroll::plan(c.code, c.position, *c.extent), c.step) << "code " << c.code;
  }
}

TEST(ListScroll, LookAheadRequestsAtLeastFiveAndAtMostTheRest) {
  const VdraListGeometry rows = geometryOf(VdraListGeometry::kRows, {600, 419});         // visible 400
  const VdraListGeometry tiles = geometryOf(VdraListGeometry::kTiles, {29 + 365, 400});  // 3 a line
  using Request = VdraListScroll::Request;
  const struct {
    const char* name;
    const VdraListGeometry* g;
    int lookAhead;
    int scrollPos;
    int loadedHeight;
    VdraQuery query;
    std::optional<Request> expected;
  } cases[] = {
      {"a line raised to 5", &rows, kLine, 100, 900, queryWith(100, 40), Request{5, 5}},
      {"a page", &rows, 400, 200, 1000, queryWith(100, 40), Request{400 / kRowHeight + 1, 5}},
      {"lowered to the rest", &rows, 400, 200, 1000, queryWith(43, 40), Request{3, 3}},
      {"tiles by the line", &tiles, 400, 200, 780, queryWith(100, 12), Request{9, 3}},
      {"tiles raised to 5", &tiles, 10, 200, 780, queryWith(100, 12), Request{5, 3}},
      {"request outstanding", &rows, kLine, 100, 1000, queryWith(100, 40, 4), std::nullopt},
      {"all rows here", &rows, kLine, 100, 1000, queryWith(40, 40), std::nullopt},
      {"no look-ahead", &rows, 0, 100, 1000, queryWith(100, 40), std::nullopt},
      // 400 × 2.2 + 100 = 980: still inside the 1000 loaded pixels.
      {"far from the end", &rows, kLine, 100, 1000, queryWith(100, 40), std::nullopt},
      {"2.2 pages still loaded", &rows, kLine, 100, 980, queryWith(100, 40), std::nullopt},
      {"just beyond", &rows, kLine, 101, 980, queryWith(100, 40), Request{5, 5}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VdraListScroll::lookAheadRequest(c.lookAhead, c.scrollPos, c.loadedHeight, *c.g, c.query),
              c.expected)
        << c.name;
  }
}

TEST(ListScroll, PageRequestOnlyWhenThePageIsShort) {
  using Request = VdraListScroll::Request;
  EXPECT_EQ(VdraListScroll::pageRequest(34, queryWith(100, 10)), (Request{24, 5}));
  EXPECT_EQ(VdraListScroll::pageRequest(34, queryWith(20, 10)), (Request{10, 5}));
  // A page that is already full asks for nothing (not for 5 more rows).
  EXPECT_EQ(VdraListScroll::pageRequest(10, queryWith(100, 10)), std::nullopt);
  EXPECT_EQ(VdraListScroll::pageRequest(34, queryWith(10, 10)), std::nullopt);
  EXPECT_EQ(VdraListScroll::pageRequest(34, queryWith(-1, 0)), std::nullopt);
  // The state is not looked at.
  EXPECT_EQ(VdraListScroll::pageRequest(34, queryWith(100, 10, 4)), (Request{24, 5}));

  VdraQuery q = queryWith(100, 10);
  q.progressBase = 50;
  VdraListScroll::apply(Request{24, 5}, q);
  EXPECT_EQ(q.wanted, 24);
  EXPECT_EQ(q.offSet, 10);
  EXPECT_EQ(q.rows, 5);
  EXPECT_EQ(q.progressBase, 0);
}

TEST(ListScroll, TwelveRowsWithAPageOfTenFetchFiveMoreThenNone) {
  VdraQuery q = queryWith(12, 5);
  q.wanted = 10;  // pageRows
  q.rows = 5;
  EXPECT_EQ(CVdraListCtrl::RemainingRows(q), 5);
  EXPECT_EQ(q.offSet, 5);
  q.rowCount = 10;
  EXPECT_EQ(CVdraListCtrl::RemainingRows(q), 0);
  EXPECT_EQ(q.offSet, 10);

  VdraQuery few = queryWith(7, 5);
  few.wanted = 10;
  EXPECT_EQ(CVdraListCtrl::RemainingRows(few), 2);  // kept within what is left
  VdraQuery failed = queryWith(-1, 0);
  failed.wanted = 10;
  EXPECT_EQ(CVdraListCtrl::RemainingRows(failed), 0);
}

TEST(ListScroll, RevealRow) {
  const VdraListGeometry g = geometryOf(VdraListGeometry::kRows, {600, 19 + 100});  // 4 rows visible
  EXPECT_EQ(VdraListScroll::revealRow(0, 50, g), 0);
  EXPECT_EQ(VdraListScroll::revealRow(3, 0, g), 0);
  EXPECT_EQ(VdraListScroll::revealRow(4, 0, g), kRowHeight * 5 - 100);
  EXPECT_EQ(VdraListScroll::revealRow(2, 30, g), 30);
}

// --- Selection ---

struct Click {
  int row;
  bool shift;
  bool ctrl;
};

TEST(ListSelection, ClicksWithShiftAndCtrl) {
  const struct {
    const char* name;
    std::vector<Click> clicks;
    std::vector<int> selected;
    int mode;
  } cases[] = {
      {"plain click", {{4, false, false}}, {4}, 1},
      {"another plain click", {{4, false, false}, {6, false, false}}, {6}, 1},
      {"shift range", {{2, false, false}, {5, true, false}}, {2, 3, 4, 5}, 2},
      {"shift range upwards", {{5, false, false}, {2, true, false}}, {2, 3, 4, 5}, 2},
      {"shift without a selection", {{5, true, false}}, {5}, 1},
      {"ctrl inside a range removes only it",
       {{2, false, false}, {5, true, false}, {3, false, true}},
       {2, 4, 5},
       1},
      {"ctrl outside a range keeps it",
       {{2, false, false}, {4, true, false}, {7, false, true}},
       {2, 3, 4, 7},
       3},
      {"ctrl toggles a listed row", {{2, false, false}, {7, false, true}, {2, false, true}}, {7}, 1},
      {"ctrl on the only row leaves nothing", {{2, false, false}, {2, false, true}}, {}, 0},
      {"ctrl off the list leaves the range",
       {{2, false, false}, {3, true, false}, {7, false, true}, {7, false, true}},
       {2, 3},
       2},
      {"shift after a list anchors at its last row",
       {{1, false, false}, {6, false, true}, {8, true, false}},
       {6, 7, 8},
       2},
      {"shift moves the range's end", {{2, false, false}, {5, true, false}, {3, true, false}}, {2, 3}, 2},
  };
  for (const auto& c : cases) {
    VdraListSelection s;
    for (const auto& k : c.clicks) s.click(k.row, k.shift, k.ctrl);
    EXPECT_EQ(s.indices(true, 100), c.selected) << c.name;
    EXPECT_EQ(s.mode(), c.mode) << c.name;
  }
}

TEST(ListSelection, Arrows) {
  const struct {
    const char* name;
    int start;
    int delta;
    bool shift;
    std::vector<int> selected;
  } cases[] = {
      {"up on row 0 stays", 0, -1, false, {0}},
      {"down on the last row stays", 9, +1, false, {9}},
      {"down", 3, +1, false, {4}},
      {"shift-down from 3", 3, +1, true, {3, 4}},
      {"shift-up from 0", 0, -1, true, {0}},
  };
  for (const auto& c : cases) {
    VdraListSelection s;
    s.selectOnly(c.start);
    s.arrow(c.delta, c.shift, 10);
    EXPECT_EQ(s.indices(true, 10), c.selected) << c.name;
  }
  VdraListSelection range;
  range.click(3, false, false);
  range.arrow(+1, true, 10);
  range.arrow(+1, true, 10);  // moves the range's end on
  EXPECT_EQ(range.indices(true, 10), (std::vector<int>{3, 4, 5}));

  VdraListSelection none;
  EXPECT_EQ(none.arrow(+1, false, 10), -1);
  EXPECT_TRUE(none.empty());
}

TEST(ListSelection, IndicesStayBelowTheRowCountAndKeepTheirOrder) {
  VdraListSelection s;
  s.click(6, false, false);
  s.click(1, false, true);
  EXPECT_EQ(s.indices(false, 10), (std::vector<int>{6, 1}));
  EXPECT_EQ(s.indices(true, 10), (std::vector<int>{1, 6}));
  // A state restored onto a smaller first page.
  VdraListState state;
  state.selMode = 3;
  state.selList = {12, 2};
  state.selAnchor = 8;
  state.selEnd = 3;
  s.loadFrom(state);
  EXPECT_EQ(s.indices(false, 5), (std::vector<int>{2, 3, 4}));
  VdraListState saved;
  s.saveTo(saved);
  EXPECT_EQ(saved.selList, state.selList);
  EXPECT_EQ(saved.selAnchor, 8);
  EXPECT_EQ(saved.selEnd, 3);
  EXPECT_EQ(saved.selMode, 3);
}

// --- Columns ---

TEST(ListColumns, DirectionsAndOrderTexts) {
  const std::uint32_t bits = VdraListColumns::initialDirectionBits();
  EXPECT_EQ(bits, (1u << 1) | (1u << 4));  // Price and Date sort ascending first
  EXPECT_EQ(VdraListColumns::orderText(bits, VdraListColumns::kDate), "date_inserted ASC");
  EXPECT_EQ(VdraListColumns::orderText(bits ^ (1u << 4), VdraListColumns::kDate), "date_inserted DESC");
  EXPECT_EQ(VdraListColumns::orderText(bits, VdraListColumns::kItem), "prod_name DESC");
  EXPECT_EQ(VdraListColumns::orderText(bits, VdraListColumns::kTags), "");
  EXPECT_EQ(VdraListColumns::orderText(bits, 9), "");
}

// --- Row layout ---

VdraResultRow sampleRow() {
  VdraResultRow row;
  row.itemName = "Lamp";
  row.price = "12.50";
  row.user = "ann";
  row.pageAddress = "https://shop.example/a/b";
  row.date = "2024-01-02 10:11:12";
  return row;
}

TEST(ListLayout, RowsModeCells) {
  FixedMeasurer measurer;
  const VdraListGeometry g = geometryOf(VdraListGeometry::kRows, {700, 419});
  const VdraListLayoutBuilder builder(measurer, g);
  VdraResultRow row = sampleRow();
  const VdraRowLayout plain = builder.row(2, row);
  const int top = kRowHeight * 2 + 6;
  EXPECT_EQ(plain.row, 2);
  EXPECT_EQ(plain.host, "shop.example");
  EXPECT_EQ(plain.shortDate, "2024-01-02");
  // Cells start at 7, then 2 × 7 after the previous cell's end; each is width - 14 wide.
  EXPECT_EQ(plain.name, (Rect{7, top, 7 + 4 * 7, top + kLine}));
  EXPECT_EQ(plain.price.left, 190 + 7);
  EXPECT_EQ(plain.user.left, 190 + 60 + 7);
  EXPECT_EQ(plain.website, (Rect{330 + 7, top, 330 + 7 + 12 * 7, top + kLine}));
  EXPECT_EQ(plain.date, (Rect{450 + 7, top, 450 + 7 + 66, top + kLine}));  // cut at the cell's end
  EXPECT_EQ(plain.add, (Rect{530 + 7, top, 530 + 7 + 21, top + kLine}));
  EXPECT_TRUE(plain.tagsMore.isEmpty());
  EXPECT_EQ(plain.hover, plain.name.inflated(kChar, 0));

  row.tags = {"red"};
  const VdraRowLayout tagged = builder.row(2, row);
  EXPECT_EQ(tagged.tagsMore, (Rect{plain.add.right + 7, top, plain.add.right + 7 + 4 * 7, top + kLine}));

  EXPECT_EQ(tagged.linkAt({plain.website.left + 1, top + 1}), VdraRowLink::Website);
  EXPECT_EQ(tagged.linkAt({plain.add.left + 1, top + 1}), VdraRowLink::AddTag);
  EXPECT_EQ(tagged.linkAt({plain.name.left + 1, top + 1}), VdraRowLink::None);
}

TEST(ListLayout, TileParts) {
  FixedMeasurer measurer;
  const VdraListGeometry g = geometryOf(VdraListGeometry::kTiles, {29 + 365, 400});
  const VdraListLayoutBuilder builder(measurer, g);
  const VdraRowLayout tile = builder.row(4, sampleRow());
  EXPECT_EQ(tile.tile, (Rect{7 + 122, 195, 7 + 122 + 120, 390}));
  EXPECT_EQ(tile.hover, tile.picture);
  EXPECT_EQ(tile.picture.width(), 120);
  EXPECT_EQ(tile.picture.height(), 96);
  for (const Rect& part : {tile.name, tile.price, tile.website, tile.user, tile.add, tile.details}) {
    EXPECT_GE(part.top, tile.picture.bottom);
    EXPECT_LE(part.bottom, tile.tile.bottom);
    EXPECT_GE(part.left, tile.tile.left);
    EXPECT_LE(part.right, tile.tile.right);
  }
  EXPECT_EQ(tile.tags.left, tile.add.right + 10);  // 1.5 character widths
  EXPECT_EQ(tile.linkAt({tile.details.left + 1, tile.details.top + 1}), VdraRowLink::Details);
}

TEST(ListLayout, PopupLinksAndDescriptionLimit) {
  FixedMeasurer measurer;
  for (unsigned char mode : {VdraListGeometry::kRows, VdraListGeometry::kTiles}) {
    const VdraListGeometry g = geometryOf(mode, {700, 419});
    const VdraListLayoutBuilder builder(measurer, g);
    VdraResultRow row = sampleRow();
    row.description = "one\ntwo\nthree\nfour\nfive\nsix";
    const VdraPopupLayout p = builder.popup(row);
    const bool rows = mode == VdraListGeometry::kRows;
    EXPECT_EQ(p.size, rows ? (Size{403, 240}) : (Size{250, 180}));
    EXPECT_EQ(p.picture.isEmpty(), !rows);
    EXPECT_EQ(p.description.height(), 5 * kLine);
    EXPECT_FALSE(p.more.isEmpty());
    EXPECT_EQ(p.details.right, p.size.cx - kChar);
    EXPECT_EQ(p.tags.left, p.add.right + 10);
    EXPECT_EQ(p.linkAt({p.details.left, p.details.top}), VdraRowLink::Details);
    EXPECT_EQ(p.linkAt({p.website.left, p.website.top}), VdraRowLink::Website);
    EXPECT_EQ(p.linkAt({p.add.left, p.add.top}), VdraRowLink::AddTag);
    EXPECT_EQ(p.linkAt({p.name.left, p.name.top}), VdraRowLink::None);

    row.description = "one\ntwo\nthree\nfour\nfive";
    EXPECT_TRUE(builder.popup(row).more.isEmpty());
  }
}

}  // namespace
