#pragma once

#include <array>

#include "platform/draw/Geometry.h"

// Where the main view puts its controls and panels for a client area of cx by cy pixels. Every
// rectangle follows from the size and the normal font's measures, so the layout is a plain value
// that tests check without a display. Plain values; any thread.

// The measures the layout needs: the normal font's line height (with its external leading) and
// average character width, the widths of the three measured texts, and the size of the desktop's
// scroll arrows (the size grip takes one of each).
struct VdraViewMetrics {
  int h = 13;
  int w = 7;
  int keywordsWidth = 0;  // "keywords" in the bold font
  int hintWidth = 0;      // the hint, in the normal font
  int advancedWidth = 0;  // "Advanced Search", in the normal font
  int arrowWidth = 16;    // a horizontal scroll arrow
  int arrowHeight = 16;   // a vertical scroll arrow
};

struct VdraMainViewLayout {
  static constexpr int kMyGroupsMinWidth = 878;
  static constexpr int kInviteMinWidth = 1008;

  platform::ui::Rect logo;
  platform::ui::Rect searchBox;  // with its drop-down
  platform::ui::Rect keywordsLabel;
  platform::ui::Rect hint;
  platform::ui::Rect searchButton;
  platform::ui::Rect advancedLabel;
  platform::ui::Rect capturesBox;  // with its drop-down
  platform::ui::Rect myGroupsButton;
  bool myGroupsShown = false;
  platform::ui::Rect inviteButton;
  bool inviteShown = false;
  platform::ui::Rect rowsButton;
  platform::ui::Rect tilesButton;
  platform::ui::Rect refinePanel;
  platform::ui::Rect advertPanel;
  platform::ui::Rect leaderPanel;
  platform::ui::Rect listArea;  // framed; the list window lies 1 pixel inside
  platform::ui::Rect statusBar;
  std::array<int, 3> statusParts{};  // right edges in the bar's coordinates; -1 runs to its end
  platform::ui::Rect progressBar;    // in the status bar's coordinates
  platform::ui::Rect tabStrip;
  platform::ui::Rect sizeGrip;
  int tabSlots = 1;
};

// Tabs that fit the tab strip of a view cx wide: (cx / 2 - 36) / (16w + 18) + 1.
int visibleTabSlots(int cx, int w);
// The width of one tab: 16w + 18.
int tabWidth(int w);
// The refine panel's area: 98 to 116 high when folded, 98 to 166 when open.
platform::ui::Rect refinePanelRect(int cx, bool folded);

VdraMainViewLayout layoutMainView(int cx, int cy, const VdraViewMetrics& metrics, bool refineFolded);

// The tab control's tooltip areas of slot i (tab control coordinates): the tab's text part, id
// 100 + 2i, and its close box, id 101 + 2i.
struct VdraTabSlotTools {
  int textId = 0;
  platform::ui::Rect text;
  int closeId = 0;
  platform::ui::Rect close;
};
VdraTabSlotTools tabSlotTools(int slot, int w);
