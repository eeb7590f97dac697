#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "FixtureBar.h"
#include "browser/TestHost.h"
#include "platform/browser/BrowserEvents.h"
#include "platform/browser/DeskBand.h"
#include "platform/browser/ObjectWithSite.h"

namespace vindara::testing::browser {
namespace {

using fixture::kFixtureBarClassId;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// What the fixture bar recorded, one line each.
std::vector<std::string> barLog(TestBrowser& window) {
  std::vector<std::string> lines;
  auto bar = window.bar().as<com::IDispatch>();
  window.onThread([&] {
    com::Variant text;
    bar->Invoke(fixture::kLog, com::Guid{}, com::kInvokePropertyGet, {}, &text);
    std::istringstream in(text.text());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  });
  return lines;
}

com::Variant command(TestBrowser& window, int id, std::vector<com::Variant> args) {
  com::Variant result;
  auto bar = window.bar().as<com::IDispatch>();
  window.onThread([&] { bar->Invoke(id, com::Guid{}, com::kInvokeMethod, args, &result); });
  return result;
}

std::vector<std::string> matching(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> result;
  for (const std::string& line : lines) {
    if (line.starts_with(prefix)) result.push_back(line);
  }
  return result;
}

class BrowserHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.library().loaded()) << host.library().error();
    window = host.openWindow("one");
    ASSERT_EQ(window->showBrowserBar(kFixtureBarClassId, true), com::S_OK);
  }
  TestHost host{FIXTURE_LIBRARY};
  std::unique_ptr<TestBrowser> window;
};

TEST_F(BrowserHostTest, TimersFireInVirtualTimeOrderAndPostedMessagesBetween) {
  command(*window, fixture::kSetTimer, {7, 300});
  command(*window, fixture::kSetTimer, {1, 500});
  command(*window, fixture::kSetTimer, {2, 500});
  window->advanceClock(299);
  EXPECT_THAT(matching(barLog(*window), "timer"), ::testing::IsEmpty());
  window->advanceClock(301);  // to 600: 7 at 300, 1 and 2 at 500 in the order they were set, 7 at 600
  command(*window, fixture::kKillTimer, {7});
  command(*window, fixture::kPostMessage, {0x402, 5, 6});
  window->advanceClock(400);  // to 1000: 1 and 2 again
  window->settle();
  EXPECT_THAT(matching(barLog(*window), "timer"),
              ElementsAre("timer 7", "timer 1", "timer 2", "timer 7", "timer 1", "timer 2"));
  EXPECT_THAT(matching(barLog(*window), "message"), ElementsAre("message 1026 5 6"));
  EXPECT_EQ(window->clock(), 1000u);
}

