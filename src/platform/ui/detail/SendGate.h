#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "platform/core/Mutex.h"

// The one place where threads wait for the GUI thread. Internal to the window layer.
namespace platform::ui::detail {

struct PendingCall;

// Every waiting sender sleeps on one condition; closing the gate (shut-down) wakes them all.
// A call still queued is then abandoned: its handler never runs, since the sender's arguments may
// be gone by then. A call whose handler already runs is waited for to its end, for the same
// reason. Sends are rare, so one condition (and one mutex, over every call's state) is enough.
class SendGate {
 public:
  static SendGate& instance();

  void close();
  bool closed() const { return closed_.load(std::memory_order_acquire); }

  // Blocks until the call is done, or abandons it when the gate closes while it is still queued;
  // no result in that case, or when the handler could not run.
  std::optional<std::intptr_t> wait(PendingCall& call);
  // GUI thread, before running the handler: false when the sender has given up.
  bool start(PendingCall& call);
  // GUI thread, after the handler ran (with its result) or when it will never run (without).
  void finish(PendingCall& call, std::optional<std::intptr_t> result);

 private:
  friend struct PendingCall;
  static platform::Mutex mutex_;
  platform::ConditionVariable changed_;
  std::atomic<bool> closed_{false};
};

// One blocking send on its way to the GUI thread. Shared by the waiting thread and the queued
// event, so whichever ends last frees it.
struct PendingCall {
  enum class State { Queued, Running, Done, Abandoned };
  State state GUARDED_BY(SendGate::mutex_) = State::Queued;
  std::optional<std::intptr_t> result GUARDED_BY(SendGate::mutex_);
};

}  // namespace platform::ui::detail
