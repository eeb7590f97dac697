#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ui/TrayIcon.h"

// A notification-area icon without a desktop, for the offscreen platform: it keeps what it is
// given and lets tests act as the user and the desktop would. Tests install it through
// platform::ui::setTrayIconFactory (the GUI test environment does for every test program).
// GUI thread only.
namespace testing_support {

using platform::ui::CommandState;
using platform::ui::MenuItem;

class TrayIconFake final : public platform::ui::TrayIcon {
 public:
  explicit TrayIconFake(bool areaAvailable = true) : available_(areaAvailable) {}

  bool available() const override { return available_; }
  bool show() override;
  void hide() override { shown_ = false; }
  bool isShown() const override { return shown_; }
  void setIcon(const std::string& imagePath) override { icon_ = imagePath; }
  void setToolTip(const std::string& text) override { toolTip_ = text; }
  void setMenu(const std::vector<MenuItem>& items, int defaultIndex) override;
  void setItemState(int id, const CommandState& state) override { states_[id] = state; }

  const std::string& icon() const { return icon_; }
  const std::string& toolTip() const { return toolTip_; }
  // The menu's command ids in order (0 for a separator), and the default one.
  std::vector<int> menuIds() const;
  int defaultId() const { return defaultId_; }
  // The state last given to `id` (its own text, enabled, before any).
  CommandState itemState(int id) const;

  // What the user and the desktop do.
  void activate(Activation activation);
  // Chooses an item as the user would: only an enabled one; false when it did not run.
  bool choose(int id);
  // The notification area goes (the panel restarts) and comes back.
  void setAvailable(bool available);
  // The machine goes to sleep or wakes.
  void powerEvent() {
    if (onPowerEvent) onPowerEvent();
  }

 private:
  bool available_;
  bool shown_ = false;
  std::string icon_;
  std::string toolTip_;
  std::vector<MenuItem> items_;
  int defaultId_ = 0;
  std::map<int, CommandState> states_;
};

}  // namespace testing_support
