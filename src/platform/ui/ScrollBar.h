#pragma once

#include "platform/ui/Window.h"

// A vertical scroll bar control. As on the desktop, the bar does not move by itself: a click on an
// arrow, in the trough or on the thumb reaches the parent's onVScroll(code, position, this) with
// one of the scroll:: codes, and only the parent's setPosition() moves the thumb. Its trough is
// painted in the background colour its parent's colour request gives (ControlKind::ScrollBar);
// without one, in the desktop's. GUI thread.
namespace platform::ui {

class ScrollBar : public Window {
 public:
  ControlKind kind() const override { return ControlKind::ScrollBar; }

  // The desktop's convention: the range runs from `minimum` to `maximum` inclusive, and a page of
  // `page` units is visible, so the highest position is maximum - page + 1 (not below minimum).
  void setRange(int minimum, int maximum, int page);
  void setPosition(int position);
  int position() const { return position_; }
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  int page() const { return page_; }
  // The highest position the thumb can reach.
  int maximumPosition() const;
  // The width the desktop gives vertical scroll bars.
  static int standardWidth();

 protected:
  QWidget* makeWidget(QWidget* parent) override;
  void onAttached() override;
  // Wheel turns over the bar go to its parent, which does the scrolling.
  bool onMouseWheel(int delta, Point at) override;

 private:
  void applyToWidget();
  void report(int action);

  int minimum_ = 0;
  int maximum_ = 0;
  int page_ = 0;
  int position_ = 0;
};

}  // namespace platform::ui
