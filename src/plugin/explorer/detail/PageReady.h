#pragma once

#include <cstdint>

#include "platform/core/Mutex.h"

// When a visited page is ready to send: the values all bars of the process share (a browser runs
// its windows on threads of their own in one process), read and changed under one lock. A page's
// top-level DocumentComplete starts a new round at 1; the first frame that completes after it
// counts on, so that a late frame sends the page once more; a bar sends only the last of several
// quick ready posts. Frames are compared by identity and never used.
namespace vdrabar {

class PageReadyState {
 public:
  // A top-level DocumentComplete: the counter starts again at 1 and the recorded frame is
  // forgotten. Returns the ready number (1).
  std::uint32_t topLevelComplete() EXCLUDES(mutex_);
  // NavigateComplete2 of any frame: recorded when no frame is.
  void frameNavigated(const void* frame) EXCLUDES(mutex_);
  // DocumentComplete of a frame that is not the top level: when it is the recorded frame, the
  // counter goes on by one, the record is cleared and the new number returned; otherwise 0.
  std::uint32_t frameComplete(const void* frame) EXCLUDES(mutex_);
  // A ready post with number `n` arrived: true when the send timer should (re)start. Number 1
  // starts a new round; a later number not above the last one sent is stale.
  bool shouldSchedule(std::uint32_t n) EXCLUDES(mutex_);
  // A bar's send timer fired with its sequence number `sequence`.
  void markSent(std::uint32_t sequence) EXCLUDES(mutex_);

 private:
  platform::Mutex mutex_;
  std::uint32_t counter_ GUARDED_BY(mutex_) = 0;
  std::uint32_t lastSent_ GUARDED_BY(mutex_) = 0;
  const void* firstFrame_ GUARDED_BY(mutex_) = nullptr;
};

// The process's one instance.
PageReadyState& pageReady();

}  // namespace vdrabar
