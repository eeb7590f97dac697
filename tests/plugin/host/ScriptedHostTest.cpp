// vindara-testbrowser as a test meets it: the program with the real plug-in library runs a
// script against pages of a loopback HTTP server and a stand-in for the main program's listener
// on a port of the test's own (the plug-in's fixed port is redirected there).
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <sstream>
#include <thread>

#include "LoopbackClient.h"
#include "LoopbackServer.h"
#include "ProgramRun.h"
#include "TempFolder.h"
#include "Util/VdWireFormat.h"
#include "platform/core/FileIo.h"
#include "platform/core/Paths.h"

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing_support::LoopbackServer;
using testing_support::TempFolder;

// The main program's plug-in listener as the bar meets it, on a port of the system's choosing:
// greets each connection, records every whole message, and answers each PAGE with the capture
// reply while `replyToPages`. Its thread serves all connections; any thread may read.
class ListenerStandIn {
 public:
  struct Message {
    std::string command;
    std::uint16_t number = 0;
    std::string body;
  };

  explicit ListenerStandIn(bool replyToPages) : replyToPages_(replyToPages) {
    sockaddr_in address = testing_support::loopbackAddress();
    socklen_t size = sizeof address;
    int pipeEnds[2];
    if (::bind(listener_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_.get(), 8) != 0 ||
        ::getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        ::pipe2(pipeEnds, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "the listener stand-in cannot listen";
      return;
    }
    port_ = ntohs(address.sin_port);
    stopRead_ = platform::UniqueFd(pipeEnds[0]);
    stopWrite_ = platform::UniqueFd(pipeEnds[1]);
    thread_ = std::thread([this] { serve(); });
  }
  ~ListenerStandIn() {
    if (stopWrite_ && ::write(stopWrite_.get(), "x", 1) != 1) ADD_FAILURE() << "the stand-in did not stop";
    if (thread_.joinable()) thread_.join();
  }

  std::uint16_t port() const { return port_; }
  std::vector<Message> messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }
  // The messages once `count` of them came (or after five seconds, those that came).
  std::vector<Message> messages(std::size_t count) const {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, 5s, [&] { return messages_.size() >= count; });
    return messages_;
  }

 private:
  struct Connection {
    platform::UniqueFd fd;
    std::string pending;
  };

  void serve() {
    std::vector<Connection> connections;
    for (;;) {
      std::vector<pollfd> polled{{stopRead_.get(), POLLIN, 0}, {listener_.get(), POLLIN, 0}};
      for (const Connection& connection : connections) polled.push_back({connection.fd.get(), POLLIN, 0});
      if (::poll(polled.data(), polled.size(), -1) < 0) continue;
      if (polled[0].revents) return;
      for (std::size_t i = connections.size(); i-- > 0;) {
        if (!polled[i + 2].revents) continue;
        char buffer[65536];
        const ssize_t n = ::recv(connections[i].fd.get(), buffer, sizeof buffer, 0);
        if (n <= 0) {
          connections.erase(connections.begin() + static_cast<long>(i));
          continue;
        }
        connections[i].pending.append(buffer, static_cast<std::size_t>(n));
        take(connections[i]);
      }
      if (polled[1].revents) {
        platform::UniqueFd accepted(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (accepted && ::send(accepted.get(), Vdra::kWireGreeting.data(), Vdra::kWireGreeting.size(),
                               MSG_NOSIGNAL) == static_cast<ssize_t>(Vdra::kWireGreeting.size())) {
          connections.push_back({std::move(accepted), {}});
        }
      }
    }
  }

  // Records the whole messages at the start of the connection's bytes and answers pages.
  void take(Connection& connection) {
    while (connection.pending.size() >= Vdra::kWireHeaderSize) {
      const Vdra::VdWireHeader header = Vdra::decodeWireHeader(connection.pending);
      if (connection.pending.size() - Vdra::kWireHeaderSize < header.length) return;
      Message message{std::string(header.commandText()), header.number,
                      connection.pending.substr(Vdra::kWireHeaderSize, header.length)};
      connection.pending.erase(0, Vdra::kWireHeaderSize + header.length);
      if (replyToPages_ && message.command == "PAGE") {
        const std::string reply = Vdra::encodeWireReply(message.number);
        ::send(connection.fd.get(), reply.data(), reply.size(), MSG_NOSIGNAL);
      }
      std::lock_guard lock(mutex_);
      messages_.push_back(std::move(message));
      changed_.notify_all();
    }
  }

  const bool replyToPages_;
  platform::UniqueFd listener_{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  platform::UniqueFd stopRead_, stopWrite_;
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<Message> messages_;  // guarded by mutex_
  std::thread thread_;
};

// A shop's product page in windows-1252, as its server says: "Café" and the euro sign (0x80).
constexpr std::string_view kProductPage =
    "<html><head><title>Shop</title></head><body><h1>Caf\xE9 shoe</h1>"
    "<div><img src=\"/shoe.jpg\"><p id=price>\x80 10</p></div><p id=about>Warm and dry</p></body></html>";

class ScriptedHost : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::writeFile(platform::dataFolder() / "gen_config.ini", "LoggedStatus=True\r\n");
    testing_support::writeFile(platform::dataFolder() / "help_config.ini",
                               "alertVal=0\r\ncaptureVal=0\r\ndefault_open=0\r\nlaunchVal=0\r\n");
  }

  // Runs `script` with the plug-in, its connections sent to `port`.
  testing_support::ProgramResult run(const std::string& script, std::uint16_t port) {
    testing_support::writeFile(folder / "script.txt", script);
    return testing_support::runProgram(VINDARA_TESTBROWSER,
                                       {IEVDRABAR_LIBRARY, "--script", (folder / "script.txt").string(),
                                        "--main-port", std::to_string(port)},
                                       folder / "output.txt");
  }
  std::string url(const std::string& path) const { return site.url(path); }

  TempFolder folder;
  LoopbackServer site{[](const LoopbackServer::Request& request) -> LoopbackServer::Reply {
    if (request.target == "/links.html")
      return LoopbackServer::Response{200, "<p><a id=next href=\"/next.html\">next</a></p>", {}};
    if (request.target == "/item.html")
      return LoopbackServer::Response{
          200, std::string(kProductPage), {{"Content-Type", "text/html; charset=windows-1252"}}};
    return LoopbackServer::Response{404, "", {}};
  }};
};

