#pragma once

#include <map>
#include <string>
#include <vector>

namespace Vdra {

// One product of a search result as the user interface shows it; also the payload of a product
// update. A plain value: copies are deep and independent.
struct VdraProductRecord {
  std::string prodName;
  std::string prodDesc;
  std::string prodPrice;
  std::string prodURL;    // the page the product was captured on
  std::string enteredBy;  // the user who saved it
  std::string dateEntered;
  std::string prodReview;
  std::string prodId;                             // the service's id of the record
  std::map<std::string, std::string> attributes;  // "tax", "shipping", "coupon", ...
  std::vector<std::string> tags;
  std::string prodImage;  // image bytes as stored at the service; may hold zero bytes
};

}  // namespace Vdra
