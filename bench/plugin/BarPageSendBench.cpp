// From a visited page's DocumentComplete to the main program's listener holding the complete PAGE,
// for a 1 MB page: the real bar in the test host (its send timer fired at once on the virtual
// clock) against the engine's listener on the bar's port 127.0.0.1:8888.
//
//   BM_BarPageSend       the bar's way: its document lookup, BODY's serialisation, framing and send
//   BM_SerialiseAndSend  the floor: the same BODY serialised, framed and sent with one plain
//                        blocking send over a connection of our own to the same listener.
// The goal: BM_BarPageSend within 1.2 times BM_SerialiseAndSend.
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "CountingRouter.h"
#include "LoopbackClient.h"
#include "Util/VdWireFormat.h"
#include "browser/TestHost.h"
#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraEngineGlobals.h"
#include "engine/core/VdraSession.h"
#include "engine/core/VdraTask.h"
#include "engine/listener/VdHandler.h"
#include "engine/listener/VdraSocketHelper.h"
#include "platform/core/Trace.h"
#include "platform/html/HtmlDocument.h"
#include "plugin/module/TypeLib.h"

namespace {

using vindara::testing::browser::Page;

constexpr std::uint16_t kPort = 8888;

const Page& bigPage() {
  static const Page page = [] {
    std::string html = "<html><head><title>shop</title></head><body>";
    for (int i = 0; html.size() < (1u << 20); ++i)
      html += "<div class=\"row\"><span>offer " + std::to_string(i) + "</span> $19.99</div>\n";
    return Page{"http://shop.example/item?id=1", html + "</body></html>", {}};
  }();
  return page;
}

// The engine's listener on the bar's port, with a logged-in user and capture on, in a private
// install root; the bar's helps are off.
class Listener {
 public:
  Listener() {
    char folder[] = "/tmp/vindara-bench-XXXXXX";
    if (::mkdtemp(folder) == nullptr) std::abort();
    ::setenv("VINDARA_HOME", folder, 1);
    std::filesystem::current_path(folder);
    std::filesystem::create_directories(std::filesystem::path(folder) / "data");
    std::ofstream(std::filesystem::path(folder) / "data" / "help_config.ini")
        << "alertVal=0\r\ncaptureVal=0\r\ndefault_open=0\r\nlaunchVal=0\r\n";
    std::ofstream(std::filesystem::path(folder) / "detector_keywords.ini")
        << "[detector_port]\nport=8888\n[keys]\nmatch=0\nnumber=0\n";
    Vdra::sessionState().set("bench", "");
    Vdra::captureEnabled = true;
    platform::setTraceSink([](std::string_view) {});
    router_ = Vdra::VdraTask::create<CountingRouter>();
    Vdra::VdraTask::startAll();
    handler_ = std::make_unique<Vdra::VdHandler>(router_);
    if (!handler_->listen(kPort)) std::abort();  // the port is taken
    loop_ = std::thread([this] { handler_->runLoop(); });
  }
  ~Listener() {
    handler_->requestStop();
    loop_.join();
    handler_.reset();
    Vdra::VdraTask::stopAll();
    Vdra::VdraTask::deleteAll();
  }
  int pages() const { return router_->pages.load(std::memory_order_acquire); }
  void waitForPages(int count) const {
    while (pages() < count) std::this_thread::yield();
  }

 private:
  CountingRouter* router_ = nullptr;
  std::unique_ptr<Vdra::VdHandler> handler_;
  std::thread loop_;
};

void BM_BarPageSend(benchmark::State& state) {
  Listener listener;
  {
    vindara::testing::browser::TestHost host(IEVDRABAR_LIBRARY);
    auto window = host.openWindow("bench");
    window->showBrowserBar(vdrabar::kClsidHTMLCtrl, true);
    int expected = listener.pages();
    for (auto _ : state) {
      state.PauseTiming();
      window->beginNavigation(bigPage());
      state.ResumeTiming();
      window->completeNavigation();
      window->advanceClock(1000);
      listener.waitForPages(++expected);
    }
    window->close();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) << 20);
}
BENCHMARK(BM_BarPageSend)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SerialiseAndSend(benchmark::State& state) {
  Listener listener;
  const auto dom = platform::html::Document::parse(bigPage().html);
  const int fd = testing_support::connectToLoopback(kPort);
  char greeting[22];
  if (fd < 0 || ::recv(fd, greeting, sizeof greeting, MSG_WAITALL) != 22) std::abort();
  int expected = listener.pages();
  for (auto _ : state) {
    const std::string message =
        Vdra::encodeWireMessage("PAGE", 1, bigPage().url + "\n" + dom->body()->outerHtml());
    if (!testing_support::sendAll(fd, message)) std::abort();
    listener.waitForPages(++expected);
  }
  ::close(fd);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) << 20);
}
BENCHMARK(BM_SerialiseAndSend)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
