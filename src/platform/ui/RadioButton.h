#pragma once

#include <initializer_list>
#include <string>

#include "platform/ui/Window.h"

// The desktop's automatic radio button. The radio buttons with the same parent form one group:
// a click by the user ticks the clicked one, clears the others and then tells the parent
// (onCommand(id, notify::kClicked)), also when it was ticked already. setCheck() from the
// program changes this button alone and tells nobody, so a group may also show none ticked.
// GUI thread.
namespace platform::ui {

class RadioButton : public Window {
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

 private:
  void userClicked();
};

// The index of the ticked button among `buttons` (in the order given), or -1 when none is.
int checkedIndex(std::initializer_list<const RadioButton*> buttons);

}  // namespace platform::ui
