#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace ui_test {

// A window that records the messages it is sent and answers them with 0.
class RecordingWindow : public platform::ui::Window {
 public:
  struct Message {
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    friend bool operator==(const Message&, const Message&) = default;
  };
  std::vector<Message> messages;

 protected:
  std::intptr_t onMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
    messages.push_back({message, wParam, lParam});
    return 0;
  }
};

// Handles the GUI thread's events until `done` holds (false after 10 s).
inline bool pumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    platform::ui::Application::processEvents();
  }
  return true;
}

}  // namespace ui_test
