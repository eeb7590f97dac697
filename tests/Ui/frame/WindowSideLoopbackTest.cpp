// A search typed into the browser's bar travels from a plug-in client on loopback through the
// engine's Collector and the window side to the frame's active view, which is brought up first.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "../../engine/listener/ListenerFixture.h"
#include "../MainFrameFixture.h"
#include "TempFolder.h"
#include "Ui/frame/VdraGuiWindowSide.h"
#include "engine/core/VdraWindowMessages.h"
#include "engine/listener/VdWireReader.h"
#include "engine/listener/VdraCollectorTask.h"
#include "engine/startup/VdraEngineStartup.h"
#include "platform/core/Paths.h"

namespace {

// The main view's part: the search it was handed, and whether the frame was up by then.
class SearchingPane final : public platform::ui::Window {
 public:
  std::atomic<bool> searched{false};
  std::string text;
  std::intptr_t range = 0;
  bool frameVisible = false;

 protected:
  std::intptr_t onMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
    if (message != Vdra::WM_DETECTOR_SEARCH) return 0;
    text = reinterpret_cast<const char*>(wParam);
    range = lParam;
    frameVisible = parent()->isVisible();
    searched = true;
    return 0;
  }
};

class WindowSideLoopback : public ui_test::MainFrameTest {
 protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    testing_support::writeFile(platform::installRoot() / "detector_keywords.ini",
                               "[detector_port]\nport=0\n[keys]\nmatch=0\nnumber=0\n");
    side = std::make_unique<VdraGuiWindowSide>([] {});
    side->attach(*frame);
    Vdra::mainWindow = side.get();
    engine_test::setSession("session-1");
    Vdra::VdraTask::create<Vdra::VdraCollectorTask>();
    Vdra::VdraTask::startAll();
  }
  void TearDown() override {
    Vdra::shutdownEngine();
    Vdra::mainWindow = nullptr;
    side.reset();
    MainFrameTest::TearDown();
  }

  std::unique_ptr<VdraGuiWindowSide> side;
};

TEST_F(WindowSideLoopback, ASearchFromThePluginReachesTheActiveViewAfterTheWindowIsUp) {
  SearchingPane pane;
  pane.create(frame.get(), CMainFrame::kPaneId, {});
  auto* collector = static_cast<Vdra::VdraCollectorTask*>(Vdra::VdraTask::find("Collector"));
  listener_test::PluginClient client(collector->handler()->listenPort());
  ASSERT_TRUE(client.connected());
  EXPECT_EQ(client.read(Vdra::kWireGreeting.size()), Vdra::kWireGreeting);
  client.sendMessage("SRCH", 3, "mp3 player");

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!pane.searched.load() && std::chrono::steady_clock::now() < deadline) {
    platform::ui::Application::processEvents();
    std::this_thread::yield();
  }
  ASSERT_TRUE(pane.searched.load());
  EXPECT_EQ(pane.text, "mp3 player");
  EXPECT_EQ(pane.range, 3);
  EXPECT_TRUE(pane.frameVisible);
}

}  // namespace
