#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraEngineGlobals.h"
#include "engine/core/VdraWindowMessages.h"
#include "engine/core/VdraWindowSide.h"
#include "engine/pipeline/VdraUITask.h"

namespace {

// Takes every question and never answers it: only the task's stop can end the wait.
class SilentWindow : public Vdra::VdraWindowSide {
 public:
  ~SilentWindow() override {
    for (auto* context : held_) context->release();
  }
  bool post(unsigned, std::uintptr_t wParam, std::intptr_t) override {
    std::lock_guard lock(mutex_);
    held_.push_back(reinterpret_cast<Vdra::VdraContextMsg*>(wParam));
    return true;
  }
  std::intptr_t send(unsigned, std::uintptr_t, std::intptr_t) override { return 0; }
  void restoreAndRaise() override {}
  void showNotice(const std::string&) override {}
  void beginShutDown() override {}

 private:
  std::mutex mutex_;
  std::vector<Vdra::VdraContextMsg*> held_;
};

// A stop that comes while a question is being opened must answer it "No", whichever step of the
// opening it meets; the asking thread returning at all is the point (a lost "No" leaves it
// waiting for a GUI that never answers).
TEST(UITaskStop, StopWhileAQuestionOpensAlwaysAnswersNo) {
  for (int round = 0; round < 300; ++round) {
    SilentWindow window;
    Vdra::mainWindow = &window;
    auto* context = new Vdra::VdraContextMsg;
    std::int32_t answer = -2;
    {
      Vdra::VdraUITask task;
      std::atomic<bool> go{false};
      std::thread asker([&] {
        while (!go.load()) std::this_thread::yield();
        answer = task.askGui(Vdra::WM_CAPTURE_ASK_CONTENT, *context);
      });
      go = true;
      task.stop();
      asker.join();
    }
    Vdra::mainWindow = nullptr;
    context->release();
    ASSERT_EQ(answer, 1) << "round " << round;
  }
}

}  // namespace
