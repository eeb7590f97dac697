// The plug-in listener on loopback: a client speaking the wire protocol against the real
// Collector task, with a recording Router task and a recording main window.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "ListenerFixture.h"
#include "SanitizedBuild.h"
#include "TempFolder.h"
#include "engine/core/VdraWindowMessages.h"
#include "engine/listener/VdraCollectorTask.h"
#include "engine/listener/VdraSocketHelper.h"
#include "engine/listener/VdWireReader.h"
#include "engine/core/VdraEngineGlobals.h"
#include "engine/startup/VdraEngineStartup.h"
#include "engine/core/VdraSession.h"
#include "platform/core/FileStamp.h"
#include "platform/core/Paths.h"
#include "platform/net/SocketHandler.h"

namespace {

using namespace listener_test;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

const std::string kPage = "http://shop.example/item?id=7\n<html><b>Phone</b> $19.99</html>";

void setLoggedIn(bool loggedIn) { Vdra::sessionState().set(loggedIn ? "session-1" : "", ""); }

void writeKeywords(const std::string& keys) {
  writeFile(platform::installRoot() / "detector_keywords.ini", "[detector_port]\nport=0\n[keys]\n" + keys);
}

// The main program's end of `client`'s connection, found among the process's descriptors.
int serverSideOf(const PluginClient& client) {
  sockaddr_storage local{};
  socklen_t localSize = sizeof local;
  if (::getsockname(client.fd(), reinterpret_cast<sockaddr*>(&local), &localSize) != 0) return -1;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::stoi(entry.path().filename().string());
    sockaddr_storage peer{};
    socklen_t peerSize = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0 && peerSize == localSize &&
        std::memcmp(&peer, &local, localSize) == 0)
      return fd;
  }
  return -1;
}

// Writes to `fd` until the connection, whose reading end `peer` reads nothing, holds no more: the
// next send has to wait for room.
void fillSendBuffer(int fd, int peer) {
  const int small = 4096;
  ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  ::setsockopt(peer, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);  // no growing receive window
  const std::string chunk(4096, 'x');
  pollfd room{fd, POLLOUT, 0};
  do {
    // Smaller and smaller pieces, down to one byte: a short reply must not fit either.
    for (std::size_t piece = chunk.size(); piece > 0; piece /= 2)
      while (::send(fd, chunk.data(), piece, MSG_DONTWAIT | MSG_NOSIGNAL) > 0) {
      }
  } while (::poll(&room, 1, 200) > 0);
}

// The engine's Collector with a recording Router, a logged-in user, capture on and a recording
// main window; page-recved.html lands in a folder of the test's own.
class ListenerTest : public testing::Test {
 protected:
  void SetUp() override {
    writeKeywords("match=0\nnumber=0\n");
    std::filesystem::remove(platform::dataFolder() / "block_websites.lst");
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    setLoggedIn(true);
    Vdra::captureEnabled = true;
    Vdra::mainWindow = &window_;
    router_ = Vdra::VdraTask::create<FakeRouter>();
    // The Collector alone: the engine's own Router would take the recording one's name.
    Vdra::VdraTask::create<Vdra::VdraCollectorTask>();
    Vdra::VdraTask::startAll();
    collector_ = static_cast<Vdra::VdraCollectorTask*>(Vdra::VdraTask::find("Collector"));
    port_ = collector_->handler()->listenPort();
  }

  void TearDown() override {
    Vdra::shutdownEngine();
    Vdra::mainWindow = nullptr;
    Vdra::captureEnabled = false;
    setLoggedIn(false);
    std::filesystem::current_path(previousFolder_);
  }

  // A connected client whose greeting was read.
  std::unique_ptr<PluginClient> connect() {
    auto client = std::make_unique<PluginClient>(port_);
    EXPECT_TRUE(client->connected());
    EXPECT_EQ(client->read(Vdra::kWireGreeting.size()), Vdra::kWireGreeting);
    return client;
  }

  // Returns once every message the client sent before has been handled: a SRCH with a marker
  // number, whose header is read only after them.
  void sync(PluginClient& client) {
    const std::uint16_t marker = nextMarker_++;
    client.sendMessage("SRCH", marker, "");
    ASSERT_TRUE(trace_.waitFor("date range id: " + std::to_string(marker) + "\n"));
  }

