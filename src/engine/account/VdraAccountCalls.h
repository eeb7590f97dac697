#pragma once

#include <string>

#include "records/VdraCustomerRecord.h"

namespace Vdra {

// Login, logout, registration, password change and the forgotten-password request. The user
// interface calls them directly on the GUI thread; each calls the service synchronously (and so
// blocks that thread for the call), shows its own notice through the notice box where a result
// needs one, and returns the service's result. Login and logout change the session state; the
// others leave it alone. They keep no state of their own: static operations of the
// NetworkInterface task's class, which needs no running task.
class VdraAccountCalls {
 public:
  // Up to three attempts. Success (result code 1 or 3): the session takes the record's reply
  // text as its id and the password; no notice. After three failures: the "Invalid Username"
  // notice when the service rejected the credentials, else the network notice; the session is
  // unchanged. Returns the last record.
  static VdraCustomerRecord login(const std::string& userId, const std::string& password);

  // Tells the service and empties the session id, also when the call fails. Holds the session
  // mutex during the call, so task threads wait for it before they copy the id. Returns result
  // code 1 and the service's answer (empty when the call failed). No notice.
  static VdraCustomerRecord logout();

  // Registers a customer and shows the outcome. The session is not touched.
  static VdraCustomerRecord registerCustomer(const std::string& firstName, const std::string& lastName,
                                             const std::string& userId, const std::string& password,
                                             const std::string& country, const std::string& state,
                                             const std::string& zip, const std::string& email);

  // Changes the password and shows the outcome. The session (its password too) is not touched.
  static VdraCustomerRecord resetPassword(const std::string& userId, const std::string& newPassword,
                                          const std::string& currentPassword);

  // Asks the service to mail the user's credentials, shows the outcome and returns the reply.
  static std::string forgotPassword(const std::string& email);

  static constexpr int kLoginAttempts = 3;
};

}  // namespace Vdra
