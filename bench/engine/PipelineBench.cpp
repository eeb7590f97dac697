// Pages per second through the whole capture pipeline: the five capture tasks, the template
// applier and the real service client against a loopback service that answers every lookup
// with a fitting template, and a window side that says "Yes" at once on a thread of its own.
// Each page comes from a plug-in connection of its own through the listener and takes the road
// lookup -> match -> question -> image-less product store. Beside it, single big pages (deeply
// nested or flat) with the process's CPU time and resident memory per page.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "FakeWindowSide.h"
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
  return testing_support::soapEnvelope("<ns2:" + operation + "Response>" + content + "</ns2:" + operation +
                                       "Response>");
}

// The engine's capture tasks and listener, started against a loopback service that answers
// every lookup with kTemplate and counts the products stored. Sets the process's environment
// and the engine's globals; one at a time.
class Pipeline {
 public:
  Pipeline()
      : home_("vindara-bench"),
        previousSink_(platform::setTraceSink([](std::string_view) {})),
        service_([this](const LoopbackServer::Request& request) { return answer(request); }) {
    setenv("VINDARA_HOME", home_.path().c_str(), 1);
    setenv("VDRA_SERVICE_ENDPOINT", (service_.url() + "/cgi-bin/varaveravudiv.cgi").c_str(), 1);
    Vdra::sessionState().set("bench", "");
    Vdra::mainWindow = &window_;
    testing_support::writeFile(home_ / "detector_keywords.ini",
                               "[detector_port]\nport=0\n[keys]\nmatch=0\nnumber=0\n");
    Vdra::captureEnabled = true;
    Vdra::createEngineTasks();
    Vdra::VdraTask::startAll();
    port_ = static_cast<Vdra::VdraCollectorTask*>(Vdra::VdraTask::find("Collector"))->handler()->listenPort();
  }
  ~Pipeline() {
    for (int fd : plugins_) ::close(fd);
    Vdra::shutdownEngine();
    Vdra::mainWindow = nullptr;
    platform::setTraceSink(previousSink_);
  }
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;

  // A new plug-in connection past its greeting, or -1.
  int connectPlugin() {
    const int fd = testing_support::connectToLoopback(port_);
    if (fd < 0) return -1;
    plugins_.push_back(fd);
    char greeting[Vdra::kWireGreeting.size()];
    if (::recv(fd, greeting, sizeof greeting, MSG_WAITALL) != static_cast<ssize_t>(sizeof greeting))
      return -1;
    return fd;
  }

  std::atomic<int> stored{0};

 private:
  LoopbackServer::Response answer(const LoopbackServer::Request& request) {
    if (request.body.find("getTemplateByURL") != std::string::npos) {
      return LoopbackServer::Response{
          200,
          envelope("getTemplateByURL",
                   "<getTemplateByURLResult>1</getTemplateByURLResult><Results><pdv><url>u</url>"
                   "<urlTmpl>" +
                       VdraServiceClient::encodeDecimalText(kTemplate, false) + "</urlTmpl></pdv></Results>"),
          {}};
    }
    ++stored;
    return LoopbackServer::Response{200, envelope("AddProdData", "<response>1</response>"), {}};
  }

  testing_support::TempFolder home_;
  platform::TraceSink previousSink_;
  LoopbackServer service_;
  // Says "Yes" to every question.
  testing_support::FakeWindowSide window_{testing_support::FakeWindowSide::Questions::Yes};
  std::uint16_t port_ = 0;
  std::vector<int> plugins_;
};

