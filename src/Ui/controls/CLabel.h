#pragma once

#include <optional>

#include "platform/ui/Static.h"

// A general label that can act as a link: its own text colour, font and background, a cursor of
// its own, and (while EnableLink is on) a click opens its text as a web address. GUI thread.
class CLabel : public platform::ui::Static {
 public:
  CLabel();

  // New text colour; repaints at once.
  void SetColor(platform::ui::Color color);
  // Clicks on or off: a click opens the text as a web address and tells the parent.
  void EnableLink(bool enable);
  // The cursor shown over the label (while clicks are on).
  void SetHandCursor(platform::ui::Cursor cursor);
  // Underlined font on or off; repaints at once.
  void SetUnderline(bool underline);

  platform::ui::Color color() const { return color_; }

 protected:
  void onAttached() override;
  platform::ui::ControlColors ownColors() override;
  bool onLeftButtonDown(platform::ui::Point at) override;

 private:
  platform::ui::Color color_ = platform::ui::colors::kWindowText;
  platform::ui::Color background_ = platform::ui::colors::kButtonFace;
  std::optional<platform::ui::Cursor> cursor_;
  bool opensText_ = false;
};