TEST_F(BrowserHostTest, MessagesPostedFromAnotherThreadArriveOnTheWindowThreadInOrder) {
  com::ComPtr<browser::IWindowHost> windowHost;
  browser::WindowId barWindow = 0;
  auto bar = window->bar();
  window->onThread([&] {
    com::ComPtr<browser::IObjectWithSite> withSite = bar.as<browser::IObjectWithSite>();
    withSite->GetSite(browser::IWindowHost::kIid, reinterpret_cast<void**>(windowHost.put()));
    bar.as<browser::IDeskBand>()->GetWindow(&barWindow);
  });
  std::thread poster([&] {
    for (int i = 0; i < 50; ++i) windowHost->PostMessage(barWindow, browser::kWmUser + 2, i, 0);
  });
  poster.join();
  window->settle();
  const std::vector<std::string> messages = matching(barLog(*window), "message");
  ASSERT_EQ(messages.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(messages[i], "message 1026 " + std::to_string(i) + " 0");
  window->onThread([&] { windowHost.reset(); });
}

TEST_F(BrowserHostTest, ReadableAndClosedSocketsGiveTheirEvents) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  command(*window, fixture::kWatchSocket, {pair[0]});
  ASSERT_EQ(write(pair[1], "Y", 1), 1);
  auto logged = [&](const std::string& line) {
    for (int i = 0; i < 500; ++i) {
      window->settle();
      for (const std::string& entry : barLog(*window)) {
        if (entry == line) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  };
  EXPECT_TRUE(logged("socket 1 0 Y"));
  close(pair[1]);
  EXPECT_TRUE(logged("socket 32 0"));
  window->close();
  close(pair[0]);
}

TEST_F(BrowserHostTest, TwoWindowsRunOnTwoThreads) {
  std::unique_ptr<TestBrowser> other = host.openWindow("two");
  ASSERT_EQ(other->showBrowserBar(kFixtureBarClassId, true), com::S_OK);
  auto drive = [](TestBrowser& browser, const std::string& name) {
    for (int i = 0; i < 20; ++i) {
      browser.navigate({"http://" + name + "/" + std::to_string(i), "<p>" + name + "</p>", {}});
      command(browser, fixture::kSetTimer, {1, 10});
      browser.advanceClock(10);
    }
  };
  std::thread first([&] { drive(*window, "a"); });
  std::thread second([&] { drive(*other, "b"); });
  first.join();
  second.join();
  EXPECT_EQ(matching(barLog(*window), "timer").size(), 20u);
  EXPECT_EQ(matching(barLog(*other), "259 top http://b/19").size(), 1u);
  other->close();
}

struct NavigationCase {
  const char* name;
  std::function<void(TestBrowser&)> steps;
  std::vector<std::string> events;  // what reached the bar's sink, without the "after" part
};

TEST_F(BrowserHostTest, NavigationEventsComeInABrowsersOrder) {
  const Page plain{"http://a/", "<p>a</p>", {}};
  const Page framed{
      "http://f/", "<frameset></frameset>", {{"http://f/1", "<p>1</p>"}, {"http://f/2", "<p>2</p>"}}};
  const std::vector<NavigationCase> cases = {
      {"plain",
       [&](TestBrowser& b) { b.navigate(plain); },
       {"250 top http://a/", "252 top http://a/", "259 top http://a/"}},
      {"frames",
       [&](TestBrowser& b) { b.navigate(framed); },
       {"250 top http://f/", "252 top http://f/", "250 frame http://f/1", "252 frame http://f/1",
        "259 frame http://f/1", "250 frame http://f/2", "252 frame http://f/2", "259 frame http://f/2",
        "259 top http://f/"}},
      {"late frame",
       [&](TestBrowser& b) {
         b.navigate(plain);
         b.lateFrame({"http://a/late", "<p>late</p>"});
       },
       {"250 top http://a/", "252 top http://a/", "259 top http://a/", "250 frame http://a/late",
        "252 frame http://a/late", "259 frame http://a/late"}},
      {"navigation before completion",
       [&](TestBrowser& b) {
         b.beginNavigation(framed);
         b.navigate(plain);
         b.completeNavigation();  // nothing left to complete
       },
       {"250 top http://f/", "252 top http://f/", "250 top http://a/", "252 top http://a/",
        "259 top http://a/"}},
      {"closing",
       [&](TestBrowser& b) { b.navigate(plain); },
       {"250 top http://a/", "252 top http://a/", "259 top http://a/"}},
  };
  for (const NavigationCase& test : cases) {
    SCOPED_TRACE(test.name);
    std::unique_ptr<TestBrowser> browser = host.openWindow(test.name);
    ASSERT_EQ(browser->showBrowserBar(kFixtureBarClassId, true), com::S_OK);
    test.steps(*browser);
    std::vector<std::string> events;
    for (std::string line : barLog(*browser)) {
      if (!std::isdigit(static_cast<unsigned char>(line[0]))) continue;
      if (auto after = line.find(" after "); after != std::string::npos) line.erase(after);
      events.push_back(line);
    }
    EXPECT_THAT(events, ElementsAreArray(test.events));
    // The host's own record matches: each event was raised once, to the one sink.
    EXPECT_EQ(matching(browser->record().lines(), "event ").size(), test.events.size());
    browser->close();
    EXPECT_EQ(browser->record().lines().back().substr(0, 9), "event 253");
  }
}

TEST_F(BrowserHostTest, EachDocumentOutlivesTheHandlerOfTheEventThatReplacesIt) {
  // The fixture reads the document it saw last in every handler, the replaced one included;
  // under AddressSanitizer a document freed too early fails here.
  window->navigate({"http://a/", "<p>a</p>", {}});
  window->navigate({"http://b/", "<p>b</p>", {}});
  const std::vector<std::string> log = barLog(*window);
  EXPECT_THAT(log, ::testing::Contains("252 top http://b/ after 1"));
  EXPECT_THAT(window->visitedPageHtml(), ::testing::HasSubstr("<p>b</p>"));
}

TEST_F(BrowserHostTest, ClosingGoesQuitHideSiteNullRelease) {
  window->navigate({"http://a/", "<p>a</p>", {}});
  EXPECT_TRUE(window->barWindowVisible());
  com::ComPtr<com::IUnknown> keep = window->bar();  // to read its log after the close
  window->close();
  std::vector<std::string> lines;
  com::Variant text;
  keep.as<com::IDispatch>()->Invoke(fixture::kLog, com::Guid{}, com::kInvokePropertyGet, {}, &text);
  EXPECT_THAT(text.text(), ::testing::HasSubstr("253\nshow 0\ndestroy\n"));
  EXPECT_THAT(window->record().lines(),
              ::testing::Not(::testing::Contains(::testing::StartsWith("leftover"))));
  keep.reset();
  EXPECT_EQ(host.library().canUnloadNow(), com::S_OK);
}

TEST_F(BrowserHostTest, TheInstalledUIHandlerTakesMenusCommandsAndQueries) {
  window->beginNavigation({"http://a/", "<p>a</p><img src=x>", {}});
  // Before DocumentComplete the bar has installed nothing: the default handler answers.
  EXPECT_EQ(window->contextMenu({10, 20}, "IMG"), com::S_FALSE);
  EXPECT_EQ(window->exec(nullptr, browser::kCmdRefresh), com::S_OK);
  window->completeNavigation();
  EXPECT_THAT(window->record().lines(), ::testing::Contains("SetUIHandler http://a/"));
  EXPECT_EQ(window->contextMenu({30, 40}, "IMG"), com::S_OK);
  EXPECT_EQ(window->exec(&browser::kCgidDocHostCommandHandler, browser::kCmdShowScriptError), com::S_OK);
  std::vector<browser::OleCmd> commands{{browser::kCmdStop, 0}};
  EXPECT_EQ(window->queryStatus(nullptr, commands), com::S_OK);
  EXPECT_EQ(commands[0].flags, 3u);  // the default target's answer, forwarded

  EXPECT_THAT(matching(barLog(*window), "menu"), ElementsAre("menu 30,40 IMG"));
  EXPECT_THAT(matching(barLog(*window), "exec"), ElementsAre("exec 40"));
  EXPECT_THAT(
      window->record().linesStartingWith("default "),
      ElementsAre("default ShowContextMenu 0 10,20 IMG", "default Exec null 22 0",
                  "default Exec {F38BC242-B950-11D1-8918-00C04FC2C836} 40 0", "default QueryStatus null 23"));
}

TEST_F(BrowserHostTest, TheBarPageComesThroughTheReaderWithItsResources) {
  const std::vector<std::string> lines = window->record().lines();
  EXPECT_THAT(lines, ::testing::IsSupersetOf({"page res://libIEVdraBar.so/103", "resource /javascript/263 71",
                                              "resource /stylesheet/264 18", "resource /image/251 14"}));
  EXPECT_THAT(window->barPageHtml(), ::testing::HasSubstr("map_pw"));
  // The page's script object knows the script's functions, and nothing else.
  EXPECT_EQ(command(*window, fixture::kCallScript, {"set_buttons"}).toInt32(), com::S_OK);
  EXPECT_EQ(command(*window, fixture::kCallScript, {"nosuch"}).toInt32(), com::DISP_E_UNKNOWNNAME);
  EXPECT_THAT(window->record().lines(), ::testing::Contains("script set_buttons()"));
  // An unknown id or another library fails the load plainly; a missing picture is recorded.
  EXPECT_EQ(command(*window, fixture::kLoadPage, {"res://libIEVdraBar.so/999"}).toInt32(),
            browser::kResourceNotFound);
  EXPECT_EQ(command(*window, fixture::kLoadPage, {"res://other.so/103"}).toInt32(), com::E_INVALIDARG);
  EXPECT_EQ(command(*window, fixture::kLoadPage, {"res://libIEVdraBar.so/104"}).toInt32(), com::S_OK);
  EXPECT_THAT(window->record().lines(), ::testing::IsSupersetOf({"page res://libIEVdraBar.so/999 missing",
                                                                 "resource /image/999 missing"}));
}

TEST_F(BrowserHostTest, KeysFocusAndTheExternalObjectReachTheBarPage) {
  EXPECT_EQ(window->pressKey(browser::kWmKeyDown, 0x09), com::S_OK);
  EXPECT_EQ(window->pressKey(browser::kWmKeyDown, 0x41), com::S_FALSE);
  EXPECT_THAT(window->record().linesStartingWith("key "), ElementsAre("key 256 9", "key 256 65"));
  command(*window, fixture::kFocus, {});
  window->focusBarPage(false);
  EXPECT_THAT(window->record().linesStartingWith("focus "), ElementsAre("focus true", "focus false"));
  EXPECT_EQ(window->callExternal("ping", {"hello"}, nullptr), com::S_OK);
  EXPECT_THAT(barLog(*window), ::testing::Contains("ping hello"));
}

TEST_F(BrowserHostTest, UserActionsComeInABrowsersOrderWithTheirDefaultActions) {
  window->navigate({"http://a/",
                    "<p id=p>Price: <b>10</b></p><a id=link href=\"/next\">next <i>page</i></a>"
                    "<form action=\"/buy\"><input id=buy type=submit></form>",
                    {}});
  std::vector<std::string> heard;
  bool suppress = false;
  const auto note = [&](platform::html::Event& event) {
    heard.push_back(event.type + " " + std::to_string(event.button) + " " + std::to_string(event.clientX) +
                    "," + std::to_string(event.clientY) + (event.ctrlKey ? " ctrl" : "") +
                    (event.keyCode ? " key " + std::to_string(event.keyCode) : ""));
    if (suppress && (event.type == "click" || event.type == "contextmenu")) event.returnValue = false;
  };
  window->onThread([&] {
    window->dom(TestBrowser::Pane::Page)->registerEventSink(note);
    window->dom(TestBrowser::Pane::Bar)->registerEventSink(note);
  });
  const TestBrowser::Hit link{TestBrowser::Pane::Page, "link", true};
  EXPECT_TRUE(window->leftClick(link, {5, 6}, true));
  EXPECT_TRUE(window->leftClick({TestBrowser::Pane::Page, "buy"}, {7, 8}));
  EXPECT_FALSE(window->leftClick({TestBrowser::Pane::Page, "nosuch"}, {7, 8}));
  EXPECT_EQ(window->rightClick({TestBrowser::Pane::Page, "p", true}, {30, 40}), com::S_OK);
  EXPECT_TRUE(window->moveMouse({TestBrowser::Pane::Bar, "map_pw"}, {1, 2}));
  EXPECT_TRUE(window->keyDown(TestBrowser::Pane::Page, 27));
  EXPECT_THAT(heard, ElementsAre("mousedown 1 5,6 ctrl", "mouseup 1 5,6 ctrl", "click 1 5,6 ctrl",
                                 "mousedown 1 7,8", "mouseup 1 7,8", "click 1 7,8", "mousedown 2 30,40",
                                 "mouseup 2 30,40", "contextmenu 2 30,40", "mouseover 0 1,2",
                                 "mousemove 0 1,2", "keydown 0 0,0 key 27"));
  EXPECT_THAT(window->record().linesStartingWith("action "),
              ElementsAre("action follow /next", "action submit /buy"));
  // The text's holder is what the hit test found; the UI handler's menu came after.
  EXPECT_THAT(matching(barLog(*window), "menu"), ElementsAre("menu 30,40 P"));

  // Suppressed: no link followed, no form sent, no menu.
  suppress = true;
  window->record().clear();
  window->leftClick(link, {5, 6});
  window->leftClick({TestBrowser::Pane::Page, "buy"}, {7, 8});
  EXPECT_EQ(window->rightClick({TestBrowser::Pane::Page, "p", true}, {30, 40}), com::S_OK);
  EXPECT_THAT(window->record().linesStartingWith("action "), ElementsAre("action no menu"));
  EXPECT_THAT(matching(barLog(*window), "menu"), ElementsAre("menu 30,40 P"));

  window->scroll(TestBrowser::Pane::Page, 1, 2, 3, 4);
  window->onThread([&] {
    platform::html::Document& page = *window->dom(TestBrowser::Pane::Page);
    EXPECT_EQ(page.documentElement()->scrollTop(), 2);
    EXPECT_EQ(page.body()->scrollLeft(), 3);
    EXPECT_EQ(window->dom(TestBrowser::Pane::Bar)->body()->scrollLeft(), 0);
  });
}

}  // namespace
}  // namespace vindara::testing::browser
