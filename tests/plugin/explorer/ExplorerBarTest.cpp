// The bar in the test host against the engine's real listener on 127.0.0.1:8888: the pages a
// window visits reach the main program, the capture reply opens capture mode, and the link
// follows the main program's login and life.
#include <algorithm>
#include <set>

#include "BarFixture.h"
#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraWindowMessages.h"

namespace bar_test {
namespace {

using vindara::testing::browser::DialogScript;
using vindara::testing::browser::FramePage;

class ExplorerBarTest : public BarTest {
 protected:
  // Returns once the listener handled every message the window's bar sent before: a search,
  // which the main window receives only after them.
  void sync(TestBrowser& window) {
    const std::string marker = "sync-" + std::to_string(nextSync_++);
    external(window, "SearchVindara", {marker, 0});
    ASSERT_TRUE(listener_.window().waitForSend(marker));
  }

  // Waits until the bar's link is down (the close event arrived).
  bool waitUntilDisconnected(TestBrowser& window) {
    for (int i = 0; i < 1000; ++i) {
      if (!connected(window)) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  EngineListener listener_;
  int nextSync_ = 0;
};

TEST_F(ExplorerBarTest, FirstNavigationSendsPendAndThePageOneSecondAfterItCompleted) {
  ASSERT_TRUE(listener_.started());
  auto window = openWindow("w");
  ASSERT_TRUE(connected(*window));
  const Page visited = page("http://shop.example/item?id=7", "Phone $19.99");
  window->navigate(visited);
  ASSERT_TRUE(listener_.trace().waitFor("PEND\n"));
  window->advanceClock(999);
  sync(*window);
  EXPECT_EQ(listener_.router().received(), 0u);

  window->advanceClock(1);
  ASSERT_TRUE(listener_.router().waitForContexts(1));
  Vdra::VdraContextMsg* context = listener_.router().context(0);
  EXPECT_EQ(context->pageUrl, visited.url);
  EXPECT_EQ(context->pageHtml, bodyHtml(visited.html));
  EXPECT_EQ(context->pageNumber, 1);
  const auto lines = listener_.trace().lines();
  const auto pend = std::find(lines.begin(), lines.end(), "PEND\n");
  ASSERT_GE(lines.end() - pend, 3);
  EXPECT_EQ(pend[1], "page seq: 1\n");
  EXPECT_EQ(pend[2], "total bytes: 0\n");
}

TEST_F(ExplorerBarTest, CompletionsWithinOneSecondSendOnePage) {
  ASSERT_TRUE(listener_.started());
  auto window = openWindow("w");
  window->navigate(page("http://shop.example/a", "A"));
  window->advanceClock(500);
  window->lateFrame(FramePage{"http://ads.example/frame", "<html><body>ad</body></html>"});
  window->advanceClock(1000);
  ASSERT_TRUE(listener_.router().waitForContexts(1));
  window->advanceClock(5000);
  sync(*window);
  EXPECT_EQ(listener_.router().received(), 1u);
}

TEST_F(ExplorerBarTest, NavigationWithinOneSecondCancelsThePendingPage) {
  ASSERT_TRUE(listener_.started());
  auto window = openWindow("w");
  window->navigate(page("http://shop.example/a", "A"));
  window->advanceClock(500);
  window->beginNavigation(page("http://shop.example/b", "B"));
  window->advanceClock(600);  // the first page's timer fires meanwhile
  window->completeNavigation();
  window->advanceClock(1000);
  ASSERT_TRUE(listener_.router().waitForContexts(1));
  sync(*window);
  ASSERT_EQ(listener_.router().received(), 1u);
  EXPECT_EQ(listener_.router().context(0)->pageUrl, "http://shop.example/b");
  EXPECT_EQ(listener_.router().context(0)->pageNumber, 2);
}

TEST_F(ExplorerBarTest, LateFrameSendsThePageOnceMoreWithTheSameNumber) {
  ASSERT_TRUE(listener_.started());
  auto window = openWindow("w");
  const Page visited = page("http://shop.example/a", "A");
  window->navigate(visited);
  window->advanceClock(1000);
  ASSERT_TRUE(listener_.router().waitForContexts(1));
  window->lateFrame(FramePage{"http://ads.example/frame", "<html><body>ad</body></html>"});
  window->advanceClock(1000);
  ASSERT_TRUE(listener_.router().waitForContexts(2));
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(listener_.router().context(i)->pageNumber, 1);
    EXPECT_EQ(listener_.router().context(i)->pageUrl, visited.url);
  }
}

TEST_F(ExplorerBarTest, TwoWindowsOnTheirOwnThreadsEachSendTheirPage) {
  ASSERT_TRUE(listener_.started());
  auto first = openWindow("first");
  auto second = openWindow("second");
  auto visit = [](TestBrowser& window, const std::string& url) {
    for (int i = 0; i < 3; ++i) {
      window.navigate(page(url + std::to_string(i), "page"));
      window.advanceClock(1000);
    }
  };
  std::thread a([&] { visit(*first, "http://a.example/"); });
  std::thread b([&] { visit(*second, "http://b.example/"); });
  a.join();
  b.join();
  ASSERT_TRUE(listener_.router().waitForContexts(6));
  std::set<std::string> urls;
  for (std::size_t i = 0; i < 6; ++i) urls.insert(listener_.router().context(i)->pageUrl);
  EXPECT_EQ(urls.size(), 6u);
}

TEST_F(ExplorerBarTest, CaptureReplyOpensTheHiddenBarInCaptureMode) {
  ASSERT_TRUE(listener_.started());
  writeHelpConfig("alertVal=1\r\ncaptureVal=0\r\ndefault_open=0\r\nlaunchVal=1\r\n");
  auto window = openWindow("w");
  window->showBrowserBar(vdrabar::kClsidHTMLCtrl, false);
  ASSERT_FALSE(window->barWindowVisible());
  window->navigate(page("http://shop.example/item", "Phone"));
  window->advanceClock(1000);
  ASSERT_TRUE(listener_.router().waitForContexts(1));
  window->services().answerDialog(DialogScript{browser::kIdOk, true});

  listener_.router().giveBack(0, true);
  ASSERT_TRUE(window->record().waitForLine("dialog closed 1 1"));
  window->settle();
  EXPECT_TRUE(window->barWindowVisible());
  EXPECT_EQ(window->record().linesStartingWith("script set_buttons").size(), 1u);
  // The capture help only: the show the reply caused brings no launch help.
  const auto dialogs = window->record().linesStartingWith("dialog vindara Help Message");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_NE(dialogs[0].find("292x350"), std::string::npos);
  EXPECT_NE(helpConfig().find("alertVal=0"), std::string::npos);
  EXPECT_NE(window->barPageHtml().find("src=\"/image/254\""), std::string::npos);
}

TEST_F(ExplorerBarTest, CaptureModeHighlightsTheVisitedPageUntilTheNextNavigation) {
  ASSERT_TRUE(listener_.started());
  auto window = openWindow("w");
  window->navigate(page("http://shop.example/item", "Phone"));
  window->advanceClock(1000);
  ASSERT_TRUE(listener_.router().waitForContexts(1));
  const std::string before = window->visitedPageHtml();

  listener_.router().giveBack(0, true);
  ASSERT_TRUE(window->record().waitForLine("script set_buttons()"));
  window->settle();
  const std::string captured = window->visitedPageHtml();
  EXPECT_NE(captured.find("<vindara"), std::string::npos) << captured;

  // Leaving the page ends capture mode on it: the page as it was, the fields and buttons reset.
  window->navigate(page("http://shop.example/other", "Case"));
  window->settle();
  EXPECT_EQ(window->record().linesStartingWith("script clearFields").size(), 1u);
  EXPECT_EQ(window->record().linesStartingWith("script set_buttons").size(), 2u);
  EXPECT_EQ(window->visitedPageHtml().find("<vindara"), std::string::npos);
  EXPECT_NE(before.find("Phone"), std::string::npos);
}

TEST_F(ExplorerBarTest, LoggedOutAtSiteTimeTheWindowIsNeverFollowed) {
  ASSERT_TRUE(listener_.started());
  writeLoggedStatus("False");
  auto window = openWindow("w");
  EXPECT_EQ(followers(*window), 0u);
  EXPECT_FALSE(connected(*window));

  writeLoggedStatus("True");
  window->navigate(page("http://shop.example/a", "A"));
  window->advanceClock(1000);
  // The bar page's own calls still connect; the page was never sent.
  external(*window, "connectCore");
  EXPECT_TRUE(connected(*window));
  sync(*window);
  EXPECT_EQ(listener_.router().received(), 0u);
}

TEST_F(ExplorerBarTest, LoggingOutClosesAnOpenLinkAtTheNextAttempt) {
  ASSERT_TRUE(listener_.started());
  auto window = openWindow("w");
  ASSERT_TRUE(connected(*window));
  writeLoggedStatus("False");
  external(*window, "connectCore");
  EXPECT_FALSE(connected(*window));
  EXPECT_TRUE(listener_.trace().waitFor("connection reset: recv=0\n"));
  EXPECT_EQ(followers(*window), 1u);
}

TEST_F(ExplorerBarTest, MainProgramStartedLaterGetsTheNextPage) {
  listener_.stop();
  ASSERT_TRUE(portIsFree());
  auto window = openWindow("w");
  EXPECT_FALSE(connected(*window));
  EXPECT_EQ(followers(*window), 1u);
  window->navigate(page("http://shop.example/a", "A"));
  window->advanceClock(1000);

  EngineListener restarted;
  ASSERT_TRUE(restarted.started());
  window->navigate(page("http://shop.example/b", "B"));
  window->advanceClock(1000);
  ASSERT_TRUE(restarted.router().waitForContexts(1));
  EXPECT_EQ(restarted.router().context(0)->pageUrl, "http://shop.example/b");
  EXPECT_EQ(restarted.router().context(0)->pageNumber, 2);
}

TEST_F(ExplorerBarTest, MainProgramExitingKeepsTheWindowFollowedUntilItIsBack) {
  ASSERT_TRUE(listener_.started());
  auto window = openWindow("w");
  ASSERT_TRUE(connected(*window));
  listener_.stop();
  ASSERT_TRUE(waitUntilDisconnected(*window));

  window->navigate(page("http://shop.example/a", "A"));
  window->advanceClock(1000);
  EXPECT_FALSE(connected(*window));
  EXPECT_EQ(followers(*window), 1u);

  EngineListener restarted;
  ASSERT_TRUE(restarted.started());
  window->navigate(page("http://shop.example/b", "B"));
  window->advanceClock(1000);
  ASSERT_TRUE(restarted.router().waitForContexts(1));
  EXPECT_EQ(restarted.router().context(0)->pageNumber, 2);
}

TEST_F(ExplorerBarTest, MegabytePageArrivesByteForByte) {
  ASSERT_TRUE(listener_.started());
  auto window = openWindow("w");
  std::string text;
  for (int i = 0; text.size() < (1u << 20); ++i)
    text += "offer " + std::to_string(i) + " $" + std::to_string(i % 97) + ".99 ";
  const Page visited = page("http://shop.example/big", text);
  window->navigate(visited);
  window->advanceClock(1000);
  ASSERT_TRUE(listener_.router().waitForContexts(1));
  const std::string expected = bodyHtml(visited.html);
  ASSERT_GT(expected.size(), 1u << 20);
  EXPECT_TRUE(listener_.router().context(0)->pageHtml == expected);
}

TEST_F(ExplorerBarTest, TemplateAndSearchGoThroughTheScriptObjectByName) {
  ASSERT_TRUE(listener_.started());
  auto window = openWindow("w");
  window->navigate(page("http://shop.example/a", "A"));
  window->navigate(page("http://shop.example/b", "B"));
  external(*window, "connectcore");
  EXPECT_EQ(external(*window, "ConnectToCore", {}, true).toInt32(), 1);

  external(*window, "sendtmpl", {"pn^Phone|pp^1,299.00|ptag^phone|pw^http://shop.example/b"});
  ASSERT_TRUE(listener_.router().waitForContexts(1));
  EXPECT_EQ(listener_.router().context(0)->state, Vdra::TEMPLATE_RECEIVED);
  EXPECT_EQ(listener_.router().context(0)->productName, "Phone");
  const auto lines = listener_.trace().lines();
  const auto tmpl = std::find(lines.begin(), lines.end(), "TMPL\n");
  ASSERT_GE(lines.end() - tmpl, 2);
  EXPECT_EQ(tmpl[1], "page seq: 2\n");

  external(*window, "searchVINDARA", {"mp3 player", 4});
  ASSERT_TRUE(listener_.window().waitForSend("mp3 player"));
  const auto sends = listener_.window().sends();
  EXPECT_EQ(sends.back().message, Vdra::WM_DETECTOR_SEARCH);
  EXPECT_EQ(sends.back().lParam, 4);
}

}  // namespace
}  // namespace bar_test
