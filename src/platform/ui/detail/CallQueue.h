#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/core/Mutex.h"

class QSocketNotifier;

// The road of WindowHandle::postCall into the GUI thread. Internal to the window layer.
namespace platform::ui::detail {

struct WindowTarget;

// Calls queued from any thread for windows on the GUI thread. The queue is ours, guarded by one
// mutex, and the GUI thread is woken through an eventfd that its event loop watches, so a caller
// touches none of the toolkit's own structures (whose locks the thread sanitizer cannot see).
// The GUI thread runs the calls in queue order, each only while its window still lives and
// shut-down has not begun; the others are destroyed unrun, on the GUI thread.
class CallQueue {
 public:
  static CallQueue& instance();

  // GUI thread, when the application starts and ends.
  void attach();
  void detach();

  // Any thread. False when the queue is not attached (the call is then destroyed here).
  bool push(std::shared_ptr<WindowTarget> target, std::function<void()> call);

 private:
  struct Entry {
    std::shared_ptr<WindowTarget> target;
    std::function<void()> call;
  };
  void drain();

  platform::Mutex mutex_;
  std::deque<Entry> entries_ GUARDED_BY(mutex_);
  int wakeFd_ GUARDED_BY(mutex_) = -1;         // -1 while detached
  std::unique_ptr<QSocketNotifier> notifier_;  // GUI thread only
};

}  // namespace platform::ui::detail
