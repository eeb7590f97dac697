#pragma once

namespace platform::ui {
class Window;
}

// Hiding the main window into the notification area and showing it from there. For now only
// the window's side of it: hiding and showing again (the icon itself comes with the tray's own
// work). GUI thread.
class CSystemTray {
 public:
  static void MinimizeToTray(platform::ui::Window& window);
  // Shows the window again and brings it to the front.
  static void RestoreFromTray(platform::ui::Window& window);
};
