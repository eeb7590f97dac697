#include "Ui/frame/detail/CSystemTray.h"

#include <QApplication>

#include "engine/core/VdraWindowMessages.h"
#include "platform/ui/TrayIcon.h"

using namespace platform::ui;

namespace {

constexpr std::size_t kMaxToolTip = 127;

// Icons shown in a notification area now: hiding into the tray needs one to come back by.
int shownIcons = 0;

}  // namespace

class CSystemTray::HiddenWindow final : public Window {
 public:
  explicit HiddenWindow(CSystemTray& tray) : tray_(tray) {}

 protected:
  void onTimer(unsigned id) override { tray_.OnTimer(id); }

 private:
  CSystemTray& tray_;
};

CSystemTray::CSystemTray(Window& target, CommandTarget& commands, unsigned callbackMessage,
                         std::string tooltip, std::string icon, int iconId)
    : target_(target.handle()),
      commands_(commands),
      callbackMessage_(callbackMessage),
      tooltip_(std::move(tooltip)),
      icon_(std::move(icon)),
      iconId_(iconId),
      window_(std::make_unique<HiddenWindow>(*this)),
      tray_(makeTrayIcon()) {
  if (tooltip_.size() > kMaxToolTip) tooltip_.resize(kMaxToolTip);
  window_->create(nullptr, 0, {0, 0, 0, 0});
  tray_->onActivated = [this](TrayIcon::Activation activation) {
    std::intptr_t mouse = 0;
    switch (activation) {
      case TrayIcon::Activation::Double:
        mouse = kLeftButtonDoubleClick;
        break;
      case TrayIcon::Activation::Single:
        mouse = kLeftButtonUp;
        break;
      case TrayIcon::Activation::Context:
        mouse = kRightButtonUp;
        break;
      case TrayIcon::Activation::Middle:
        return;
    }
    target_.post(callbackMessage_, static_cast<std::uintptr_t>(iconId_), mouse);
  };
  // Chosen items arrive as command messages, as a menu's do: the command (Exit among them) may
  // take the tray down, which it must not do inside the menu's own handling.
  tray_->onCommand = [this](int id) { target_.post(kCommandMessage, static_cast<std::uintptr_t>(id), 0); };
  tray_->onAreaBack = [this] { OnAreaBack(); };
  tray_->onPowerEvent = [this] { OnPowerBroadcast(); };
  tray_->setMenu(trayMenu(), 0);
  tray_->setToolTip(tooltip_);
  tray_->setIcon(icon_);
  if (!tray_->available()) return;
  created_ = tray_->show();
  if (created_) {
    removed_ = false;
    ++shownIcons;
  }
}

CSystemTray::~CSystemTray() {
  RemoveIcon();
  tray_.reset();
}

std::vector<MenuItem> CSystemTray::trayMenu() {
  return {MenuItem::command(kAbout, "About"),
          MenuItem::line(),
          MenuItem::command(kLoginLogout, "Login/Logout"),
          MenuItem::command(kOptions, "Options"),
          MenuItem::command(kCapture, "Start/Stop Capture"),
          MenuItem::command(kExit, "Exit")};
}

bool CSystemTray::SetIcon(const std::string& icon) {
  icon_ = icon;
  if (!created_) return false;
  tray_->setIcon(icon_);
  return true;
}

bool CSystemTray::RemoveIcon() {
  if (removed_) return true;
  tray_->hide();
  removed_ = true;
  --shownIcons;
  return true;
}

void CSystemTray::RefreshMenu() {
  for (const MenuItem& item : trayMenu()) {
    if (item.id == 0) continue;
    CommandState state{item.text, true, false};
    if (!commands_.updateCommand(item.id, state)) state.enabled = false;
    tray_->setItemState(item.id, state);
  }
}

bool CSystemTray::HandleIconMessage(std::uintptr_t iconId, std::intptr_t mouseMessage) {
  if (iconId != static_cast<std::uintptr_t>(iconId_)) return false;
  switch (mouseMessage) {
    case kLeftButtonDoubleClick:
      window_->killTimer(kSingleActivationTimer);
      target_.post(kCommandMessage, kShowHide, 0);
      break;
    case kLeftButtonUp:
      window_->setTimer(kSingleActivationTimer, static_cast<unsigned>(QApplication::doubleClickInterval()));
      break;
    case kRightButtonUp:
      RefreshMenu();  // the host shows the menu itself
      break;
    default:
      break;
  }
  return true;
}

void CSystemTray::OnTimer(unsigned id) {
  if (id != kSingleActivationTimer || !window_->hasTimer(id)) return;
  window_->killTimer(id);
  target_.post(kCommandMessage, kShowHide, 0);
}

void CSystemTray::OnPowerBroadcast() {
  target_.post(Vdra::WM_STATS_REFRESH, 1, 0);
  target_.post(Vdra::WM_LEADERBOARD_REFRESH, 1, 0);
}

void CSystemTray::OnAreaBack() {
  if (!tray_->available()) return;
  tray_->setIcon(icon_);
  tray_->setToolTip(tooltip_);
  if (removed_ && tray_->show()) {
    removed_ = false;
    created_ = true;
    ++shownIcons;
  } else if (!removed_) {
    tray_->show();
  }
}

Window& CSystemTray::hiddenWindow() { return *window_; }

void CSystemTray::MinimizeToTray(Window& window) {
  if (shownIcons > 0) {
    window.hide();
  } else {
    window.showMinimized();
  }
}

void CSystemTray::RestoreFromTray(Window& window) {
  if (window.windowState() == WindowState::Minimized) {
    window.showNormal();
  } else {
    window.show();
  }
  window.raise();
  window.activate();
}
