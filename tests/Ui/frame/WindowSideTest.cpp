// The engine's window side: task threads reach the frame, its active view, the notice box and
// the capture-question popups on the GUI thread, and every question's reference for the GUI is
// given back exactly once, delivered or not.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "../MainFrameFixture.h"
#include "EventPump.h"
#include "ScriptedModalHost.h"
#include "Ui/account/VdraAccountDialogs.h"
#include "Ui/frame/VdraGuiWindowSide.h"
#include "Ui/popups/VdraPublishContentDialog.h"
#include "Ui/popups/VdraQuestionPopup.h"
#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraWindowMessages.h"
#include "platform/ui/Application.h"

namespace {

using testing_support::pumpUntil;

// The main view's part: it answers a plug-in search and notes whether the frame was up by then.
class SearchingPane final : public platform::ui::Window {
 public:
  std::string searched;
  std::intptr_t range = 0;
  bool frameVisible = false;

 protected:
  std::intptr_t onMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
    if (message != Vdra::WM_DETECTOR_SEARCH) return 0;
    searched = reinterpret_cast<const char*>(wParam);
    range = lParam;
    frameVisible = parent()->isVisible();
    return 7;
  }
};

// A question as the UserInterface task asks it: the asker's reference and one for the GUI.
struct Question {
  explicit Question(std::int32_t state) {
    context->state = state;
    context->host = "shop.example";
    context->productName = "Shoe";
    context->price = "10";
    context->answer = -1;
  }
  std::int32_t answer() {
    platform::MutexLock lock(context->answerMutex);
    return context->answer;
  }
  // Gives the asker's reference back: the count left (0: nobody else holds one).
  std::int32_t releaseAsker() { return std::exchange(context, nullptr)->release(); }

  Vdra::VdraContextMsg* context = new Vdra::VdraContextMsg;
};

class WindowSideTest : public ui_test::MainFrameTest {
 protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    side = std::make_unique<VdraGuiWindowSide>([this] { ++uiShutdowns; });
    side->attach(*frame);
  }
  void TearDown() override {
    side.reset();
    MainFrameTest::TearDown();
  }

  // Runs `work` on a task thread while the GUI thread handles events, until it is done.
  void onTaskThread(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::thread task([&] {
      work();
      done = true;
    });
    EXPECT_TRUE(pumpUntil([&] { return done.load(); }));
    task.join();
  }

  // Hands the question over as the UserInterface task does.
  bool ask(unsigned message, Question& question) {
    question.context->addRef();  // the GUI's
    bool posted = false;
    onTaskThread(
        [&] { posted = side->post(message, reinterpret_cast<std::uintptr_t>(question.context), 0); });
    if (!posted) question.context->release();
    return posted;
  }

  std::unique_ptr<VdraGuiWindowSide> side;
  int uiShutdowns = 0;
};

TEST_F(WindowSideTest, APluginSearchReachesTheActiveViewOnceTheWindowIsUp) {
  SearchingPane pane;
  pane.create(frame.get(), CMainFrame::kPaneId, {});
  ASSERT_FALSE(frame->isVisible());
  std::intptr_t answer = 0;
  const std::string text = "red shoes";
  onTaskThread([&] {
    side->restoreAndRaise();
    answer = side->send(Vdra::WM_DETECTOR_SEARCH, reinterpret_cast<std::uintptr_t>(text.c_str()), 30);
  });
  EXPECT_EQ(answer, 7);
  EXPECT_EQ(pane.searched, "red shoes");
  EXPECT_EQ(pane.range, 30);
  EXPECT_TRUE(pane.frameVisible);

  // Another view in front (the login view's place) answers 0.
  pane.setId(0);
  platform::ui::Window other;
  other.create(frame.get(), CMainFrame::kPaneId, {});
  onTaskThread(
      [&] { answer = side->send(Vdra::WM_DETECTOR_SEARCH, reinterpret_cast<std::uintptr_t>("x"), 0); });
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(pane.searched, "red shoes");
}

TEST_F(WindowSideTest, PostsReachTheFrameHandlers) {
  engine_test::setSession("s");
  frame->SetLoggedInState(1);
  Vdra::captureEnabled = false;
  bool posted = false;
  onTaskThread([&] { posted = side->post(Vdra::WM_PING_RESULT, 1, 0); });
  EXPECT_TRUE(posted);
  EXPECT_TRUE(pumpUntil([&] { return frame->iconPath() == icon(165); }));
}

