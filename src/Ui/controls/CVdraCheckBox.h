#pragma once

#include "platform/ui/Button.h"

// A check box in the program's colours that keeps its own check state. Each click (the mouse let go
// over the box it was pressed on, or the space bar) and each double click toggles it before the
// parent hears of it, so a double click toggles twice; a press let go elsewhere leaves it as it
// was. GUI thread.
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
  void onClicked() override;
  bool onLeftButtonDoubleClick(platform::ui::Point at) override;
  void onFocusChanged(bool) override { invalidate(); }

 private:
  bool checked_ = false;
  bool focused_ = false;
  platform::ui::Rect textRect_;
};
