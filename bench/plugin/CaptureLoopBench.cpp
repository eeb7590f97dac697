// One whole capture loop against the real programs, beside the floor of its parts, in one run.
//
//   BM_CaptureLoop  the plug-in in the test host (in this process), on a shop site that has no
//                   template yet: visit a product page, the main program's capture reply, the
//                   page's name, price, description and picture dropped into the bar, a tag
//                   typed, Save (the template and the product stored at vindara-service); then
//                   the site's next product page, which the main program captures with that
//                   template, until its product is stored. The real vindara (offscreen) and
//                   vindara-service run beside; each loop gets a site of its own (a new port, so a
//                   new host without templates).
//   BM_LoopFloor    the least the loop's own work costs, done directly in this process as many
//                   times as the loop does it: its three plug-in messages (two pages, each parsed
//                   from its fetched bytes as a visit does, and one template) serialised, framed,
//                   sent over a loopback connection and read whole
//                   at the other end, page-recved.html rewritten for each page (page send and
//                   listener intake); the next page parsed once into the DOM (template apply);
//                   the loop's five service calls as raw HTTP POSTs of the same calls' envelopes
//                   to the same service (SOAP calls); and the two pages and two pictures fetched
//                   from the site.
// The goal: BM_CaptureLoop within 1.5 times BM_LoopFloor. Run it several times with
// --benchmark_enable_random_interleaving --benchmark_repetitions=3 and take the median of the
// per-run ratios (of each run's median times): the service's writes make single runs noisy.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "ConnectRedirect.h"
#include "HttpSite.h"
#include "LoopbackClient.h"
#include "LoopbackServer.h"
#include "MainProgramProcess.h"
#include "RecordingServer.h"
#include "ServiceEndpoint.h"
#include "ServiceProcess.h"
#include "ShopPage.h"
#include "Util/VdWireFormat.h"
#include "browser/ScriptRunner.h"
#include "browser/TestHost.h"
#include "browser/TestScript.h"
#include "platform/html/HtmlDocument.h"
#include "plugin/module/TypeLib.h"
#include "vindaraws/VdraServiceClient.h"

namespace {

using namespace std::chrono_literals;
using testing_support::HttpSite;
using testing_support::ShopProduct;
namespace tb = vindara::testing::browser;

const char kUser[] = "bencher";
const char kPassword[] = "loop & floor 3";
const ShopProduct kKettle{"Blue Kettle", "$1,299.00", "A kettle that sings when the water boils.",
                          "/img/kettle.png", ""};
const ShopProduct kTeapot{"Green Teapot", "$24.50", "Holds six cups of tea.", "/img/teapot.png", ""};
const char kTemplate[] =
    "<Data>\r\n<ProductName>\r\n/*body[1]/*div[2]/*h1[1]</ProductName>\r\n"
    "<ProductDescription0>\r\n/*body[1]/*div[2]/*p[1]</ProductDescription0>\r\n"
    "<Price>\r\n/*body[1]/*div[2]/*span[1]</Price>\r\n<ImageUrl>\r\n/*body[1]/*div[2]/*img[1]</"
    "ImageUrl>\r\n</Data>\r\n";

// vindara-service with the user registered, and the real main program logged in as that user;
// made once per process. Null members when something did not start (the reason on stderr).
struct Programs {
  std::unique_ptr<testing_support::ServiceProcess> service;
  std::unique_ptr<testing_support::MainProgramProcess> program;
  std::string session;  // a session of the user's own, for the floor's calls

  Programs() {
    service = std::make_unique<testing_support::ServiceProcess>();
    testing_support::ScopedEndpoint direct(service->endpoint());
    if (VdraServiceClient::custregister("Ben", "Bencher", kUser, kPassword, "CA", "ON", "12345",
                                        "ben@example.test")
            .resultCode != 1) {
      std::fprintf(stderr, "cannot register the user\n");
      return;
    }
    session = VdraServiceClient::custlogin(kUser, kPassword, 0).replyText;
    program =
        std::make_unique<testing_support::MainProgramProcess>(testing_support::MainProgramProcess::Setup{
            service->endpoint(), kUser, kPassword, {"Add to cart", "In stock"}});
    if (!program->start()) {
      std::fprintf(stderr, "the main program did not start:\n%s\n", program->errorOutput().c_str());
      program.reset();
    }
  }
};

Programs& programs() {
  static Programs instance;
  return instance;
}

// The number of products at the service, read beside it.
class ProductCount {
 public:
  explicit ProductCount(const std::filesystem::path& database) {
    sqlite3_open_v2(database.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db_, 1000);
    sqlite3_prepare_v2(db_, "SELECT count(*) FROM products", -1, &statement_, nullptr);
  }
  ~ProductCount() {
    sqlite3_finalize(statement_);
    sqlite3_close(db_);
  }
  ProductCount(const ProductCount&) = delete;
  ProductCount& operator=(const ProductCount&) = delete;

