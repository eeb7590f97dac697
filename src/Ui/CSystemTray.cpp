#include "Ui/CSystemTray.h"

#include "platform/ui/Window.h"

void CSystemTray::MinimizeToTray(platform::ui::Window& window) { window.hide(); }

void CSystemTray::RestoreFromTray(platform::ui::Window& window) {
  window.show();
  window.activate();
}
