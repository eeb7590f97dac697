// The capture pipeline end to end on loopback: a socket client speaking the plug-in protocol,
// the real listener and the five capture tasks, the real service client against an answering
// loopback service, and a window side that answers the capture questions on a thread of its
// own, as the GUI thread does.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "FakeWindowSide.h"
#include "LoopbackClient.h"
#include "LoopbackServer.h"
#include "SoapTexts.h"
#include "SanitizedBuild.h"
#include "TempFolder.h"
#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraTask.h"
#include "engine/core/VdraWindowMessages.h"
#include "engine/listener/VdWireReader.h"
#include "engine/listener/VdraCollectorTask.h"
#include "engine/core/VdraEngineGlobals.h"
#include "engine/startup/VdraEngineStartup.h"
#include "engine/core/VdraSession.h"
#include "platform/core/Paths.h"
#include "platform/core/Trace.h"
#include "Util/VdraDecimalText.h"

namespace {

using namespace std::chrono_literals;
using testing_support::LoopbackServer;

constexpr auto kPatience = 20s;  // how long an expected event may take before the test fails

// Waits until `done` holds or the patience runs out.
bool eventually(const std::function<bool()>& done, std::chrono::seconds patience = kPatience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// The text of the first element `name` in `xml`, or an empty text.
std::string elementText(const std::string& xml, const std::string& name) {
  const auto open = xml.find("<" + name + ">");
  if (open == std::string::npos) return {};
  const auto start = open + name.size() + 2;
  return xml.substr(start, xml.find("</" + name + ">", start) - start);
}

// The online service as far as the capture uses it: answers the template lookup with the
// templates a test stores per site, records every stored template and product, answers "ok"
// to the keep-alive unless told to fail.
class CaptureService {
 public:
  CaptureService() : server_([this](const LoopbackServer::Request& request) { return answer(request); }) {}

  std::string endpoint() const { return server_.url() + "/cgi-bin/varaveravudiv.cgi"; }

  void addTemplate(const std::string& xml) {
    std::lock_guard lock(mutex_);
    templates_.push_back(xml);
  }
  void failPing() {
    std::lock_guard lock(mutex_);
    pingFails_ = true;
  }
  // The bodies of the calls of `operation`, in order.
  std::vector<std::string> calls(const std::string& operation) const {
    std::vector<std::string> bodies;
    for (const auto& request : server_.requests()) {
      if (request.body.find("<ns2:" + operation + ">") != std::string::npos ||
          request.body.find("<ns2:" + operation + " ") != std::string::npos) {
        bodies.push_back(request.body);
      }
    }
    return bodies;
  }

 private:
  LoopbackServer::Response answer(const LoopbackServer::Request& request) {
    std::lock_guard lock(mutex_);
    const std::string& body = request.body;
    auto reply = [](const std::string& operation, const std::string& content) {
      return LoopbackServer::Response{
          200,
          testing_support::soapEnvelope("<ns2:" + operation + "Response>" + content + "</ns2:" + operation +
                                        "Response>"),
          {{"Content-Type", "text/xml; charset=utf-8"}}};
    };
    if (body.find("getTemplateByURL") != std::string::npos) {
      std::string results;
      for (const auto& xml : templates_) {
        results += "<pdv><url>" + elementText(body, "url") + "</url><urlTmpl>" +
                   VdraServiceClient::encodeDecimalText(xml, false) + "</urlTmpl></pdv>";
      }
      return reply("getTemplateByURL", "<getTemplateByURLResult>" + std::to_string(templates_.size()) +
                                           "</getTemplateByURLResult><Results>" + results + "</Results>");
    }
    if (body.find("vindping") != std::string::npos) {
      if (pingFails_) return {500, "", {}};
      return reply("vindping", "<response>ok</response>");
    }
    for (const char* operation : {"AddURLTemplate", "AddProdData"}) {
      if (body.find(operation) != std::string::npos) return reply(operation, "<response>1</response>");
    }
    return {500, "", {}};
  }

  mutable std::mutex mutex_;
  std::vector<std::string> templates_;  // guarded by mutex_
  bool pingFails_ = false;              // guarded by mutex_
  LoopbackServer server_;
};

// The main window's side of the capture questions, answered "Yes" unless a test says otherwise.
using testing_support::FakeWindowSide;
using Questions = FakeWindowSide::Questions;

// One plug-in connection.
class PluginClient {
 public:
  explicit PluginClient(std::uint16_t port) {
    fd_ = testing_support::connectToLoopback(port);
    connected_ = fd_ >= 0 && receive(Vdra::kWireGreeting.size(), kPatience) == Vdra::kWireGreeting;
  }
  ~PluginClient() {
    if (fd_ >= 0) ::close(fd_);
  }

  bool connected() const { return connected_; }
  void send(std::string_view command, std::uint16_t number, const std::string& body) {
    const std::string bytes = Vdra::encodeWireMessage(command, number, body);
    ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }
  void sendPage(std::uint16_t number, const std::string& url, const std::string& html) {
    send("PAGE", number, url + "\n" + html);
  }
  // Up to `count` bytes, as many as arrive within `patience`.
  std::string receive(std::size_t count, std::chrono::milliseconds patience) {
    std::string bytes;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (bytes.size() < count) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd fd{fd_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[64];
      const ssize_t n = ::recv(fd_, buffer, std::min(sizeof buffer, count - bytes.size()), 0);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

const char kPageUrl[] = "http://shop.example/phones/x.html?ref=1";
const char kPage[] =
    "<body><div>menu</div><div><h1>Super Phone</h1><p>Big screen</p><span>$1,299.00</span>"
    "<img src=\"IMAGE\"></div></body>";

std::string productTemplate() {
  return "<Data>\r\n<ProductName>\r\n/*body[1]/*div[2]/*h1[1]</ProductName>\r\n"
         "<ProductDescription0>\r\n/*body[1]/*div[2]/*p[1]</ProductDescription0>\r\n"
         "<Price>\r\n/*body[1]/*div[2]/*span[1]</Price>\r\n"
         "<ImageUrl>\r\n/*body[1]/*div[2]/*img[1]</ImageUrl>\r\n</Data>\r\n";
}

// Starts the engine's tasks against `service`, logged in, with capture on and `window` as the
// main window; returns the port the plug-in connects to.
std::uint16_t startCapture(const CaptureService& service, FakeWindowSide& window) {
  setenv("VDRA_SERVICE_ENDPOINT", service.endpoint().c_str(), 1);
  testing_support::writeFile(platform::mapPath("c:\\Program Files\\Vindara\\detector_keywords.ini"),
                             "[detector_port]\nport=0\n[keys]\nmatch=0\nnumber=0\n");
  Vdra::sessionState().set("session-1", "");
  Vdra::captureEnabled = true;
  Vdra::mainWindow = &window;
  Vdra::createEngineTasks();
  Vdra::VdraTask::startAll();
  return static_cast<Vdra::VdraCollectorTask*>(Vdra::VdraTask::find("Collector"))->handler()->listenPort();
}

class Pipeline : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) unsetenv(name);
    port = startCapture(service, window);
  }
  void TearDown() override {
    Vdra::shutdownEngine();
    Vdra::mainWindow = nullptr;
  }

  std::string page(const std::string& image) {
    std::string html = kPage;
    html.replace(html.find("IMAGE"), 5, image);
    return html;
  }

  CaptureService service;
  FakeWindowSide window{Questions::Yes};
  std::uint16_t port = 0;
};

TEST_F(Pipeline, PageThatATemplateFitsIsStoredAfterYes) {
  LoopbackServer images([](const LoopbackServer::Request&) {
    return LoopbackServer::Response{200, "\x89PNG" + std::string(60, '\x01'), {}};
  });
  service.addTemplate("<Data><ProductName>/*body[1]/*nav[1]</ProductName></Data>");  // no price
  service.addTemplate(productTemplate());
  PluginClient plugin(port);
  ASSERT_TRUE(plugin.connected());
  plugin.sendPage(7, kPageUrl, page(images.url() + "/a.png"));

  ASSERT_TRUE(eventually([&] { return service.calls("AddProdData").size() == 1; }));
  const std::string stored = service.calls("AddProdData")[0];
  EXPECT_EQ(elementText(stored, "pname"), "Super Phone");
  EXPECT_EQ(elementText(stored, "pprice"), "$1299.00");
  EXPECT_EQ(elementText(stored, "pdesc"), "Big screen");
  EXPECT_EQ(elementText(stored, "purl"), kPageUrl);
  EXPECT_EQ(elementText(stored, "guid"), "session-1");
  EXPECT_EQ(VdraServiceClient::decodeDecimalText(elementText(stored, "datatpl")),
            "Super Phone\nBig screen\n$1299.00");
  EXPECT_EQ(VdraServiceClient::decodeDecimalText(elementText(stored, "prod-image")).substr(0, 64),
            "\x89PNG" + std::string(60, '\x01'));
  EXPECT_EQ(elementText(stored, "imgUrl"), images.url() + "/a.png");

  const auto lookups = service.calls("getTemplateByURL");
  ASSERT_EQ(lookups.size(), 1u);
  EXPECT_EQ(elementText(lookups[0], "url"), "shop.example/phones/x.html");
  EXPECT_EQ(window.questions(Vdra::WM_CAPTURE_ASK_CONTENT), 1u);
  EXPECT_EQ(window.questions(Vdra::WM_CAPTURE_ASK_TEMPLATE), 0u);
  EXPECT_EQ(plugin.receive(Vdra::kWireReplySize, 200ms), "");  // no reply for a kept product
}

TEST_F(Pipeline, FailedImageFetchStoresTheProductWithoutImage) {
  LoopbackServer images([](const LoopbackServer::Request&) {
    return LoopbackServer::Response{404, "<html>missing</html>", {}};
  });
  service.addTemplate(productTemplate());
  PluginClient plugin(port);
  plugin.sendPage(1, kPageUrl, page(images.url() + "/a.png"));
  ASSERT_TRUE(eventually([&] { return service.calls("AddProdData").size() == 1; }));
  EXPECT_EQ(elementText(service.calls("AddProdData")[0], "prod-image"), "");
}

TEST_F(Pipeline, NoAnswerToTheKeepQuestionStoresNothing) {
  service.addTemplate(productTemplate());
  window.setQuestions(Questions::No);
  PluginClient plugin(port);
  plugin.sendPage(1, kPageUrl, page("a.png"));
  ASSERT_TRUE(eventually([&] { return window.questions(Vdra::WM_CAPTURE_ASK_CONTENT) == 1; }));
  // A second page asks again; had the first been stored, its store would come first.
  window.setQuestions(Questions::Yes);
  plugin.sendPage(2, kPageUrl, page("b.png"));
  ASSERT_TRUE(eventually([&] { return service.calls("AddProdData").size() == 1; }));
  EXPECT_EQ(elementText(service.calls("AddProdData")[0], "imgUrl"), "http://shop.example/phones/b.png");
}

TEST_F(Pipeline, YesToHandCaptureSendsTheReplyAndNoSendsNothing) {
  PluginClient plugin(port);
  window.setQuestions(Questions::No);
  plugin.sendPage(0x0102, kPageUrl, page("a.png"));
  ASSERT_TRUE(eventually([&] { return window.questions(Vdra::WM_CAPTURE_ASK_TEMPLATE) == 1; }));
  window.setQuestions(Questions::Yes);
  plugin.sendPage(0x0103, kPageUrl, page("a.png"));
  EXPECT_EQ(plugin.receive(Vdra::kWireReplySize, kPatience), std::string("\x01\x00\x00\x00\x03\x01Y", 7));
  EXPECT_EQ(window.questions(Vdra::WM_CAPTURE_ASK_CONTENT), 0u);
}

// What the publish popup's "Re-capture" does to the keep-product question it shows (the last one
// posted, held by the window): it asks for the bar's capture mode, before it answers "No".
void chooseRecapture(FakeWindowSide& window) {
  const auto posted = window.posted();
  const auto question = std::find_if(posted.rbegin(), posted.rend(), [](const auto& entry) {
    return entry.first == Vdra::WM_CAPTURE_ASK_CONTENT;
  });
  ASSERT_NE(question, posted.rend());
  auto* context = reinterpret_cast<Vdra::VdraContextMsg*>(question->second);
  platform::MutexLock lock(context->answerMutex);
  context->createTemplate = 1;
}

// At the keep-product question only "Re-capture" sends the reply that opens the bar's capture
// mode, and what it re-captures is not stored; "Save" and "Don't Save" send no reply.
TEST_F(Pipeline, OnlyRecaptureAtTheKeepQuestionSendsTheReply) {
  enum class Choice { DontSave, Save, Recapture };
  struct Case {
    Choice choice;
    const char* image;  // tells the stored products apart
  };
  const Case cases[] = {{Choice::DontSave, "a.png"},
                        {Choice::Save, "b.png"},
                        {Choice::Recapture, "c.png"},
                        {Choice::Save, "d.png"}};
  service.addTemplate(productTemplate());
  window.setQuestions(Questions::Hold);
  std::vector<std::unique_ptr<PluginClient>> plugins;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    plugins.push_back(std::make_unique<PluginClient>(port));
    ASSERT_TRUE(plugins.back()->connected());
    plugins.back()->sendPage(static_cast<std::uint16_t>(i + 1), kPageUrl, page(cases[i].image));
    ASSERT_TRUE(eventually([&] { return window.heldCount() == 1; })) << i;
    if (cases[i].choice == Choice::Recapture) chooseRecapture(window);
    window.answerHeld(cases[i].choice == Choice::Save);
  }

  // The Router gives the connections back in the order of the answers, and the one of a kept
  // product before its store: once the re-captured page's reply and the last store are there,
  // any reply for the other pages would be too.
  EXPECT_EQ(plugins[2]->receive(Vdra::kWireReplySize, kPatience), Vdra::encodeWireReply(3));
  const auto storedImages = [&] {
    std::vector<std::string> images;
    for (const std::string& call : service.calls("AddProdData"))
      images.push_back(elementText(call, "imgUrl"));
    return images;
  };
  ASSERT_TRUE(eventually([&] { return storedImages().size() == 2; }));
  EXPECT_EQ(storedImages(), (std::vector<std::string>{"http://shop.example/phones/b.png",
                                                      "http://shop.example/phones/d.png"}));
  for (const std::size_t i : {0u, 1u, 3u})
    EXPECT_EQ(plugins[i]->receive(Vdra::kWireReplySize, 100ms), "") << i;
}

TEST_F(Pipeline, PageLeftBeforeTheAnswerGetsNoReply) {
  PluginClient plugin(port);
  window.setQuestions(Questions::Hold);
  plugin.sendPage(5, kPageUrl, page("a.png"));
  ASSERT_TRUE(eventually([&] { return window.heldCount() == 1; }));
  std::atomic<bool> pendTaken{false};
  platform::setTraceSink([&pendTaken](std::string_view line) {
    if (line == "page seq: 6\n") pendTaken = true;
  });
  plugin.send("PEND", 6, "");
  const bool taken = eventually([&] { return pendTaken.load(); });  // the listener has the PEND
  platform::setTraceSink({});
  ASSERT_TRUE(taken);
  window.setQuestions(Questions::Yes);
  window.answerHeld(true);
  plugin.sendPage(8, kPageUrl, page("a.png"));
  EXPECT_EQ(plugin.receive(Vdra::kWireReplySize, kPatience), std::string("\x01\x00\x00\x00\x08\x00Y", 7));
}

TEST_F(Pipeline, HandMadeTemplateIsStoredWithItsProductWithoutAQuestion) {
  PluginClient plugin(port);
  plugin.sendPage(1, kPageUrl, page("a.png"));
  ASSERT_TRUE(eventually([&] { return window.questions(Vdra::WM_CAPTURE_ASK_TEMPLATE) == 1; }));
  plugin.send("TMPL", 2,
              "pw^http://shop.example/phones/y.html?q=2|pn^Phone Y|pp^1,099.00|pt^5.00|"
              "pnp^BODY[1]/DIV[2]/H1[1]|ppp^BODY[1]/DIV[2]/SPAN[1]");
  ASSERT_TRUE(eventually([&] { return service.calls("AddProdData").size() == 1; }));
  const auto templates = service.calls("AddURLTemplate");
  ASSERT_EQ(templates.size(), 1u);
  EXPECT_EQ(elementText(templates[0], "url"), "shop.example/phones/y.html");
  EXPECT_EQ(VdraServiceClient::decodeDecimalText(elementText(templates[0], "urltpl")),
            "<Data>\r\n<ProductName>\r\n/*body[1]/*div[2]/*h1[1]</ProductName>\r\n"
            "<Price>\r\n/*body[1]/*div[2]/*span[1]</Price>\r\n</Data>\r\n");
  const std::string stored = service.calls("AddProdData")[0];
  EXPECT_EQ(elementText(stored, "pname"), "Phone Y");
  EXPECT_EQ(elementText(stored, "pprice"), "1099.00");
  EXPECT_EQ(elementText(stored, "other-data"), "tax=5.00;shipping=;coupon=;discount=;other=");
  EXPECT_EQ(window.questions(Vdra::WM_CAPTURE_ASK_TEMPLATE), 1u);  // only the page's
  EXPECT_EQ(window.questions(Vdra::WM_CAPTURE_ASK_CONTENT), 0u);
}

TEST_F(Pipeline, LoggedOutPagesAreNotCapturedAndTheStagesPassThrough) {
  Vdra::sessionState().clear();
  PluginClient plugin(port);
  plugin.sendPage(3, kPageUrl, page("a.png"));  // a logged-out page is refused by the intake
  plugin.send("TMPL", 2, "pw^http://shop.example/p.html|pn^Phone|pp^9|pnp^BODY[1]/H1[1]");
  // The connection's messages are taken in order: once the template's refusal is shown, the
  // page before it has been refused too.
  ASSERT_TRUE(eventually([&] {
    const auto notices = window.notices();
    return notices.size() == 1 && notices[0] == "Please login or enable capture";
  }));
  EXPECT_TRUE(service.calls("AddURLTemplate").empty());
  EXPECT_TRUE(service.calls("AddProdData").empty());
  EXPECT_TRUE(service.calls("getTemplateByURL").empty());
}

TEST_F(Pipeline, KeepAliveReportsTheServicesAnswer) {
  for (const bool fails : {false, true}) {
    if (fails) service.failPing();
    Vdra::VdraMsgPtr ping(new Vdra::VdraNetTimerMsg(Vdra::PING));
    ASSERT_EQ(Vdra::VdraTask::find("NetworkInterface")->post(ping.get()), 1);
    const std::uintptr_t expected = fails ? 1 : 0;
    EXPECT_TRUE(eventually([&] {
      for (const auto& [message, wParam] : window.posted()) {
        if (message == Vdra::WM_PING_RESULT && wParam == expected) return true;
      }
      return false;
    })) << fails;
  }
  EXPECT_EQ(elementText(service.calls("vindping")[0], "userid"), "session-1");
}

// While the user leaves a question open, pages keep coming: far more than the queues hold. No
// task may end up waiting on another that waits on it.
TEST_F(Pipeline, ManyPagesWhileAQuestionIsOpenDoNotJamThePipeline) {
  constexpr int kPages = 40;
  window.setQuestions(Questions::Hold);
  std::vector<std::unique_ptr<PluginClient>> plugins;
  for (int i = 0; i < kPages; ++i) {
    plugins.push_back(std::make_unique<PluginClient>(port));
    ASSERT_TRUE(plugins.back()->connected());
    plugins.back()->sendPage(static_cast<std::uint16_t>(i + 1), kPageUrl, page("a.png"));
  }
  ASSERT_TRUE(eventually([&] { return service.calls("getTemplateByURL").size() == kPages; }));
  ASSERT_TRUE(eventually([&] { return window.heldCount() == 1; }));
  window.setQuestions(Questions::Yes);
  window.answerHeld(true);
  for (int i = 0; i < kPages; ++i) {
    const auto number = static_cast<std::uint16_t>(i + 1);
    EXPECT_EQ(plugins[i]->receive(Vdra::kWireReplySize, kPatience), Vdra::encodeWireReply(number)) << i;
  }
}

// A page nested tens of thousands of levels deep is captured like the same page cut at the depth
// cap; one nested a million levels deep (11 MB) like its first 8 MiB, the part of a page the
// Router parses: that part holds the name, the price and the deep text, but not the tail.
TEST_F(Pipeline, DeeplyNestedPageGivesTheAnswerOfThePageCutAtTheCap) {
  service.addTemplate(
      "<Data><ProductName>/*body[1]/*h1[1]</ProductName><Price>/*body[1]/*span[1]</Price>"
      "<ProductDescription0>/*body[1]/*div[1]</ProductDescription0>"
      "<ProductDescription1>/*body[1]/*p[1]</ProductDescription1></Data>");
  auto nested = [](std::size_t levels) {
    std::string html = "<body><h1>Super Phone</h1><span>$1,299.00</span>";
    html.reserve(html.size() + levels * 11 + 32);
    for (std::size_t i = 0; i < levels; ++i) html += "<div>";
    html += "deep";
    for (std::size_t i = 0; i < levels; ++i) html += "</div>";
    return html + "<p>tail</p></body>";
  };
  // A parse of 8 MiB with a million elements takes seconds, many more in the sanitizer builds.
  constexpr auto kParsePatience = std::chrono::seconds(240);
  auto storedFor = [&](const std::string& html) {
    const std::size_t before = service.calls("AddProdData").size();
    PluginClient plugin(port);
    EXPECT_TRUE(plugin.connected());
    plugin.sendPage(1, kPageUrl, html);
    EXPECT_TRUE(
        eventually([&] { return service.calls("AddProdData").size() == before + 1; }, kParsePatience));
    const auto stored = service.calls("AddProdData");
    return stored.size() > before ? stored[before] : std::string();
  };

  const std::string deep = storedFor(nested(50000));
  const std::string cut = storedFor(nested(510));  // 510 levels below BODY reach the cap of 512
  for (const char* field : {"pname", "pprice", "pdesc", "datatpl"}) {
    EXPECT_EQ(elementText(deep, field), elementText(cut, field)) << field;
  }
  EXPECT_EQ(elementText(cut, "pdesc"), "deep&#xA;tail");

  // The million levels (8 MiB past the cap) show the program lives; the sanitizer builds take
  // minutes for them and check the 50,000 above.
  if (testing_support::kSanitizedBuild) return;
  const std::string deepest = storedFor(nested(1000000));
  EXPECT_EQ(elementText(deepest, "pname"), "Super Phone");
  EXPECT_EQ(elementText(deepest, "pprice"), "$1299.00");
  EXPECT_EQ(elementText(deepest, "pdesc"), "deep&#xA;");
}

}  // namespace

