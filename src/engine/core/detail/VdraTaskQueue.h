#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Mutex.h"

namespace Vdra {

class VdraMessage;

// A bounded FIFO of message pointers between tasks. Any thread may put; the owning task's thread
// gets. Slots are allocated up front, so putting and getting allocate nothing. A put waits while
// the queue is full. Once closed (for good), puts return at once and the entries still queued
// are handed to the release hook.
class VdraTaskQueue {
 public:
  using ReleaseHook = std::function<void(VdraMessage*)>;

  explicit VdraTaskQueue(std::size_t capacity);
  // Closes the queue and waits until no thread waits in put() or get() any more.
  ~VdraTaskQueue();
  VdraTaskQueue(const VdraTaskQueue&) = delete;
  VdraTaskQueue& operator=(const VdraTaskQueue&) = delete;

  // Places `message` (which may be null) at the tail, waiting while the queue is full.
  // Returns 1, or 0 when the queue is or becomes closed before there is room.
  int put(VdraMessage* message);

  // Places `message` at the tail only when there is room now. Returns 1, or 0 when the queue is
  // full or closed. Never waits.
  int tryPut(VdraMessage* message);

  // Takes the entry at the head, waiting at most `timeout` for one. Returns nothing after the
  // time-out or once the queue is closed; a posted null message comes back as a null pointer.
  std::optional<VdraMessage*> get(std::chrono::milliseconds timeout);

  // Sets the closed flag, wakes every waiter and hands each queued entry to the release hook
  // (inside the queue's mutex). A second close does nothing.
  void close();
  bool isClosed() const;

  void setReleaseHook(ReleaseHook hook);
  void setName(std::string name);
  const std::string& name() const { return name_; }

 private:
  // Places `message` at the tail of a queue known to have room; the caller holds mutex_.
  int append(VdraMessage* message) REQUIRES(mutex_);

  mutable platform::Mutex mutex_;
  platform::ConditionVariable notFull_;                 // a slot came free, or the queue closed
  platform::ConditionVariable notEmpty_;                // an entry arrived, or the queue closed
  platform::ConditionVariable idle_;                    // the last waiter left
  std::vector<VdraMessage*> slots_ GUARDED_BY(mutex_);  // ring buffer
  std::size_t head_ GUARDED_BY(mutex_) = 0;
  std::size_t count_ GUARDED_BY(mutex_) = 0;
  std::size_t waiters_ GUARDED_BY(mutex_) = 0;  // threads inside put()/get()
  bool closed_ GUARDED_BY(mutex_) = false;
  ReleaseHook releaseHook_ GUARDED_BY(mutex_);
  std::string name_;  // diagnostics only
};

}  // namespace Vdra
