#include "EventPump.h"

#include <thread>

#include "platform/ui/Application.h"

namespace testing_support {

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    platform::ui::Application::processEvents();
    // Other threads that the condition waits for get the processor.
    std::this_thread::yield();
  }
  return true;
}

}  // namespace testing_support
