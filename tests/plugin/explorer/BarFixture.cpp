#include "BarFixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

#include "LoopbackClient.h"
#include "TempFolder.h"
#include "engine/core/VdraEngineGlobals.h"
#include "engine/core/VdraSession.h"
#include "engine/listener/VdraCollectorTask.h"
#include "engine/startup/VdraEngineStartup.h"
#include "platform/core/Paths.h"
#include "platform/html/HtmlDocument.h"

namespace bar_test {

using testing_support::readFile;
using testing_support::writeFile;

namespace {

platform::UniqueFd listenOn(std::uint16_t port) {
  platform::UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const int on = 1;
  ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  const sockaddr_in address = testing_support::loopbackAddress(port);
  if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd.get(), 4) != 0) {
    return platform::UniqueFd();
  }
  return fd;
}

}  // namespace

void writeLoggedStatus(const std::string& status) {
  const auto file = platform::dataFolder() / "gen_config.ini";
  if (status.empty()) {
    std::filesystem::remove(file);
  } else {
    writeFile(file, "LoggedStatus=" + status + "\r\n");
  }
}

void writeHelpConfig(const std::string& content) {
  writeFile(platform::dataFolder() / "help_config.ini", content);
}

std::string helpConfig() { return readFile(platform::dataFolder() / "help_config.ini"); }

void quietHelps() { writeHelpConfig("alertVal=0\r\ncaptureVal=0\r\ndefault_open=0\r\nlaunchVal=0\r\n"); }

bool portIsFree() {
  const bool free = listenOn(kPort).valid();
  EXPECT_TRUE(free) << "127.0.0.1:" << kPort << " is held by another process";
  return free;
}

EngineListener::EngineListener() {
  if (!portIsFree()) return;
  writeFile(platform::installRoot() / "detector_keywords.ini",
            "[detector_port]\nport=" + std::to_string(kPort) + "\n[keys]\nmatch=0\nnumber=0\n");
  std::filesystem::remove(platform::dataFolder() / "block_websites.lst");
  Vdra::sessionState().set("session-1", "");
  Vdra::captureEnabled = true;
  Vdra::mainWindow = &window_;
  router_ = Vdra::VdraTask::create<engine_test::FakeRouter>();
  Vdra::VdraTask::create<Vdra::VdraCollectorTask>();
  Vdra::VdraTask::startAll();
  started_ = true;
}

EngineListener::~EngineListener() { stop(); }

void EngineListener::stop() {
  if (!started_) return;
  Vdra::shutdownEngine();
  Vdra::mainWindow = nullptr;
  Vdra::captureEnabled = false;
  Vdra::sessionState().set("", "");
  started_ = false;
}

RawServer::RawServer(Serve serve) : listener_(listenOn(kPort)) {
  EXPECT_TRUE(listener_.valid()) << "127.0.0.1:" << kPort << " is held by another process";
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
  stopRead_ = platform::UniqueFd(pipeEnds[0]);
  stopWrite_ = platform::UniqueFd(pipeEnds[1]);
  if (!listener_) return;
  thread_ = std::thread([this, serve = std::move(serve)] {
    for (;;) {
      pollfd waiting[] = {{listener_.get(), POLLIN, 0}, {stopRead_.get(), POLLIN, 0}};
      if (::poll(waiting, 2, -1) < 0 || waiting[1].revents) return;
      platform::UniqueFd connection(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
      if (connection) serve(connection.get());
    }
  });
}

RawServer::~RawServer() {
  if (stopWrite_ && ::write(stopWrite_.get(), "x", 1) != 1) ADD_FAILURE() << "the raw server did not stop";
  if (thread_.joinable()) thread_.join();
}

void BarTest::SetUp() {
  writeLoggedStatus("True");
  quietHelps();
  host_ = std::make_unique<TestHost>(IEVDRABAR_LIBRARY);
  ASSERT_TRUE(host_->library().loaded()) << host_->library().error();
}

void BarTest::TearDown() { host_.reset(); }

std::unique_ptr<TestBrowser> BarTest::openWindow(const std::string& name, bool showBar) {
  std::unique_ptr<TestBrowser> window = host_->openWindow(name);
  if (showBar) {
    EXPECT_TRUE(com::succeeded(window->showBrowserBar(vdrabar::kClsidHTMLCtrl, true)));
  }
  return window;
}

com::Variant BarTest::external(TestBrowser& window, const std::string& name, std::vector<com::Variant> args,
                               bool property) {
  com::Variant result;
  EXPECT_EQ(window.callExternal(name, args, &result, property), com::S_OK) << name;
  return result;
}

std::size_t BarTest::followers(TestBrowser& window) {
  std::size_t count = 0;
  window.onThread([&] { count = window.top()->sinkCount(); });
  return count;
}

Page BarTest::page(const std::string& url, const std::string& bodyText) {
  return Page{url, "<html><head><title>t</title></head><body><p>" + bodyText + "</p></body></html>", {}};
}

std::string BarTest::bodyHtml(const std::string& html) {
  return platform::html::Document::parse(html)->body()->outerHtml();
}

std::string hex(const std::string& bytes) {
  std::string text;
  char digits[4];
  for (unsigned char byte : bytes) {
    std::snprintf(digits, sizeof digits, text.empty() ? "%02X" : " %02X", byte);
    text += digits;
  }
  return text;
}

}  // namespace bar_test