  TraceLog trace_;
  TempFolder folder_;
  std::filesystem::path previousFolder_;
  FakeWindowSide window_;
  FakeRouter* router_ = nullptr;
  Vdra::VdraCollectorTask* collector_ = nullptr;
  std::uint16_t port_ = 0;
  std::uint16_t nextMarker_ = 40000;
};

TEST_F(ListenerTest, GreetsEveryConnectionOnceAndWritesThePortFile) {
  auto first = connect();
  auto second = connect();
  EXPECT_TRUE(first->quietFor(100ms));
  EXPECT_TRUE(second->quietFor(0ms));
  EXPECT_EQ(readFile(platform::installRoot() / "detector_port.ini"), "0\n");
}

TEST_F(ListenerTest, PageBecomesACaptureContextWithAConnectionReference) {
  auto client = connect();
  client->sendMessage("PAGE", 12, kPage);
  ASSERT_TRUE(router_->waitForContexts(1));
  Vdra::VdraContextMsg* context = router_->context(0);
  EXPECT_EQ(context->state, Vdra::PAGE_RECEIVED);
  EXPECT_EQ(context->pageUrl, "http://shop.example/item?id=7");
  EXPECT_EQ(context->siteAddress, "shop.example/item");
  EXPECT_EQ(context->host, "shop.example");
  EXPECT_EQ(context->pageHtml, "<html><b>Phone</b> $19.99</html>");
  EXPECT_EQ(context->pageNumber, 12);
  EXPECT_EQ(context->createTemplate, 0);
  ASSERT_NE(context->socketHelper, nullptr);
  EXPECT_EQ(context->socketHelper->count(), 1);

  const auto dump = folder_ / "page-recved.html";
  EXPECT_EQ(readFile(dump), "<html><b>Phone</b> $19.99</html>");
  struct stat info {};
  ASSERT_EQ(::stat(dump.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ListenerTest, MessageSplitAtEveryOffsetIsReassembled) {
  auto client = connect();
  const std::string message = Vdra::encodeWireMessage("PAGE", 1, kPage);
  for (std::size_t cut = 1; cut < message.size(); ++cut) {
    std::string numbered = message;
    numbered[4] = static_cast<char>(cut);  // page number = cut
    client->send(numbered.substr(0, cut));
    std::this_thread::sleep_for(2ms);  // the two pieces arrive in separate reads
    client->send(numbered.substr(cut));
    ASSERT_TRUE(router_->waitForContexts(cut)) << "cut at " << cut;
    Vdra::VdraContextMsg* context = router_->context(cut - 1);
    EXPECT_EQ(context->pageNumber, cut);
    EXPECT_EQ(context->pageUrl, "http://shop.example/item?id=7") << "cut at " << cut;
    EXPECT_EQ(context->pageHtml, "<html><b>Phone</b> $19.99</html>") << "cut at " << cut;
  }
}

TEST_F(ListenerTest, SeveralMessagesInOneSegment) {
  auto client = connect();
  client->send(Vdra::encodeWireMessage("PEND", 7, "") + Vdra::encodeWireMessage("PAGE", 8, kPage) +
               Vdra::encodeWireMessage("SRCH", 3, "mp3 player") + Vdra::encodeWireMessage("PAGE", 9, kPage));
  ASSERT_TRUE(router_->waitForContexts(2));
  EXPECT_EQ(router_->context(0)->pageNumber, 8);
  EXPECT_EQ(router_->context(1)->pageNumber, 9);
  ASSERT_TRUE(window_.waitForSend("mp3 player"));
  EXPECT_EQ(router_->context(0)->socketHelper, router_->context(1)->socketHelper);
  EXPECT_EQ(router_->context(1)->socketHelper->count(), 2);
}

TEST_F(ListenerTest, TwoConnectionsInterleavedStaySeparate) {
  auto first = connect();
  auto second = connect();
  const std::string a = Vdra::encodeWireMessage("PAGE", 1, "http://a.example/\nAAAA");
  const std::string b = Vdra::encodeWireMessage("PAGE", 2, "http://b.example/\nBBBB");
  for (std::size_t i = 0; i < a.size(); i += 5) {
    first->send(a.substr(i, 5));
    second->send(b.substr(i, 5));
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(router_->waitForContexts(2));
  for (std::size_t i = 0; i < 2; ++i) {
    Vdra::VdraContextMsg* context = router_->context(i);
    EXPECT_EQ(context->pageHtml, context->pageNumber == 1 ? "AAAA" : "BBBB");
    EXPECT_EQ(context->host, context->pageNumber == 1 ? "a.example" : "b.example");
  }
  EXPECT_NE(router_->context(0)->socketHelper, router_->context(1)->socketHelper);
}

TEST_F(ListenerTest, ReplyOnlyForTheCurrentPageOfALiveConnection) {
  auto client = connect();
  client->sendMessage("PAGE", 5, kPage);
  ASSERT_TRUE(router_->waitForContexts(1));
  EXPECT_TRUE(router_->context(0)->socketHelper->isPageCurrent(5));
  router_->giveBack(0, true);
  EXPECT_EQ(client->read(7), std::string("\x01\x00\x00\x00\x05\x00\x59", 7));

  // A PEND makes page 6 stale: neither current nor answered.
  client->sendMessage("PAGE", 6, kPage);
  ASSERT_TRUE(router_->waitForContexts(2));
  client->sendMessage("PEND", 7, "");
  sync(*client);
  Vdra::VdraSocketHelper* helper = router_->context(1)->socketHelper;
  EXPECT_FALSE(helper->isPageCurrent(6));
  EXPECT_TRUE(helper->isPageCurrent(7));
  router_->giveBack(1, true);
  EXPECT_TRUE(client->quietFor(200ms));

  // A SRCH sets the date range only: the page stays current.
  client->sendMessage("PAGE", 0x1234, kPage);
  client->sendMessage("SRCH", 3, "tv");
  ASSERT_TRUE(window_.waitForSend("tv"));
  ASSERT_TRUE(router_->waitForContexts(3));
  EXPECT_TRUE(router_->context(2)->socketHelper->isPageCurrent(0x1234));
  router_->giveBack(2, true);
  EXPECT_EQ(client->read(7), std::string("\x01\x00\x00\x00\x34\x12\x59", 7));

  // After the plug-in closed the connection nothing is asked or sent; the helper goes once.
  client->sendMessage("PAGE", 9, kPage);
  ASSERT_TRUE(router_->waitForContexts(4));
  client->close();
  ASSERT_TRUE(trace_.waitFor("OnDelete\n"));
  helper = router_->context(3)->socketHelper;
  EXPECT_FALSE(helper->isPageCurrent(9));
  EXPECT_EQ(trace_.count("VdraSocketHelper destroyed\n"), 0);
  router_->giveBack(3, true);
  EXPECT_EQ(trace_.count("VdraSocketHelper destroyed\n"), 1);
  EXPECT_EQ(trace_.count("connection reset: recv=0\n"), 1);
}

TEST_F(ListenerTest, OtherConnectionsAreServedWhileAReplyWaitsForRoom) {
  auto stuck = connect();
  auto other = connect();
  stuck->sendMessage("PAGE", 5, kPage);
  ASSERT_TRUE(router_->waitForContexts(1));
  // The plug-in reads nothing more and its connection is full: the reply has to wait.
  const int serverFd = serverSideOf(*stuck);
  ASSERT_GE(serverFd, 0);
  fillSendBuffer(serverFd, stuck->fd());
  std::atomic<bool> replyDone{false};
  std::thread routerThread([&] {
    router_->giveBack(0, true);
    replyDone = true;
  });
  ASSERT_TRUE(trace_.waitFor("capture reply sending\n"));

  // The connection goes while the reply waits; the Collector carries on with the other one.
  stuck->shutdownSending();
  ASSERT_TRUE(trace_.waitFor("connection reset: recv=0\n"));
  other->sendMessage("PAGE", 6, kPage);
  ASSERT_TRUE(router_->waitForContexts(2));
  EXPECT_FALSE(replyDone);

  routerThread.join();
  EXPECT_EQ(trace_.count("capture reply not sent\n"), 1);
  EXPECT_EQ(trace_.count("VdraSocketHelper destroyed\n"), 1);
}

TEST_F(ListenerTest, SearchRaisesTheWindowAndHandsOverKeywordAndDateRange) {
  auto client = connect();
  client->sendMessage("SRCH", 3, "mp3 player");
  ASSERT_TRUE(window_.waitForSend("mp3 player"));
  const auto sends = window_.sends();
  EXPECT_EQ(sends[0].message, Vdra::WM_DETECTOR_SEARCH);
  EXPECT_EQ(sends[0].lParam, 3);
  EXPECT_GE(window_.raises(), 1);

  setLoggedIn(false);  // logged out: dropped
  client->sendMessage("SRCH", 2, "dropped");
  sync(*client);
  for (const auto& s : window_.sends()) EXPECT_NE(s.text, "dropped");
}

TEST_F(ListenerTest, ShutDownReleasesASearchWaitingOnTheWindow) {
  window_.setBlockSends(true);
  auto client = connect();
  client->sendMessage("SRCH", 1, "blocked");
  ASSERT_TRUE(window_.waitForSend("blocked"));
  auto stopped = std::async(std::launch::async, [] { Vdra::shutdownEngine(); });
  const bool ended = stopped.wait_for(10s) == std::future_status::ready;
  if (!ended) window_.beginShutDown();  // do not hang the test program
  EXPECT_TRUE(ended);
  stopped.get();
}

struct PageCheckCase {
  const char* what;
  bool loggedIn;
  bool capture;
  const char* blockList;
  const char* keywords;
  const char* page;
  bool accepted;
};

const PageCheckCase kPageChecks[] = {
    {"all checks pass", true, true, "", "match=2\nnumber=3\nkey1=Phone\nkey2=price: $\nkey3=Cart\n",
     "http://shop.example/\n<b>Phone</b> $19.99", true},
    {"logged out", false, true, "", "match=0\nnumber=0\n", "http://shop.example/\nx", false},
    {"capture off", true, false, "", "match=0\nnumber=0\n", "http://shop.example/\nx", false},
    {"blocked domain", true, true, "number=1\nwebsite1=example.com\n", "match=0\nnumber=0\n",
     "http://www.shop.example.com/a\nx", false},
    {"too few keywords", true, true, "", "match=2\nnumber=2\nkey1=Phone\nkey2=Cart\n",
     "http://shop.example/\n<b>Phone</b> cart", false},
    {"missing match key", true, true, "", "number=0\n", "http://shop.example/\nx", false},
    {"missing keyword key", true, true, "", "match=0\nnumber=2\nkey1=x\n", "http://shop.example/\nx", false},
    {"invalid pattern skipped", true, true, "", "match=1\nnumber=2\nkey1=(\nkey2=x\n",
     "http://shop.example/\nx", true},
    {"empty html", true, true, "", "match=0\nnumber=0\n", "http://shop.example/\n", false},
    {"no address", true, true, "", "match=0\nnumber=0\n", "<html>", false},
};

TEST_F(ListenerTest, PageChecks) {
  auto client = connect();
  std::size_t expected = 0;
  for (const auto& c : kPageChecks) {
    setLoggedIn(c.loggedIn);
    Vdra::captureEnabled = c.capture;
    writeFile(platform::dataFolder() / "block_websites.lst", c.blockList);
    writeKeywords(c.keywords);
    client->sendMessage("PAGE", 1, c.page);
    sync(*client);
    expected += c.accepted ? 1 : 0;
    // The Router takes contexts on its own thread: wait for an accepted page to arrive there.
    EXPECT_TRUE(router_->waitForContexts(expected)) << c.what;
    EXPECT_EQ(router_->received(), expected) << c.what;
  }
  EXPECT_EQ(trace_.count("not enough matches\n"), 1);
}

// Returns once `file` was last written a second or more ago: from then on the listener may keep
// what it made of the file, so the next edit must be seen by its stamp alone.
void waitUntilSettled(const std::filesystem::path& file) {
  using platform::FileStamp;
  while (!FileStamp::of(file).unchangedSince(FileStamp::of(file, FileStamp::Clock::now()))) {
    std::this_thread::sleep_for(20ms);
  }
}

// Replaces `file` whole, as an editor saving it does: another file under the same name.
void replaceWithAnother(const std::filesystem::path& file, const std::string& bytes) {
  writeFile(file.string() + ".new", bytes);
  std::filesystem::rename(file.string() + ".new", file);
}

struct SettingsEditCase {
  const char* what;
  bool settleFirst;  // the files are left alone for a second before the edit
  std::function<void()> edit;
  bool accepted;  // the next page
};

TEST_F(ListenerTest, SettingsEditedOnDiskTakeEffectWithTheNextPage) {
  const auto keywords = platform::installRoot() / "detector_keywords.ini";
  const auto blockList = platform::dataFolder() / "block_websites.lst";
  const std::string found = "match=1\nnumber=1\nkey1=Phone\n";
  const std::string notFound = "match=1\nnumber=1\nkey1=Apple\n";  // the same size
  const std::string blocking = "number=1\nwebsite1=shop.example\n";
  const std::string other = "number=1\nwebsite1=shop.exampl_\n";  // the same size
  // Each settled step edits a file that the listener read a second or more after its last write.
  const SettingsEditCase cases[] = {
      {"keyword edited in place", true, [&] { writeKeywords(notFound); }, false},
      {"keyword edited back within the same second", false, [&] { writeKeywords(found); }, true},
      {"site blocked", false, [&] { writeFile(blockList, blocking); }, false},
      {"block list edited in place", true, [&] { writeFile(blockList, other); }, true},
      {"keyword file replaced by another", false,
       [&] { replaceWithAnother(keywords, "[keys]\n" + notFound); }, false},
      {"keyword file replaced again within the same second", false,
       [&] { replaceWithAnother(keywords, "[keys]\n" + found); }, true},
      {"block list replaced by another", true, [&] { replaceWithAnother(blockList, blocking); }, false},
      {"block list missing", false, [&] { std::filesystem::remove(blockList); }, true},
      {"keyword file missing", false, [&] { std::filesystem::remove(keywords); }, false},
      {"a folder in the keyword file's place", false, [&] { std::filesystem::create_directory(keywords); },
       false},
      {"keyword file back", false,
       [&] {
         std::filesystem::remove(keywords);
         writeKeywords(found);
       },
       true},
  };
  writeKeywords(found);
  auto client = connect();
  std::size_t expected = 0;
  bool accepted = true;
  const auto sendPage = [&](const char* what) {
    client->sendMessage("PAGE", 1, "http://shop.example/\n<b>Phone</b>");
    sync(*client);
    expected += accepted ? 1 : 0;
    EXPECT_TRUE(router_->waitForContexts(expected)) << what;
    EXPECT_EQ(router_->received(), expected) << what;
  };
  for (const auto& c : cases) {
    if (c.settleFirst) {
      waitUntilSettled(keywords);
      waitUntilSettled(blockList);
      sendPage("before the edit");  // what the listener keeps is now read from the settled files
    }
    c.edit();
    accepted = c.accepted;
    sendPage(c.what);
  }
}

TEST_F(ListenerTest, EmptyPageRewritesTheDumpAndIsRefused) {
  auto client = connect();
  writeFile(folder_ / "page-recved.html", "old page");
  client->sendMessage("PAGE", 1, "");
  sync(*client);
  EXPECT_EQ(readFile(folder_ / "page-recved.html"), "");
  EXPECT_EQ(router_->received(), 0u);
}

TEST_F(ListenerTest, EveryPageReplacesTheWholeDump) {
  auto client = connect();
  const std::string pages[] = {"<html>" + std::string(100000, 'x') + "</html>", "<p>short</p>",
                               "<html>longer again</html>"};
  for (const std::string& html : pages) {
    client->sendMessage("PAGE", 1, "http://shop.example/\n" + html);
    sync(*client);
    EXPECT_EQ(readFile(folder_ / "page-recved.html"), html);
  }
  ASSERT_TRUE(router_->waitForContexts(3));  // none left in flight at the end
}

// Each message overwrites the field that the last one of its command filled: a shorter one must
// leave nothing of the longer one behind, whether its body came in one read or in several.
TEST_F(ListenerTest, AShorterMessageKeepsNothingOfTheLongerOneBefore) {
  writeKeywords("match=0\nnumber=0\n");
  auto client = connect();
  const std::string longHtml = "<html>" + std::string(200000, 'L') + "</html>";
  client->sendMessage("PAGE", 1, "http://shop.example/long\n" + longHtml);
  client->sendMessage("TMPL", 1, "pn^" + std::string(100000, 'T'));
  client->sendMessage("SRCH", 1, std::string(50000, 'S'));
  ASSERT_TRUE(router_->waitForContexts(2));

  const std::string page = Vdra::encodeWireMessage("PAGE", 2, "http://shop.example/short\n<p>short</p>");
  client->send(page.substr(0, 40));  // the address and the start of the HTML in one read
  std::this_thread::sleep_for(5ms);
  client->send(page.substr(40));
  client->sendMessage("TMPL", 2, "pn^Phone");
  client->sendMessage("SRCH", 2, "tv");
  ASSERT_TRUE(window_.waitForSend("tv"));
  ASSERT_TRUE(router_->waitForContexts(4));
  EXPECT_EQ(router_->context(2)->pageHtml, "<p>short</p>");
  EXPECT_EQ(readFile(folder_ / "page-recved.html"), "<p>short</p>");
  EXPECT_EQ(router_->context(3)->productName, "Phone");
  EXPECT_EQ(router_->context(3)->pageHtml, "<p>short</p>");  // the template's page is the last PAGE
}

// page-recved.html is rewritten in place only when it is plainly the program's own file; whatever
// else stands under its name is replaced by a new file, and nothing is written through it.
TEST_F(ListenerTest, ThePageFileIsNeverWrittenThroughAnotherName) {
  const auto dump = folder_ / "page-recved.html";
  const auto elsewhere = folder_ / "elsewhere.txt";
  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"own file, readable by others, longer than the page",
       [&] {
         writeFile(dump, std::string(5000, 'o'));
         ::chmod(dump.c_str(), 0644);
       }},
      {"symbolic link", [&] { std::filesystem::create_symlink(elsewhere, dump); }},
      {"second name of another file", [&] { std::filesystem::create_hard_link(elsewhere, dump); }},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(dump.c_str(), 0600), 0); }},
  };
  auto client = connect();
  for (const Case& c : cases) {
    std::filesystem::remove(dump);
    writeFile(elsewhere, "keep me");
    c.plant();
    client->sendMessage("PAGE", 1, kPage);
    sync(*client);
    EXPECT_EQ(readFile(dump), "<html><b>Phone</b> $19.99</html>") << c.what;
    EXPECT_EQ(readFile(elsewhere), "keep me") << c.what;
    struct stat info {};
    ASSERT_EQ(::lstat(dump.c_str(), &info), 0) << c.what;
    EXPECT_TRUE(S_ISREG(info.st_mode)) << c.what;
    EXPECT_EQ(info.st_mode & 0777, 0600u) << c.what;
    EXPECT_EQ(info.st_nlink, 1u) << c.what;
  }
  // Every page's context reaches the router before the engine stops: one still queued at the stop
  // would keep its connection's reference.
  EXPECT_TRUE(router_->waitForContexts(std::size(cases)));
}

