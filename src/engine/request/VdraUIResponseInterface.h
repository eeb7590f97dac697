#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "records/VdraGroupRecord.h"
#include "records/VdraProductRecord.h"
#include "records/VdraServiceRecords.h"

namespace Vdra {

// The user interface's side of the request layer: the Search task's answers and broadcasts.
// Implemented by the document; every operation is called on the Search task's thread, never on
// the thread that made the request, so the implementation marshals to its own thread. The
// arguments are lent for the duration of the call.
class VdraUIResponseInterface {
 public:
  virtual ~VdraUIResponseInterface() = default;

  // The answer to one search: `totalRows` is -1 when nobody is logged in or the call failed.
  virtual void onSearchResults(std::int32_t requestId, const std::vector<VdraProductRecord>& records,
                               const std::vector<VdraWordCount>& words, std::int32_t totalRows) = 0;
  // Called by nothing; kept for the implementers' slot order.
  virtual void reserved() {}
  // "Registered" and "Online" counts; empty when the service could not be asked.
  virtual void onStats(const std::map<std::string, std::string>& stats) = 0;
  // User name to figure; empty when the service could not be asked.
  virtual void onLeaderBoard(const std::map<std::string, std::string>& board) = 0;
  // The user's groups; empty when the service could not be asked.
  virtual void onMyGroups(const std::vector<VdraGroupRecord>& groups) = 0;
};

}  // namespace Vdra
