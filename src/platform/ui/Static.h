#pragma once

#include <string>

#include "platform/ui/Window.h"

// A static text control. It draws its text word-wrapped (or as its text flags say) in the colours
// its parent gives it, with "&" prefix handling unless text::kNoPrefix is among its flags. Without
// the notify style the mouse passes through it to the parent; with it, a click reaches the
// parent's onCommand(id, notify::kClicked).
namespace platform::ui {

class Static : public Window {
 public:
  Static();
  ControlKind kind() const override { return ControlKind::Static; }
  void setText(const std::string& text) override;
  std::string text() const override { return text_; }

  void setNotify(bool notify);
  bool notifies() const { return notify_; }
  void setTextFlags(unsigned flags);

 protected:
  void onAttached() override;
  void onPaint(DrawContext& dc) override;
  bool onLeftButtonUp(Point at) override;
  // The colours to draw with: by default the parent's choice for this control.
  virtual ControlColors ownColors();

 private:
  std::string text_;
  bool notify_ = false;
  unsigned textFlags_;
};

}  // namespace platform::ui