TEST_F(ListenerTest, TemplateBecomesAContextToStore) {
  auto client = connect();
  writeKeywords("match=5\nnumber=0\n");  // no page qualifies; templates need no keywords
  client->sendMessage("PAGE", 4, kPage);
  client->sendMessage("TMPL", 4,
                      "pn^Phone|pp^1,299.00|pnp^BODY[1]/H1[1]|ppp^BODY[1]/DIV[3]/SPAN[2]"
                      "|pw^http://shop.example/other?x=1");
  ASSERT_TRUE(router_->waitForContexts(1));
  Vdra::VdraContextMsg* context = router_->context(0);
  EXPECT_EQ(context->state, Vdra::TEMPLATE_RECEIVED);
  EXPECT_EQ(context->productName, "Phone");
  EXPECT_EQ(context->price, "1299.00");
  EXPECT_EQ(context->pageUrl, "http://shop.example/other?x=1");
  EXPECT_EQ(context->siteAddress, "shop.example/other");
  EXPECT_EQ(context->pageHtml, "<html><b>Phone</b> $19.99</html>");
  EXPECT_EQ(context->socketHelper, nullptr);
  EXPECT_EQ(context->pageNumber, 0);
  ASSERT_EQ(context->candidateTemplates.size(), 1u);
  EXPECT_EQ(context->candidateTemplates[0],
            "<Data>\r\n<ProductName>\r\n/*body[1]/*h1[1]</ProductName>\r\n"
            "<Price>\r\n/*body[1]/*div[3]/*span[2]</Price>\r\n</Data>\r\n");

  // The address sent with "pw" stays the connection's; a malformed text changes nothing.
  client->sendMessage("TMPL", 4, "pn^Other|pw^http://elsewhere.example/|pd^a^b");
  client->sendMessage("TMPL", 4, "pn^Second");
  ASSERT_TRUE(router_->waitForContexts(2));
  sync(*client);
  EXPECT_EQ(router_->received(), 2u);
  EXPECT_EQ(router_->context(1)->productName, "Second");
  EXPECT_EQ(router_->context(1)->pageUrl, "http://shop.example/other?x=1");
}

