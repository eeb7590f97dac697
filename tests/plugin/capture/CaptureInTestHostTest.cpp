// Capture mode on a page of the test host, driven by the user's mouse and keys in a browser's
// order, on the browser window's thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "FixtureBar.h"
#include "browser/TestHost.h"
#include "plugin/capture/PageCapture.h"

namespace vindara::testing::browser {
namespace {

using Pane = TestBrowser::Pane;

// The capture's view of one test browser window: its two pages, no host services.
class WindowCaptureHost final : public vdrabar::PageCaptureHost {
 public:
  explicit WindowCaptureHost(TestBrowser& window) : window_(window) {}
  com::ComPtr<browser::IHtmlDocument> visitedDocument() override {
    return com::ComPtr<browser::IHtmlDocument>(window_.document(Pane::Page));
  }
  com::ComPtr<browser::IHtmlDocument> barDocument() override {
    return com::ComPtr<browser::IHtmlDocument>(window_.document(Pane::Bar));
  }
  com::ComPtr<browser::IHostServices> hostServices() override { return {}; }
  browser::WindowId barWindow() override { return 0; }
  void callBarScript(std::string_view) override {}

 private:
  TestBrowser& window_;
};

class CaptureInTestHost : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.library().loaded()) << host.library().error();
    window = host.openWindow("capture");
    ASSERT_EQ(window->showBrowserBar(fixture::kFixtureBarClassId, true), com::S_OK);
    window->navigate({"http://shop.example/item.html",
                      "<h1 id=name>Blue shoe</h1><p id=price>Price: 10</p><a id=link href=\"/next\">next</a>",
                      {}});
    window->onThread([&] {
      captureHost = std::make_unique<WindowCaptureHost>(*window);
      capture = std::make_unique<vdrabar::PageCapture>(*captureHost);
    });
  }
  void TearDown() override {
    if (window) window->onThread([&] { capture.reset(); });
  }
  std::string value(Pane pane, const std::string& id) {
    std::string text;
    window->onThread([&] { text = window->dom(pane)->getElementById(id)->value(); });
    return text;
  }
  std::string style(Pane pane, const std::string& id, const std::string& property) {
    std::string text;
    window->onThread([&] { text = window->dom(pane)->getElementById(id)->styleProperty(property); });
    return text;
  }

  TestHost host{FIXTURE_LIBRARY};
  std::unique_ptr<TestBrowser> window;
  std::unique_ptr<WindowCaptureHost> captureHost;
  std::unique_ptr<vdrabar::PageCapture> capture;
};

TEST_F(CaptureInTestHost, PressCarryDropAndLeave) {
  const std::string before = window->visitedPageHtml();
  int mapped = -1;
  window->onThread([&] { mapped = capture->mapPage(); });
  ASSERT_EQ(mapped, 0);
  EXPECT_EQ(value(Pane::Bar, "map_pw"), "http://shop.example/item.html");

  // A click on a highlighted text selects it, the drag box at the mouse on the scrolled page;
  // a CTRL-click on the link's text adds it and follows nothing.
  window->scroll(Pane::Page, 0, 100);
  EXPECT_TRUE(window->leftClick({Pane::Page, "price", true}, {10, 20}));
  EXPECT_EQ(style(Pane::Page, "vindaraDragDrop", "top"), "125px");
  EXPECT_TRUE(window->leftClick({Pane::Page, "link", true}, {10, 20}, true));
  EXPECT_TRUE(window->record().linesStartingWith("action").empty());

  // Carried over the bar page, the bar's box takes over.
  EXPECT_TRUE(window->moveMouse({Pane::Bar, "map_pp"}, {40, 50}));
  EXPECT_EQ(style(Pane::Bar, "vindaraBarDragDrop", "visibility"), "visible");
  EXPECT_EQ(style(Pane::Page, "vindaraDragDrop", "visibility"), "hidden");
  // The field's click runs the bar page's endDrag('map_pp'), which reaches the bar.
  window->onThread([&] { capture->endDrag("map_pp"); });
  EXPECT_EQ(value(Pane::Bar, "map_pp"), "Price: 10\nnext");
  EXPECT_EQ(value(Pane::Bar, "map_ppp"), "BODY[1]/A[1]");

  // Esc while carrying drops nothing.
  const auto dragging = [&] {
    bool carrying = false;
    window->onThread([&] { carrying = capture->dragging(); });
    return carrying;
  };
  window->leftClick({Pane::Page, "name", true}, {1, 1});
  EXPECT_TRUE(dragging());
  window->keyDown(Pane::Page, 27);
  EXPECT_FALSE(dragging());
  EXPECT_EQ(value(Pane::Bar, "map_pp"), "Price: 10\nnext");

  window->onThread([&] { mapped = capture->unmapPage(); });
  EXPECT_EQ(mapped, 0);
  EXPECT_EQ(window->visitedPageHtml(), before);
  window->leftClick({Pane::Page, "link", true}, {10, 20});
  EXPECT_THAT(window->record().linesStartingWith("action"), ::testing::ElementsAre("action follow /next"));
}

}  // namespace
}  // namespace vindara::testing::browser
