#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/VdraGroupRecord.h"
#include "records/VdraSearchCriteria.h"
#include "engine/request/VdraProductTexts.h"

namespace Vdra {

// What the user interface asks of the engine for searches, records, tags and groups. Every
// operation packs its arguments into a request for the Search task and returns at once, without
// waiting for the task or the service; answers come later through the requester's
// VdraUIResponseInterface. Called on the user interface's thread.
class VdraUIRequestInterface {
 public:
  virtual ~VdraUIRequestInterface() = default;

  // Starts a search. A negative `requestId` asks for the handler's next number; 0 or more is
  // used as given (more rows of a running search). Returns the number used, which the answer
  // carries.
  virtual std::int32_t search(const VdraSearchCriteria& criteria, std::int32_t requestId) = 0;
  // Stores a value in the handler and returns it; nothing is sent.
  virtual std::int32_t setUserValue(std::int32_t value) = 0;
  // Deletes the user's records with these ids. Not answered.
  virtual void deleteMyData(const std::vector<std::string>& ids) = 0;
  // Adds the tags text, whole, as one tag to the user's records of that product. Not answered.
  virtual void updateTag(std::string productText, std::string tagsText) = 0;
  // Changes name, description and price of the user's record with the texts' record id. Not
  // answered.
  virtual void updateProduct(const VdraProductTexts& texts) = 0;
  // Asks for the user's groups; answered by onMyGroups.
  virtual void getMyGroups() = 0;
  // Adds, updates and deletes groups. Not answered: ask for the groups again afterwards.
  virtual void updateMyGroups(const std::vector<VdraGroupEdit>& edits) = 0;
};

}  // namespace Vdra
