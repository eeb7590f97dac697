#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"

namespace platform::ui {
class TrayIcon;
}  // namespace platform::ui

// The program's notification-area icon: one icon with its tooltip and menu (127), the user's
// clicks on it passed to the main frame as the callback message, the icon put back when the
// notification area comes back, and the machine's sleep and wake turned into immediate
// statistics and leader-board requests. Its hidden window owns the slide-in popups. Also the two
// class-wide operations that hide a window into the tray and bring it back.
//
// The main frame makes the one instance and owns it; GUI thread only.
class CSystemTray {
 public:
  // The tray menu's commands (127) and the frame's show/hide command.
  enum Command {
    kAbout = 32772,
    kLoginLogout = 32790,
    kOptions = 65535,
    kCapture = 32784,
    kExit = 32770,
    kShowHide = 32773,
  };
  // The mouse messages of the callback message's lParam.
  static constexpr std::intptr_t kLeftButtonUp = 0x0202;
  static constexpr std::intptr_t kLeftButtonDoubleClick = 0x0203;
  static constexpr std::intptr_t kRightButtonUp = 0x0205;
  static constexpr unsigned kCommandMessage = 0x0111;  // wParam: the command
  // The hidden window's timer that turns a lone activation into the show/hide command.
  static constexpr unsigned kSingleActivationTimer = 1;

  // Makes the icon for `target` (which receives the callback message `callbackMessage` with
  // (`iconId`, mouse message), the show/hide command and the power requests) and `commands` (which
  // runs and updates the menu's items), with `tooltip` (cut to 127 characters) and `icon`.
  CSystemTray(platform::ui::Window& target, platform::ui::CommandTarget& commands, unsigned callbackMessage,
              std::string tooltip, std::string icon, int iconId);
  // Removes the icon.
  ~CSystemTray();
  CSystemTray(const CSystemTray&) = delete;
  CSystemTray& operator=(const CSystemTray&) = delete;

  // Whether the icon was put into a notification area (there was one).
  bool created() const { return created_; }
  // Remembers `icon` and shows it; false without a notification area.
  bool SetIcon(const std::string& icon);
  const std::string& icon() const { return icon_; }
  bool RemoveIcon();
  // Gives every menu item its text and enabled state as the command target has them now.
  void RefreshMenu();

  // The callback message: a double click posts the show/hide command at once; a lone
  // activation posts it once the double-click interval has passed without a double click.
  bool HandleIconMessage(std::uintptr_t iconId, std::intptr_t mouseMessage);
  // The hidden window's timers.
  void OnTimer(unsigned id);
  // The machine goes to sleep or wakes: statistics and leader board at once.
  void OnPowerBroadcast();
  // The notification area is back: the icon and its tooltip again.
  void OnAreaBack();

  // The window that owns the popups: hidden, never shown.
  platform::ui::Window& hiddenWindow();

  // Hides `window` into the tray (no taskbar entry); without a notification area it is
  // minimised instead.
  static void MinimizeToTray(platform::ui::Window& window);
  // Shows the window again and brings it to the front.
  static void RestoreFromTray(platform::ui::Window& window);
  // The menu's items.
  static std::vector<platform::ui::MenuItem> trayMenu();

 private:
  class HiddenWindow;

  platform::ui::WindowHandle target_;
  platform::ui::CommandTarget& commands_;
  unsigned callbackMessage_;
  std::string tooltip_;
  std::string icon_;
  int iconId_;
  bool created_ = false;
  bool removed_ = true;
  std::unique_ptr<HiddenWindow> window_;
  std::unique_ptr<platform::ui::TrayIcon> tray_;
};
