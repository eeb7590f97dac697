#include "platform/ui/detail/CallQueue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <cstdint>

#include "platform/ui/Application.h"
#include "platform/ui/detail/WindowTarget.h"

namespace platform::ui::detail {

CallQueue& CallQueue::instance() {
  static CallQueue queue;
  return queue;
}

void CallQueue::attach() {
  platform::MutexLock lock(mutex_);
  if (wakeFd_ >= 0) return;
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(wakeFd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { drain(); });
}

void CallQueue::detach() {
  std::deque<Entry> dropped;
  {
    platform::MutexLock lock(mutex_);
    if (wakeFd_ < 0) return;
    notifier_.reset();
    ::close(wakeFd_);
    wakeFd_ = -1;
    dropped.swap(entries_);
  }
}

bool CallQueue::push(std::shared_ptr<WindowTarget> target, std::function<void()> call) {
  platform::MutexLock lock(mutex_);
  if (wakeFd_ < 0) return false;
  const bool wasEmpty = entries_.empty();
  entries_.push_back({std::move(target), std::move(call)});
  if (wasEmpty) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
  }
  return true;
}

void CallQueue::drain() {
  std::deque<Entry> due;
  {
    platform::MutexLock lock(mutex_);
    if (wakeFd_ < 0) return;
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = ::read(wakeFd_, &count, sizeof count);
    due.swap(entries_);
  }
  for (Entry& entry : due) {
    // A call may destroy the window of a later one, so each looks at its own just before it runs.
    if (shutdownBegun() || !entry.call) continue;
    bool alive = false;
    {
      platform::MutexLock lock(entry.target->mutex);
      alive = entry.target->window != nullptr;
    }
    if (!alive) continue;
    auto call = std::move(entry.call);
    call();
  }
}

}  // namespace platform::ui::detail
