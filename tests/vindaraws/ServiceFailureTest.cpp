// What every call gives back when the service cannot be reached, how calls find the service
// through a proxy, and that a call never waits for ever.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "LoopbackClient.h"
#include "ServiceTestSupport.h"
#include "vindaraws/VdraProxySettings.h"
#include "soapH.h"
#include "vindaraws/VdraServiceClient.h"
#include "vindaraws/detail/VdraServiceProxy.h"
#include "vindaraws/detail/VdraSoapContext.h"

using namespace testing_support;

namespace {

struct FailureCase {
  const char* name;
  std::function<bool()> failedAsSpecified;
};

bool failedCustomer(const Vdra::VdraCustomerRecord& r) {
  return r.resultCode == 0 && r.replyText == "0" && r.details.fname.empty();
}

const FailureCase kFailures[] = {
    {"custlogin", [] { return failedCustomer(VdraServiceClient::custlogin("u", "p", 1)); }},
    {"resetpass", [] { return failedCustomer(VdraServiceClient::resetpass("u", "n", "o")); }},
    {"custregister",
     [] { return failedCustomer(VdraServiceClient::custregister("f", "l", "u", "p", "c", "s", "z", "e")); }},
    {"custmodify", [] { return VdraServiceClient::custmodify("g", {}) == "Error"; }},
    {"forget", [] { return VdraServiceClient::forget("e", 2) == "Error"; }},
    {"custlogout", [] { return VdraServiceClient::custlogout("g").empty(); }},
    {"vindping", [] { return VdraServiceClient::vindping("g").empty(); }},
    {"custstats",
     [] {
       const Vdra::VdraStatsResult s = VdraServiceClient::custstats("g");
       return s.statResult == 0 && s.regUsers == "0" && s.onlineUsers == "0";
     }},
    {"AddProdData",
     [] {
       return VdraServiceClient::AddProdData("n", "d", "u", "p", "g", "t", std::string(20, 'x'), "r", "o",
                                             "c", "t", "i") == 0;
     }},
    {"AddURLTemplate", [] { return VdraServiceClient::AddURLTemplate("u", "g", "t") == 0; }},
    {"UpdateTags", [] { return VdraServiceClient::UpdateTags("g", "p", {"t"}) == 0; }},
    {"leaderboard",
     [] {
       const Vdra::VdraLeaderBoard b = VdraServiceClient::leaderboard("g", "PRODUCTS", "10");
       return b.result == -1 && b.rows.empty();
     }},
    {"getTemplateByURL", [] { return VdraServiceClient::getTemplateByURL("g", "u").empty(); }},
    {"addgroup",
     [] {
       return VdraServiceClient::addgroup("g", {"n", "1", {}}).empty();
     }},
    {"updategroup",
     [] {
       return VdraServiceClient::updategroup("g", {"n", "1", {}}).empty();
     }},
    {"deletegroup", [] { return VdraServiceClient::deletegroup("g", {"1"}).empty(); }},
    {"CleanupMyData", [] { return VdraServiceClient::CleanupMyData({"1"}, "g").empty(); }},
    {"UpdateProduct", [] { return VdraServiceClient::UpdateProduct("g", {}).empty(); }},
    {"advancedSearch",
     [] {
       const Vdra::VdraSearchResult r = VdraServiceClient::advancedSearch("g", {});
       return r.totalRows == -1 && r.products.empty() && r.words.empty();
     }},
    {"getgroups", [] { return VdraServiceClient::getgroups("g").empty(); }},
};

TEST(ServiceFailure, EveryFunctionGivesItsFailureValueWhenNothingListens) {
  ScopedEndpoint endpoint(unreachableEndpoint());
  for (const FailureCase& c : kFailures) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const bool asSpecified = c.failedAsSpecified();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(asSpecified) << c.name;
    EXPECT_EQ(out.find("success"), std::string::npos) << c.name << ": " << out;
    EXPECT_NE(report.find("fault"), std::string::npos) << c.name;  // the fault report
  }
}

TEST(ServiceFailure, ProxyWithoutContextSendsNothing) {
  RecordingServer server;
  Vdra::VdraServiceProxy proxy(nullptr, server.url());
  std::string text;
  ns2__custloginResponse login;
  ns2__MyDataRequest request;
  EXPECT_EQ(proxy.ns2__custlogin("u", "h", 0, login), SOAP_EOM);
  EXPECT_EQ(proxy.ns2__vindping("u", text), SOAP_EOM);
  EXPECT_EQ(proxy.ns2__CleanupMyData(&request, text), SOAP_EOM);
  EXPECT_TRUE(server.requests().empty());
}

TEST(ServiceFailure, SilentServiceEndsTheCallAtTheTimeOut) {
  RecordingServer server;
  server.setSilent();
  ScopedEndpoint endpoint(server.url());
  const Vdra::VdraCallTimeouts saved = Vdra::callTimeouts();
  Vdra::setCallTimeouts({std::chrono::seconds(1), std::chrono::seconds(1), std::chrono::seconds(5)});
  testing::internal::CaptureStderr();
  EXPECT_EQ(VdraServiceClient::vindping("g"), "");
  testing::internal::GetCapturedStderr();
  Vdra::setCallTimeouts(saved);
}

