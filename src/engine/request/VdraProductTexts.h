#pragma once

#include <string>

namespace Vdra {

// The texts of a product update, as the record dialog hands them to the request layer. Only
// itemName, description, price and recordId travel to the service.
struct VdraProductTexts {
  std::string itemName;
  std::string description;
  std::string price;
  std::string unused1;
  std::string unused2;
  std::string recordId;
};

}  // namespace Vdra
