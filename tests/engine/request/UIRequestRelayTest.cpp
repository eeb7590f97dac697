#include "engine/request/detail/VdraUIRequestRelay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "../core/TestMessages.h"
#include "engine/core/VdraTask.h"

namespace {

using engine_test::CountedMessage;
using namespace std::chrono_literals;

// Stands in for the GUI thread's message loop: task threads hand it work and wait until the
// test thread (the "GUI thread") has run it, as a blocking window send does.
class FakeGuiLoop {
 public:
  void send(std::function<void()> work) {
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = ++posted_;
    jobs_.push_back(std::move(work));
    changed_.notify_all();
    changed_.wait(lock, [&] { return done_ >= ticket; });
  }
  // Runs queued work on the calling thread until `until` holds; false after 10 s without it.
  bool runUntil(const std::function<bool()>& until) {
    std::unique_lock lock(mutex_);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!until()) {
      // Short waits, so a condition that no job changes is seen soon as well.
      if (!changed_.wait_for(lock, 5ms, [&] { return !jobs_.empty(); })) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        continue;
      }
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
      ++done_;
      changed_.notify_all();
    }
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> jobs_;  // guarded by mutex_
  std::uint64_t posted_ = 0;                // guarded by mutex_
  std::uint64_t done_ = 0;                  // guarded by mutex_
};

// A target that answers every request through the GUI loop, as the Search task answers through
// responders that use a blocking send.
class AnsweringTask : public Vdra::VdraTask {
 public:
  AnsweringTask(const std::string& name, FakeGuiLoop& gui) : VdraTask(name), gui_(gui) {}
  int init() override { return 0; }
  void processEvent(Vdra::VdraMessage* message) override {
    const int value = static_cast<CountedMessage*>(message)->value;
    gui_.send([this, value] { answered.push_back(value); });  // runs on the GUI thread
  }
  std::vector<int> answered;  // written and read on the GUI (test) thread only

 private:
  FakeGuiLoop& gui_;
};

class UIRequestRelay : public testing::Test {
 protected:
  void TearDown() override {
    Vdra::VdraTask::stopAll();
    Vdra::VdraTask::deleteAll();
  }
  FakeGuiLoop gui;
  std::atomic<int> destroyed{0};
};

TEST_F(UIRequestRelay, GuiThreadNeverWaitsOnAFullQueueAndOrderIsKept) {
  auto* task = Vdra::VdraTask::create<AnsweringTask>("RelayTarget", gui);
  Vdra::VdraTask::startAll();
  Vdra::VdraUIRequestRelay relay(*task);
  // Far more requests than the queue holds, submitted while the task waits for this thread:
  // a submit that waited for a free slot would never return.
  constexpr int kRequests = 4 * static_cast<int>(Vdra::VdraTask::kQueueCapacity);
  for (int i = 0; i < kRequests; ++i) {
    Vdra::VdraMsgPtr request(new CountedMessage(destroyed, i));
    ASSERT_TRUE(relay.submit(request.get()));
  }
  ASSERT_TRUE(gui.runUntil([&] { return task->answered.size() == kRequests; }));
  for (int i = 0; i < kRequests; ++i) EXPECT_EQ(task->answered[i], i);
  Vdra::VdraTask::stopAll();
  relay.close();
  EXPECT_EQ(destroyed, kRequests);
}

TEST_F(UIRequestRelay, StoppedTargetReleasesWhatWasNotForwarded) {
  auto* task = Vdra::VdraTask::create<AnsweringTask>("RelayTarget", gui);
  Vdra::VdraTask::startAll();
  Vdra::VdraUIRequestRelay relay(*task);
  for (int i = 0; i < 30; ++i) {
    Vdra::VdraMsgPtr request(new CountedMessage(destroyed, i));
    ASSERT_TRUE(relay.submit(request.get()));
  }
  // Let the task take its first request, then stop it while it waits for the GUI thread.
  ASSERT_TRUE(gui.runUntil([&] { return !task->answered.empty(); }));
  std::thread stopper([] { Vdra::VdraTask::stopAll(); });
  // Answer whatever the task still sends until it has stopped.
  std::atomic<bool> stopped{false};
  std::thread watcher([&] {
    stopper.join();
    stopped = true;
  });
  EXPECT_TRUE(gui.runUntil([&] { return stopped.load(); }));
  watcher.join();
  relay.close();
  EXPECT_EQ(destroyed, 30) << "every request is released, forwarded or not";
  Vdra::VdraMsgPtr late(new CountedMessage(destroyed, 99));
  EXPECT_FALSE(relay.submit(late.get()));
}

// A relay outlives its target (handlers keep it): a request submitted after the task was
// deleted is refused without touching the task (AddressSanitizer reports a touch).
TEST_F(UIRequestRelay, SubmitAfterTheTargetIsDeletedIsRefused) {
  auto* task = Vdra::VdraTask::create<AnsweringTask>("RelayTarget", gui);
  Vdra::VdraTask::startAll();
  Vdra::VdraUIRequestRelay relay(*task);
  Vdra::VdraTask::stopAll();
  relay.close();
  Vdra::VdraTask::deleteAll();
  Vdra::VdraMsgPtr late(new CountedMessage(destroyed, 1));
  EXPECT_FALSE(relay.submit(late.get()));
  late = Vdra::VdraMsgPtr();
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
