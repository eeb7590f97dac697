#pragma once

#include <string>

#include "platform/ui/Window.h"

// The desktop's standard check box: a box and its caption. A click by the user toggles the box
// and then tells the parent (onCommand(id, notify::kClicked)); setCheck() from the program tells
// nobody. GUI thread.
namespace platform::ui {

class CheckBox : public Window {
 public:
  ControlKind kind() const override { return ControlKind::Button; }
  void setText(const std::string& text) override;
  std::string text() const override;

  // 1 when ticked, else 0.
  int getCheck() const;
  // Ticked only for the value 1.
  void setCheck(int check);
  // Clicks it as the user would (nothing happens while it is disabled).
  void click();

 protected:
  QWidget* makeWidget(QWidget* parent) override;
};

}  // namespace platform::ui
