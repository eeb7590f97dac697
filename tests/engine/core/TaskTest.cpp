#include "engine/core/VdraTask.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "TestMessages.h"
#include "platform/core/Trace.h"

namespace {

using engine_test::CountedMessage;
using namespace std::chrono_literals;

// A task that records the values of the messages it processes. While `gate` is closed its
// processEvent waits, so tests can fill its queue.
class RecordingTask : public Vdra::VdraTask {
 public:
  explicit RecordingTask(const std::string& name) : VdraTask(name) {}

  int init() override {
    inits++;
    return 0;
  }
  void processEvent(Vdra::VdraMessage* message) override {
    std::unique_lock lock(mutex);
    entered = true;
    changed.notify_all();
    changed.wait(lock, [this] { return open; });
    if (message == nullptr) {
      values.push_back(-1);
    } else {
      const int value = static_cast<CountedMessage*>(message)->value;
      if (value == 666) throw std::runtime_error("bad message");
      values.push_back(value);
    }
    changed.notify_all();
  }
  int stop() override {
    std::lock_guard lock(mutex);
    stops++;
    open = true;  // a stopping task must not keep its thread waiting
    changed.notify_all();
    return 0;
  }

  void openGate() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
  void waitForValues(std::size_t n) {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, 10s, [&] { return values.size() >= n; }));
  }
  void waitUntilEntered() {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, 10s, [&] { return entered; }));
  }

  std::mutex mutex;
  std::condition_variable changed;
  bool open = true;         // guarded by mutex
  bool entered = false;     // guarded by mutex
  std::vector<int> values;  // guarded by mutex
  std::atomic<int> inits{0};
  int stops = 0;  // guarded by mutex
};

// Every test leaves the registry empty, whatever it did. The destruction counter outlives the
// task threads, which may release their last message after a test's body has returned.
class TaskRegistry : public testing::Test {
 protected:
  void TearDown() override {
    Vdra::VdraTask::stopAll();
    Vdra::VdraTask::deleteAll();
  }

  std::atomic<int> destroyed{0};
};

TEST_F(TaskRegistry, DuplicateNameThrowsAndKeepsTheFirst) {
  auto* first = Vdra::VdraTask::create<RecordingTask>("Router");
  try {
    Vdra::VdraTask::create<RecordingTask>("Router");
    FAIL() << "no exception";
  } catch (const char* text) {
    EXPECT_STREQ(text, "Duplicate task");
  }
  EXPECT_EQ(Vdra::VdraTask::find("Router"), first);
  EXPECT_EQ(Vdra::VdraTask::find("Search"), nullptr);
}

TEST_F(TaskRegistry, MessagesArriveInOrderAndAreReleasedOnce) {
  auto* task = Vdra::VdraTask::create<RecordingTask>("Search");
  Vdra::VdraTask::startAll();
  EXPECT_EQ(task->inits, 1);
  for (int i = 1; i <= 25; ++i) {
    Vdra::VdraMsgPtr message(new CountedMessage(destroyed, i));
    EXPECT_EQ(task->post(message.get()), 1);
  }
  EXPECT_EQ(task->post(nullptr), 1);
  task->waitForValues(26);
  std::vector<int> expected;
  for (int i = 1; i <= 25; ++i) expected.push_back(i);
  expected.push_back(-1);
  {
    std::lock_guard lock(task->mutex);
    EXPECT_EQ(task->values, expected);
  }
  Vdra::VdraTask::stopAll();
  EXPECT_EQ(destroyed, 25);
}

TEST_F(TaskRegistry, InitOfEveryTaskRunsBeforeAnyThreadAndPostsBeforeStartWait) {
  auto* a = Vdra::VdraTask::create<RecordingTask>("A");
  auto* b = Vdra::VdraTask::create<RecordingTask>("B");
  Vdra::VdraMsgPtr early(new CountedMessage(destroyed, 7));
  b->post(early.get());  // queued before any thread runs
  Vdra::VdraTask::startAll();
  b->waitForValues(1);
  EXPECT_EQ(a->inits, 1);
  EXPECT_EQ(b->inits, 1);
}

