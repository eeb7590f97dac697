// The account calls against a running vindara-service, with the notices recorded.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../support/LiveService.h"
#include "../support/RecordingNoticeBox.h"
#include "../support/TestSession.h"
#include "ServiceEndpoint.h"
#include "engine/account/VdraAccountCalls.h"
#include "engine/core/VdraSession.h"

namespace {

using engine_test::LiveService;
using engine_test::sessionPassword;
using engine_test::setSession;
using User = LiveService::User;

const char kInvalidLogin[] =
    "Invalid Username and/or password, please check them and try again or Signup if you have not already "
    "done so";

class AccountCallsService : public testing::Test {
 protected:
  static void SetUpTestSuite() { live_ = std::make_unique<LiveService>(); }
  static void TearDownTestSuite() { live_.reset(); }
  void SetUp() override { setSession("", ""); }
  void TearDown() override { setSession("", ""); }

  // True when the service still takes `session` (a dead one answers a search with -1).
  static bool sessionLive(const std::string& session) {
    Vdra::VdraAdvSearchRequest ads;
    ads.keywords = {"*"};
    ads.rows = 1;
    return VdraServiceClient::advancedSearch(session, ads).totalRows >= 0;
  }

  static inline std::unique_ptr<LiveService> live_;
  engine_test::RecordingNoticeBox notices;
};

TEST_F(AccountCallsService, RejectedLoginTriesThreeTimesThenSaysWhy) {
  const User ann = live_->newUser("ann");
  struct Case {
    std::string user;
    std::string password;
  };
  const Case cases[] = {{ann.name, "wrong"}, {ann.name, ""}, {"nobody-at-all", "x"}};
  for (const auto& c : cases) {
    const std::size_t before = live_->relay().operations().size();
    const Vdra::VdraCustomerRecord record = Vdra::VdraAccountCalls::login(c.user, c.password);
    EXPECT_EQ(record.resultCode, 0) << c.user;
    EXPECT_EQ(live_->relay().operations(before), std::vector<std::string>(3, "custlogin")) << c.user;
    EXPECT_EQ(notices.take(), std::vector<std::string>{kInvalidLogin}) << c.user;
    EXPECT_FALSE(Vdra::isLoggedIn());
  }
}

TEST_F(AccountCallsService, LoginOpensASessionThatLogoutCloses) {
  const User bob = live_->newUser("bob");
  const std::size_t before = live_->relay().operations().size();
  const Vdra::VdraCustomerRecord first = Vdra::VdraAccountCalls::login(bob.name, bob.password);
  EXPECT_EQ(first.resultCode, 1);
  EXPECT_EQ(live_->relay().operations(before), std::vector<std::string>{"custlogin"});
  EXPECT_EQ(Vdra::copySessionId(), first.replyText);
  EXPECT_EQ(sessionPassword(), bob.password);
  EXPECT_TRUE(sessionLive(first.replyText));

  // A second login replaces the session.
  const Vdra::VdraCustomerRecord second = Vdra::VdraAccountCalls::login(bob.name, bob.password);
  EXPECT_EQ(second.resultCode, 1);
  EXPECT_NE(second.replyText, first.replyText);
  EXPECT_EQ(Vdra::copySessionId(), second.replyText);
  EXPECT_TRUE(notices.take().empty());

  const Vdra::VdraCustomerRecord out = Vdra::VdraAccountCalls::logout();
  EXPECT_EQ(out.resultCode, 1);
  EXPECT_EQ(out.replyText, "success");
  EXPECT_FALSE(Vdra::isLoggedIn());
  EXPECT_FALSE(sessionLive(second.replyText));
  EXPECT_TRUE(sessionLive(first.replyText)) << "only the current session is closed";
}

TEST_F(AccountCallsService, RegistrationResetAndReminderTellTheUser) {
  const std::string name = "dan-registers";
  const std::string email = "dan@example.test";
  struct Step {
    const char* call;
    std::string password;   // register: the password; reset: the new one
    std::string current;    // reset: the current password
    std::string emailText;  // forgot: the address
    const char* notice;
  };
  const Step steps[] = {
      {"register", "first pw", "", "",
       "Registration successful. Please login using your username and password."},
      {"register", "other", "", "", "Registration failed: User id already taken"},
      {"reset", "second pw", "wrong", "",
       "Invalid Username or Old Password; please check them and try again or Signup if you have not already "
       "done "
       "so."},
      {"reset", "second pw", "first pw", "", "Password reset successful."},
      {"forgot", "", "", email, "Your new username and password has been sent to your email."},
      {"forgot", "", "", "nobody@example.test",
       "The email address that you entered has not been registered with vindara. Please check the email "
       "address "
       "and try again."},
  };
  for (const auto& s : steps) {
    const std::string call = s.call;
    if (call == "register") {
      Vdra::VdraAccountCalls::registerCustomer("Dan", "Doe", name, s.password, "US", "CA", "90210", email);
    } else if (call == "reset") {
      Vdra::VdraAccountCalls::resetPassword(name, s.password, s.current);
    } else {
      Vdra::VdraAccountCalls::forgotPassword(s.emailText);
    }
    EXPECT_EQ(notices.take(), std::vector<std::string>{s.notice}) << call << " " << s.password;
  }
  EXPECT_FALSE(Vdra::isLoggedIn()) << "none of them logs in";
  EXPECT_EQ(Vdra::VdraAccountCalls::login(name, "second pw").resultCode, 1) << "the new password holds";
}

}  // namespace
