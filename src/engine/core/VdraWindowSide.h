#pragma once

#include <cstdint>

namespace Vdra {

// The part of the main window that the engine may reach: the user interface implements it, tests
// pass a recording fake. Called from task threads. After shutDown() began, send() returns at
// once with a failure value and never blocks.
class VdraWindowSide {
 public:
  virtual ~VdraWindowSide() = default;

  // Queues a message for the window's thread; false when it could not be queued.
  virtual bool post(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;

  // Runs the window's handler for the message on its thread and returns its result.
  virtual std::intptr_t send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
};

}  // namespace Vdra