TEST_F(TaskRegistry, FullQueueBlocksThePosterUntilThereIsRoom) {
  auto* task = Vdra::VdraTask::create<RecordingTask>("Router");
  task->open = false;
  Vdra::VdraTask::startAll();
  Vdra::VdraMsgPtr first(new CountedMessage(destroyed, 0));
  task->post(first.get());
  task->waitUntilEntered();  // the thread holds message 0 in processEvent; the queue is empty
  for (int i = 1; i <= 10; ++i) {
    Vdra::VdraMsgPtr m(new CountedMessage(destroyed, i));
    ASSERT_EQ(task->post(m.get()), 1);
  }
  auto eleventh = std::async(std::launch::async, [&] {
    Vdra::VdraMsgPtr m(new CountedMessage(destroyed, 11));
    return task->post(m.get());
  });
  EXPECT_EQ(eleventh.wait_for(200ms), std::future_status::timeout);
  task->openGate();
  EXPECT_EQ(eleventh.get(), 1);
  task->waitForValues(12);
}

TEST_F(TaskRegistry, CloseReleasesQueuedMessagesAndWakesABlockedPoster) {
  auto* task = Vdra::VdraTask::create<RecordingTask>("Router");
  task->open = false;
  Vdra::VdraTask::startAll();
  {
    Vdra::VdraMsgPtr first(new CountedMessage(destroyed, 0));
    task->post(first.get());
  }
  task->waitUntilEntered();
  for (int i = 1; i <= 10; ++i) {
    Vdra::VdraMsgPtr m(new CountedMessage(destroyed, i));
    task->post(m.get());
  }
  auto blocked = std::async(std::launch::async, [&] {
    Vdra::VdraMsgPtr m(new CountedMessage(destroyed, 11));
    return task->post(m.get());
  });
  EXPECT_EQ(blocked.wait_for(100ms), std::future_status::timeout);
  Vdra::VdraTask::stopAll();  // closes, calls stop (which opens the gate), waits for the thread
  EXPECT_EQ(blocked.get(), 0);
  EXPECT_EQ(destroyed, 12);  // the ten queued, the refused one, and the one processed
  EXPECT_EQ(task->stops, 1);
  EXPECT_EQ(task->post(nullptr), 0);
}

TEST_F(TaskRegistry, ExceptionInProcessEventIsTracedAndTheTaskGoesOn) {
  std::string traced;
  std::mutex tracedMutex;
  platform::setTraceSink([&](std::string_view line) {
    std::lock_guard lock(tracedMutex);
    traced += line;
  });
  auto* task = Vdra::VdraTask::create<RecordingTask>("Search");
  Vdra::VdraTask::startAll();
  Vdra::VdraMsgPtr bad(new CountedMessage(destroyed, 666));
  Vdra::VdraMsgPtr good(new CountedMessage(destroyed, 5));
  task->post(bad.get());
  task->post(good.get());
  task->waitForValues(1);
  Vdra::VdraTask::stopAll();
  platform::setTraceSink({});
  {
    std::lock_guard lock(task->mutex);
    EXPECT_EQ(task->values, std::vector<int>{5});
  }
  EXPECT_NE(traced.find("Search: processEvent failed: bad message"), std::string::npos) << traced;
}

// A task whose processEvent for a null message is a loop that fails once, as a socket loop may.
class LoopingTask : public Vdra::VdraTask {
 public:
  LoopingTask() : VdraTask("Collector") {}
  int init() override { return 0; }
  void processEvent(Vdra::VdraMessage*) override {
    if (++entries == 1) throw "socket failure";
    while (!stopping) std::this_thread::sleep_for(1ms);
  }
  int stop() override {
    stopping = true;
    return 0;
  }
  std::atomic<int> entries{0};
  std::atomic<bool> stopping{false};
};

TEST_F(TaskRegistry, FailedLoopIsEnteredAgainUntilStop) {
  auto previous = platform::setTraceSink([](std::string_view) {});
  auto* task = Vdra::VdraTask::create<LoopingTask>();
  Vdra::VdraTask::startAll();
  task->post(nullptr);
  for (int i = 0; i < 1000 && task->entries < 2; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(task->entries, 2);
  Vdra::VdraTask::stopAll();
  platform::setTraceSink(previous);
}

TEST_F(TaskRegistry, StopAllWaitsForEveryThread) {
  auto* task = Vdra::VdraTask::create<RecordingTask>("Slow");
  task->open = false;
  Vdra::VdraTask::startAll();
  task->post(nullptr);
  task->waitUntilEntered();
  auto stopping = std::async(std::launch::async, [] { Vdra::VdraTask::stopAll(); });
  stopping.get();  // stop() opens the gate; stopAll returns only once the thread has ended
  std::lock_guard lock(task->mutex);
  EXPECT_EQ(task->values, std::vector<int>{-1});
}

}  // namespace
