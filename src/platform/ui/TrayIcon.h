#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Menu.h"

// The program's icon in the desktop's notification area, with its tooltip and menu. Current
// desktops host it as a StatusNotifierItem (over D-Bus), older ones through the X11 system tray;
// tests install a fake of their own (setTrayIconFactory). It also passes on the
// machine's sleep and wake (TrayPowerEvents.h). GUI thread only.
namespace platform::ui {

class TrayIcon {
 public:
  // What the user did on the icon. StatusNotifierItem hosts report a plain activation only,
  // never a double click.
  enum class Activation { Single, Double, Context, Middle };

  virtual ~TrayIcon() = default;

  // Whether the desktop has a notification area to show the icon in now.
  virtual bool available() const = 0;
  // Puts the icon into the notification area; false when there is none.
  virtual bool show() = 0;
  virtual void hide() = 0;
  virtual bool isShown() const = 0;
  // An image file or a compiled-in resource (":/...").
  virtual void setIcon(const std::string& imagePath) = 0;
  virtual void setToolTip(const std::string& text) = 0;
  // The menu the icon offers; item `defaultIndex` (a command at the top level) is shown as the
  // default. Chosen items go to onCommand.
  virtual void setMenu(const std::vector<MenuItem>& items, int defaultIndex) = 0;
  // Gives one item its text and enabled state (hosts that show the menu out of process cannot
  // ask for them at the moment it opens).
  virtual void setItemState(int id, const CommandState& state) = 0;

  std::function<void(Activation)> onActivated;
  std::function<void(int id)> onCommand;
  // The notification area came (back): the owner shows its icon again.
  std::function<void()> onAreaBack;
  // The machine goes to sleep or has woken up (as far as the desktop tells).
  std::function<void()> onPowerEvent;
};

// Makes the icon for this desktop: the installed factory's, otherwise the toolkit's.
std::unique_ptr<TrayIcon> makeTrayIcon();

// Replaces what makeTrayIcon() makes (tests); an empty factory restores the default. Returns the
// factory installed before.
using TrayIconFactory = std::function<std::unique_ptr<TrayIcon>()>;
TrayIconFactory setTrayIconFactory(TrayIconFactory factory);

}  // namespace platform::ui
