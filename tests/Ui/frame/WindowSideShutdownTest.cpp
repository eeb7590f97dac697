// The window side starting the window layer's shut-down: a plug-in search still waiting for the
// GUI thread is released, and later ones return at once. Alone in its program: the layer's
// shut-down cannot be undone.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "../MainFrameFixture.h"
#include "Ui/frame/VdraGuiWindowSide.h"
#include "engine/core/VdraWindowMessages.h"
#include "platform/ui/Application.h"

namespace {

using WindowSideShutdown = ui_test::MainFrameTest;

TEST_F(WindowSideShutdown, ReleasesAWaitingSearch) {
  VdraGuiWindowSide side(platform::ui::beginShutdown);
  side.attach(*frame);
  std::atomic<bool> sending{false};
  std::optional<std::intptr_t> answer;
  // The GUI thread handles no events here, so the send waits until shut-down releases it.
  std::thread task([&] {
    sending = true;
    answer = side.send(Vdra::WM_DETECTOR_SEARCH, reinterpret_cast<std::uintptr_t>("shoes"), 0);
  });
  while (!sending.load()) std::this_thread::yield();
  side.beginShutDown();
  task.join();
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(platform::ui::shutdownBegun());
  EXPECT_EQ(side.send(Vdra::WM_DETECTOR_SEARCH, 0, 0), 0);
  EXPECT_FALSE(side.post(Vdra::WM_PING_RESULT, 0, 0));
}

}  // namespace
