#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/Window.h"

// One page of the options dialog: a child of the tab control over its display area, which makes
// its controls once (OnInitPage) and is shown while its tab is current. Owned by the tab control;
// GUI thread.
class VdraOptionsPage : public platform::ui::Window {
 public:
  virtual void OnInitPage() = 0;

 protected:
  // A control's place on the page, from dialog units in the options dialog's font.
  static platform::ui::Rect units(int x, int y, int width, int height);
  // A message box owned by the page's dialog.
  void tell(const std::string& text);
};
