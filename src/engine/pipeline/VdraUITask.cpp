#include "engine/pipeline/VdraUITask.h"

#include <cstdint>

#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraWindowMessages.h"
#include "engine/core/VdraWindowSide.h"
#include "engine/core/VdraEngineGlobals.h"
#include "platform/core/Trace.h"

namespace Vdra {

int VdraUITask::stop() {
  {
    platform::MutexLock open(openMutex_);
    stopping_ = true;
    if (open_ != nullptr) {
      platform::MutexLock answer(open_->answerMutex);
      if (open_->answer == -1) open_->answer = 1;
      open_->answerCond.notify_all();
    }
  }
  return VdraPipelineTask::stop();
}

std::int32_t VdraUITask::askGui(unsigned message, VdraContextMsg& context) {
  {
    // The answer is reset and the question published in one step under openMutex_, so a stop()
    // either comes first (and nothing is asked) or finds the question and answers it "No".
    platform::MutexLock open(openMutex_);
    if (stopping_) return 1;
    platform::MutexLock lock(context.answerMutex);
    context.answer = -1;
    open_ = &context;
  }
  std::int32_t answer = 1;
  {
    platform::MutexLock lock(context.answerMutex);
    context.addRef();  // the GUI side's reference
    VdraWindowSide* window = mainWindow.load();
    if (context.answer != -1) {  // a stop() came between the two steps
      answer = context.answer;
      context.release();
    } else if (window != nullptr && window->post(message, reinterpret_cast<std::uintptr_t>(&context), 0)) {
      while (context.answer == -1) context.answerCond.wait(lock);
      answer = context.answer;
    } else {
      platform::trace("UserInterface: the question could not be handed to the main window\n");
      context.answer = 1;
      context.release();  // the GUI never got it
    }
  }
  platform::MutexLock open(openMutex_);
  open_ = nullptr;
  return answer;
}

void VdraUITask::handleEvent(VdraMessage* message) {
  if (message == nullptr || message->kind != MSG_CONTEXT) return;
  auto& context = static_cast<VdraContextMsg&>(*message);
  std::int32_t answer = 0;
  switch (context.state) {
    case ASK_MANUAL_CAPTURE:
      answer = askGui(WM_CAPTURE_ASK_TEMPLATE, context);
      break;
    case ASK_STORE_PRODUCT:
      answer = askGui(WM_CAPTURE_ASK_CONTENT, context);
      break;
    case CAPTURE_CLOSED:
      return;
    default:
      break;
  }
  VdraTask* replyTo = context.replyTo;
  {
    platform::MutexLock lock(context.answerMutex);
    context.answerMarker = ANSWER_READY;
    context.answer = answer;
  }
  auto* asker = dynamic_cast<VdraPipelineTask*>(replyTo);
  if (asker != nullptr) {
    handOn(asker, &context, context.state);
  } else {
    releaseConnection(context);
  }
}

}  // namespace Vdra
