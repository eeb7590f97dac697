#include "plugin/explorer/detail/PageReady.h"

namespace vdrabar {

std::uint32_t PageReadyState::topLevelComplete() {
  platform::MutexLock lock(mutex_);
  counter_ = 1;
  firstFrame_ = nullptr;
  return counter_;
}

void PageReadyState::frameNavigated(const void* frame) {
  platform::MutexLock lock(mutex_);
  if (!firstFrame_) firstFrame_ = frame;
}

std::uint32_t PageReadyState::frameComplete(const void* frame) {
  platform::MutexLock lock(mutex_);
  if (!firstFrame_ || firstFrame_ != frame) return 0;
  firstFrame_ = nullptr;
  return ++counter_;
}

bool PageReadyState::shouldSchedule(std::uint32_t n) {
  platform::MutexLock lock(mutex_);
  if (n == 1) {
    lastSent_ = 0;
    return true;
  }
  return n > lastSent_;
}

void PageReadyState::markSent(std::uint32_t sequence) {
  platform::MutexLock lock(mutex_);
  lastSent_ = sequence;
}

PageReadyState& pageReady() {
  static PageReadyState state;
  return state;
}

}  // namespace vdrabar
