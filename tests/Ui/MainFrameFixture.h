#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../engine/support/TestSession.h"
#include "ServiceEndpoint.h"
#include "UiHome.h"
#include "Ui/frame/CMainFrame.h"
#include "engine/core/VdraEngineGlobals.h"
#include "engine/core/VdraMessage.h"
#include "engine/core/VdraTask.h"
#include "platform/core/Trace.h"
#include "platform/ui/Application.h"
#include "TrayIconFake.h"

namespace ui_test {

// A task that is registered but never started: the frame's ticks pile up in its queue, where
// the test takes them.
class IdleTask final : public Vdra::VdraTask {
 public:
  explicit IdleTask(std::string name) : VdraTask(std::move(name)) {}
  void processEvent(Vdra::VdraMessage*) override {}
  int init() override { return 0; }

  // The timer codes queued so far, each reference released.
  std::vector<std::uint32_t> takeTicks() {
    std::vector<std::uint32_t> codes;
    while (auto message = queue().get(std::chrono::milliseconds(0))) {
      Vdra::VdraMsgPtr held(*message);
      if (held.get() != nullptr && held.get()->kind == Vdra::MSG_NET_TIMER) {
        codes.push_back(static_cast<const Vdra::VdraNetTimerMsg*>(held.get())->code);
      }
    }
    return codes;
  }
};

// The commands the frame passes on to the application.
class RecordingApplication final : public platform::ui::CommandTarget {
 public:
  bool updateCommand(int id, platform::ui::CommandState& state) override {
    if (id != 32790) return false;
    state.text = "Login";
    return true;
  }
  bool runCommand(int id) override {
    commands.push_back(id);
    return id == 32790;
  }
  std::vector<int> commands;
};

// A frame on the offscreen platform with a fake tray (or none), its two tasks idle, a stub
// updater, traces captured and the service out of reach.
class MainFrameTest : public testing::Test {
 protected:
  // `idleTasks` false: the test makes the engine's own tasks before SetUp.
  explicit MainFrameTest(bool withTray = true, bool idleTasks = true)
      : withTray_(withTray), idleTasks_(idleTasks) {}

  void SetUp() override {
    engine_test::setSession("");
    Vdra::captureEnabled = false;
    previousFactory_ = platform::ui::setTrayIconFactory([this] {
      auto icon = std::make_unique<testing_support::TrayIconFake>(withTray_);
      tray = icon.get();
      return icon;
    });
    previousSink_ = platform::setTraceSink([this](std::string_view line) {
      std::lock_guard lock(tracesMutex_);
      traces_.emplace_back(line);
    });
    if (idleTasks_) {
      search = Vdra::VdraTask::create<IdleTask>("Search");
      network = Vdra::VdraTask::create<IdleTask>("NetworkInterface");
    }
    frame = std::make_unique<CMainFrame>(application, [this] {
      ++updaterStarts;
      return true;
    });
    ASSERT_TRUE(frame->Create());
  }

  void TearDown() override {
    frame.reset();
    Vdra::VdraTask::deleteAll();
    platform::setTraceSink(previousSink_);
    platform::ui::setTrayIconFactory(previousFactory_);
    engine_test::setSession("");
    Vdra::captureEnabled = false;
  }

  void logIn() {
    engine_test::setSession("session-1");
    frame->SetLoggedInState(1);
  }
  void logOut() {
    engine_test::setSession("");
    frame->SetLoggedInState(0);
  }
  // Engine threads trace as well.
  bool traced(const std::string& line) const {
    std::lock_guard lock(tracesMutex_);
    return std::find(traces_.begin(), traces_.end(), line) != traces_.end();
  }
  std::string traceText() const {
    std::lock_guard lock(tracesMutex_);
    std::string text;
    for (const auto& line : traces_) text += line;
    return text;
  }
  static std::string icon(int id) { return CMainFrame::iconResource(id); }

  UiHome home;
  testing_support::ScopedEndpoint offline{testing_support::unreachableEndpoint()};
  RecordingApplication application;
  testing_support::TrayIconFake* tray = nullptr;  // owned by the frame's tray
  IdleTask* search = nullptr;                     // owned by the task registry
  IdleTask* network = nullptr;
  std::unique_ptr<CMainFrame> frame;
  int updaterStarts = 0;

 private:
  bool withTray_;
  bool idleTasks_;
  mutable std::mutex tracesMutex_;
  std::vector<std::string> traces_;
  platform::ui::TrayIconFactory previousFactory_;
  platform::TraceSink previousSink_;
};

}  // namespace ui_test
