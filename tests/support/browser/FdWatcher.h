#pragma once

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
  // Ends the watch of `fd`; when it returns, no report of it runs or will run.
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
  void wake();

  platform::Mutex reporting_;  // held while a report runs, so that unwatch() can wait for it
  mutable platform::Mutex mutex_;
  std::map<int, Watch> watches_ GUARDED_BY(mutex_);
  std::uint64_t nextGeneration_ GUARDED_BY(mutex_) = 1;
  bool stopping_ GUARDED_BY(mutex_) = false;
  platform::UniqueFd wakeFd_;
  std::thread thread_;
};

}  // namespace vindara::testing::browser