void BM_PagesThroughThePipeline(benchmark::State& state) {
  Pipeline pipeline;
  std::string html = "<body><div>menu</div><div><h1>Phone</h1><span>$1,299.00</span></div>";
  while (html.size() < 100 * 1024) html += "<p>filler text of a product page</p>";
  html += "</body>";

  // Pages come in batches, one from each of kBatch plug-in connections; a page counts once its
  // product reached the service. A connection's next page follows only then, since a newer
  // page makes the older one stale.
  constexpr int kBatch = 8;
  std::vector<int> plugins;
  for (int i = 0; i < kBatch; ++i) {
    const int fd = pipeline.connectPlugin();
    if (fd < 0) state.SkipWithError("cannot connect to the listener");
    plugins.push_back(fd);
  }
  int sent = 0;
  for (auto _ : state) {
    if (state.error_occurred()) break;
    for (int fd : plugins) {
      ++sent;
      const std::string message = Vdra::encodeWireMessage("PAGE", static_cast<std::uint16_t>(sent),
                                                          "http://shop.example/p.html\n" + html);
      (void)!::send(fd, message.data(), message.size(), MSG_NOSIGNAL);
    }
    while (pipeline.stored.load() < sent) std::this_thread::yield();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PagesThroughThePipeline)->Unit(benchmark::kMillisecond)->UseRealTime();

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

enum BigPage { kDeepBlocks, kDeepInline, kFlat, kFlatDense, kDeepBlocksWithText };

// 5 MB: a million levels of nested blocks, 830,000 of nested inline elements, a flat listing of
// the same size, a flat page of as many elements per byte as the nested blocks (a million BRs
// side by side), or 360,000 levels of nested blocks each with an attribute and a text. None fits
// kTemplate.
std::string bigPage(int shape) {
  std::string html = "<!DOCTYPE html><html><body><div>menu</div>";
  constexpr std::size_t kBytes = 5'000'000;
  html.reserve(kBytes + 64);
  if (shape == kDeepBlocks) {
    while (html.size() < kBytes) html += "<div>";
  } else if (shape == kDeepInline) {
    while (html.size() < kBytes) html += "<span>";
  } else if (shape == kFlat) {
    while (html.size() < kBytes) html += "<p>An item, $12.99</p>\n";
  } else if (shape == kFlatDense) {
    while (html.size() < kBytes) html += "<br/>";
  } else {
    while (html.size() < kBytes) html += "<div class=l>t";
  }
  return html;
}

// One big page at a time, from listener to answer: lookup, the parse for the template, the
// hand-capture question ("Yes") and the reply to the plug-in. Counters: the CPU time of the whole
// process a page, and its resident memory before the first page and after the last (with the
// engine idle since its answer).
void BM_BigPageThroughThePipeline(benchmark::State& state) {
  Pipeline pipeline;
  const int shape = static_cast<int>(state.range(0));
  const std::string html = "http://shop.example/p.html\n" + bigPage(shape);
  const int fd = pipeline.connectPlugin();
  if (fd < 0) state.SkipWithError("cannot connect to the listener");
  const double residentBefore = residentMiB();
  const double cpuBefore = processCpuSeconds();
  std::uint16_t sent = 0;
  for (auto _ : state) {
    if (state.error_occurred()) break;
    const std::string message = Vdra::encodeWireMessage("PAGE", ++sent, html);
    char reply[7];
    if (!testing_support::sendAll(fd, message) ||
        ::recv(fd, reply, sizeof reply, MSG_WAITALL) != static_cast<ssize_t>(sizeof reply)) {
      state.SkipWithError("no answer to the page");
    }
  }
  state.counters["cpu_s_per_page"] =
      (processCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
  // The engine hands the memory of a big page back once it has been idle for its tasks' get
  // time-out (5 s).
  std::this_thread::sleep_for(std::chrono::seconds(6));
  state.counters["rss_before_MiB"] = residentBefore;
  state.counters["rss_after_MiB"] = residentMiB();
  static const char* const labels[] = {"deep blocks", "deep inline", "flat", "flat dense",
                                       "deep blocks with text"};
  state.SetLabel(labels[shape]);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
}
BENCHMARK(BM_BigPageThroughThePipeline)
    ->Arg(kDeepBlocks)
    ->Arg(kDeepInline)
    ->Arg(kFlat)
    ->Arg(kFlatDense)
    ->Arg(kDeepBlocksWithText)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
