// The login manager's sleep signal, on a private message bus of the test's own: each
// PrepareForSleep (before the sleep and after the wake) is reported; a bus that is not there
// reports nothing.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include "EventPump.h"
#include "platform/ui/Application.h"
#include "platform/ui/TrayPowerEvents.h"

namespace {

using platform::ui::TrayPowerEvents;

// A message bus daemon of the test's own; gone with the object.
class PrivateBus {
 public:
  PrivateBus() {
    pipe_ = ::popen("exec dbus-daemon --session --nofork --print-address=1 --print-pid=1", "r");
    if (pipe_ == nullptr) return;
    char line[512];
    if (std::fgets(line, sizeof line, pipe_) != nullptr) address_ = trimmed(line);
    if (std::fgets(line, sizeof line, pipe_) != nullptr) pid_ = std::stoi(trimmed(line));
  }
  ~PrivateBus() {
    if (pid_ > 0) ::kill(pid_, SIGTERM);
    if (pipe_ != nullptr) ::pclose(pipe_);
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  const std::string& address() const { return address_; }

 private:
  static std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }
  FILE* pipe_ = nullptr;
  std::string address_;
  int pid_ = 0;
};

// The login manager on the bus.
class Peer {
 public:
  Peer(const std::string& address, const char* name)
      : name_(name), bus_(QDBusConnection::connectToBus(QString::fromStdString(address), name_)) {
    bus_.interface()->registerService(TrayPowerEvents::kService);
  }
  ~Peer() { QDBusConnection::disconnectFromBus(name_); }

  bool prepareForSleep(bool start) {
    QDBusMessage signal = QDBusMessage::createSignal(TrayPowerEvents::kPath, TrayPowerEvents::kInterface,
                                                     TrayPowerEvents::kSignal);
    signal << start;
    return bus_.send(signal);
  }

 private:
  QString name_;
  QDBusConnection bus_;
};

using testing_support::pumpUntil;

TEST(TrayPowerEvents, SleepAndWakeFromTheLoginManagerAreReportedOnceEach) {
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  Peer manager(bus.address(), "manager");
  int events = 0;
  TrayPowerEvents power([&] { ++events; }, bus.address());
  ASSERT_TRUE(power.listening());

  ASSERT_TRUE(manager.prepareForSleep(true));
  ASSERT_TRUE(manager.prepareForSleep(false));
  EXPECT_TRUE(pumpUntil([&] { return events == 2; }));
}

TEST(TrayPowerEvents, WithoutABusNothingIsListenedTo) {
  int events = 0;
  TrayPowerEvents power([&] { ++events; }, "unix:path=/nonexistent/vindara-test-bus");
  EXPECT_FALSE(power.listening());
}

}  // namespace
