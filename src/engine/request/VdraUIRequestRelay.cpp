#include "engine/request/VdraUIRequestRelay.h"

#include <system_error>

#include "engine/core/VdraMessage.h"
#include "engine/core/VdraTask.h"
#include "platform/core/Trace.h"

namespace Vdra {

VdraUIRequestRelay::VdraUIRequestRelay(VdraTask& target) : target_(target) {}

VdraUIRequestRelay::~VdraUIRequestRelay() { close(); }

bool VdraUIRequestRelay::submit(VdraMessage* message) {
  std::lock_guard lock(mutex_);
  if (closed_) {
    platform::tracef("VdraUIRequestRelay::submit: %s has stopped; request dropped\n", target_.name().c_str());
    return false;
  }
  if (!forwarder_.joinable()) {
    try {
      forwarder_ = std::thread(&VdraUIRequestRelay::forward, this);
    } catch (const std::system_error& error) {
      platform::tracef("VdraUIRequestRelay::submit: no forwarder thread: %s; request dropped\n", error.what());
      return false;
    }
  }
  if (message != nullptr) message->addRef();
  pending_.push_back(message);
  wake_.notify_one();
  return true;
}

void VdraUIRequestRelay::close() {
  std::lock_guard closing(closeMutex_);
  std::thread forwarder;
  {
    std::unique_lock lock(mutex_);
    closed_ = true;
    dropPending(lock);
    forwarder = std::move(forwarder_);
    wake_.notify_all();
  }
  if (forwarder.joinable()) forwarder.join();
}

void VdraUIRequestRelay::forward() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return closed_ || !pending_.empty(); });
    if (pending_.empty()) return;  // closed
    VdraMsgPtr request(pending_.front());
    pending_.pop_front();
    lock.unlock();
    // Waits here while the target's queue is full; the submitting threads never do.
    const int placed = target_.post(request.get());
    request = VdraMsgPtr();
    lock.lock();
    if (placed == 0) {
      // The target's queue is closed: nothing will be taken any more.
      closed_ = true;
      dropPending(lock);
      return;
    }
  }
}

void VdraUIRequestRelay::dropPending(std::unique_lock<std::mutex>& lock) {
  std::deque<VdraMessage*> dropped;
  dropped.swap(pending_);
  lock.unlock();
  for (VdraMessage* message : dropped) {
    if (message != nullptr) message->release();
  }
  lock.lock();
}

}  // namespace Vdra