TEST_F(WindowSideTest, NoticesShowInAMessageBoxWithoutOwner) {
  testing_support::ScriptedModalHost host;
  std::string shown;
  bool owned = true;
  host.dialogScript = [&](platform::ui::Dialog& dialog) {
    if (auto* box = dynamic_cast<VdraSimpleMessageBox*>(&dialog)) {
      shown = box->message();
      owned = box->owner() != nullptr;
    }
    return platform::ui::result::kOk;
  };
  onTaskThread([&] { side->showNotice("Please login or enable capture"); });
  EXPECT_TRUE(pumpUntil([&] { return host.dialogsRun == 1; }));
  EXPECT_EQ(shown, "Please login or enable capture");
  EXPECT_FALSE(owned);
}

TEST_F(WindowSideTest, QuestionsReachTheirPopupsWhichGiveTheReferenceBackOnce) {
  struct Case {
    unsigned message;
    std::int32_t state;
    std::function<Vdra::PopupDlg*()> popup;
    const char* event;
  };
  const Case cases[] = {
      {Vdra::WM_CAPTURE_ASK_TEMPLATE, Vdra::ASK_MANUAL_CAPTURE, [&] { return frame->questionPopup(); },
       "TEMPLATE_GENERATION"},
      {Vdra::WM_CAPTURE_ASK_CONTENT, Vdra::ASK_STORE_PRODUCT, [&] { return frame->publishPopup(); },
       "CONTENT_STORE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    Question question(c.state);
    ASSERT_TRUE(ask(c.message, question));
    ASSERT_TRUE(pumpUntil([&] { return c.popup()->answers().context() == question.context; }));
    EXPECT_EQ(c.popup()->answers().event(), c.event);
    EXPECT_TRUE(c.popup()->isVisible());
    EXPECT_EQ(question.answer(), -1);  // still asked
    c.popup()->CloseAndAnswer();
    EXPECT_NE(question.answer(), -1);
    EXPECT_EQ(question.releaseAsker(), 0);
  }
}

TEST_F(WindowSideTest, ExitWithAQuestionOpenAnswersItNo) {
  Question question(Vdra::ASK_MANUAL_CAPTURE);
  frame->questionPopup()->SetDefault("Yes");  // the untouched answer would be "Yes"
  ASSERT_TRUE(ask(Vdra::WM_CAPTURE_ASK_TEMPLATE, question));
  ASSERT_TRUE(pumpUntil([&] { return frame->questionPopup()->answers().context() != nullptr; }));
  frame->OnExit();
  EXPECT_EQ(question.answer(), 1);
  EXPECT_EQ(question.releaseAsker(), 0);

  // A question arriving after the exit is answered "No" by the window side itself.
  Question late(Vdra::ASK_MANUAL_CAPTURE);
  ASSERT_TRUE(ask(Vdra::WM_CAPTURE_ASK_TEMPLATE, late));
  EXPECT_TRUE(pumpUntil([&] { return late.answer() != -1; }));
  EXPECT_EQ(late.answer(), 1);
  EXPECT_EQ(late.releaseAsker(), 0);
}

TEST_F(WindowSideTest, UndeliveredQuestionsAreAnsweredAndReleasedOnce) {
  // Queued, then shut-down begins before the GUI thread gets to it.
  Question queued(Vdra::ASK_MANUAL_CAPTURE);
  queued.context->addRef();
  ASSERT_TRUE(side->post(Vdra::WM_CAPTURE_ASK_TEMPLATE, reinterpret_cast<std::uintptr_t>(queued.context), 0));
  EXPECT_EQ(side->queuedCalls(), 1u);
  side->beginShutDown();
  side->beginShutDown();
  EXPECT_EQ(uiShutdowns, 1);
  EXPECT_EQ(queued.answer(), 1);
  EXPECT_EQ(queued.releaseAsker(), 0);

  // Refused once shut-down has begun: the asker keeps its reference and answers itself.
  Question refused(Vdra::ASK_MANUAL_CAPTURE);
  refused.context->addRef();
  EXPECT_FALSE(
      side->post(Vdra::WM_CAPTURE_ASK_TEMPLATE, reinterpret_cast<std::uintptr_t>(refused.context), 0));
  EXPECT_EQ(refused.answer(), -1);
  EXPECT_EQ(refused.context->release(), 1);
  EXPECT_EQ(refused.releaseAsker(), 0);
  EXPECT_EQ(side->send(Vdra::WM_DETECTOR_SEARCH, 0, 0), 0);
}

TEST_F(WindowSideTest, AQuestionQueuedForAFrameThatGoesIsReleasedWithTheWindowSide) {
  Question question(Vdra::ASK_STORE_PRODUCT);
  question.context->addRef();
  ASSERT_TRUE(
      side->post(Vdra::WM_CAPTURE_ASK_CONTENT, reinterpret_cast<std::uintptr_t>(question.context), 0));
  frame.reset();
  platform::ui::Application::processEvents();
  side.reset();
  EXPECT_EQ(question.answer(), 1);
  EXPECT_EQ(question.releaseAsker(), 0);
}

}  // namespace
