#pragma once

#include <string>

#include "platform/ui/StatusBar.h"

// The main view's status bar, drawing its three owner-drawn parts itself: part 0 holds
// `leftText` (the logged-in user) and, in its rightmost 205 pixels, its own text; part 1 hosts the
// progress bar between two stripes; part 2 shows its text. `leftText` is published first among
// the bar's accessible texts. GUI thread.
class CVdraStatusBarCtrl : public platform::ui::StatusBar {
 public:
  // Set by the owner; part 0 is repainted.
  void SetLeftText(std::string text);
  const std::string& leftText() const { return leftText_; }

  static constexpr int kRightBlock = 205;

  // The rectangle part `part` is drawn in (see onDrawItem).
  platform::ui::Rect drawRect(int part) const;

 protected:
  void onDrawItem(platform::ui::DrawContext& dc, const platform::ui::DrawItem& item) override;
  std::string leadingText() const override { return leftText_; }

 private:
  std::string leftText_;
};
