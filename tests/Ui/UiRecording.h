#pragma once

#include <cstdint>
#include <vector>

#include "EventPump.h"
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

using testing_support::pumpUntil;

}  // namespace ui_test
