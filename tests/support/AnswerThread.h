#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/VdraContextMsg.h"

namespace testing_support {

// Answers capture questions on a thread of its own, as the GUI thread does: it stores the answer
// under the context's answerMutex, signals the waiting task and gives the GUI's reference back.
// A window fake owns one and hands it the questions it means to answer. Questions still queued
// when it is destroyed are left unanswered. Not copyable: it owns the thread.
class AnswerThread {
 public:
  AnswerThread() : thread_([this] { run(); }) {}
  ~AnswerThread() {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  AnswerThread(const AnswerThread&) = delete;
  AnswerThread& operator=(const AnswerThread&) = delete;

  // Queues an answer to `context` ("Yes" is 0, "No" is 1); takes over the GUI's reference.
  // Any thread.
  void answer(Vdra::VdraContextMsg* context, bool yes) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back({context, yes});
    }
    changed_.notify_all();
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return closing_ || !queue_.empty(); });
      if (closing_) return;
      const auto [context, yes] = queue_.front();
      queue_.pop_front();
      lock.unlock();
      {
        platform::MutexLock answer(context->answerMutex);
        context->answer = yes ? 0 : 1;
        context->answerCond.notify_one();
      }
      context->release();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<Vdra::VdraContextMsg*, bool>> queue_;  // guarded by mutex_
  bool closing_ = false;                                      // guarded by mutex_
  std::thread thread_;
};

}  // namespace testing_support
