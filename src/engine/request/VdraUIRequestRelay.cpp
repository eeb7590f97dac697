#include "engine/request/detail/VdraUIRequestRelay.h"

#include <system_error>

#include "engine/core/VdraMessage.h"
#include "engine/core/VdraTask.h"
#include "platform/core/Trace.h"

namespace Vdra {

VdraUIRequestRelay::VdraUIRequestRelay(VdraTask& target) : targetName_(target.name()), target_(&target) {}

VdraUIRequestRelay::~VdraUIRequestRelay() { close(); }

bool VdraUIRequestRelay::submit(VdraMessage* message) {
  platform::MutexLock lock(mutex_);
  if (closed_) {
    platform::tracef("VdraUIRequestRelay::submit: %s has stopped; request dropped\n", targetName_.c_str());
    return false;
  }
  if (!forwarder_.joinable()) {
    try {
      forwarder_ = std::thread(&VdraUIRequestRelay::forward, this);
    } catch (const std::system_error& error) {
      platform::tracef("VdraUIRequestRelay::submit: no forwarder thread: %s; request dropped\n",
                       error.what());
      return false;
    }
  }
  if (message != nullptr) message->addRef();
  pending_.push_back(message);
  wake_.notify_one();
  return true;
}

void VdraUIRequestRelay::close() {
  platform::MutexLock closing(closeMutex_);
  std::thread forwarder;
  std::deque<VdraMessage*> dropped;
  {
    platform::MutexLock lock(mutex_);
    closed_ = true;
    target_ = nullptr;
    dropped = takePending();
    forwarder = std::move(forwarder_);
    wake_.notify_all();
  }
  releaseAll(dropped);
  if (forwarder.joinable()) forwarder.join();
}

void VdraUIRequestRelay::forward() {
  std::deque<VdraMessage*> dropped;
  {
    platform::MutexLock lock(mutex_);
    for (;;) {
      while (!closed_ && pending_.empty()) wake_.wait(lock);
      if (pending_.empty() || target_ == nullptr) return;  // closed
      VdraMsgPtr request(pending_.front());
      pending_.pop_front();
      // close() joins this thread before it returns, so the target outlives this post.
      VdraTask* target = target_;
      lock.unlock();
      // Waits here while the target's queue is full; the submitting threads never do.
      const int placed = target->post(request.get());
      request = VdraMsgPtr();
      lock.lock();
      if (placed == 0) {
        // The target's queue is closed: nothing will be taken any more.
        closed_ = true;
        dropped = takePending();
        break;
      }
    }
  }
  releaseAll(dropped);
}

std::deque<VdraMessage*> VdraUIRequestRelay::takePending() {
  std::deque<VdraMessage*> taken;
  taken.swap(pending_);
  return taken;
}

void VdraUIRequestRelay::releaseAll(const std::deque<VdraMessage*>& requests) {
  for (VdraMessage* message : requests) {
    if (message != nullptr) message->release();
  }
}

}  // namespace Vdra
