#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "FixtureBar.h"
#include "browser/TestHost.h"

namespace vindara::testing::browser {
namespace {

using fixture::kFixtureBarClassId;
using ::testing::ElementsAre;

com::Variant command(TestBrowser& window, int id, std::vector<com::Variant> args) {
  com::Variant result;
  auto bar = window.bar().as<com::IDispatch>();
  window.onThread([&] { bar->Invoke(id, com::Guid{}, com::kInvokeMethod, args, &result); });
  return result;
}

class HostServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.library().loaded()) << host.library().error();
    window = host.openWindow("one");
    ASSERT_EQ(window->showBrowserBar(kFixtureBarClassId, true), com::S_OK);
    window->record().clear();
  }
  TestHost host{FIXTURE_LIBRARY};
  std::unique_ptr<TestBrowser> window;
};

TEST_F(HostServicesTest, MessageBoxesTakeTheScriptedAnswerOrCancel) {
  window->services().answerMessageBox(browser::kIdOk);
  EXPECT_EQ(command(*window, fixture::kMessageBox, {"Saved.", "vindara"}).toInt32(), browser::kIdOk);
  EXPECT_EQ(command(*window, fixture::kMessageBox, {"Again", "vindara"}).toInt32(), browser::kIdCancel);
  EXPECT_THAT(window->record().linesStartingWith("messagebox"),
              ElementsAre("messagebox vindara|Saved. 64 -> 1", "messagebox vindara|Again 64 -> 2"));
}

TEST_F(HostServicesTest, PopupMenuReturnsTheChosenEnabledItemOrZero) {
  struct Case {
    std::uint32_t answer;
    std::int32_t command;
  };
  const Case cases[] = {
      {fixture::kMenuPrice, fixture::kMenuPrice},
      {fixture::kMenuItem, fixture::kMenuItem},
      {fixture::kMenuTags, 0},  // disabled
      {77, 0},                  // not in the menu
      {0, 0},                   // dismissed
  };
  for (const Case& each : cases) {
    window->services().answerMenu(each.answer);
    EXPECT_EQ(command(*window, fixture::kPopupMenu, {40, 60}).toInt32(), each.command) << each.answer;
  }
  const auto menus = window->record().linesStartingWith("menu");
  ASSERT_EQ(menus.size(), std::size(cases));
  EXPECT_EQ(menus[0], "menu 40,60 11:Item*;12:Price;0:;13:Tags~; -> 12");
}

TEST_F(HostServicesTest, HelpDialogPaintsThroughTheHostAndReportsHowItClosed) {
  struct Case {
    DialogScript script;
    std::string result;
  };
  const Case cases[] = {
      {{browser::kIdOk, true, 0}, "1 1"},
      {{browser::kIdOk, false, 0}, "1 0"},
      {{browser::kIdCancel, true, 0}, "2 1"},
  };
  for (const Case& each : cases) {
    window->record().clear();
    window->services().answerDialog(each.script);
    EXPECT_EQ(command(*window, fixture::kShowHelp, {0}).text(), each.result);
    EXPECT_THAT(
        window->record().lines(),
        ElementsAre("dialog vindara Help Message 292x350 button:1:OK;painted:205:;picture:204:;"
                    "checkbox:203:Don't show this message again;",
                    "paint 205 bitmap 32x32 at 0,0,32,32",
                    "paint 205 text 46,0,414,120 Click the CAPTURE button", "dialog closed " + each.result));
  }
  // Unanswered, the dialog is cancelled with the box as it started.
  EXPECT_EQ(command(*window, fixture::kShowHelp, {0}).text(), "2 0");
}

TEST_F(HostServicesTest, FramesHandedFromAWorkerArriveInOrder) {
  constexpr int kFrames = 60;
  window->services().answerDialog({browser::kIdOk, false, kFrames});
  EXPECT_EQ(command(*window, fixture::kShowHelp, {kFrames}).text(), "1 0");
  const auto frames = window->record().linesStartingWith("frame");
  ASSERT_EQ(frames.size(), static_cast<std::size_t>(kFrames));
  for (int i = 0; i < kFrames; ++i) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "%02x0000", i);
    EXPECT_EQ(frames[i], "frame 204 " + std::to_string(i) + " 48x33 " + colour);
  }
}

}  // namespace
}  // namespace vindara::testing::browser