TEST_F(ListenerTest, TemplateWithoutLoginOrCaptureShowsTheNotice) {
  auto client = connect();
  setLoggedIn(false);
  client->sendMessage("TMPL", 1, "pn^Phone");
  sync(*client);
  setLoggedIn(true);
  Vdra::captureEnabled = false;
  client->sendMessage("TMPL", 1, "pn^Phone");
  sync(*client);
  EXPECT_EQ(window_.notices(),
            (std::vector<std::string>{"Please login or enable capture", "Please login or enable capture"}));
  EXPECT_EQ(router_->received(), 0u);
}

TEST_F(ListenerTest, SixtyFourthConnectionIsClosedAtOnceWhileTheOthersWork) {
  // Every connection has completed a message, so none may be evicted for the newcomer.
  std::vector<std::unique_ptr<PluginClient>> clients;
  for (std::size_t i = 0; i + 1 < platform::net::SocketHandler::kMaxSockets; ++i) {
    clients.push_back(connect());
    sync(*clients.back());
  }
  PluginClient refused(port_);
  EXPECT_TRUE(refused.closedByPeer());
  EXPECT_TRUE(trace_.waitFor("SocketHandler: accept: -1: SocketHandler fd_set limit reached\n"));

  for (std::size_t i = 0; i < clients.size(); ++i) {
    clients[i]->sendMessage("PAGE", static_cast<std::uint16_t>(i), kPage);
  }
  ASSERT_TRUE(router_->waitForContexts(clients.size()));

  clients.back()->close();
  ASSERT_TRUE(trace_.waitFor("OnDelete\n"));
  clients.back() = connect();  // room again
}