// A context that the shut-down drops gives its connection back without the reply, also when the
// user had just asked to re-capture: the bar would open for a capture that can no longer be taken.
TEST(PipelineShutDown, DroppedRecaptureSendsNoReply) {
  CaptureService service;
  service.addTemplate(productTemplate());
  FakeWindowSide window(Questions::Hold);
  const auto port = startCapture(service, window);
  PluginClient plugin(port);
  plugin.sendPage(1, kPageUrl, kPage);
  const bool asked = eventually([&] { return window.heldCount() == 1; });
  if (asked) chooseRecapture(window);
  // The question is still open: the UserInterface task's stop answers it "No" and finds the
  // Router stopped, so the context is dropped.
  Vdra::shutdownEngine();
  Vdra::mainWindow = nullptr;
  ASSERT_TRUE(asked);
  EXPECT_EQ(plugin.receive(Vdra::kWireReplySize, 200ms), "");
}

// Shut-down while questions are open, or when they cannot be handed over, ends at once; the
// questions count as answered "No".
TEST(PipelineShutDown, EndsWithAQuestionOpenOrRefused) {
  for (const auto policy : {Questions::Hold, Questions::RefuseHandOver}) {
    CaptureService service;
    FakeWindowSide window(policy);
    const auto port = startCapture(service, window);
    {
      PluginClient plugin(port);
      plugin.sendPage(1, kPageUrl, "<body>x</body>");
      plugin.sendPage(1, kPageUrl, "<body>x</body>");
      ASSERT_TRUE(eventually([&] { return window.questions(Vdra::WM_CAPTURE_ASK_TEMPLATE) >= 1; }));
      if (policy == Questions::RefuseHandOver) {
        ASSERT_TRUE(eventually([&] { return window.questions(Vdra::WM_CAPTURE_ASK_TEMPLATE) == 2; }));
        EXPECT_EQ(plugin.receive(Vdra::kWireReplySize, 200ms), "");
      }
      Vdra::shutdownEngine();
      Vdra::mainWindow = nullptr;
    }
  }
}
