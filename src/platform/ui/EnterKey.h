#pragma once

#include "platform/ui/ModalHost.h"

// What Enter presses in a window of controls (a dialog, a form view), by the rule people know
// from the desktop: the push button that has the focus; else, with the focus in an edit that has
// a button of its own (Edit::setEnterButton), that button; else the window's default button. A
// disabled or hidden button is never pressed, and Enter then presses nothing rather than another
// button. Each such window holds one and calls press() when Enter reaches it: keys the focused
// control takes itself (a line break in a multi-line edit, a choice in an open list) never get
// there. GUI thread.
namespace platform::ui {

class Button;
class Window;

class EnterKey {
 public:
  // The window's default button: its child control with this id.
  void setDefaultButton(int id) { defaultId_ = id; }

  // Clicks, as the user would, the button Enter presses in `holder` with the keyboard focus
  // where it is now; the button clicked, or null.
  Button* press(const Window& holder) const;

 private:
  Button* target(const Window& holder) const;

  int defaultId_ = result::kOk;
};

}  // namespace platform::ui
