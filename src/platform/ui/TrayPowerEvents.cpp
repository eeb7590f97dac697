#include "platform/ui/TrayPowerEvents.h"

#include <QAction>
#include <QDBusConnection>

#include <atomic>

#include "platform/ui/detail/QtConvert.h"

namespace platform::ui {

namespace {

QDBusConnection busAt(const std::string& address, std::string& connectionName) {
  if (address.empty()) return QDBusConnection::systemBus();
  static std::atomic<int> serial{0};
  connectionName = "vindara-power-" + std::to_string(++serial);
  return QDBusConnection::connectToBus(detail::toQString(address), detail::toQString(connectionName));
}

}  // namespace

TrayPowerEvents::TrayPowerEvents(std::function<void()> onEvent, const std::string& busAddress)
    : onEvent_(std::move(onEvent)), relay_(std::make_unique<QAction>()) {
  QObject::connect(relay_.get(), &QAction::triggered, relay_.get(), [this] {
    if (onEvent_) onEvent_();
  });
  QDBusConnection bus = busAt(busAddress, connectionName_);
  if (!bus.isConnected()) return;
  listening_ = bus.connect(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                           QLatin1String(kSignal), relay_.get(), SLOT(trigger()));
}

TrayPowerEvents::~TrayPowerEvents() {
  if (!connectionName_.empty()) {
    QDBusConnection bus(detail::toQString(connectionName_));
    bus.disconnect(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                   QLatin1String(kSignal), relay_.get(), SLOT(trigger()));
    QDBusConnection::disconnectFromBus(detail::toQString(connectionName_));
  }
}

}  // namespace platform::ui
