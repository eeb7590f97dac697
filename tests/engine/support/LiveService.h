#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "ServiceEndpoint.h"
#include "ServiceProcess.h"
#include "ServiceRelay.h"
#include "vindaraws/VdraServiceClient.h"

namespace engine_test {

// A running vindara-service behind a recording relay, with VDRA_SERVICE_ENDPOINT pointed at the
// relay for its lifetime. Made once per test suite: set the endpoint before any task thread
// starts that reads it.
class LiveService {
 public:
  LiveService() : relay_(static_cast<std::uint16_t>(service_.port())), endpoint_(relay_.endpoint()) {}
  ~LiveService() { EXPECT_EQ(service_.stop(), 0) << service_.errorOutput(); }
  LiveService(const LiveService&) = delete;
  LiveService& operator=(const LiveService&) = delete;

  ServiceRelay& relay() { return relay_; }

  // A customer registered directly with the service, with a session of its own.
  struct User {
    std::string name;
    std::string password;
    std::string session;
  };
  User newUser(const std::string& prefix) {
    const int n = ++users_;
    User user{prefix + std::to_string(n), "pw " + std::to_string(n), ""};
    const auto registered = VdraServiceClient::custregister("First", "Last", user.name, user.password, "CA",
                                                            "ON", "12345", user.name + "@example.test");
    EXPECT_EQ(registered.resultCode, 1) << registered.replyText;
    user.session = VdraServiceClient::custlogin(user.name, user.password, 0).replyText;
    return user;
  }

 private:
  testing_support::ServiceProcess service_;
  ServiceRelay relay_;
  testing_support::ScopedEndpoint endpoint_;
  std::atomic<int> users_{0};
};

}  // namespace engine_test
