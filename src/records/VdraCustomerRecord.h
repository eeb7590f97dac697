#pragma once

#include <string>

namespace Vdra {

// A customer's profile, in the order of the service's customer type. A plain value.
struct VdraCustomerDetails {
  std::string fname;
  std::string lname;
  std::string country;
  std::string state;
  std::string zip;
  std::string email;
};

// What login, registration and the password calls return. A plain value.
struct VdraCustomerRecord {
  int resultCode = 0;     // the service's result; its meaning depends on the call
  std::string replyText;  // the session id after a successful login, else the service's text
  VdraCustomerDetails details;
};

}  // namespace Vdra