TEST_F(ListenerTest, AtTheCapANewConnectionEvictsTheLongestSilentOneThatNeverCompletedAMessage) {
  auto silent = connect();  // connected first, and only ever sends part of a header
  silent->send("PA");
  std::vector<std::unique_ptr<PluginClient>> talking;
  for (std::size_t i = 0; i + 3 < platform::net::SocketHandler::kMaxSockets; ++i) {
    talking.push_back(connect());
    sync(*talking.back());
  }
  auto later = connect();  // has not spoken yet either, but for a shorter time
  ASSERT_EQ(talking.size() + 2, 63u);

  auto newcomer = connect();  // greeted: room was made
  EXPECT_TRUE(silent->closedByPeer());
  EXPECT_TRUE(
      trace_.waitFor("connection limit reached: the longest silent connection without a message closed\n"));
  EXPECT_EQ(trace_.count("SocketHandler: accept: -1: SocketHandler fd_set limit reached\n"), 0);
  sync(*later);  // still served

  talking.push_back(std::move(later));
  talking.push_back(std::move(newcomer));
  for (std::size_t i = 0; i < talking.size(); ++i) {
    talking[i]->sendMessage("PAGE", static_cast<std::uint16_t>(i), kPage);
  }
  ASSERT_TRUE(router_->waitForContexts(talking.size()));
}

