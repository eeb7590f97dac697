#pragma once

#include <functional>
#include <memory>
#include <string>

class QAction;

// The machine going to sleep and waking up again, as the login manager announces them on the
// system bus (its PrepareForSleep signal, sent before the suspend and after the resume). Without
// that bus nothing is reported. GUI thread: the callback runs there.
namespace platform::ui {

class TrayPowerEvents {
 public:
  // `busAddress` empty: the system bus; tests give a private bus's address.
  explicit TrayPowerEvents(std::function<void()> onEvent, const std::string& busAddress = {});
  ~TrayPowerEvents();
  TrayPowerEvents(const TrayPowerEvents&) = delete;
  TrayPowerEvents& operator=(const TrayPowerEvents&) = delete;

  // Whether the signal is being listened to.
  bool listening() const { return listening_; }

  static constexpr const char* kService = "org.freedesktop.login1";
  static constexpr const char* kPath = "/org/freedesktop/login1";
  static constexpr const char* kInterface = "org.freedesktop.login1.Manager";
  static constexpr const char* kSignal = "PrepareForSleep";

 private:
  std::function<void()> onEvent_;
  // The bus delivers the signal to a slot; an action's trigger() is one without arguments, and
  // needs no generated meta-object code of our own.
  std::unique_ptr<QAction> relay_;
  std::string connectionName_;
  bool listening_ = false;
};

}  // namespace platform::ui
