#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/VdraWindowSide.h"
#include "platform/core/Mutex.h"
#include "platform/ui/WindowHandle.h"

class CMainFrame;

// The engine's way to the main window. Task threads post and send messages to the frame,
// hand it the capture questions, ask for the window to come up and for notices; all of it runs
// on the GUI thread in the order asked. The frame is reached only through its WindowHandle, so
// the window side may outlive it.
//
// Calls that carry something (a notice's text, a question's capture context) wait in a queue of
// their own, each with one message to the frame that runs the oldest. Those messages and sends
// share the frame's queue, so a restoreAndRaise() asked before a send runs before it. A call
// destroyed undelivered (the frame gone, shut-down begun) lets go of what it carries: a question
// is answered 1 ("No") and its reference released.
//
// Owned by the application, which publishes it as the engine's main window once the frame
// exists and outlives both the frame and the engine. Any thread, except where marked.
class VdraGuiWindowSide final : public Vdra::VdraWindowSide {
 public:
  // The frame's message that runs the oldest queued call.
  static constexpr unsigned kRunQueuedCall = 0x8000 + 300;

  // `uiShutdown` starts the shut-down of the window layer (platform::ui::beginShutdown in the
  // program).
  explicit VdraGuiWindowSide(std::function<void()> uiShutdown);
  ~VdraGuiWindowSide() override;
  VdraGuiWindowSide(const VdraGuiWindowSide&) = delete;
  VdraGuiWindowSide& operator=(const VdraGuiWindowSide&) = delete;

  // GUI thread: the frame that gets the messages (it must outlive its attachment or be detached
  // first by destroying it: its handle then fails every call).
  void attach(CMainFrame& frame);

  // WM_CAPTURE_ASK_TEMPLATE and WM_CAPTURE_ASK_CONTENT carry a capture context in wParam with a
  // reference for the GUI: on success that reference is the window side's to give back.
  bool post(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  std::intptr_t send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void restoreAndRaise() override;
  void showNotice(const std::string& text) override;
  void beginShutDown() override;

  // Calls queued and not yet run (tests).
  std::size_t queuedCalls() const;

 private:
  class Call;
  class QuestionCall;
  class FunctionCall;

  // Queues `call` with its message to the frame; false (the call handed back through `call`,
  // unrun) when the frame cannot take it.
  bool queue(std::unique_ptr<Call>& call);
  // GUI thread: runs the oldest call on `frame`.
  void runQueued(CMainFrame& frame);
  // Destroys the calls still queued, outside the lock (a question's answer takes its own).
  void dropQueued();

  std::function<void()> uiShutdown_;
  mutable platform::Mutex mutex_;
  platform::ui::WindowHandle frame_ GUARDED_BY(mutex_);
  std::deque<std::unique_ptr<Call>> calls_ GUARDED_BY(mutex_);
  std::atomic<bool> shuttingDown_{false};
};
