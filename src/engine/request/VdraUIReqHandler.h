#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/request/VdraUIRequestInterface.h"

namespace Vdra {

class VdraTask;
class VdraUIReqMsg;
class VdraUIRequestRelay;
class VdraUIResponseInterface;

// The request interface of one responder: packs each request into a VdraUIReqMsg and hands it to
// the relay of the task that was the request target when the handler was created. Handlers are
// created and kept by the process-wide registry (getUIRequestHandler) and live until the process
// ends. Used on the user interface's thread only.
//
// Request numbers: each handler owns a range of 2^20 - 1 numbers, the n-th handler created
// (counting from 0, modulo 2048) the numbers n * 2^20 + 1 to (n + 1) * 2^20 - 1, so numbers of
// different handlers differ, stay within 1..INT32_MAX and never look like "none" (-1). A handler
// that has used all of its range starts again at its first number.
class VdraUIReqHandler : public VdraUIRequestInterface {
 public:
  static constexpr std::uint32_t kRangeBits = 20;

  VdraUIReqHandler(VdraUIResponseInterface* responder, std::shared_ptr<VdraUIRequestRelay> target,
                   std::uint32_t rangeIndex);
  VdraUIReqHandler(const VdraUIReqHandler&) = delete;
  VdraUIReqHandler& operator=(const VdraUIReqHandler&) = delete;

  std::int32_t search(const VdraSearchCriteria& criteria, std::int32_t requestId) override;
  std::int32_t setUserValue(std::int32_t value) override;
  void deleteMyData(const std::vector<std::string>& ids) override;
  void updateTag(std::string productText, std::string tagsText) override;
  void updateProduct(const VdraProductTexts& texts) override;
  void getMyGroups() override;
  void updateMyGroups(const std::vector<VdraGroupEdit>& edits) override;

  VdraUIResponseInterface* responder() const { return responder_; }

 private:
  std::int32_t nextRequestNumber();
  // Hands the request to the target; without one it is dropped with a trace line.
  void send(VdraUIReqMsg* request, const char* what);

  VdraUIResponseInterface* const responder_;          // not owned
  const std::shared_ptr<VdraUIRequestRelay> target_;  // null when no target was set
  std::int32_t userValue_ = 0;
  const std::uint32_t rangeStart_;  // the counter's start: rangeIndex * 2^20
  std::uint32_t counter_;           // the last number handed out
};

// The registered handler of `responder`, created now (with the current request target) when
// there is none. Called on the user interface's thread.
VdraUIRequestInterface* getUIRequestHandler(VdraUIResponseInterface* responder);

// Forgets the handler of `responder` (its interface must not be used afterwards). The responder
// calls it when it goes; it returns once no broadcast is calling any responder, so none reaches
// this one afterwards. Responders therefore must not wait for the thread that releases them.
// Called on the user interface's thread.
void releaseUIRequestHandler(VdraUIResponseInterface* responder);

// Makes `task` the target of every handler created from now on (handlers created before keep
// theirs). The Search task calls it from its constructor.
void setUIRequestTarget(VdraTask* task);

// Ends the requests to `task`: the requests still on their way are released, later requests of
// the handlers that target it are dropped with a trace line, and it stops being the target of
// new handlers. The task calls it when it stops, after its queue was closed.
void clearUIRequestTarget(VdraTask* task);

// Calls onStats, or onLeaderBoard, of every registered responder in ascending order of the
// responder's address, lending it `map`. Called on the Search task's thread.
void broadcastStats(const std::map<std::string, std::string>& map);
void broadcastLeaderBoard(const std::map<std::string, std::string>& map);

}  // namespace Vdra
