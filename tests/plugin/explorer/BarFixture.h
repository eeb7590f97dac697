#pragma once

// Pieces for the explorer bar's tests: the real library in the test host, the settings files the
// bar reads, the engine's real listener on the bar's fixed port 127.0.0.1:8888 with a recording
// Router and main window, and a tiny raw server on the same port for what the listener never does.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "FakeRouter.h"
#include "ListenerFixture.h"
#include "FakeWindowSide.h"
#include "browser/TestHost.h"
#include "platform/core/FileIo.h"
#include "plugin/module/TypeLib.h"

namespace bar_test {

using namespace std::chrono_literals;
namespace browser = platform::browser;
namespace com = platform::com;
using vindara::testing::browser::Page;
using vindara::testing::browser::TestBrowser;
using vindara::testing::browser::TestHost;

inline constexpr std::uint16_t kPort = 8888;

// gen_config.ini's LoggedStatus ("" removes the file); help_config.ini's whole content.
void writeLoggedStatus(const std::string& status);
void writeHelpConfig(const std::string& content);
std::string helpConfig();
// help_config.ini with every help switched off, so that only tests of the helps see dialogs.
void quietHelps();

// Fails the test plainly when another process listens on 127.0.0.1:8888 (true: the port is ours).
bool portIsFree();

// The engine's Collector on 127.0.0.1:8888 with a recording Router and main window, a logged-in
// user and capture on, while it lives. Fails the test when the port is taken.
class EngineListener {
 public:
  EngineListener();
  ~EngineListener();
  EngineListener(const EngineListener&) = delete;
  EngineListener& operator=(const EngineListener&) = delete;

  bool started() const { return started_; }
  engine_test::FakeRouter& router() { return *router_; }
  testing_support::FakeWindowSide& window() { return window_; }
  listener_test::TraceLog& trace() { return trace_; }
  // Stops the engine (the main program exits); the connections close.
  void stop();

 private:
  listener_test::TraceLog trace_;
  testing_support::FakeWindowSide window_;
  engine_test::FakeRouter* router_ = nullptr;
  bool started_ = false;
};

// A server on 127.0.0.1:8888 that runs `serve` with each accepted connection on a thread of its
// own, one connection at a time, until it is destroyed.
class RawServer {
 public:
  using Serve = std::function<void(int fd)>;
  explicit RawServer(Serve serve);
  ~RawServer();
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;
  bool listening() const { return listener_.valid(); }

 private:
  platform::UniqueFd listener_;
  platform::UniqueFd stopRead_, stopWrite_;
  std::thread thread_;
};

// The test host with the real library, one window whose bar is open, and quiet helps.
class BarTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens a browser window (and its bar unless `showBar` is false).
  std::unique_ptr<TestBrowser> openWindow(const std::string& name, bool showBar = true);
  // The bar page calls window.external.<name>.
  com::Variant external(TestBrowser& window, const std::string& name, std::vector<com::Variant> args = {},
                        bool property = false);
  bool connected(TestBrowser& window) { return external(window, "connectToCore", {}, true).toInt32() == 1; }
  // How many sinks follow the window's navigation events.
  std::size_t followers(TestBrowser& window);
  // A visited page and its BODY's outer HTML as our DOM writes it.
  static Page page(const std::string& url, const std::string& bodyText);
  static std::string bodyHtml(const std::string& html);

  std::unique_ptr<TestHost> host_;
};

// "50 45 4E 44 ..." of `bytes`.
std::string hex(const std::string& bytes);

}  // namespace bar_test
