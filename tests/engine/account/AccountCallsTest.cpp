#include "engine/account/VdraAccountCalls.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "../support/RecordingNoticeBox.h"
#include "../support/TestSession.h"
#include "ServiceEndpoint.h"
#include "SoapStubServer.h"
#include "engine/core/VdraSession.h"

namespace {

using engine_test::sessionPassword;
using engine_test::setSession;
using testing_support::ScopedEndpoint;
using testing_support::SoapStubServer;

const char kRejected[] = "Invalid credentials,Please try again";
const char kInvalidLogin[] =
    "Invalid Username and/or password, please check them and try again or Signup if you have not already "
    "done so";
const char kNetworkLogin[] = "Unable to Logon, please check your network connection and try again";

// Records the notices and starts every test logged out.
class AccountCalls : public testing::Test {
 protected:
  void SetUp() override { setSession("", ""); }
  void TearDown() override { setSession("", ""); }

  engine_test::RecordingNoticeBox notices;
};

std::string loginAnswer(int code, const std::string& guid) {
  return SoapStubServer::response(
      "custlogin", "<loginResult>" + std::to_string(code) + "</loginResult><guid>" + guid + "</guid>");
}

TEST_F(AccountCalls, LoginGivesUpAfterThreeFailedAttempts) {
  struct FailureCase {
    std::string answer;  // "" drops the connection: no answer at all
    const char* notice;
    bool serviceDown = false;  // nothing listens at the endpoint
  };
  const FailureCase cases[] = {
      {loginAnswer(0, kRejected), kInvalidLogin},
      {loginAnswer(0, "Account locked"), kNetworkLogin},
      {"", kNetworkLogin},
      {"", kNetworkLogin, true},
  };
  for (const auto& c : cases) {
    SoapStubServer service([&](const SoapStubServer::Call&) { return c.answer; });
    ScopedEndpoint endpoint(c.serviceDown ? testing_support::unreachableEndpoint() : service.endpoint());
    notices.take();
    const Vdra::VdraCustomerRecord record = Vdra::VdraAccountCalls::login("ann", "wrong");
    if (c.serviceDown) {
      EXPECT_EQ(record.resultCode, 0);
      EXPECT_EQ(record.replyText, "0");
    } else {
      EXPECT_EQ(service.operations(), std::vector<std::string>(3, "custlogin")) << c.answer;
    }
    EXPECT_EQ(notices.take(), std::vector<std::string>{c.notice}) << c.answer;
    EXPECT_FALSE(Vdra::isLoggedIn());
    EXPECT_NE(record.resultCode, 1);
  }
}

TEST_F(AccountCalls, LoginSucceedsWithCodeOneOrThree) {
  for (const int code : {1, 3}) {
    setSession("", "");
    SoapStubServer service(
        [&](const SoapStubServer::Call&) { return loginAnswer(code, "guid-" + std::to_string(code)); });
    ScopedEndpoint endpoint(service.endpoint());
    const Vdra::VdraCustomerRecord record = Vdra::VdraAccountCalls::login("ann", "secret");
    EXPECT_EQ(record.resultCode, code);
    EXPECT_EQ(service.calls().size(), 1u);
    EXPECT_EQ(Vdra::copySessionId(), "guid-" + std::to_string(code));
    EXPECT_EQ(sessionPassword(), "secret");
    ASSERT_EQ(service.calls().size(), 1u);
    EXPECT_EQ(service.calls()[0].body.find("secret"), std::string::npos) << "the password travels hashed";
  }
  EXPECT_TRUE(notices.take().empty());
}

TEST_F(AccountCalls, LoginSucceedsOnALaterAttempt) {
  int calls = 0;
  SoapStubServer service(
      [&](const SoapStubServer::Call&) { return ++calls < 3 ? std::string() : loginAnswer(1, "late-guid"); });
  ScopedEndpoint endpoint(service.endpoint());
  EXPECT_EQ(Vdra::VdraAccountCalls::login("ann", "pw").resultCode, 1);
  EXPECT_EQ(Vdra::copySessionId(), "late-guid");
  EXPECT_TRUE(notices.take().empty());
}

TEST_F(AccountCalls, LogoutEmptiesTheSessionEvenWhenTheServiceIsDown) {
  setSession("guid-7", "pw");
  ScopedEndpoint endpoint(testing_support::unreachableEndpoint());
  const Vdra::VdraCustomerRecord record = Vdra::VdraAccountCalls::logout();
  EXPECT_EQ(record.resultCode, 1);
  EXPECT_EQ(record.replyText, "");
  EXPECT_FALSE(Vdra::isLoggedIn());
  EXPECT_TRUE(notices.take().empty());

  setSession("guid-8", "pw");
  SoapStubServer service([](const SoapStubServer::Call&) {
    return SoapStubServer::response("custlogout", "<response>bye</response>");
  });
  ScopedEndpoint running(service.endpoint());
  EXPECT_EQ(Vdra::VdraAccountCalls::logout().replyText, "bye");
  ASSERT_EQ(service.calls().size(), 1u);
  EXPECT_NE(service.calls()[0].body.find("guid-8"), std::string::npos);
  EXPECT_FALSE(Vdra::isLoggedIn());
}

TEST_F(AccountCalls, RegistrationResetAndReminderShowTheirNotices) {
  struct NoticeCase {
    const char* call;    // which account call
    std::string answer;  // "" drops the connection
    const char* notice;
  };
  const auto registered = [](int code, const char* guid) {
    return SoapStubServer::response(
        "custregister", "<loginResult>" + std::to_string(code) + "</loginResult><guid>" + guid + "</guid>");
  };
  const auto reset = [](int code, const char* guid) {
    return SoapStubServer::response(
        "resetpass", "<loginResult>" + std::to_string(code) + "</loginResult><guid>" + guid + "</guid>");
  };
  const auto reminded = [](const char* text) {
    return SoapStubServer::response("forget",
                                    std::string("<result>1</result><resultStr>") + text + "</resultStr>");
  };
  const NoticeCase cases[] = {
      {"register", registered(1, "g"),
       "Registration successful. Please login using your username and password."},
      {"register", registered(0, "User id already taken"), "Registration failed: User id already taken"},
      {"register", "", "Registration failed: Please check your network connection"},
      {"reset", reset(0, kRejected),
       "Invalid Username or Old Password; please check them and try again or Signup if you have not already "
       "done "
       "so."},
      {"reset", reset(1, "g"), "Password reset successful."},
      {"reset", "", "Password reset failed."},
      {"forgot", reminded("success"), "Your new username and password has been sent to your email."},
      {"forgot", reminded("unknown address"),
       "The email address that you entered has not been registered with vindara. Please check the email "
       "address "
       "and try again."},
      {"forgot", "",
       "The email address that you entered has not been registered with vindara. Please check the email "
       "address "
       "and try again."},
  };
  setSession("guid-1", "old");
  for (const auto& c : cases) {
    SoapStubServer service([&](const SoapStubServer::Call&) { return c.answer; });
    ScopedEndpoint endpoint(service.endpoint());
    notices.take();
    const std::string call = c.call;
    if (call == "register") {
      Vdra::VdraAccountCalls::registerCustomer("Ann", "Lee", "ann", "pw", "US", "CA", "90210",
                                               "ann@example.com");
    } else if (call == "reset") {
      Vdra::VdraAccountCalls::resetPassword("ann", "new", "old");
    } else {
      const std::string reply = Vdra::VdraAccountCalls::forgotPassword("ann@example.com");
      EXPECT_EQ(reply, c.answer.empty() ? "Error" : reply);
    }
    EXPECT_EQ(notices.take(), std::vector<std::string>{c.notice}) << call << " " << c.answer;
    EXPECT_EQ(service.calls().size(), 1u) << "no retries";
  }
  EXPECT_EQ(Vdra::copySessionId(), "guid-1") << "the session is left alone";
  EXPECT_EQ(sessionPassword(), "old");
}

TEST_F(AccountCalls, ReminderReturnsTheServicesReply) {
  SoapStubServer service([](const SoapStubServer::Call&) {
    return SoapStubServer::response("forget", "<result>0</result><resultStr>no such address</resultStr>");
  });
  ScopedEndpoint endpoint(service.endpoint());
  EXPECT_EQ(Vdra::VdraAccountCalls::forgotPassword("who@example.com"), "no such address");
  ASSERT_EQ(service.calls().size(), 1u);
  EXPECT_NE(service.calls()[0].body.find("<both>2</both>"), std::string::npos) << service.calls()[0].body;
}

}  // namespace
