#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/VdraGroupRecord.h"
#include "records/VdraProductRecord.h"
#include "records/VdraSearchCriteria.h"
#include "engine/core/VdraMessage.h"

namespace Vdra {

class VdraUIResponseInterface;

// One request of the user interface on its way to the Search task. Created by a request
// handler with one reference, handed to the task and released by it once handled; nobody
// else keeps a reference. Which fields a code uses is said next to the codes.
class VdraUIReqMsg : public VdraMessage {
 public:
  enum Code : std::uint32_t {
    SEARCH = 0,           // criteria, requestId, responder; answered by onSearchResults
    DELETE_MYDATA = 1,    // ids
    UPDATE_TAG = 2,       // criteria.keyword = product text, criteria.category = tags text
    UPDATE_PRODUCT = 3,   // product: prodName, prodDesc, prodPrice, prodId
    GET_MYGROUPS = 4,     // responder; answered by onMyGroups
    UPDATE_MYGROUPS = 5,  // groupEdits, responder
  };

  VdraUIReqMsg() : VdraMessage(MSG_UI_REQUEST) {}

  std::uint32_t code = 0;
  std::int32_t requestId = 0;
  VdraUIResponseInterface* responder = nullptr;  // not owned; lives as long as the process
  VdraProductRecord product;
  VdraSearchCriteria criteria;
  std::vector<std::string> ids;
  std::vector<VdraGroupEdit> groupEdits;
};

}  // namespace Vdra
