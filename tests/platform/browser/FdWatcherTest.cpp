#include <sys/socket.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "browser/FdWatcher.h"
#include "platform/browser/Window.h"
#include "platform/core/FileIo.h"
#include "platform/core/Mutex.h"

namespace vindara::testing::browser {
namespace {

using platform::browser::kFdClose;
using platform::browser::kFdRead;

// The watches a test has ended, and whether a report came for one of them afterwards.
class EndedWatches {
 public:
  void end(std::uint64_t generation) {
    platform::MutexLock lock(mutex_);
    ended_.insert(generation);
  }
  void reported(std::uint64_t generation) {
    platform::MutexLock lock(mutex_);
    if (ended_.contains(generation)) ++late_;
  }
  int late() const {
    platform::MutexLock lock(mutex_);
    return late_;
  }

 private:
  mutable platform::Mutex mutex_;
  std::set<std::uint64_t> ended_ GUARDED_BY(mutex_);
  int late_ GUARDED_BY(mutex_) = 0;
};

// As the window thread does when the plug-in drops its connection: the watch is ended and the
// socket closed at once from another thread, while the peer keeps writing (and, in some rounds,
// hangs up). The next round's socket usually takes the closed one's number. Under
// ThreadSanitizer a peek at a socket being closed is a reported race; here, a report for an ended
// watch counts as late.
TEST(FdWatcher, AnEndedWatchIsNeitherTouchedNorReportedOnceUnwatchReturns) {
  FdWatcher watcher;
  EndedWatches ended;
  std::mt19937 random(20261218);
  std::atomic<int> reports{0};
  for (int round = 0; round < 200; ++round) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends), 0);
    platform::UniqueFd ours(ends[0]);
    platform::UniqueFd theirs(ends[1]);
    const int fd = ours.get();
    const bool peerHangsUp = round % 3 == 0;
    const auto closeAfter = std::chrono::microseconds(random() % 400);

    std::atomic<bool> writing{true};
    std::thread peer([&] {
      const auto hangUpAt = std::chrono::steady_clock::now() + closeAfter / 2;
      while (writing.load()) {
        if (peerHangsUp && std::chrono::steady_clock::now() >= hangUpAt) {
          theirs.reset();
          return;
        }
        (void)!send(theirs.get(), "page", 4, MSG_DONTWAIT | MSG_NOSIGNAL);
        std::this_thread::yield();
      }
    });
    const std::uint64_t generation =
        watcher.watch(fd, kFdRead | kFdClose, [&, fd](std::uint32_t event, int, std::uint64_t reported) {
          ended.reported(reported);
          reports.fetch_add(1);
          if (event == kFdRead) watcher.rearm(fd, reported);
        });
    std::thread window([&] {
      std::this_thread::sleep_for(closeAfter);
      watcher.unwatch(fd);
      ended.end(generation);
      ours.reset();
    });
    window.join();
    writing = false;
    peer.join();
  }
  EXPECT_EQ(ended.late(), 0) << "reports came for watches already ended";
  EXPECT_GT(reports.load(), 0) << "the watcher reported nothing: the stress did not stress";
}

// A watch replaced by another of the same descriptor reports only as the new one.
TEST(FdWatcher, AReplacedWatchReportsOnlyUnderItsNewGeneration) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  platform::UniqueFd ours(ends[0]);
  platform::UniqueFd theirs(ends[1]);
  FdWatcher watcher;
  std::atomic<int> oldReports{0};
  std::atomic<std::uint64_t> lastReported{0};
  const std::uint64_t first =
      watcher.watch(ours.get(), kFdRead, [&](std::uint32_t, int, std::uint64_t) { oldReports.fetch_add(1); });
  const std::uint64_t second = watcher.watch(
      ours.get(), kFdRead, [&](std::uint32_t, int, std::uint64_t generation) { lastReported = generation; });
  ASSERT_NE(first, second);
  ASSERT_EQ(send(theirs.get(), "x", 1, MSG_NOSIGNAL), 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (lastReported.load() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(lastReported.load(), second);
  EXPECT_EQ(oldReports.load(), 0);
  EXPECT_FALSE(watcher.watching(ours.get(), first));
  watcher.unwatch(ours.get());
}

}  // namespace
}  // namespace vindara::testing::browser
