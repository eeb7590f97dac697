#include "engine/account/VdraAccountCalls.h"

#include <mutex>

#include "vindaraws/VdraServiceClient.h"
#include "engine/account/VdraNoticeBox.h"
#include "engine/core/VdraSession.h"

namespace Vdra {
namespace {

constexpr const char* kRejectedCredentials = "Invalid credentials,Please try again";

bool loginSucceeded(const VdraCustomerRecord& record) {
  return record.resultCode == 1 || record.resultCode == 3;
}

}  // namespace

VdraCustomerRecord VdraAccountCalls::login(const std::string& userId, const std::string& password) {
  VdraCustomerRecord record;
  for (int attempt = 0; attempt < kLoginAttempts; ++attempt) {
    record = VdraServiceClient::custlogin(userId, password, 0);
    if (loginSucceeded(record)) {
      sessionState().set(record.replyText, password);
      return record;
    }
  }
  showNotice(record.replyText == kRejectedCredentials
                 ? "Invalid Username and/or password, please check them and try again or Signup if you have "
                   "not already done so"
                 : "Unable to Logon, please check your network connection and try again");
  return record;
}

VdraCustomerRecord VdraAccountCalls::logout() {
  VdraCustomerRecord record;
  record.replyText = VdraServiceClient::custlogout(copySessionId());
  record.resultCode = 1;
  sessionState().clear();
  return record;
}

VdraCustomerRecord VdraAccountCalls::registerCustomer(const std::string& firstName,
                                                      const std::string& lastName, const std::string& userId,
                                                      const std::string& password, const std::string& country,
                                                      const std::string& state, const std::string& zip,
                                                      const std::string& email) {
  VdraCustomerRecord record =
      VdraServiceClient::custregister(firstName, lastName, userId, password, country, state, zip, email);
  if (record.resultCode == 1) {
    showNotice("Registration successful. Please login using your username and password.");
  } else if (record.replyText == "0") {
    showNotice("Registration failed: Please check your network connection");
  } else {
    showNotice("Registration failed: " + record.replyText);
  }
  return record;
}

VdraCustomerRecord VdraAccountCalls::resetPassword(const std::string& userId, const std::string& newPassword,
                                                   const std::string& currentPassword) {
  VdraCustomerRecord record = VdraServiceClient::resetpass(userId, newPassword, currentPassword);
  if (record.replyText == kRejectedCredentials) {
    showNotice(
        "Invalid Username or Old Password; please check them and try again or Signup if you have not already "
        "done so.");
  } else if (record.resultCode == 1) {
    showNotice("Password reset successful.");
  } else {
    showNotice("Password reset failed.");
  }
  return record;
}

std::string VdraAccountCalls::forgotPassword(const std::string& email) {
  std::string reply = VdraServiceClient::forget(email, 2);
  showNotice(
      reply == "success"
          ? "Your new username and password has been sent to your email."
          : "The email address that you entered has not been registered with vindara. Please check the "
            "email address and try again.");
  return reply;
}

}  // namespace Vdra
