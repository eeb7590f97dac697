#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/core/detail/ThreadAnnotations.h"

// A mutex, its scoped lock and a condition variable that clang's thread-safety analysis
// understands, so that every access to a GUARDED_BY member is checked at compile time.
namespace platform {

class CAPABILITY("mutex") Mutex {
 public:
  Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  void lock() ACQUIRE() { mutex_.lock(); }
  void unlock() RELEASE() { mutex_.unlock(); }
  bool try_lock() TRY_ACQUIRE(true) { return mutex_.try_lock(); }

 private:
  friend class ConditionVariable;
  std::mutex mutex_;
};

// Holds `mutex` for its lifetime. unlock() and lock() let a holder step out for a while (to
// send, call back or wait) and come back; the destructor releases only what is held.
class SCOPED_CAPABILITY MutexLock {
 public:
  explicit MutexLock(Mutex& mutex) ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
  ~MutexLock() RELEASE() {
    if (held_) mutex_.unlock();
  }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

  void unlock() RELEASE() {
    mutex_.unlock();
    held_ = false;
  }
  void lock() ACQUIRE() {
    mutex_.lock();
    held_ = true;
  }

 private:
  friend class ConditionVariable;
  Mutex& mutex_;
  bool held_ = true;
};

// A condition variable over platform::Mutex. The caller holds the mutex through a MutexLock;
// the waits release it while blocked and hold it again when they return.
class ConditionVariable {
 public:
  void notify_one() { condition_.notify_one(); }
  void notify_all() { condition_.notify_all(); }

  void wait(MutexLock& lock) {
    std::unique_lock<std::mutex> held(lock.mutex_.mutex_, std::adopt_lock);
    condition_.wait(held);
    held.release();
  }

  template <class Predicate>
  void wait(MutexLock& lock, Predicate ready) {
    while (!ready()) wait(lock);
  }

  // False when `deadline` passed first.
  template <class Clock, class Duration>
  bool waitUntil(MutexLock& lock, const std::chrono::time_point<Clock, Duration>& deadline) {
    std::unique_lock<std::mutex> held(lock.mutex_.mutex_, std::adopt_lock);
    const bool woken = condition_.wait_until(held, deadline) == std::cv_status::no_timeout;
    held.release();
    return woken;
  }

  // The predicate's value when the wait ends (false when `timeout` passed without it).
  template <class Rep, class Period, class Predicate>
  bool waitFor(MutexLock& lock, std::chrono::duration<Rep, Period> timeout, Predicate ready) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ready()) {
      if (!waitUntil(lock, deadline)) return ready();
    }
    return true;
  }

 private:
  std::condition_variable condition_;
};

}  // namespace platform
