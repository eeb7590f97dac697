#pragma once

#include "platform/ui/Button.h"

// A check box in the program's colours that keeps its own check state: a press or a double click
// toggles it before the parent hears of the click (or double click). GUI thread.
class CVdraCheckBox : public platform::ui::Button {
 public:
  // 1 when checked, else 0.
  int GetCheck() const { return checked_ ? 1 : 0; }
  // Checked only for the value 1; repaints.
  void SetCheck(int check);
  // A check box to the user: Enter passes it by for the default button.
  bool isPushButton() const override { return false; }

 protected:
  void onAttached() override;  // makes the box owner-drawn
  void onDrawItem(platform::ui::DrawContext& dc, const platform::ui::DrawItem& item) override;
  bool onLeftButtonDown(platform::ui::Point at) override;
  bool onLeftButtonDoubleClick(platform::ui::Point at) override;
  void onFocusChanged(bool) override { invalidate(); }

 private:
  bool checked_ = false;
  bool focused_ = false;
  platform::ui::Rect textRect_;
};
