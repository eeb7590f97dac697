#include "platform/ui/TrayIcon.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

#include <map>

#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/TrayPowerEvents.h"

namespace platform::ui {

namespace {

// The toolkit's tray icon. A host that restarts announces itself again as the session bus's
// StatusNotifierWatcher; that is the moment to put the icon back.
class QtTrayIcon final : public TrayIcon {
 public:
  QtTrayIcon()
      : watcher_(QStringLiteral("org.kde.StatusNotifierWatcher"), QDBusConnection::sessionBus(),
                 QDBusServiceWatcher::WatchForRegistration) {
    QObject::connect(&icon_, &QSystemTrayIcon::activated, &icon_,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                       if (!onActivated) return;
                       switch (reason) {
                         case QSystemTrayIcon::DoubleClick:
                           onActivated(Activation::Double);
                           break;
                         case QSystemTrayIcon::Trigger:
                           onActivated(Activation::Single);
                           break;
                         case QSystemTrayIcon::Context:
                           onActivated(Activation::Context);
                           break;
                         case QSystemTrayIcon::MiddleClick:
                           onActivated(Activation::Middle);
                           break;
                         default:
                           break;
                       }
                     });
    QObject::connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, &icon_, [this] {
      if (onAreaBack) onAreaBack();
    });
    icon_.setContextMenu(&menu_);
  }

  bool available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
  bool show() override {
    if (!available()) return false;
    icon_.show();
    return true;
  }
  void hide() override { icon_.hide(); }
  bool isShown() const override { return icon_.isVisible(); }
  void setIcon(const std::string& imagePath) override { icon_.setIcon(QIcon(detail::toQString(imagePath))); }
  void setToolTip(const std::string& text) override { icon_.setToolTip(detail::toQString(text)); }

  void setMenu(const std::vector<MenuItem>& items, int defaultIndex) override {
    menu_.clear();
    actions_.clear();
    for (int index = 0; index < static_cast<int>(items.size()); ++index) {
      const MenuItem& item = items[index];
      if (item.separator || item.id == 0) {
        menu_.addSeparator();
        continue;
      }
      QAction* action = menu_.addAction(detail::toQString(item.text));
      const int id = item.id;
      QObject::connect(action, &QAction::triggered, &menu_, [this, id] {
        if (onCommand) onCommand(id);
      });
      actions_[id] = action;
      if (index == defaultIndex) menu_.setDefaultAction(action);
    }
  }

  void setItemState(int id, const CommandState& state) override {
    const auto it = actions_.find(id);
    if (it == actions_.end()) return;
    it->second->setText(detail::toQString(state.text));
    it->second->setEnabled(state.enabled);
  }

 private:
  QMenu menu_;  // before the icon, which refers to it
  QSystemTrayIcon icon_;
  QDBusServiceWatcher watcher_;
  TrayPowerEvents power_{[this] {
    if (onPowerEvent) onPowerEvent();
  }};
  std::map<int, QAction*> actions_;  // owned by menu_
};

TrayIconFactory& installedFactory() {
  static TrayIconFactory factory;
  return factory;
}

}  // namespace

std::unique_ptr<TrayIcon> makeTrayIcon() {
  if (installedFactory()) return installedFactory()();
  return std::make_unique<QtTrayIcon>();
}

TrayIconFactory setTrayIconFactory(TrayIconFactory factory) {
  return std::exchange(installedFactory(), std::move(factory));
}

}  // namespace platform::ui
