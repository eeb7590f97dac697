#include <gtest/gtest.h>

#include <cstdlib>

#include "LoopbackServer.h"
#include "TempFolder.h"
#include "engine/fetch/VdraAutoDetectProxy.h"
#include "engine/fetch/VdraWinHttp.h"
#include "platform/core/Paths.h"

namespace {

using testing_support::LoopbackServer;

// Sets environment variables for one test and restores them afterwards.
class ScopedEnvironment {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// No proxy from the machine's environment may reach these tests; each sets what it needs.
class Fetch : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                             "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
      environment.set(name, nullptr);
    }
    std::filesystem::remove(proxyFile());
  }
  void TearDown() override { std::filesystem::remove(proxyFile()); }

  static std::filesystem::path proxyFile() {
    return platform::mapPath("c:\\Program Files\\vindara\\data\\proxy_config.ini");
  }

  static bool fetch(const std::string& address, std::string& bytes) {
    Vdra::VdraWinHttp fetcher;
    auto request = fetcher.openRequest(address);
    return request != nullptr && fetcher.readResponse(*request, bytes);
  }

  ScopedEnvironment environment;
};

LoopbackServer::Response answerFor(const LoopbackServer::Request& request) {
  if (request.target == "/img.jpg?size=2") return {200, std::string("\x89PNG\0\x01", 6), {}};
  if (request.target == "/moved") return {302, "", {{"Location", "/img.jpg?size=2"}}};
  if (request.target == "/loop") return {302, "", {{"Location", "/loop"}}};
  if (request.target == "/huge") return {200, std::string(Vdra::VdraWinHttp::kMaxBody + 1, 'x'), {}};
  if (request.target == "/limit") return {200, std::string(Vdra::VdraWinHttp::kMaxBody, 'x'), {}};
  if (request.target == "/empty") return {200, "", {}};
  if (request.target.rfind("http://", 0) == 0) return {200, "via proxy", {}};
  return {404, "<html>not found</html>", {}};
}

TEST_F(Fetch, GetsTheBodyFromTheAddressesPortWithItsQuery) {
  LoopbackServer server(answerFor);
  std::string bytes = "kept:";
  ASSERT_TRUE(fetch(server.url() + "/img.jpg?size=2", bytes));
  EXPECT_EQ(bytes, std::string("kept:\x89PNG\0\x01", 11));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].headers.at("user-agent"), "A WinHTTP Example Program/1.0");
}

TEST_F(Fetch, KeepsOnlyCompleteSuccessfulAnswers) {
  LoopbackServer server(answerFor);
  struct Case {
    const char* path;
    bool ok;
    std::size_t size;
  };
  const Case cases[] = {
      {"/moved", true, 6},  // a redirect is followed
      {"/empty", true, 0},    {"/limit", true, Vdra::VdraWinHttp::kMaxBody},
      {"/missing", false, 0},  // an error page is not an image
      {"/huge", false, 0},     // over the cap
      {"/loop", false, 0},     // redirects are bounded
  };
  for (const auto& c : cases) {
    std::string bytes;
    EXPECT_EQ(fetch(server.url() + c.path, bytes), c.ok) << c.path;
    EXPECT_EQ(bytes.size(), c.size) << c.path;
  }
  std::size_t loops = 0;
  for (const auto& request : server.requests()) loops += request.target == "/loop";
  EXPECT_EQ(loops, static_cast<std::size_t>(Vdra::VdraWinHttp::kMaxRedirects + 1));
}

TEST_F(Fetch, RefusesAddressesThatAreNotHttp) {
  Vdra::VdraWinHttp fetcher;
  for (const char* address : {"", "file:///etc/passwd", "ftp://127.0.0.1/a.jpg", "about:blankimg/a.jpg",
                              "img/a.jpg", "gopher://127.0.0.1:70/",
                              // What a template without an image carries: the bar's empty picture.
                              "res://libIEVdraBar.so/image/251"}) {
    EXPECT_EQ(fetcher.openRequest(address), nullptr) << address;
  }
  EXPECT_NE(fetcher.openRequest("HTTPS://127.0.0.1/a.jpg"), nullptr);
}

TEST_F(Fetch, NamedProxyOfTheSettingsFile) {
  LoopbackServer proxy(answerFor);
  testing_support::writeFile(
      proxyFile(), "proxyconfig=2\nproxyserver=127.0.0.1\nproxyport=" + std::to_string(proxy.port()) + "\n");
  std::string bytes;
  ASSERT_TRUE(fetch("http://images.example/a.jpg", bytes));
  EXPECT_EQ(bytes, "via proxy");
  ASSERT_EQ(proxy.requests().size(), 1u);
  EXPECT_EQ(proxy.requests()[0].target, "http://images.example/a.jpg");
}

TEST_F(Fetch, EnvironmentProxyWithoutSettingsOrWithModeZero) {
  LoopbackServer proxy(answerFor);
  environment.set("http_proxy", proxy.url().c_str());
  for (const char* settings : {"", "proxyconfig=0\nproxyserver=127.0.0.1\nproxyport=9\n"}) {
    if (*settings != '\0') testing_support::writeFile(proxyFile(), settings);
    std::string bytes;
    ASSERT_TRUE(fetch("http://images.example/b.jpg", bytes)) << settings;
    EXPECT_EQ(bytes, "via proxy");
  }
  EXPECT_EQ(proxy.requests().size(), 2u);
}

TEST_F(Fetch, ProxyConfigurationFromTheEnvironment) {
  environment.set("http_proxy", "http://user:secret@proxy.example:3128/");
  environment.set("no_proxy", "localhost,.internal");
  Vdra::VdraAutoDetectProxy detector;
  testing::internal::CaptureStdout();
  EXPECT_EQ(detector.defaultProxyConfig(), "proxy.example:3128");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "Proxy server list: proxy.example:3128\nProxy bypass list: localhost,.internal\n");
  EXPECT_EQ(detector.userProxyConfig(), "proxy.example:3128");

  environment.set("http_proxy", nullptr);
  environment.set("HTTPS_PROXY", "socks5://127.0.0.1:1080");
  EXPECT_EQ(detector.defaultProxyConfig(), "socks5://127.0.0.1:1080");
  environment.set("HTTPS_PROXY", nullptr);
  EXPECT_EQ(detector.defaultProxyConfig(), "");
  EXPECT_EQ(detector.userProxyConfig(), "");
}

// Detection reads the desktop's configuration; limited to the environment here, so no
// discovery lookup leaves the machine.
TEST_F(Fetch, DetectionFindsTheConfiguredProxyForTheProbe) {
  environment.set("PX_CONFIG_ORDER", "config_envvar");
  environment.set("http_proxy", "http://127.0.0.1:3128");
  Vdra::VdraAutoDetectProxy detector;
  EXPECT_EQ(detector.detectForUrl("http://127.0.0.1/proxy.pac"), "127.0.0.1:3128");
}

}  // namespace
