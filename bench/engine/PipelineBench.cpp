// Pages per second through the whole capture pipeline: the five capture tasks, the template
// applier and the real service client against a loopback service that answers every lookup
// with a fitting template, and a window side that says "Yes" at once on a thread of its own.
// Each page comes from a plug-in connection of its own through the listener and takes the road
// lookup -> match -> question -> image-less product store.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "AnswerThread.h"
#include "LoopbackClient.h"
#include "LoopbackServer.h"
#include "SoapTexts.h"
#include "TempFolder.h"
#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraTask.h"
#include "engine/core/VdraWindowSide.h"
#include "engine/listener/VdWireReader.h"
#include "engine/listener/VdraCollectorTask.h"
#include "engine/core/VdraEngineGlobals.h"
#include "engine/startup/VdraEngineStartup.h"
#include "engine/core/VdraSession.h"
#include "platform/core/Trace.h"
#include "Util/VdraDecimalText.h"

namespace {

using testing_support::LoopbackServer;

const char kTemplate[] =
    "<Data>\r\n<ProductName>\r\n/*body[1]/*div[2]/*h1[1]</ProductName>\r\n"
    "<Price>\r\n/*body[1]/*div[2]/*span[1]</Price>\r\n</Data>\r\n";

// A response envelope of `operation` holding `content`.
std::string envelope(const std::string& operation, const std::string& content) {
  return testing_support::soapEnvelope("<ns2:" + operation + "Response>" + content + "</ns2:" +
                                       operation + "Response>");
}

// Says "Yes" to every question, from its own thread.
class YesWindow : public Vdra::VdraWindowSide {
 public:
  bool post(unsigned, std::uintptr_t wParam, std::intptr_t) override {
    answers_.answer(reinterpret_cast<Vdra::VdraContextMsg*>(wParam), true);
    return true;
  }
  std::intptr_t send(unsigned, std::uintptr_t, std::intptr_t) override { return 0; }
  void restoreAndRaise() override {}
  void showNotice(const std::string&) override {}
  void beginShutDown() override {}

 private:
  testing_support::AnswerThread answers_;
};

void BM_PagesThroughThePipeline(benchmark::State& state) {
  testing_support::TempFolder home("vindara-bench");
  setenv("VINDARA_HOME", home.path().c_str(), 1);
  const auto previous = platform::setTraceSink([](std::string_view) {});
  std::atomic<int> stored{0};
  LoopbackServer service([&stored](const LoopbackServer::Request& request) {
    if (request.body.find("getTemplateByURL") != std::string::npos) {
      return LoopbackServer::Response{
          200, envelope("getTemplateByURL",
                        "<getTemplateByURLResult>1</getTemplateByURLResult><Results><pdv><url>u</url>"
                        "<urlTmpl>" + VdraServiceClient::encodeDecimalText(kTemplate, false) +
                            "</urlTmpl></pdv></Results>"),
          {}};
    }
    ++stored;
    return LoopbackServer::Response{200, envelope("AddProdData", "<response>1</response>"), {}};
  });
  setenv("VDRA_SERVICE_ENDPOINT", (service.url() + "/cgi-bin/varaveravudiv.cgi").c_str(), 1);
  Vdra::sessionState().set("bench", "");
  YesWindow window;
  Vdra::mainWindow = &window;
  testing_support::writeFile(home / "detector_keywords.ini",
                             "[detector_port]\nport=0\n[keys]\nmatch=0\nnumber=0\n");
  Vdra::captureEnabled = true;
  Vdra::createEngineTasks();
  Vdra::VdraTask::startAll();
  const auto port = static_cast<Vdra::VdraCollectorTask*>(Vdra::VdraTask::find("Collector"))
                        ->handler()->listenPort();

  std::string html = "<body><div>menu</div><div><h1>Phone</h1><span>$1,299.00</span></div>";
  while (html.size() < 100 * 1024) html += "<p>filler text of a product page</p>";
  html += "</body>";

  // Pages come in batches, one from each of kBatch plug-in connections; a page counts once its
  // product reached the service. A connection's next page follows only then, since a newer
  // page makes the older one stale.
  constexpr int kBatch = 8;
  std::vector<int> plugins;
  for (int i = 0; i < kBatch; ++i) {
    const int fd = testing_support::connectToLoopback(port);
    char greeting[Vdra::kWireGreeting.size()];
    if (fd < 0 || ::recv(fd, greeting, sizeof greeting, MSG_WAITALL) != static_cast<ssize_t>(sizeof greeting)) {
      state.SkipWithError("cannot connect to the listener");
    }
    plugins.push_back(fd);
  }
  int sent = 0;
  for (auto _ : state) {
    if (state.error_occurred()) break;
    for (int fd : plugins) {
      ++sent;
      const std::string message = Vdra::encodeWireMessage(
          "PAGE", static_cast<std::uint16_t>(sent), "http://shop.example/p.html\n" + html);
      (void)!::send(fd, message.data(), message.size(), MSG_NOSIGNAL);
    }
    while (stored.load() < sent) std::this_thread::yield();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  for (int fd : plugins) ::close(fd);
  Vdra::shutdownEngine();
  Vdra::mainWindow = nullptr;
  platform::setTraceSink(previous);
}
BENCHMARK(BM_PagesThroughThePipeline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
