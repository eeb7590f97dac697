#pragma once

#include <deque>
#include <string>
#include <thread>

#include "platform/core/Mutex.h"

namespace Vdra {

class VdraMessage;
class VdraTask;

// The road of user-interface requests into their target task (the Search task).
//
// The GUI thread must never wait on the target's bounded queue: the target answers through the
// responders, which wait in a blocking send until the GUI thread has handled each answer, so a
// GUI thread waiting for a free slot while the target waits for the GUI thread would never
// wake. submit() therefore only appends to an unbounded FIFO (holding a mutex for the moment of
// the append), and one forwarder thread moves the requests, oldest first, into the target's
// queue, waiting there in the GUI thread's place. One FIFO and one forwarder keep the requests
// in the order in which they were submitted, whoever submitted them.
//
// Owned through shared pointers by the request handlers and the target registration, so it may
// outlive its target: it keeps the target's name by value and never touches the target once
// close() has returned. Any thread may submit. The target calls close() when it stops, after
// its queue was closed.
class VdraUIRequestRelay {
 public:
  explicit VdraUIRequestRelay(VdraTask& target);
  // Closes the relay (see close()).
  ~VdraUIRequestRelay();
  VdraUIRequestRelay(const VdraUIRequestRelay&) = delete;
  VdraUIRequestRelay& operator=(const VdraUIRequestRelay&) = delete;

  // Queues `message` for the target with a reference of its own and returns at once. Returns
  // false, with a trace line and without taking a reference, once the relay is closed.
  bool submit(VdraMessage* message);

  // Ends forwarding for good: the requests not yet forwarded are released and the forwarder
  // thread has ended when it returns. A forwarder that waits on the target's full queue returns
  // only when that queue is closed, so the target closes its queue first. Later submits fail.
  void close() EXCLUDES(closeMutex_, mutex_);

 private:
  void forward() EXCLUDES(mutex_);
  // Takes the pending requests out, for the caller to release once it let go of mutex_.
  std::deque<VdraMessage*> takePending() REQUIRES(mutex_);
  static void releaseAll(const std::deque<VdraMessage*>& requests);

  const std::string targetName_;  // for trace lines, also after the target is gone
  platform::Mutex closeMutex_;    // serialises close() calls, so one of them joins; before mutex_
  platform::Mutex mutex_;
  platform::ConditionVariable wake_;                     // a request arrived, or the relay closed
  VdraTask* target_ GUARDED_BY(mutex_);                  // null once closed
  std::deque<VdraMessage*> pending_ GUARDED_BY(mutex_);  // oldest first
  bool closed_ GUARDED_BY(mutex_) = false;
  std::thread forwarder_ GUARDED_BY(mutex_);  // started by the first submit
};

}  // namespace Vdra
