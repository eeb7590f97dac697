#pragma once

#include <string>
#include <vector>

#include "engine/core/VdraTask.h"

namespace Vdra {

class VdraUIReqMsg;
class VdraNetTimerMsg;
struct VdraSearchResult;

// The task "Search": does the service work of the user interface. Requests of the request layer
// (VdraUIReqMsg) and the main frame's statistics and leader-board ticks (VdraNetTimerMsg) arrive
// in its queue; it calls the service client synchronously on its own thread, turns the answers
// into the shared records and answers through the requester's responder, or broadcasts to every
// registered responder. One message at a time, in queue order; the session id is copied once per
// message.
//
// Created by the engine's start-up, last of the tasks; owned by the task registry. Its
// constructor makes it the target of the request handlers created from then on.
class VdraSearchTask : public VdraTask {
 public:
  VdraSearchTask();
  // Closes its queue and ends the requests still on their way to it.
  ~VdraSearchTask() override;

  // Looks up "NetworkInterface" (kept, not used by any request). Returns 0.
  int init() override;
  // Ends the requests still on their way (the queue is closed by then).
  int stop() override;
  void processEvent(VdraMessage* message) override;

  // The service's keyword terms of the user's words: +word (a word without a sign must occur),
  // -word, "phrases" with their sign outside the quotes, words holding - or + quoted; "and"
  // dropped; "or" drops itself, the + of the term before it and the + of the term after it.
  // An unclosed phrase at the end is dropped.
  static std::vector<std::string> splitKeywords(const std::string& text);
  // The service's website terms: as splitKeywords, without "and"/"or" and without adding "+".
  static std::vector<std::string> splitWebsites(const std::string& text);

  // Turns a search result into records (other data into attributes) and answers the request's
  // responder with them.
  void replySearchResults(const VdraSearchResult& result, const VdraUIReqMsg& request);

 private:
  void handleTimer(const VdraNetTimerMsg& timer, const std::string& sessionId);
  void handleRequest(const VdraUIReqMsg& request, const std::string& sessionId);
  void search(const VdraUIReqMsg& request, const std::string& sessionId);
  void updateMyGroups(const VdraUIReqMsg& request, const std::string& sessionId);

  VdraTask* networkTask_ = nullptr;  // set by init on the starting thread, before the task runs
};

}  // namespace Vdra
