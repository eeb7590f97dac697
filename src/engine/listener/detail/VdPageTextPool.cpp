#include "engine/listener/detail/VdPageTextPool.h"

#include <utility>

namespace Vdra {

std::string VdPageTextPool::take(std::size_t size) {
  platform::MutexLock lock(mutex_);
  auto best = kept_.end();
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (it->capacity() >= size && (best == kept_.end() || it->capacity() < best->capacity())) best = it;
  }
  if (best == kept_.end()) return {};
  std::string text = std::move(*best);
  *best = std::move(kept_.back());
  kept_.pop_back();
  keptBytes_ -= text.capacity();
  return text;
}

void VdPageTextPool::give(std::string text) {
  text.clear();
  const std::size_t room = text.capacity();
  if (room < kMinTextBytes || room > kMaxTextBytes) return;
  platform::MutexLock lock(mutex_);
  if (kept_.size() >= kMaxTexts || keptBytes_ + room > kMaxKeptBytes) {
    lock.unlock();
    return;  // `text` is freed outside the lock
  }
  keptBytes_ += room;
  kept_.push_back(std::move(text));
}

std::size_t VdPageTextPool::keptTexts() {
  platform::MutexLock lock(mutex_);
  return kept_.size();
}

std::size_t VdPageTextPool::keptBytes() {
  platform::MutexLock lock(mutex_);
  return keptBytes_;
}

void VdPooledContextMsg::copyHtml(const std::string& html) {
  pageHtml = pool_->take(html.size());
  pageHtml.assign(html);
}

}  // namespace Vdra
