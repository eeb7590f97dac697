#pragma once

#include <deque>
#include <functional>
#include <thread>

#include "platform/core/Mutex.h"

// The thread of one browser window: runs the tasks posted to it one at a time, in order. Every
// call into the plug-in's objects of that window happens here. Owned by its TestBrowser.
namespace vindara::testing::browser {

class WindowThread {
 public:
  WindowThread();
  // Runs what is queued, then ends the thread.
  ~WindowThread();
  WindowThread(const WindowThread&) = delete;
  WindowThread& operator=(const WindowThread&) = delete;

  // Queues `task`. Any thread.
  void post(std::function<void()> task);
  // Runs `task` here and waits for it; never from this thread itself.
  void call(const std::function<void()>& task);
  // Waits until the queue is empty and nothing runs (tasks queued by the tasks included).
  void settle();
  bool onThisThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void run();

  platform::Mutex mutex_;
  platform::ConditionVariable changed_;
  std::deque<std::function<void()>> tasks_ GUARDED_BY(mutex_);
  bool running_ GUARDED_BY(mutex_) = false;
  bool stopping_ GUARDED_BY(mutex_) = false;
  std::thread thread_;
};

}  // namespace vindara::testing::browser
