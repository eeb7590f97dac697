#include "engine/request/VdraUIReqHandler.h"

#include <utility>

#include "engine/core/VdraTask.h"
#include "engine/request/VdraUIReqMsg.h"
#include "engine/request/detail/VdraUIRequestRelay.h"
#include "engine/request/VdraUIResponseInterface.h"
#include "platform/core/Mutex.h"
#include "platform/core/Trace.h"

namespace Vdra {
namespace {

constexpr std::uint32_t kRangeSize = 1u << VdraUIReqHandler::kRangeBits;
constexpr std::uint32_t kRangeCount = 1u << (31 - VdraUIReqHandler::kRangeBits);

// The handlers by responder and the current request target. The broadcasts run on the Search
// task's thread while the user interface's thread may register a handler, so both go through
// `mutex`; responders are called outside it, since they wait for the user interface's thread,
// which may be on its way into getUIRequestHandler.
struct HandlerRegistry {
  platform::Mutex mutex;
  std::map<VdraUIResponseInterface*, std::unique_ptr<VdraUIReqHandler>> handlers GUARDED_BY(mutex);
  std::shared_ptr<VdraUIRequestRelay> target GUARDED_BY(mutex);
  std::map<VdraTask*, std::shared_ptr<VdraUIRequestRelay>> relays GUARDED_BY(mutex);
  std::uint32_t created GUARDED_BY(mutex) = 0;
  // Broadcasts calling responders right now; a release waits until none is, so no broadcast
  // ever reaches a responder that has gone.
  int broadcasting GUARDED_BY(mutex) = 0;
  platform::ConditionVariable broadcastDone;
};

HandlerRegistry& registry() {
  static HandlerRegistry instance;
  return instance;
}

// Calls `call` for every registered responder, outside the registry's lock (a responder may
// reach for its handler), while releases wait.
template <class Call>
void forEachResponder(Call call) {
  HandlerRegistry& r = registry();
  std::vector<VdraUIResponseInterface*> responders;
  {
    platform::MutexLock lock(r.mutex);
    responders.reserve(r.handlers.size());
    for (const auto& entry : r.handlers) responders.push_back(entry.first);
    ++r.broadcasting;
  }
  for (VdraUIResponseInterface* responder : responders) call(*responder);
  platform::MutexLock lock(r.mutex);
  if (--r.broadcasting == 0) r.broadcastDone.notify_all();
}

}  // namespace

VdraUIReqHandler::VdraUIReqHandler(VdraUIResponseInterface* responder,
                                   std::shared_ptr<VdraUIRequestRelay> target, std::uint32_t rangeIndex)
    : responder_(responder),
      target_(std::move(target)),
      rangeStart_((rangeIndex % kRangeCount) * kRangeSize),
      counter_(rangeStart_) {}

std::int32_t VdraUIReqHandler::nextRequestNumber() {
  ++counter_;
  if (counter_ >= rangeStart_ + kRangeSize) counter_ = rangeStart_ + 1;
  return static_cast<std::int32_t>(counter_);
}

void VdraUIReqHandler::send(VdraUIReqMsg* request, const char* what) {
  VdraMsgPtr held(request);
  if (target_ == nullptr) {
    platform::tracef("VdraUIReqHandler::%s: no request target; request dropped\n", what);
    return;
  }
  target_->submit(request);
}

std::int32_t VdraUIReqHandler::search(const VdraSearchCriteria& criteria, std::int32_t requestId) {
  if (requestId < 0) requestId = nextRequestNumber();
  auto* request = new VdraUIReqMsg;
  request->code = VdraUIReqMsg::SEARCH;
  request->requestId = requestId;
  request->responder = responder_;
  request->criteria = criteria;
  send(request, "search");
  return requestId;
}

std::int32_t VdraUIReqHandler::setUserValue(std::int32_t value) {
  userValue_ = value;
  return value;
}

void VdraUIReqHandler::deleteMyData(const std::vector<std::string>& ids) {
  auto* request = new VdraUIReqMsg;
  request->code = VdraUIReqMsg::DELETE_MYDATA;
  request->ids = ids;
  send(request, "deleteMyData");
}

void VdraUIReqHandler::updateTag(std::string productText, std::string tagsText) {
  auto* request = new VdraUIReqMsg;
  request->code = VdraUIReqMsg::UPDATE_TAG;
  request->criteria.keyword = std::move(productText);
  request->criteria.category = std::move(tagsText);
  send(request, "updateTag");
}

void VdraUIReqHandler::updateProduct(const VdraProductTexts& texts) {
  auto* request = new VdraUIReqMsg;
  request->code = VdraUIReqMsg::UPDATE_PRODUCT;
  request->product.prodName = texts.itemName;
  request->product.prodDesc = texts.description;
  request->product.prodPrice = texts.price;
  request->product.prodId = texts.recordId;
  send(request, "updateProduct");
}

void VdraUIReqHandler::getMyGroups() {
  auto* request = new VdraUIReqMsg;
  request->code = VdraUIReqMsg::GET_MYGROUPS;
  request->responder = responder_;
  send(request, "getMyGroups");
}

void VdraUIReqHandler::updateMyGroups(const std::vector<VdraGroupEdit>& edits) {
  auto* request = new VdraUIReqMsg;
  request->code = VdraUIReqMsg::UPDATE_MYGROUPS;
  request->responder = responder_;
  request->groupEdits = edits;
  send(request, "updateMyGroups");
}

VdraUIRequestInterface* getUIRequestHandler(VdraUIResponseInterface* responder) {
  if (responder == nullptr) {
    platform::trace("getUIRequestHandler: no responder\n");
    return nullptr;
  }
  HandlerRegistry& r = registry();
  platform::MutexLock lock(r.mutex);
  auto& slot = r.handlers[responder];
  if (slot == nullptr) slot = std::make_unique<VdraUIReqHandler>(responder, r.target, r.created++);
  return slot.get();
}

void releaseUIRequestHandler(VdraUIResponseInterface* responder) {
  std::unique_ptr<VdraUIReqHandler> released;
  HandlerRegistry& r = registry();
  platform::MutexLock lock(r.mutex);
  const auto it = r.handlers.find(responder);
  if (it == r.handlers.end()) return;
  released = std::move(it->second);
  r.handlers.erase(it);
  while (r.broadcasting != 0) r.broadcastDone.wait(lock);
}

void setUIRequestTarget(VdraTask* task) {
  HandlerRegistry& r = registry();
  platform::MutexLock lock(r.mutex);
  if (task == nullptr) {
    r.target.reset();
    return;
  }
  auto& relay = r.relays[task];
  if (relay == nullptr) relay = std::make_shared<VdraUIRequestRelay>(*task);
  r.target = relay;
}

void clearUIRequestTarget(VdraTask* task) {
  std::shared_ptr<VdraUIRequestRelay> relay;
  {
    HandlerRegistry& r = registry();
    platform::MutexLock lock(r.mutex);
    const auto it = r.relays.find(task);
    if (it == r.relays.end()) return;
    relay = std::move(it->second);
    r.relays.erase(it);
    if (r.target == relay) r.target.reset();
  }
  // Handlers that target the task keep the relay; once closed it drops their requests with a
  // trace line instead of touching the task.
  relay->close();
}

void broadcastStats(const std::map<std::string, std::string>& map) {
  forEachResponder([&](VdraUIResponseInterface& responder) { responder.onStats(map); });
}

void broadcastLeaderBoard(const std::map<std::string, std::string>& map) {
  forEachResponder([&](VdraUIResponseInterface& responder) { responder.onLeaderBoard(map); });
}

}  // namespace Vdra