TEST_F(ListenerTest, AConnectionSilentInTheMiddleOfAMessageIsClosed) {
  collector_->handler()->setSilenceLimit(200ms);
  auto idle = connect();  // completed a message and then idles between pages, as the plug-in does
  sync(*idle);

  struct Case {
    const char* name;
    bool completedBefore;
    std::string bytes;
  };
  const Case cases[] = {
      {"part of a first header", false, Vdra::encodeWireHeader("PAGE", 1, 100).substr(0, 4)},
      {"part of a body after a complete message", true,
       Vdra::encodeWireHeader("PAGE", 2, 1000) + "http://shop.example/\n<html>"},
  };
  for (const Case& c : cases) {
    auto stalled = connect();
    if (c.completedBefore) sync(*stalled);
    stalled->send(c.bytes);
    EXPECT_TRUE(stalled->closedByPeer()) << c.name;
  }
  EXPECT_EQ(trace_.count("connection silent in the middle of a message, closed\n"), 2);
  EXPECT_EQ(router_->received(), 0u);

  // The idle connection has been silent longer than the limit and still works.
  idle->sendMessage("PAGE", 3, kPage);
  ASSERT_TRUE(router_->waitForContexts(1));
  EXPECT_EQ(router_->context(0)->pageNumber, 3);
}

