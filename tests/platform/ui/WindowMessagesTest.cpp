#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>
#include <algorithm>

#include "EventPump.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace {

using platform::ui::Window;

constexpr unsigned kAdd = 0x8001;
constexpr unsigned kRecord = 0x8002;

using testing_support::pumpUntil;

struct Fixture : testing::Test {
  Window window;
  void SetUp() override {
    ASSERT_TRUE(window.create(nullptr, 7, {0, 0, 50, 50}));
    window.setHandler(kAdd, [this](std::uintptr_t w, std::intptr_t l) {
      handlerThreads.push_back(QThread::currentThread());
      return static_cast<std::intptr_t>(w) + l;
    });
  }
  std::vector<QThread*> handlerThreads;
};

using WindowMessages = Fixture;

TEST_F(WindowMessages, SendFromWorkerRunsHandlerOnGuiThreadAndReturnsItsResult) {
  std::atomic<bool> finished{false};
  std::optional<std::intptr_t> result;
  const auto handle = window.handle();
  std::thread worker([&] {
    result = handle.send(kAdd, 40, 2);
    finished = true;
  });
  pumpUntil([&] { return finished.load(); });
  worker.join();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, 42);
  ASSERT_EQ(handlerThreads.size(), 1u);
  EXPECT_EQ(handlerThreads[0], QCoreApplication::instance()->thread());
}

TEST_F(WindowMessages, SendOnGuiThreadCallsHandlerDirectly) {
  // No event loop runs here: a queued call would never come back.
  EXPECT_EQ(window.send(kAdd, 1, 2), std::optional<std::intptr_t>(3));
  EXPECT_EQ(window.send(0x9999), std::optional<std::intptr_t>(0)) << "no handler: onMessage's 0";
}

TEST_F(WindowMessages, PostsArriveInOrderAndOnlyLater) {
  std::vector<std::uintptr_t> seen;
  window.setHandler(kRecord, [&](std::uintptr_t w, std::intptr_t) {
    seen.push_back(w);
    return std::intptr_t{0};
  });
  std::thread worker([handle = window.handle()] {
    for (std::uintptr_t i = 0; i < 100; ++i) handle.post(kRecord, i);
  });
  worker.join();
  EXPECT_TRUE(seen.empty());
  pumpUntil([&] { return seen.size() == 100; });
  ASSERT_EQ(seen.size(), 100u);
  for (std::uintptr_t i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}

TEST_F(WindowMessages, SendToWindowDestroyedBeforeItsTurnReturnsNoResult) {
  const auto handle = window.handle();
  std::atomic<bool> finished{false};
  std::optional<std::intptr_t> result{-5};
  std::thread worker([&] {
    result = handle.send(kAdd, 1, 1);
    finished = true;
  });
  // Let the send be queued (or find the window gone: either way it must come back empty),
  // but do not handle it before the window goes.
  QThread::msleep(50);
  window.destroy();
  pumpUntil([&] { return finished.load(); });
  worker.join();
  EXPECT_FALSE(result.has_value());
  EXPECT_TRUE(handlerThreads.empty());
  EXPECT_FALSE(handle.post(kAdd));
  EXPECT_FALSE(handle.send(kAdd).has_value());
}

class TimerWindow : public Window {
 public:
  std::vector<unsigned> fired;

 protected:
  void onTimer(unsigned id) override {
    fired.push_back(id);
    if (id == 2) killTimer(2);  // one-shot in effect, as the frame's timers are
  }
};

TEST(WindowCalls, QueuedCallsRunInOrderOnTheGuiThreadOnlyWhileTheirWindowLives) {
  auto first = std::make_unique<Window>();
  Window second;
  ASSERT_TRUE(first->create(nullptr, 0, {0, 0, 10, 10}));
  ASSERT_TRUE(second.create(nullptr, 0, {0, 0, 10, 10}));
  std::vector<int> ran;
  auto carried = std::make_shared<int>(0);
  std::thread worker([&, a = first->handle(), b = second.handle()] {
    EXPECT_TRUE(a.postCall([&ran, carried] {
      EXPECT_TRUE(platform::ui::isGuiThread());
      ran.push_back(1 + *carried);
    }));
    EXPECT_TRUE(b.postCall([&ran] { ran.push_back(2); }));
    EXPECT_TRUE(b.postCall([&ran] { ran.push_back(3); }));
  });
  worker.join();
  const auto gone = first->handle();
  EXPECT_TRUE(gone.postCall([&ran] { ran.push_back(4); }));
  first.reset();  // its calls are destroyed unrun, with what they carry
  QElapsedTimer clock;
  clock.start();
  while (ran.size() < 2 && clock.elapsed() < 5000) QCoreApplication::processEvents();
  EXPECT_EQ(ran, (std::vector<int>{2, 3}));
  EXPECT_EQ(carried.use_count(), 1);
  EXPECT_FALSE(gone.postCall([] {}));
}

TEST(WindowTimers, FireByIdUntilKilledAndZeroPeriodIsClamped) {
  TimerWindow window;
  ASSERT_TRUE(window.create(nullptr, 0, {0, 0, 10, 10}));
  ASSERT_TRUE(window.setTimer(1, 0));
  ASSERT_TRUE(window.setTimer(2, 1));
  QElapsedTimer clock;
  clock.start();
  pumpUntil([&] { return clock.elapsed() >= 100; });
  const auto ones = std::count(window.fired.begin(), window.fired.end(), 1u);
  // A period of 0 would fire on every pass of the loop: thousands of times in 100 ms.
  EXPECT_GE(ones, 1);
  EXPECT_LE(ones, 100 / 10 + 2);
  EXPECT_EQ(std::count(window.fired.begin(), window.fired.end(), 2u), 1);
  EXPECT_FALSE(window.hasTimer(2));
  EXPECT_TRUE(window.killTimer(1));
  EXPECT_FALSE(window.killTimer(1));
  window.fired.clear();
  pumpUntil([&] { return clock.elapsed() >= 150; });
  EXPECT_TRUE(window.fired.empty());
}

}  // namespace
