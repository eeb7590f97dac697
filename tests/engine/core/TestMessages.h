#pragma once

#include <atomic>

#include "engine/core/VdraMessage.h"

namespace engine_test {

// A message that counts its own destructions in a counter the test owns.
class CountedMessage : public Vdra::VdraMessage {
 public:
  explicit CountedMessage(std::atomic<int>& destroyed, int value = 0)
      : VdraMessage(Vdra::MSG_NET_TIMER), value(value), destroyed_(destroyed) {}
  ~CountedMessage() override { ++destroyed_; }

  const int value;

 private:
  std::atomic<int>& destroyed_;
};

}  // namespace engine_test
