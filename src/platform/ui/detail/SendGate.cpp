#include "platform/ui/detail/SendGate.h"

namespace platform::ui::detail {

using State = PendingCall::State;

platform::Mutex SendGate::mutex_;

SendGate& SendGate::instance() {
  static SendGate gate;
  return gate;
}

void SendGate::close() {
  {
    platform::MutexLock lock(mutex_);
    closed_.store(true, std::memory_order_release);
  }
  changed_.notify_all();
}

std::optional<std::intptr_t> SendGate::wait(PendingCall& call) {
  platform::MutexLock lock(mutex_);
  while (call.state != State::Done &&
         !(call.state == State::Queued && closed_.load(std::memory_order_relaxed))) {
    changed_.wait(lock);
  }
  if (call.state != State::Done) {
    call.state = State::Abandoned;
    return std::nullopt;
  }
  return call.result;
}

bool SendGate::start(PendingCall& call) {
  platform::MutexLock lock(mutex_);
  if (call.state != State::Queued) return false;
  call.state = State::Running;
  return true;
}

void SendGate::finish(PendingCall& call, std::optional<std::intptr_t> result) {
  {
    platform::MutexLock lock(mutex_);
    if (call.state == State::Done || call.state == State::Abandoned) return;
    call.state = State::Done;
    call.result = result;
  }
  changed_.notify_all();
}

}  // namespace platform::ui::detail
