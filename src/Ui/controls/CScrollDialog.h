#pragma once

#include "Ui/controls/CVdraDialog.h"
#include "platform/ui/ScrollBar.h"

// A dialog whose content it draws itself and scrolls vertically: a scroll bar at the right edge,
// moved by lines (two text lines), pages, the thumb and the wheel (one line step per wheel
// message, whatever the distance). Subclasses lay out their content, hand its height to
// SetContentHeight, and paint and take clicks in content coordinates (the client area before
// scrolling). Owned by its caller, on its stack; GUI thread.
class CScrollDialog : public CVdraDialog {
 public:
  static constexpr int kScrollBarId = 1;

  using CVdraDialog::CVdraDialog;

  int lineStep() const { return 2 * lineHeight(); }
  int scrollPos() const { return scrollPos_; }
  int contentHeight() const { return contentHeight_; }
  int pageHeight() const { return pageHeight_; }
  const platform::ui::ScrollBar& scrollBar() const { return scrollBar_; }

  // The page is the client height; content no taller than that leaves the bar visible but
  // disabled and nothing to scroll. Scrolls back to the top.
  void SetContentHeight(int height);
  // The client area left of the scroll bar.
  platform::ui::Rect contentClientRect() const;

 protected:
  void onAttached() override;  // the scroll bar comes with the window
  void onSize(platform::ui::Size size) override;
  void onVScroll(int code, int position, platform::ui::Window* source) override;
  bool onMouseWheel(int delta, platform::ui::Point at) override;
  void onPaint(platform::ui::DrawContext& dc) override;
  void onMouseMove(platform::ui::Point at) override;
  bool onLeftButtonDown(platform::ui::Point at) override;

  // The background colour of the client area.
  virtual platform::ui::Color backgroundColor() const = 0;
  // Draws what lies between content rows `top` and `bottom` (the visible part) into `dc`, which
  // takes content coordinates.
  virtual void paintContent(platform::ui::DrawContext& dc, int top, int bottom) = 0;
  // The pointer moved to or was pressed at `at` (content coordinates).
  virtual void onContentMouseMove(platform::ui::Point) {}
  virtual bool onContentClick(platform::ui::Point) { return false; }

 private:
  void scrollBy(int delta);

  platform::ui::ScrollBar scrollBar_;
  int scrollPos_ = 0;
  int contentHeight_ = 0;
  int pageHeight_ = 0;
};

// The font and the size (pixels) of the template that the scrolled dialogs share.
platform::ui::FontSpec scrollDialogFont();
platform::ui::Size scrollDialogSize();
