#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace {

using platform::ui::Window;

// Shut-down cannot be undone, so this program holds only this case.
TEST(WindowShutdown, ReleasesWaitingSendsAndRefusesLaterOnes) {
  Window window;
  ASSERT_TRUE(window.create(nullptr, 0, {0, 0, 10, 10}));
  std::atomic<int> handled{0};
  window.setHandler(1, [&](std::uintptr_t, std::intptr_t) {
    ++handled;
    return std::intptr_t{1};
  });
  const auto handle = window.handle();
  // A call queued before shut-down is destroyed unrun once it begins; later ones are refused.
  auto carried = std::make_shared<int>(0);
  std::thread poster([&] { EXPECT_TRUE(handle.postCall([&handled, carried] { handled += 1 + *carried; })); });
  poster.join();
  std::atomic<int> released{0};
  std::vector<std::thread> senders;
  std::vector<std::optional<std::intptr_t>> results(3, std::intptr_t{-1});
  for (int i = 0; i < 3; ++i) {
    senders.emplace_back([&, i] {
      results[i] = handle.send(1);
      ++released;
    });
  }
  // The GUI thread is busy elsewhere (handles no events) when shut-down begins.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  platform::ui::beginShutdown();
  for (auto& sender : senders) sender.join();
  EXPECT_EQ(released, 3);
  for (const auto& result : results) EXPECT_FALSE(result.has_value());

  // The abandoned calls never run, even when the GUI thread gets to them later.
  QCoreApplication::processEvents();
  EXPECT_EQ(handled, 0);

  std::optional<std::intptr_t> late{-1};
  std::thread lateSender([&] { late = handle.send(1); });
  lateSender.join();
  EXPECT_FALSE(late.has_value());
  EXPECT_FALSE(handle.post(1));
  EXPECT_FALSE(handle.postCall([&handled] { ++handled; }));
  EXPECT_EQ(carried.use_count(), 1);  // the queued call and its copy are gone
  EXPECT_TRUE(platform::ui::shutdownBegun());
}

}  // namespace