  long now() {
    long count = -1;
    if (sqlite3_step(statement_) == SQLITE_ROW)
      count = static_cast<long>(sqlite3_column_int64(statement_, 0));
    sqlite3_reset(statement_);
    return count;
  }
  // Polls until the count reaches `wanted`; false after `patience`.
  bool reaches(long wanted, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (now() < wanted) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(100us);
    }
    return true;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
};

// The loop's steps up to the capture reply, and from there on. The benchmark waits for the reply
// itself, more closely than the script's "wait reply" polls.
std::string visitScript(const HttpSite& site) {
  return "visit " + site.url("/kettle.html") + "\nadvance 1000\n";
}
std::string captureScript(const HttpSite& site) {
  return "drag #name map_pn\n"
         "drag #price map_pp\n"
         "drag #description map_pd\n"
         "drag #picture map_pimg\n"
         "type map_ptag kettle\n"
         "save\n"
         "visit " +
         site.url("/teapot.html") + "\nadvance 1000\n";
}

// Waits until the bar has read a reply since `seen` replies; false after `patience`.
bool replied(tb::TestBrowser& window, std::uint64_t seen, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (window.socketReads() <= seen) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(100us);
  }
  window.settle();
  return true;
}

void offerProducts(HttpSite& site) {
  for (const auto& [path, product] :
       {std::pair{"/kettle.html", kKettle}, std::pair{"/teapot.html", kTeapot}}) {
    site.add(path, "text/html; charset=utf-8", testing_support::productPage(product));
    site.add(product.picturePath, "image/png", testing_support::productPicture(product.name));
  }
}

