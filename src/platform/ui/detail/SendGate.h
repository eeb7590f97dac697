#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Mutex.h"

// The one place where threads wait for the GUI thread. Internal to the window layer.
namespace platform::ui::detail {

struct PendingCall;

// Each waiting sender sleeps on its own call's state, which the GUI thread changes and wakes
// without taking a lock, as a semaphore would. Closing the gate (shut-down) abandons every call
// still queued and wakes its sender: its handler never runs, since the sender's arguments may be
// gone by then. A call whose handler already runs is waited for to its end, for the same reason.
// The gate's mutex guards only the list of waiting senders, so the GUI thread never takes it.
class SendGate {
 public:
  static SendGate& instance();

  void close();
  bool closed() const { return closed_.load(std::memory_order_acquire); }

  // The sender's side, around posting the call: enter() registers the waiting sender (false,
  // nothing registered, once the gate is closed); wait() blocks until the call is done, or until
  // the gate abandons it while still queued, and unregisters the sender. No result in that case,
  // or when the handler could not run.
  bool enter(PendingCall& call);
  std::optional<std::intptr_t> wait(PendingCall& call);
  // GUI thread, before running the handler: false when the sender has given up.
  bool start(PendingCall& call);
  // GUI thread, after the handler ran (with its result) or when it will never run (without).
  void finish(PendingCall& call, std::optional<std::intptr_t> result);

 private:
  platform::Mutex mutex_;
  std::vector<PendingCall*> waiting_ GUARDED_BY(mutex_);
  std::atomic<bool> closed_{false};
};

// One blocking send on its way to the GUI thread. Shared by the waiting thread and the queued
// event, so whichever ends last frees it. `state` moves once from Queued to Running (GUI thread)
// or Abandoned (shut-down), and from Queued or Running to Done (GUI thread); `result` is written
// before Done is stored and read after Done is seen.
struct PendingCall {
  enum State : int { kQueued, kRunning, kDone, kAbandoned };
  std::atomic<int> state{kQueued};
  std::optional<std::intptr_t> result;
};

}  // namespace platform::ui::detail
