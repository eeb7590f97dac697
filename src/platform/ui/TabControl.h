#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"

// A strip of fixed-width tabs. A press on a tab makes it current (the parent hears
// notify::kSelChange when that changed; a derived class may keep some presses from selecting) and,
// on release, notify::kTabClick. When the tabs do not
// fit, scroll arrows appear at the right end; they scroll the strip through onHScroll
// (scroll::kThumbPosition with the new first visible tab), which derived classes may pass on.
// The strip never scrolls past the point where the last tab shows beside the arrows, and shows
// from the first tab whenever all fit: after a size change, a change of its tabs and any scroll.
// Its accessible name is the tabs' texts, one a line. Below the tabs, when the control is taller
// than them, a frame holds the page of the current tab, drawn joined to it as desktop tab strips do.
namespace platform::ui {

struct TabItem {
  std::string text;
  int image = -1;           // image index; -1: none
  std::uintptr_t data = 0;  // the owner's
};

namespace tabhit {
inline constexpr unsigned kNowhere = 1;
inline constexpr unsigned kOnItemIcon = 2;
inline constexpr unsigned kOnItemLabel = 4;
inline constexpr unsigned kOnItem = kOnItemIcon | kOnItemLabel;
}  // namespace tabhit

class TabControl : public Window {
 public:
  TabControl();
  ~TabControl() override;
  ControlKind kind() const override { return ControlKind::TabControl; }

  int insertItem(int index, const TabItem& item);  // the index, or -1
  void deleteAllItems();
  int itemCount() const { return static_cast<int>(items_.size()); }
  const TabItem* item(int index) const;

  int currentSelection() const { return current_; }
  // Makes `index` current (no notification); the previous current tab, or -1.
  int setCurrentSelection(int index);

  void setItemSize(Size size);
  // An item's rectangle in client coordinates: tabs lie side by side from x = 2, 2 pixels below
  // the top, shifted left by the tabs scrolled out of view (so those lie left of the client).
  Rect itemRect(int index) const;
  int firstVisible() const { return first_; }
  // The greatest first visible tab: 0 while all tabs fit, else the one that brings the last tab
  // into the last slot beside the scroll arrows.
  int lastFirstVisible() const;
  // Scrolls to `first`, kept within 0 and lastFirstVisible().
  void scrollTo(int first);

  // Where the tab of item rectangle `item` is drawn: the current tab stands out by kRaise pixels
  // above and on both sides and joins the page below; the others sit a little lower, behind it.
  static constexpr int kRaise = 2;
  static Rect tabFace(const Rect& item, bool selected);

  // The item under `at`, or -1; `flags` (when given) gets tabhit::kOnItem or kNowhere.
  virtual int hitTest(Point at, unsigned* flags = nullptr) const;

  // The scroll arrows (a child window) or null while all tabs fit.
  Window* scrollArrows() const;

 protected:
  void onAttached() override;
  void onPaint(DrawContext& dc) override;
  virtual void onDrawItem(DrawContext& dc, const DrawItem& item);
  // Whether a press at `at` on tab `index` makes that tab current; every press does here.
  virtual bool selectsOnPress(int /*index*/, Point /*at*/) const { return true; }
  bool onLeftButtonDown(Point at) override;
  bool onLeftButtonUp(Point at) override;
  void onHScroll(int code, int position, Window* source) override;
  void onSize(Size size) override;

 private:
  class Arrows;
  bool overflows() const;
  // After the room or the tabs changed: the arrows shown or hidden and the first tab kept within
  // its bounds.
  void relayout();
  void publishTexts();

  std::vector<TabItem> items_;
  int current_ = -1;
  int first_ = 0;
  bool pressed_ = false;
  Size itemSize_{96, 18};
  std::unique_ptr<Arrows> arrows_;
};

}  // namespace platform::ui
