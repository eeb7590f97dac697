#pragma once

#include "platform/ui/TabControl.h"
#include "platform/ui/ToolTip.h"

// The result tabs: white tabs outlined in green with rounded top corners, the current one raised
// with an orange line, each with a close box (artwork 163, 164 under the mouse) unless its image
// index is -1. A press on a close box leaves the current tab as it is: the release's
// notify::kTabClick, with overCloseBox() and hoveredItem() naming the box, is the owner's cue to
// close that tab. Scroll-arrow clicks go on to the parent, which scrolls the strip. GUI thread.
class CVdraTabCtrl : public platform::ui::TabControl {
 public:
  static constexpr int kCloseBitmap = 163;
  static constexpr int kCloseHotBitmap = 164;
  static constexpr unsigned kOnCloseBox = platform::ui::tabhit::kOnItemIcon;  // flag 2

  void SetToolTip(platform::ui::ToolTip* toolTip);
  // The tab under `at` or -1; sets kOnCloseBox in `flags` when `at` lies in that tab's close box
  // and clears it otherwise.
  int HitTest(platform::ui::Point at, unsigned* flags) const;
  int hitTest(platform::ui::Point at, unsigned* flags) const override { return HitTest(at, flags); }

  // A tab as drawn: a current one raised by 2 pixels, the others 2 pixels shorter.
  platform::ui::Rect tabRect(int index) const;
  // The close box of a tab, and the area repainted when its look changes (the tab's rightmost
  // 18 pixels).
  platform::ui::Rect closeBoxRect(int index) const;
  platform::ui::Rect closeArea(int index) const;

  int hoveredItem() const { return hovered_; }
  bool overCloseBox() const { return overClose_; }

 protected:
  void onAttached() override;
  void onPaint(platform::ui::DrawContext& dc) override;
  void onMouseMove(platform::ui::Point at) override;
  void onMouseLeave() override;
  bool onLeftButtonDown(platform::ui::Point at) override;
  bool selectsOnPress(int index, platform::ui::Point at) const override;
  void onHScroll(int code, int position, platform::ui::Window* source) override;

 private:
  void drawTab(platform::ui::DrawContext& dc, int index, bool current);
  // Follows the pointer to `at`: which tab it is over and whether over its close box.
  void trackPointer(platform::ui::Point at);

  platform::ui::ToolTip* toolTip_ = nullptr;
  int hovered_ = -1;
  bool overClose_ = false;
};