// A service on loopback that takes one request and answers it one byte every 100 ms, so that no
// single receive ever waits long, for up to a minute. Notes whether the client gave up first.
class TricklingServer {
 public:
  TricklingServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where = testing_support::loopbackAddress();
    socklen_t length = sizeof where;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 &&
        ::listen(listener_, 1) == 0 &&
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&where), &length) == 0) {
      port_ = ntohs(where.sin_port);
    }
    thread_ = std::thread([this] { serve(); });
  }
  ~TricklingServer() {
    ::shutdown(listener_, SHUT_RDWR);  // ends a wait for a client that never came
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + kServicePath; }
  // Waits for the end of the exchange: true when the client closed the connection while the
  // answer was still trickling.
  bool clientLeftEarly() {
    thread_.join();
    return clientLeft_;
  }

 private:
  void serve() {
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;
    char buffer[4096];
    [[maybe_unused]] const ssize_t request = ::recv(connection, buffer, sizeof buffer, 0);
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 1000\r\n\r\n";
    bool left = ::send(connection, head.data(), head.size(), MSG_NOSIGNAL) < 0;
    for (int i = 0; i < 600 && !left; ++i) {
      pollfd peer{connection, POLLIN, 0};
      if (::poll(&peer, 1, 100) > 0 && ::recv(connection, buffer, sizeof buffer, MSG_DONTWAIT) <= 0)
        left = true;
      if (!left) left = ::send(connection, " ", 1, MSG_NOSIGNAL) < 0;
    }
    ::close(connection);
    clientLeft_ = left;
  }

  int listener_ = -1;
  std::uint16_t port_ = 0;
  bool clientLeft_ = false;  // written by the server's thread before it ends
  std::thread thread_;
};

TEST(ServiceFailure, TricklingServiceEndsTheCallAtTheExchangeDeadline) {
  TricklingServer server;
  ScopedEndpoint endpoint(server.url());
  const Vdra::VdraCallTimeouts saved = Vdra::callTimeouts();
  Vdra::setCallTimeouts({std::chrono::seconds(1), std::chrono::seconds(1), std::chrono::seconds(1)});
  testing::internal::CaptureStderr();
  EXPECT_EQ(VdraServiceClient::vindping("g"), "");
  testing::internal::GetCapturedStderr();
  Vdra::setCallTimeouts(saved);
  EXPECT_TRUE(server.clientLeftEarly());
}

TEST(ServiceFailure, NewContextsCarryTimeOuts) {
  struct soap* context = Vdra::newServiceContext();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->connect_timeout, 30);
  EXPECT_EQ(context->send_timeout, 120);
  EXPECT_EQ(context->recv_timeout, 120);
  EXPECT_EQ(context->transfer_timeout, 180);
  Vdra::deleteServiceContext(context);
}

class ServiceProxyModes : public testing::Test {
 protected:
  ~ServiceProxyModes() override { Vdra::setProxySettings({}); }

  RecordingServer server_;  // plays the service in mode 0, the proxy otherwise
};

TEST_F(ServiceProxyModes, ModesOneAndTwoGoThroughTheProxy) {
  const std::string endpoint = "http://service.invalid:8090/cgi-bin/varaveravudiv.cgi";
  ScopedEndpoint override(endpoint);
  struct Case {
    const char* name;
    Vdra::VdraProxySettings settings;
    const char* authorization;  // null: no such header
  };
  const Case cases[] = {
      {"mode 1 with user and password", Vdra::VdraProxySettings(1, "127.0.0.1", server_.port(), "user", "pw"),
       "Proxy-Authorization: Basic dXNlcjpwdw==\r\n"},
      {"mode 1 without a password", Vdra::VdraProxySettings(1, "127.0.0.1", server_.port(), "user", ""),
       nullptr},
      {"mode 2", Vdra::VdraProxySettings(2, "127.0.0.1", server_.port(), "user", "pw"), nullptr},
  };
  for (const Case& c : cases) {
    Vdra::setProxySettings(c.settings);
    testing::internal::CaptureStderr();
    VdraServiceClient::vindping("g");
    testing::internal::GetCapturedStderr();
    const std::string request = server_.lastRequest();
    const std::string envelope = envelopeOf(request);
    const std::string expected = "POST " + endpoint +
                                 " HTTP/1.1\r\n"
                                 "Host: service.invalid:8090\r\n"
                                 "User-Agent: gSOAP/2.7\r\n"
                                 "Content-Type: text/xml; charset=utf-8\r\n"
                                 "Content-Length: " +
                                 std::to_string(envelope.size()) +
                                 "\r\n"
                                 "Connection: close\r\n" +
                                 (c.authorization ? c.authorization : "") + "SOAPAction: \"\"\r\n\r\n";
    EXPECT_EQ(request.substr(0, request.size() - envelope.size()), expected) << c.name;
  }
}

TEST_F(ServiceProxyModes, OtherModesConnectDirectly) {
  ScopedEndpoint override(server_.url());
  for (int mode : {0, 3, -1}) {
    Vdra::VdraProxySettings settings;
    settings.mode = mode;
    settings.host = "127.0.0.1";
    settings.port = closedPort();
    Vdra::setProxySettings(settings);
    testing::internal::CaptureStderr();
    VdraServiceClient::vindping("g");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(server_.lastRequest().rfind("POST /cgi-bin/varaveravudiv.cgi HTTP/1.1\r\n", 0), 0u) << mode;
  }
  EXPECT_EQ(server_.requests().size(), 3u);
}

}  // namespace
