#include "Ui/frame/VdraGuiWindowSide.h"

#include "Ui/frame/CMainFrame.h"
#include "Ui/frame/detail/CSystemTray.h"
#include "Ui/account/VdraAccountDialogs.h"
#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraWindowMessages.h"

// Something to do on the GUI thread with the frame. Destroyed unrun when it cannot be delivered.
class VdraGuiWindowSide::Call {
 public:
  virtual ~Call() = default;
  virtual void run(CMainFrame& frame) = 0;
  // The caller keeps what the call carries (it could not be queued).
  virtual void giveBack() {}
};

class VdraGuiWindowSide::FunctionCall final : public Call {
 public:
  explicit FunctionCall(std::function<void(CMainFrame&)> body) : body_(std::move(body)) {}
  void run(CMainFrame& frame) override { body_(frame); }

 private:
  std::function<void(CMainFrame&)> body_;
};

// A capture question on its way to a popup, owning the context's GUI reference until a popup
// takes it.
class VdraGuiWindowSide::QuestionCall final : public Call {
 public:
  QuestionCall(unsigned message, Vdra::VdraContextMsg* context) : message_(message), context_(context) {}
  ~QuestionCall() override {
    if (context_ == nullptr) return;
    {
      platform::MutexLock lock(context_->answerMutex);
      context_->answer = 1;
      context_->answerCond.notify_all();
    }
    context_->release();
  }

  void run(CMainFrame& frame) override {
    const bool taken = message_ == Vdra::WM_CAPTURE_ASK_TEMPLATE ? frame.OnTemplateGeneration(context_)
                                                                 : frame.OnContentStore(context_);
    if (taken) context_ = nullptr;
  }
  void giveBack() override { context_ = nullptr; }

 private:
  unsigned message_;
  Vdra::VdraContextMsg* context_;
};

VdraGuiWindowSide::VdraGuiWindowSide(std::function<void()> uiShutdown) : uiShutdown_(std::move(uiShutdown)) {}

VdraGuiWindowSide::~VdraGuiWindowSide() { dropQueued(); }

void VdraGuiWindowSide::attach(CMainFrame& frame) {
  frame.setHandler(kRunQueuedCall, [this, &frame](std::uintptr_t, std::intptr_t) {
    runQueued(frame);
    return 0;
  });
  platform::MutexLock lock(mutex_);
  frame_ = frame.handle();
}

bool VdraGuiWindowSide::queue(std::unique_ptr<Call>& call) {
  if (shuttingDown_.load()) return false;
  // The call and its message are placed together, so the queue holds the calls in the order of
  // their messages.
  platform::MutexLock lock(mutex_);
  calls_.push_back(std::move(call));
  if (frame_.post(kRunQueuedCall)) return true;
  call = std::move(calls_.back());
  calls_.pop_back();
  return false;
}

void VdraGuiWindowSide::runQueued(CMainFrame& frame) {
  std::unique_ptr<Call> call;
  {
    platform::MutexLock lock(mutex_);
    if (calls_.empty()) return;
    call = std::move(calls_.front());
    calls_.pop_front();
  }
  call->run(frame);
}

void VdraGuiWindowSide::dropQueued() {
  std::deque<std::unique_ptr<Call>> dropped;
  {
    platform::MutexLock lock(mutex_);
    dropped.swap(calls_);
  }
}

std::size_t VdraGuiWindowSide::queuedCalls() const {
  platform::MutexLock lock(mutex_);
  return calls_.size();
}

bool VdraGuiWindowSide::post(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == Vdra::WM_CAPTURE_ASK_TEMPLATE || message == Vdra::WM_CAPTURE_ASK_CONTENT) {
    std::unique_ptr<Call> call =
        std::make_unique<QuestionCall>(message, reinterpret_cast<Vdra::VdraContextMsg*>(wParam));
    if (queue(call)) return true;
    call->giveBack();  // the asker answers and releases it itself
    return false;
  }
  platform::ui::WindowHandle frame;
  {
    platform::MutexLock lock(mutex_);
    frame = frame_;
  }
  return frame.post(message, wParam, lParam);
}

std::intptr_t VdraGuiWindowSide::send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (shuttingDown_.load()) return 0;
  platform::ui::WindowHandle frame;
  {
    platform::MutexLock lock(mutex_);
    frame = frame_;
  }
  return frame.send(message, wParam, lParam).value_or(0);
}

void VdraGuiWindowSide::restoreAndRaise() {
  std::unique_ptr<Call> call =
      std::make_unique<FunctionCall>([](CMainFrame& frame) { CSystemTray::RestoreFromTray(frame); });
  queue(call);
}

void VdraGuiWindowSide::showNotice(const std::string& text) {
  std::unique_ptr<Call> call = std::make_unique<FunctionCall>([text](CMainFrame&) {
    VdraSimpleMessageBox box(text, nullptr);
    box.doModal();
  });
  queue(call);
}

void VdraGuiWindowSide::beginShutDown() {
  if (shuttingDown_.exchange(true)) return;
  if (uiShutdown_) uiShutdown_();
  dropQueued();
}
