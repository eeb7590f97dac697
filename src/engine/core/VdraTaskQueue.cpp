#include "engine/core/VdraTaskQueue.h"

namespace Vdra {

VdraTaskQueue::VdraTaskQueue(std::size_t capacity) : slots_(capacity == 0 ? 1 : capacity, nullptr) {}

VdraTaskQueue::~VdraTaskQueue() {
  close();
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return waiters_ == 0; });
}

int VdraTaskQueue::put(VdraMessage* message) {
  std::unique_lock lock(mutex_);
  ++waiters_;
  notFull_.wait(lock, [this] { return closed_ || count_ < slots_.size(); });
  const int placed = closed_ ? 0 : append(message);
  if (--waiters_ == 0) idle_.notify_all();
  return placed;
}

int VdraTaskQueue::tryPut(VdraMessage* message) {
  std::lock_guard lock(mutex_);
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
  std::unique_lock lock(mutex_);
  ++waiters_;
  notEmpty_.wait_for(lock, timeout, [this] { return closed_ || count_ > 0; });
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
  std::lock_guard lock(mutex_);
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
  std::lock_guard lock(mutex_);
  return closed_;
}

void VdraTaskQueue::setReleaseHook(ReleaseHook hook) {
  std::lock_guard lock(mutex_);
  releaseHook_ = std::move(hook);
}

void VdraTaskQueue::setName(std::string name) { name_ = std::move(name); }

}  // namespace Vdra