// Peak resident memory of this process since resetPeakRss(), in bytes; 0 when /proc has no figure.
std::size_t peakRss() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
  }
  return 0;
}

bool resetPeakRss() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

// The sanitizers hold freed memory back and add shadow memory, so resident memory says little
// about what the program holds under them.
constexpr bool kResidentMemoryIsMeaningful = !testing_support::kSanitizedBuild;

TEST_F(ListenerTest, AllConnectionsTogetherBufferNoMoreThanTheBudget) {
  constexpr std::size_t kBudget = std::size_t{32} << 20;
  constexpr std::size_t kAddressLine = std::size_t{9} << 19;  // 4.5 MiB: seven fit in the budget
  constexpr int kConnections = 16;
  collector_->handler()->budget().setLimit(kBudget);
  // Pages of a huge address line and no HTML: the intake drops them, each connection keeps its
  // address. Each announces its own length, so that a refusal names the connection. The
  // messages are made before the memory is measured.
  std::vector<std::string> messages;
  for (int i = 0; i < kConnections; ++i) {
    messages.push_back(
        Vdra::encodeWireMessage("PAGE", static_cast<std::uint16_t>(i),
                                "http://shop.example/" + std::string(kAddressLine + i, 'a') + "\n"));
  }
  std::vector<std::unique_ptr<PluginClient>> clients;
  for (int i = 0; i < kConnections; ++i) clients.push_back(connect());
  const bool peakKnown = resetPeakRss();
  const std::size_t before = peakRss();

  std::vector<bool> kept;
  for (int i = 0; i < kConnections; ++i) {
    clients[i]->send(messages[i]);
    const std::uint16_t marker = nextMarker_++;
    clients[i]->sendMessage("SRCH", marker, "");  // fails unseen on a closed connection
    const std::string refusal = "listener buffer budget of " + std::to_string(kBudget) + " bytes reached: " +
                                std::to_string(messages[i].size() - Vdra::kWireHeaderSize) +
                                " bytes announced, connection closed\n";
    const std::string handled = "date range id: " + std::to_string(marker) + "\n";
    ASSERT_TRUE(trace_.waitForAny({refusal, handled})) << i;
    kept.push_back(trace_.count(handled) == 1);
  }
  // Seven address lines fit in 32 MiB, the eighth does not; every later one is refused too.
  const std::vector<bool> expected = {true,  true,  true,  true,  true,  true,  true,  false,
                                      false, false, false, false, false, false, false, false};
  EXPECT_EQ(kept, expected);
  if (kResidentMemoryIsMeaningful && peakKnown) {
    EXPECT_LT(peakRss() - before, kBudget + (std::size_t{16} << 20)) << "peak growth of resident memory";
  }

  // The kept connections go on; a closed one gives its part back.
  clients[0]->sendMessage("PAGE", 100, kPage);
  ASSERT_TRUE(router_->waitForContexts(1));
  clients[1]->close();
  ASSERT_TRUE(trace_.waitFor("OnDelete\n"));
  auto late = connect();
  late->send(messages[kConnections - 1]);
  sync(*late);
  EXPECT_EQ(trace_.count("date range id: " + std::to_string(nextMarker_ - 1) + "\n"), 1);
}

