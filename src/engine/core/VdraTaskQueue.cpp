#include "engine/core/detail/VdraTaskQueue.h"

namespace Vdra {

VdraTaskQueue::VdraTaskQueue(std::size_t capacity) : slots_(capacity == 0 ? 1 : capacity, nullptr) {}

VdraTaskQueue::~VdraTaskQueue() {
  close();
  platform::MutexLock lock(mutex_);
  while (waiters_ != 0) idle_.wait(lock);
}

int VdraTaskQueue::put(VdraMessage* message) {
  platform::MutexLock lock(mutex_);
  ++waiters_;
  while (!closed_ && count_ == slots_.size()) notFull_.wait(lock);
  const int placed = closed_ ? 0 : append(message);
  if (--waiters_ == 0) idle_.notify_all();
  return placed;
}

int VdraTaskQueue::tryPut(VdraMessage* message) {
  platform::MutexLock lock(mutex_);
  if (closed_ || count_ == slots_.size()) return 0;
  return append(message);
}

int VdraTaskQueue::append(VdraMessage* message) {
  slots_[(head_ + count_) % slots_.size()] = message;
  ++count_;
  notEmpty_.notify_one();
  return 1;
}

std::optional<VdraMessage*> VdraTaskQueue::get(std::chrono::milliseconds timeout) {
  platform::MutexLock lock(mutex_);
  ++waiters_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!closed_ && count_ == 0) {
    if (!notEmpty_.waitUntil(lock, deadline)) break;
  }
  std::optional<VdraMessage*> taken;
  if (!closed_ && count_ > 0) {
    taken = slots_[head_];
    slots_[head_] = nullptr;
    head_ = (head_ + 1) % slots_.size();
    --count_;
    notFull_.notify_one();
  }
  if (--waiters_ == 0) idle_.notify_all();
  return taken;
}

void VdraTaskQueue::close() {
  platform::MutexLock lock(mutex_);
  if (closed_) return;
  closed_ = true;
  notFull_.notify_all();
  notEmpty_.notify_all();
  for (; count_ > 0; --count_) {
    VdraMessage* dropped = slots_[head_];
    slots_[head_] = nullptr;
    head_ = (head_ + 1) % slots_.size();
    if (releaseHook_) releaseHook_(dropped);
  }
}

bool VdraTaskQueue::isClosed() const {
  platform::MutexLock lock(mutex_);
  return closed_;
}

void VdraTaskQueue::setReleaseHook(ReleaseHook hook) {
  platform::MutexLock lock(mutex_);
  releaseHook_ = std::move(hook);
}

void VdraTaskQueue::setName(std::string name) { name_ = std::move(name); }

}  // namespace Vdra
