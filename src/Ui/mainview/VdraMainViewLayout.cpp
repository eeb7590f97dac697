#include "Ui/mainview/detail/VdraMainViewLayout.h"

using platform::ui::Rect;

int tabWidth(int w) { return 16 * w + 18; }

int visibleTabSlots(int cx, int w) { return (cx / 2 - 36) / tabWidth(w) + 1; }

Rect refinePanelRect(int cx, bool folded) { return {20, 98, cx - 168, folded ? 116 : 166}; }

VdraMainViewLayout layoutMainView(int cx, int cy, const VdraViewMetrics& m, bool refineFolded) {
  VdraMainViewLayout l;
  l.logo = {cx - 104, 2, cx - 8, 34};
  l.searchBox = {20, 65, 205, 261};

  const int labelBottom = 65 - static_cast<int>(0.2 * m.h);
  l.keywordsLabel.left = 20 + m.w;
  l.keywordsLabel.right = l.keywordsLabel.left + m.keywordsWidth + m.w;
  l.keywordsLabel.bottom = labelBottom;
  l.keywordsLabel.top = labelBottom - m.h;
  l.hint = {l.keywordsLabel.right, l.keywordsLabel.top, l.keywordsLabel.right + m.hintWidth + m.w,
            labelBottom};

  l.searchButton = {220, 65, 294, 87};
  l.advancedLabel.left = 294 + 2 * m.w;
  l.advancedLabel.right = l.advancedLabel.left + m.advancedWidth;
  l.advancedLabel.top = 87 - m.h - 1;
  l.advancedLabel.bottom = 87;
  l.capturesBox = {410, 67, 510, 172};
  l.myGroupsButton = {525, 65, 640, 87};
  l.myGroupsShown = cx >= VdraMainViewLayout::kMyGroupsMinWidth;
  l.inviteButton = {655, 65, 770, 87};
  l.inviteShown = cx >= VdraMainViewLayout::kInviteMinWidth;
  l.rowsButton = {cx - 222, 64, cx - 193, 86};
  l.tilesButton = {cx - 193, 64, cx - 164, 86};
  l.refinePanel = refinePanelRect(cx, refineFolded);
  l.advertPanel = {cx - 158, 63, cx - 18, 428};
  l.leaderPanel = {cx - 158, 439, cx - 18, cy - 54};
  l.listArea = {20, 190, cx - 168, cy - 54};

  const int right = cx - 8;
  l.statusBar = {8 + 1, cy - 46 + 1, right, cy - 23};
  l.statusParts = {right - 490, right - 290, -1};
  l.progressBar = {right - 488, 3, right - 290, 19};

  l.tabSlots = visibleTabSlots(cx, m.w);
  l.tabStrip = {6, 18, 6 + l.tabSlots * tabWidth(m.w) + 36, 36};
  l.sizeGrip = {cx - m.arrowWidth, cy - m.arrowHeight, cx, cy};
  return l;
}

VdraTabSlotTools tabSlotTools(int slot, int w) {
  const int x = tabWidth(w) * slot + 2;
  VdraTabSlotTools tools;
  tools.textId = 100 + 2 * slot;
  tools.text = {x, 0, x + 16 * w, 18};
  tools.closeId = 101 + 2 * slot;
  tools.close = {x + 16 * w, 0, x + 16 * w + 18, 18};
  return tools;
}
