#pragma once

#include <cstdint>
#include <string>

namespace Vdra {

// The part of the main window that the engine may reach: the user interface implements it, tests
// pass a recording fake. Called from task threads. Once beginShutDown() was called, send() returns
// at once with a failure value and never blocks, so stopping the engine never waits on a window
// that is itself stopping.
class VdraWindowSide {
 public:
  virtual ~VdraWindowSide() = default;

  // Queues a message for the window's thread; false when it could not be queued.
  virtual bool post(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;

  // Runs the window's handler for the message on its thread and returns its result. Blocks the
  // calling thread until then, or until shut-down begins (which releases it at once with 0).
  virtual std::intptr_t send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;

  // Shows the main window from the tray and brings it to the front. Best effort: window managers
  // may refuse to move the focus. Does not wait for the window's thread.
  virtual void restoreAndRaise() = 0;

  // Shows `text` in a modal notice box with an OK button on the window's thread. Returns at once;
  // the caller does not wait for the user.
  virtual void showNotice(const std::string& text) = 0;

  // Shut-down has begun: releases every send() that waits now and makes later ones return at
  // once. Any thread; calling it again does nothing more.
  virtual void beginShutDown() = 0;
};

}  // namespace Vdra