TEST_F(ScriptedHost, CapturesAProductThenSearches) {
  ListenerStandIn listener(true);
  // The capture help comes with the reply; the script ticks its box.
  const auto helps = platform::dataFolder() / "help_config.ini";
  testing_support::writeFile(helps, "alertVal=1\r\n");
  const std::string page = url("/item.html");
  const auto result =
      run("# a product page: the main program answers its PAGE with the capture reply\n"
          "visit " +
              page +
              "\n"
              "answer dialog ok ticked\n"
              "advance 1000\n"
              "wait connected 5000\n"
              "wait reply 5000\n"
              "expect script set_buttons()\n"
              "hover h1\n"
              "drag h1 map_pn\n"
              "drag #price map_pp\n"
              "drag BODY[1]/DIV[1]/IMG[1] map_pimg\n"
              "drag #about map_pd\n"
              "type map_ptag shoes\n"
              "save\n"
              "expect-not alert\n"
              "type textfield \"winter boots\"\n"
              "call searchVindara\n"
              "select Select1 Past 7 days\n",
          listener.port());
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, HasSubstr("script submitForm(true)\n"));
  EXPECT_THAT(result.output, HasSubstr("\ndialog closed 1 1\n"));
  EXPECT_EQ(testing_support::readFile(helps), "/alertVal=0\r\n");

  const auto messages = listener.messages(5);
  ASSERT_EQ(messages.size(), 5u) << result.output;
  EXPECT_EQ(messages[0].command, "PEND");
  EXPECT_EQ(messages[1].command, "PAGE");
  EXPECT_EQ(messages[1].number, 1);
  // The page reaches the main program as the UTF-8 text the shop's page shows.
  EXPECT_EQ(messages[1].body,
            page + "\n" +
                "<body><h1>Caf\xC3\xA9 shoe</h1><div><img src=\"/shoe.jpg\"><p id=\"price\">"
                "\xE2\x82\xAC 10</p></div><p id=\"about\">Warm and dry</p></body>");
  EXPECT_EQ(messages[2].command, "TMPL");
  EXPECT_EQ(messages[2].number, 1);
  EXPECT_EQ(messages[2].body,
            "pn^Caf\xC3\xA9 shoe|pnp^BODY[1]/H1[1]|pd^Warm and dry|pdp^BODY[1]/P[1]|"
            "pp^\xE2\x82\xAC 10|ppp^BODY[1]/DIV[1]/P[1]|pt^|ptp^|ps^|psp^|pr^|prp^|"
            "pimg^" +
                url("/shoe.jpg") +
                "|pimgp^BODY[1]/DIV[1]/IMG[1]|pc^|pcp^|pdi^|pdip^|po^|pop^|"
                "pw^" +
                page + "|ptag^shoes");
  EXPECT_EQ(messages[3].command, "SRCH");
  EXPECT_EQ(messages[3].number, 0);
  EXPECT_EQ(messages[3].body, "winter boots");
  // The list's fifth entry, with the emptied search box.
  EXPECT_EQ(messages[4].command, "SRCH");
  EXPECT_EQ(messages[4].number, 4);
  EXPECT_EQ(messages[4].body, "");
}