TEST_F(ListenerTest, OversizedLengthClosesOnlyThatConnection) {
  auto bad = connect();
  auto good = connect();
  bad->send(Vdra::encodeWireHeader("PAGE", 1, Vdra::kWireMaxBody + 1));
  EXPECT_TRUE(bad->closedByPeer());
  EXPECT_TRUE(trace_.waitFor("message too long: 67108865 bytes announced, connection closed\n"));
  good->sendMessage("PAGE", 2, kPage);
  ASSERT_TRUE(router_->waitForContexts(1));
  EXPECT_EQ(router_->context(0)->pageNumber, 2);
}

TEST_F(ListenerTest, PeerVanishingMidBodyDropsThePartialMessage) {
  auto client = connect();
  client->send(Vdra::encodeWireHeader("PAGE", 1, 1000) + "http://shop.example/\n<html>");
  client->close();
  ASSERT_TRUE(trace_.waitFor("OnDelete\n"));
  EXPECT_EQ(trace_.count("connection reset: recv=0\n"), 1);
  EXPECT_EQ(trace_.count("VdraSocketHelper destroyed\n"), 1);
  EXPECT_EQ(router_->received(), 0u);
}

TEST(ListenerBind, PortInUseEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Vdra::VdHandler blocker(nullptr);
  ASSERT_TRUE(blocker.listen(0));
  writeFile(platform::installRoot() / "detector_keywords.ini",
            "[detector_port]\nport=" + std::to_string(blocker.listenPort()) + "\n");
  EXPECT_EXIT(
      {
        ::dup2(STDERR_FILENO, STDOUT_FILENO);  // the line goes to standard output
        Vdra::VdHandler handler(nullptr);
        Vdra::createDetectorListener(handler);
      },
      testing::ExitedWithCode(255), "Bind 8888 failed");
}

}  // namespace
