#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"

// The program's single top-level window, "vindara": it hosts the login, main and registration
// views (the one carrying the pane id 0xE900 fills the client area below the menu bar), shows the
// session's state in its icon, keeps the minimum size that the state allows and routes menu
// commands to the active view, itself and then the application. Closing it hides it. Owned by the
// application; GUI thread.
class CMainFrame final : public platform::ui::Window, public platform::ui::CommandTarget {
 public:
  static constexpr int kPaneId = 0xE900;
  static constexpr platform::ui::Size kLoggedOutMinimum{330, 240};
  static constexpr platform::ui::Size kLoggedInMinimum{812, 658};

  // Command numbers of the main menu (128).
  enum Command {
    kLogout = 32774,
    kExit = 57665,
    kAbout = 32779,
    kOptions = 65535,
    kEditProfile = 32782,
    kAutoCapture = 32783,
    kFavorites = 32777,
    kFaq = 32780,
  };

  // Loads the popup settings. `application` gets the commands that neither the active view nor
  // the frame handles.
  explicit CMainFrame(platform::ui::CommandTarget& application);

  // Makes the window: hidden, 330 by 240, centred on the work area, icon 165, menu 128.
  bool Create();

  // 0: logged out (icon 165, capture switched off and its state kept); 1: logged in (icon 132,
  // the kept capture state restored).
  void SetLoggedInState(int loggedIn);
  bool loggedInState() const { return loggedIn_; }
  // The minimum tracking size for the current state.
  platform::ui::Size OnGetMinMaxInfo() const;

  // The child that holds the pane id.
  platform::ui::Window* activePane() const;
  // Sizes the active pane to the client area below the menu bar.
  void RecalcLayout();

  platform::ui::MenuBar* menuBar() const { return menuBar_.get(); }
  // The main menu's items.
  static std::vector<platform::ui::MenuItem> mainMenu();
  // The resource path of icon `id`.
  static std::string iconResource(int id);

  bool updateCommand(int id, platform::ui::CommandState& state) override;
  bool runCommand(int id) override;

 protected:
  void onSize(platform::ui::Size) override { RecalcLayout(); }
  bool onClose() override;

 private:
  platform::ui::CommandTarget* activeTarget() const;

  platform::ui::CommandTarget& application_;
  std::unique_ptr<platform::ui::MenuBar> menuBar_;
  bool savedCapture_ = true;
  bool loggedIn_ = false;
};