// Clicks go where a user's go: the page follows its link until the bar's Capture button puts it
// in capture mode, which stops the page's own actions.
TEST_F(ScriptedHost, ClicksOnThePageAndOnTheBar) {
  ListenerStandIn listener(false);
  const auto result = run("visit " + url("/links.html") +
                              "\n"
                              "click #next\n"
                              "expect action follow /next.html\n"
                              "click bar:#create\n"
                              "expect script mapping()\n"
                              "click a\n"
                              "click bar:#ret\n"
                              "click BODY[1]/P[1]/A[1]\n",
                          listener.port());
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::vector<std::string> actions;
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("action ") || line.starts_with("script ")) actions.push_back(line);
  }
  // Capture, then Cancel (submitForm(false)): the bar's own calls come between.
  EXPECT_THAT(actions, testing::ElementsAre("action follow /next.html", "script mapping()",
                                            "script submitForm(false)", "action follow /next.html"));
}

TEST_F(ScriptedHost, AFailedStepIsNamedAfterTheRecord) {
  ListenerStandIn listener(false);
  struct FailureCase {
    std::string script;
    std::string last;  // the output's last line
  };
  const FailureCase cases[] = {
      {"# no capture without the reply\nvisit " + url("/item.html") + "\nadvance 1000\nwait reply 100\n",
       "line 4: wait reply 100: no reply from the main program within 100 ms"},
      {"visit " + url("/item.html") + "\ndrag h1 map_pn\n",
       "line 2: drag h1 map_pn: clicking h1 picked nothing up (is the bar in capture mode?)"},
      {"save\n", "line 1: save: bar:#submit1 is disabled"},
      {"visit " + url("/item.html") + "\ndrag #name map_pn\n",
       "line 2: drag #name map_pn: no element with id \"name\""},
      {"visit " + url("/gone.html") + "\n",
       "line 1: visit " + url("/gone.html") + ": cannot fetch " + url("/gone.html") + ": HTTP status 404"},
      {"call showtip\n", "line 1: call showtip: the host runs no bar page function \"showtip\""},
      {"select Select1 Tomorrow\n", "line 1: select Select1 Tomorrow: Select1 has no option \"Tomorrow\""},
      {"expect-not ShowBrowserBar\n",
       "line 1: expect-not ShowBrowserBar: a line of the record holds \"ShowBrowserBar\""},
      {"wait record never 50\n", "line 1: wait record never 50: no line holding \"never\" within 50 ms"},
  };
  for (const FailureCase& c : cases) {
    const auto result = run(c.script, listener.port());
    EXPECT_EQ(result.exitCode, 1) << c.script << result.output;
    // The record comes first: the bar was opened.
    EXPECT_THAT(result.output,
                testing::StartsWith("ShowBrowserBar {3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A31} true\n"))
        << c.script;
    EXPECT_THAT(result.output, testing::EndsWith("\n" + c.last + "\n")) << c.script;
  }
}

TEST_F(ScriptedHost, AScriptWithAWrongLineRunsNothing) {
  ListenerStandIn listener(true);
  const auto result = run("visit " + url("/item.html") + "\nadvance 1000\nwait connectd\n", listener.port());
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.output, "");
  EXPECT_TRUE(site.requests().empty());
  EXPECT_TRUE(listener.messages().empty());
}

TEST_F(ScriptedHost, TheBarPageAlertsWhileTheMainProgramIsDown) {
  const std::uint16_t nobody = testing_support::closedPort();
  const auto result =
      run("wait disconnected 100\n"
          "call searchVindara\n"
          "type textfield boots\n"
          "call searchVindara\n"
          "select Select1 All\n"
          "wait connected 100\n",
          nobody);
  EXPECT_EQ(result.exitCode, 1);
  const std::string notRunning =
      "alert Vindara application is not runnning OR YOU ARE NOT LOGGED IN, please start the application OR "
      "LOG IN "
      "and then try ";
  EXPECT_THAT(result.output, HasSubstr("script searchVindara()\nalert Please enter a keyword to search\n"));
  EXPECT_THAT(result.output, HasSubstr(notRunning + "search again\n"));
  EXPECT_THAT(result.output, HasSubstr(notRunning + "my capture again\n"));
  EXPECT_THAT(result.output, testing::EndsWith("line 6: wait connected 100: not connected within 100 ms\n"));
}

// The older command line visits one page file (any name will do): its <meta> names its
// character set.
TEST_F(ScriptedHost, APageFileByTheOlderCommandLine) {
  ListenerStandIn listener(false);
  const auto file = folder / "a \"quoted\" \\ folder" / "page.html";
  testing_support::writeFile(file,
                             "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                             "charset=iso-8859-1\"></head><body><p>Caf\xE9 \x80</p></body></html>");
  const auto result = testing_support::runProgram(
      VINDARA_TESTBROWSER,
      {IEVDRABAR_LIBRARY, file.string(), "1000", "0", "--main-port", std::to_string(listener.port())},
      folder / "output.txt");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, HasSubstr("event 259 top file://" + file.string() + "\n"));
  const auto messages = listener.messages(2);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].command, "PAGE");
  EXPECT_EQ(messages[1].body, "file://" + file.string() + "\n<body><p>Caf\xC3\xA9 \xE2\x82\xAC</p></body>");
}

}  // namespace
