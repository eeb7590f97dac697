#include "platform/ui/detail/SendGate.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace platform::ui::detail {

namespace {

// Sleeps while `state` holds `seen`; a bare futex, with no spinning or yielding, since a busy
// machine makes a yield cost a whole time slice.
void sleepWhile(const std::atomic<int>& state, int seen) {
  static_assert(sizeof(std::atomic<int>) == sizeof(int));
  ::syscall(SYS_futex, reinterpret_cast<const int*>(&state), FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr, 0);
}

void wakeAll(std::atomic<int>& state) {
  ::syscall(SYS_futex, reinterpret_cast<int*>(&state), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

}  // namespace

SendGate& SendGate::instance() {
  static SendGate gate;
  return gate;
}

void SendGate::close() {
  platform::MutexLock lock(mutex_);
  closed_.store(true, std::memory_order_release);
  // A sender leaves the list only under the mutex, so every call here is still alive.
  for (PendingCall* call : waiting_) {
    int queued = PendingCall::kQueued;
    if (call->state.compare_exchange_strong(queued, PendingCall::kAbandoned, std::memory_order_acq_rel))
      wakeAll(call->state);
  }
}

bool SendGate::enter(PendingCall& call) {
  platform::MutexLock lock(mutex_);
  if (closed_.load(std::memory_order_relaxed)) return false;
  waiting_.push_back(&call);
  return true;
}

std::optional<std::intptr_t> SendGate::wait(PendingCall& call) {
  int state = call.state.load(std::memory_order_acquire);
  while (state != PendingCall::kDone && state != PendingCall::kAbandoned) {
    sleepWhile(call.state, state);
    state = call.state.load(std::memory_order_acquire);
  }
  {
    platform::MutexLock lock(mutex_);
    waiting_.erase(std::find(waiting_.begin(), waiting_.end(), &call));
  }
  if (state == PendingCall::kAbandoned) return std::nullopt;
  return call.result;
}

bool SendGate::start(PendingCall& call) {
  int queued = PendingCall::kQueued;
  return call.state.compare_exchange_strong(queued, PendingCall::kRunning, std::memory_order_acq_rel);
}

void SendGate::finish(PendingCall& call, std::optional<std::intptr_t> result) {
  int state = call.state.load(std::memory_order_acquire);
  if (state == PendingCall::kDone || state == PendingCall::kAbandoned) return;
  // Only the GUI thread moves a call out of Running, so Running stays until the store below; a
  // call still Queued may be abandoned meanwhile, which the exchange sees.
  if (state == PendingCall::kRunning) {
    call.result = result;
    call.state.store(PendingCall::kDone, std::memory_order_release);
  } else if (!call.state.compare_exchange_strong(state, PendingCall::kDone, std::memory_order_acq_rel)) {
    return;
  }
  wakeAll(call.state);
}

}  // namespace platform::ui::detail
