#pragma once

#include "platform/ui/EnterKey.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"

class CVindaraApp;

// The rectangle of a control placed at (x, y) with the size w by h.
constexpr platform::ui::Rect boxAt(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

// The base of the views that take turns in the main frame's pane (login, main, registration):
// a child window of the frame that builds its controls once (OnInitialUpdate) and hears when a
// view switch makes it the active one (OnActivateView). The active view is offered each menu
// command first (as a CommandTarget; none by default). Enter presses the focused push button, else
// the view's IDOK button (EnterKey.h), and Escape its IDCANCEL button, as in a dialog. Owned by the
// application; GUI thread.
class CVdraFormView : public platform::ui::Window, public platform::ui::CommandTarget {
 public:
  explicit CVdraFormView(CVindaraApp& app) : app_(app) {}

  virtual void OnInitialUpdate() {}
  virtual void OnActivateView() {}
  // The view stops being the active one.
  virtual void OnDeactivateView() {}

  bool updateCommand(int, platform::ui::CommandState&) override { return false; }
  bool runCommand(int) override { return false; }

 protected:
  void onAttached() override;
  std::optional<platform::ui::ControlColors> controlColors(const platform::ui::Window& child) override;
  bool onKeyDown(platform::ui::Key key) override;

  CVindaraApp& app_;

 private:
  bool pressCancel();

  platform::ui::EnterKey enterKey_;
};
