#pragma once

#include <string>
#include <utility>

#include "platform/ui/Window.h"

// A one-line edit. When the user changes its text, onTextUpdate() runs and the parent hears
// notify::kEditUpdate; text set by the program raises neither, so a handler that rewrites the
// text cannot call itself again. Positions count characters, not bytes. Enter is not its own: the
// edit leaves it to the window that holds it (EnterKey.h).
namespace platform::ui {

class Edit : public Window {
 public:
  ControlKind kind() const override { return ControlKind::Edit; }
  void setText(const std::string& text) override;
  std::string text() const override;
  int textLength() const;

  // The selection as (start, end); equal when nothing is selected (the caret's position).
  std::pair<int, int> selection() const;
  // Selects from start to end (end -1: to the end of the text); the caret goes to end.
  void setSelection(int start, int end);
  void setPassword(bool hidden);

  // Enter in this edit presses its sibling control `buttonId` (the button beside it, such as an
  // "Add") instead of the window's default button; 0, the start: the default button.
  void setEnterButton(int buttonId) { enterButton_ = buttonId; }
  int enterButton() const { return enterButton_; }

 protected:
  QWidget* makeWidget(QWidget* parent) override;
  virtual void onTextUpdate() {}

 private:
  int enterButton_ = 0;
};

}  // namespace platform::ui
