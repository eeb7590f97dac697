#pragma once

#include "platform/ui/Window.h"

// A smooth progress bar: a filled part of `position` within [minimum, maximum] in the bar colour
// on the background colour. GUI thread.
namespace platform::ui {

class ProgressBar : public Window {
 public:
  ProgressBar() { setPaintsItself(true); }

  // An empty range (maximum <= minimum) shows an empty bar.
  void setRange(int minimum, int maximum);
  // The position, kept within the range; returns the previous one.
  int setPosition(int position);
  int position() const { return position_; }
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  void setColors(Color bar, Color background);
  Color backgroundColor() const { return background_; }
  // The filled part of a client area `client` wide (for painting and tests).
  Rect filledRect(const Rect& client) const;

 protected:
  void onPaint(DrawContext& dc) override;

 private:
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
  Color bar_ = Color::rgb(0, 0, 240);
  Color background_ = Color::rgb(240, 240, 240);
};

}  // namespace platform::ui
