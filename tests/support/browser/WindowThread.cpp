#include "browser/WindowThread.h"

#include <cassert>

namespace vindara::testing::browser {

WindowThread::WindowThread() : thread_([this] { run(); }) {}

WindowThread::~WindowThread() {
  {
    platform::MutexLock lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
  }
  thread_.join();
}

void WindowThread::post(std::function<void()> task) {
  platform::MutexLock lock(mutex_);
  tasks_.push_back(std::move(task));
  changed_.notify_all();
}

void WindowThread::call(const std::function<void()>& task) {
  assert(!onThisThread());
  platform::Mutex doneMutex;
  platform::ConditionVariable doneChanged;
  bool done = false;
  post([&] {
    task();
    platform::MutexLock lock(doneMutex);
    done = true;
    doneChanged.notify_all();
  });
  platform::MutexLock lock(doneMutex);
  // The waits call their predicates with the lock held, which the analysis cannot follow.
  doneChanged.wait(lock, [&]() NO_THREAD_SAFETY_ANALYSIS { return done; });
}

void WindowThread::settle() {
  platform::MutexLock lock(mutex_);
  changed_.wait(lock, [&]() NO_THREAD_SAFETY_ANALYSIS { return tasks_.empty() && !running_; });
}

void WindowThread::run() {
  platform::MutexLock lock(mutex_);
  while (true) {
    changed_.wait(lock, [&]() NO_THREAD_SAFETY_ANALYSIS { return !tasks_.empty() || stopping_; });
    if (tasks_.empty()) return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    running_ = true;
    lock.unlock();
    task();
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

}  // namespace vindara::testing::browser