void BM_CaptureLoop(benchmark::State& state) {
  Programs& running = programs();
  if (!running.program) {
    state.SkipWithError("the programs did not start");
    return;
  }
  for (const std::string& entry : running.program->environment()) {
    const auto equals = entry.find('=');
    ::setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
  }
  testing_support::redirectLoopbackPort(8888, running.program->listenerPort());
  ProductCount products(running.service->database());

  tb::TestHost host(IEVDRABAR_LIBRARY);
  if (!host.library().loaded()) {
    state.SkipWithError(host.library().error().c_str());
    return;
  }
  auto window = host.openWindow("bench");
  window->showBrowserBar(vdrabar::kClsidHTMLCtrl, true);
  tb::ScriptRunner runner(*window);
  for (auto _ : state) {
    state.PauseTiming();
    auto site = std::make_unique<HttpSite>("127.0.0.2");
    offerProducts(*site);
    const tb::ParsedScript visit = tb::parseScript(visitScript(*site));
    const tb::ParsedScript capture = tb::parseScript(captureScript(*site));
    const long wanted = products.now() + 2;  // the hand-captured product and the next page's
    const std::uint64_t replies = window->socketReads();
    state.ResumeTiming();

    tb::StepFailure failure = runner.run(visit.steps);
    if (failure.line == 0 && !replied(*window, replies, 10s)) failure = {1, "wait reply", "no reply"};
    if (failure.line == 0) failure = runner.run(capture.steps);
    if (failure.line != 0) {
      state.SkipWithError(("step " + failure.step + ": " + failure.why).c_str());
      break;
    }
    if (!products.reaches(wanted, 20s)) {
      state.SkipWithError("the products were not stored");
      break;
    }
    state.PauseTiming();
    site.reset();
    state.ResumeTiming();
  }
  window->close();
}
BENCHMARK(BM_CaptureLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

size_t collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// The request bodies of the loop's five service calls, as the program's service client writes
// them (recorded at a server of the benchmark's own).
std::vector<std::string> serviceEnvelopes(const std::string& session, const HttpSite& site) {
  testing_support::RecordingServer recorder;
  testing_support::ScopedEndpoint endpoint(recorder.url());
  const std::string kettleAddress = site.host() + "/kettle.html";
  const std::string teapotAddress = site.host() + "/teapot.html";
  VdraServiceClient::getTemplateByURL(session, kettleAddress);
  VdraServiceClient::AddURLTemplate(kettleAddress, session, kTemplate);
  VdraServiceClient::AddProdData(kKettle.name, kKettle.description, site.url("/kettle.html"), "$1299.00",
                                 session, "", testing_support::productPicture(kKettle.name), "",
                                 "tax=;shipping=;coupon=;discount=;other=", "", "kettle",
                                 site.url(kKettle.picturePath));
  VdraServiceClient::getTemplateByURL(session, teapotAddress);
  VdraServiceClient::AddProdData(
      kTeapot.name, kTeapot.description, site.url("/teapot.html"), "$24.50", session,
      "Green Teapot\n$24.50\nHolds six cups of tea.", testing_support::productPicture(kTeapot.name), "",
      "tax=;shipping=;coupon=;discount=;other=", "", "", site.url(kTeapot.picturePath));
  std::vector<std::string> envelopes;
  for (const std::string& request : recorder.requests())
    envelopes.push_back(request.substr(request.find("\r\n\r\n") + 4));
  return envelopes;
}

// A loopback connection of the benchmark's own: the sending end and the accepted end.
struct Connection {
  int sender = -1;
  int receiver = -1;
  Connection() {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = testing_support::loopbackAddress();
    socklen_t length = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    ::listen(listener, 1);
    sender = testing_support::connectToLoopback(ntohs(address.sin_port));
    receiver = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    ::close(listener);
  }
  ~Connection() {
    ::close(sender);
    ::close(receiver);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Sends `message` and reads it whole at the other end (from a thread of its own, as a
  // listener reads while the plug-in writes).
  bool carry(const std::string& message, std::string& received) const {
    received.resize(message.size());
    std::thread reader([&] { ::recv(receiver, received.data(), received.size(), MSG_WAITALL); });
    const bool sent = testing_support::sendAll(sender, message);
    reader.join();
    return sent;
  }
};

void BM_LoopFloor(benchmark::State& state) {
  Programs& running = programs();
  if (!running.program) {
    state.SkipWithError("the programs did not start");
    return;
  }
  HttpSite site("127.0.0.2");
  offerProducts(site);
  const std::vector<std::string> envelopes = serviceEnvelopes(running.session, site);
  const std::string dump = (running.program->workFolder().parent_path() / "floor-page-recved.html").string();

  CURL* curl = curl_easy_init();
  curl_slist* headers = nullptr;
  for (const char* header : {"User-Agent: gSOAP/2.8", "Content-Type: text/xml; charset=utf-8",
                             "Connection: close", "SOAPAction: \"\"", "Expect:"}) {
    headers = curl_slist_append(headers, header);
  }
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  std::string body;
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  const auto get = [&](const std::string& url) {
    body.clear();
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    return curl_easy_perform(curl) == CURLE_OK;
  };
  const std::string endpoint = running.service->endpoint();
  const auto post = [&](const std::string& envelope) {
    body.clear();
    curl_easy_setopt(curl, CURLOPT_URL, endpoint.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, envelope.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(envelope.size()));
    return curl_easy_perform(curl) == CURLE_OK;
  };

  Connection connection;
  std::string received;
  const std::string tmplText =
      "pn^Blue Kettle|pnp^BODY[1]/DIV[2]/H1[1]|pd^A kettle that sings when the water boils.|"
      "pdp^BODY[1]/DIV[2]/P[1]|pp^$1,299.00|ppp^BODY[1]/DIV[2]/SPAN[1]|pimg^" +
      site.url(kKettle.picturePath) + "|pimgp^BODY[1]/DIV[2]/IMG[1]|pw^" + site.url("/kettle.html") +
      "|ptag^kettle";
  for (auto _ : state) {
    bool ok = true;
    // The two pages fetched, parsed by the visit, sent and taken in.
    for (const char* path : {"/kettle.html", "/teapot.html"}) {
      ok = ok && get(site.url(path));
      const auto dom = platform::html::Document::parse(body);
      const std::string message =
          Vdra::encodeWireMessage("PAGE", 1, site.url(path) + "\n" + dom->body()->outerHtml());
      ok = ok && connection.carry(message, received);
      std::ofstream(dump, std::ios::binary | std::ios::trunc) << received.substr(received.find('\n') + 1);
    }
    // The next page parsed again, as the template applier reads it.
    benchmark::DoNotOptimize(platform::html::Document::parse(received.substr(received.find('\n') + 1)).get());
    ok = ok && connection.carry(Vdra::encodeWireMessage("TMPL", 1, tmplText), received);
    for (const std::string& envelope : envelopes) ok = ok && post(envelope);
    for (const char* path : {kKettle.picturePath.c_str(), kTeapot.picturePath.c_str()})
      ok = ok && get(site.url(path));
    if (!ok) {
      state.SkipWithError("a floor step failed");
      break;
    }
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
}
BENCHMARK(BM_LoopFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
