#include "engine/pipeline/detail/VdraPipelineTask.h"

#include <utility>

#include "engine/core/VdraContextMsg.h"
#include "engine/listener/VdraSocketHelper.h"
#include "platform/core/Trace.h"

namespace Vdra {

namespace {

// A context that no task will take any more ends here.
void dropMessage(VdraMessage* message) {
  if (message == nullptr) return;
  if (message->kind == MSG_CONTEXT) releaseConnection(static_cast<VdraContextMsg&>(*message));
  message->release();
}

}  // namespace

VdraPipelineTask::VdraPipelineTask(std::string name) : VdraTask(std::move(name)) {
  queue().setReleaseHook(dropMessage);
}

VdraPipelineTask::~VdraPipelineTask() { stop(); }

bool VdraPipelineTask::accept(VdraContextMsg* context) {
  context->addRef();
  {
    platform::MutexLock lock(overflowMutex_);
    if (!stopped_) {
      // Behind anything already waiting in the overflow, so the order of hand-overs holds.
      if (overflow_.empty() && queue().tryPut(context) == 1) return true;
      if (!queue().isClosed()) {
        overflow_.push_back(context);
        return true;
      }
    }
  }
  context->release();
  return false;
}

int VdraPipelineTask::stop() {
  std::deque<VdraMessage*> dropped;
  {
    platform::MutexLock lock(overflowMutex_);
    stopped_ = true;
    dropped.swap(overflow_);
  }
  for (VdraMessage* message : dropped) dropMessage(message);
  return 0;
}

void VdraPipelineTask::drainOverflow() {
  platform::MutexLock lock(overflowMutex_);
  while (!overflow_.empty() && queue().tryPut(overflow_.front()) == 1) overflow_.pop_front();
}

void VdraPipelineTask::processEvent(VdraMessage* message) {
  drainOverflow();
  handleEvent(message);
}

void VdraPipelineTask::handOn(VdraPipelineTask* target, VdraContextMsg* context, std::int32_t state) {
  context->state = state;
  if (target != nullptr && target->accept(context)) return;
  platform::tracef("%s: capture context dropped, %s is not running\n", name().c_str(),
                   target != nullptr ? target->name().c_str() : "the next task");
  releaseConnection(*context);
}

VdraPipelineTask* VdraPipelineTask::findPeer(const std::string& name) {
  auto* peer = dynamic_cast<VdraPipelineTask*>(VdraTask::find(name));
  if (peer == nullptr) platform::tracef("capture pipeline: no task \"%s\"\n", name.c_str());
  return peer;
}

void releaseConnection(VdraContextMsg& context) {
  if (VdraSocketHelper* helper = std::exchange(context.socketHelper, nullptr)) {
    helper->release(context.pageNumber, false);
  }
}

std::optional<std::int32_t> takeAnswer(VdraContextMsg& context) {
  platform::MutexLock lock(context.answerMutex);
  const bool ready = context.answerMarker == ANSWER_READY;
  context.answerMarker = 0;
  if (!ready) {
    context.answer = -1;
    return std::nullopt;
  }
  context.replyTo = nullptr;
  return context.answer;
}

}  // namespace Vdra
