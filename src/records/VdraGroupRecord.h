#pragma once

#include <string>
#include <vector>

namespace Vdra {

// A group of users ("My Groups"). A plain value.
struct VdraGroupRecord {
  std::string name;
  std::string id;                    // the service's group id; "0" or empty when not stored yet
  std::vector<std::string> members;  // user names
};

// One change of the group list: the group and what to do with it.
struct VdraGroupEdit {
  enum : unsigned char { kAdd = 1, kUpdate = 2, kDelete = 3 };  // any other value asks for nothing

  VdraGroupRecord group;
  unsigned char operation = 0;
};

}  // namespace Vdra
