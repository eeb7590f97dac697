#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// A thread-safe reference to a window, for talking to it from other threads: it stays valid
// after the window is gone (then every call fails at once). Copyable; any thread.
namespace platform::ui {

namespace detail {
struct WindowTarget;
}

class WindowHandle {
 public:
  WindowHandle() = default;
  explicit WindowHandle(std::shared_ptr<detail::WindowTarget> target) : target_(std::move(target)) {}

  // Queues the message for the window's handler on the GUI thread and returns at once. False when
  // the window is gone, shut-down has begun, or the handle is empty.
  bool post(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) const;

  // Runs the window's handler for the message on the GUI thread and returns its result. On the
  // GUI thread itself the handler is called directly. From another thread the call blocks until
  // the handler has run; it returns no result, without blocking any longer, when the window is
  // gone or goes before its turn, or once shut-down begins (beginShutdown()).
  std::optional<std::intptr_t> send(unsigned message, std::uintptr_t wParam = 0,
                                    std::intptr_t lParam = 0) const;

  // Queues `call` to run on the GUI thread and returns at once; the call owns what it carries.
  // It is destroyed without running when the window goes first or shut-down has begun by its
  // turn. False, and `call` destroyed unrun, when it could not be queued.
  bool postCall(std::function<void()> call) const;

  bool alive() const;

 private:
  std::shared_ptr<detail::WindowTarget> target_;
};

}  // namespace platform::ui
