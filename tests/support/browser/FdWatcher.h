#pragma once

#include <poll.h>

#include <cstdint>
#include <functional>
#include <map>
#include <thread>

#include "platform/core/FileIo.h"
#include "platform/core/Mutex.h"

// Watches sockets with poll(2) on a thread of its own and reports read and close events. A
// watch reports one event and then rests until rearm(): a read event comes again only after
// the window has handled the one before, as the desktop platform's socket notification does.
// Owned by the TestHost; any thread.
namespace vindara::testing::browser {

class FdWatcher {
 public:
  // Called on the watcher's thread with the event (platform::browser::kFdRead or kFdClose),
  // the error number (0 when none) and the watch's generation. A close ends the watch.
  using Report = std::function<void(std::uint32_t event, int error, std::uint64_t generation)>;

  FdWatcher();
  ~FdWatcher();
  FdWatcher(const FdWatcher&) = delete;
  FdWatcher& operator=(const FdWatcher&) = delete;

  // Starts (or replaces) the watch of `fd`; returns its generation, which rearm() names.
  std::uint64_t watch(int fd, std::uint32_t events, Report report);
  // Ends the watch of `fd`. Once it returns the watcher neither reports for `fd` nor touches it
  // (no peek, no error query), so the caller may close it at once, even while data arrives.
  // Must not be called from a report.
  void unwatch(int fd);
  // Lets watch `generation` of `fd` report again (after a read event was handled).
  void rearm(int fd, std::uint64_t generation);
  bool watching(int fd, std::uint64_t generation) const;

 private:
  struct Watch {
    std::uint32_t events = 0;
    Report report;
    std::uint64_t generation = 0;
    bool armed = true;
  };
  void run();
  // Tells what a polled entry's events mean and reports them, if watch `generation` of its
  // descriptor still stands.
  void examine(const pollfd& entry, std::uint64_t generation);
  void wake();

  // Held while a polled descriptor is examined and its report runs, so that unwatch() can wait
  // for both. Taken before mutex_, never inside it.
  platform::Mutex reporting_;
  mutable platform::Mutex mutex_;
  std::map<int, Watch> watches_ GUARDED_BY(mutex_);
  std::uint64_t nextGeneration_ GUARDED_BY(mutex_) = 1;
  bool stopping_ GUARDED_BY(mutex_) = false;
  platform::UniqueFd wakeFd_;
  std::thread thread_;
};

}  // namespace vindara::testing::browser
