#include "FakeRouter.h"

#include <utility>

#include "Waiting.h"
#include "engine/listener/VdraSocketHelper.h"

namespace engine_test {

FakeRouter::~FakeRouter() {
  std::lock_guard lock(mutex_);
  for (Vdra::VdraContextMsg* context : contexts_) {
    if (context->socketHelper != nullptr) {
      std::exchange(context->socketHelper, nullptr)->release(context->pageNumber, false);
    }
    context->release();
  }
}

void FakeRouter::processEvent(Vdra::VdraMessage* message) {
  if (message == nullptr || message->kind != Vdra::MSG_CONTEXT) return;
  message->addRef();
  std::lock_guard lock(mutex_);
  contexts_.push_back(static_cast<Vdra::VdraContextMsg*>(message));
  arrived_.notify_all();
}

bool FakeRouter::waitForContexts(std::size_t count, std::chrono::milliseconds timeout) {
  return waitUntil(
      mutex_, arrived_, [&] { return contexts_.size() >= count; }, timeout);
}

Vdra::VdraContextMsg* FakeRouter::context(std::size_t index) {
  std::lock_guard lock(mutex_);
  return index < contexts_.size() ? contexts_[index] : nullptr;
}

std::size_t FakeRouter::received() {
  std::lock_guard lock(mutex_);
  return contexts_.size();
}

void FakeRouter::giveBack(std::size_t index, bool sendReply) {
  Vdra::VdraContextMsg* held = context(index);
  if (held != nullptr && held->socketHelper != nullptr) {
    std::exchange(held->socketHelper, nullptr)->release(held->pageNumber, sendReply);
  }
}

}  // namespace engine_test
