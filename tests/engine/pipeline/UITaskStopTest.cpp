#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "FakeWindowSide.h"
#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraEngineGlobals.h"
#include "engine/core/VdraWindowMessages.h"
#include "engine/pipeline/VdraUITask.h"

namespace {

// A stop that comes while a question is being opened must answer it "No", whichever step of the
// opening it meets; the asking thread returning at all is the point (a lost "No" leaves it
// waiting for a GUI that never answers).
TEST(UITaskStop, StopWhileAQuestionOpensAlwaysAnswersNo) {
  for (int round = 0; round < 300; ++round) {
    // Takes every question and never answers it: only the task's stop can end the wait.
    testing_support::FakeWindowSide window;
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
