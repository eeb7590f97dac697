// The bar's interfaces as the browser calls them, with the main program not running (the bar
// still follows the window): band information, commands, event dispatch, the script object's
// members, and the help messages on show and hide.
#include "BarFixture.h"
#include "TempFolder.h"
#include "platform/browser/BrowserEvents.h"
#include "platform/browser/CommandTarget.h"
#include "platform/browser/DeskBand.h"
#include "platform/browser/InputObject.h"
#include "platform/com/Persist.h"
#include "platform/core/Paths.h"

namespace bar_test {
namespace {

using vindara::testing::browser::DialogScript;

class BarInterfaceTest : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    ASSERT_TRUE(portIsFree());
  }

  // Runs `call` with the bar's interface I on the window's thread.
  template <class I, class Call>
  com::HRESULT onBar(TestBrowser& window, Call call) {
    com::HRESULT result = com::E_NOINTERFACE;
    const com::ComPtr<I> bar = window.bar().template as<I>();
    window.onThread([&] {
      if (bar) result = call(*bar);
    });
    return result;
  }
};

TEST_F(BarInterfaceTest, BandInformationFillsWhatTheMaskAsks) {
  auto window = openWindow("w");
  using Info = browser::BandInfo;
  browser::BandInfo all;
  all.mask = Info::kMinSize | Info::kMaxSize | Info::kIntegral | Info::kActual | Info::kTitle |
             Info::kModeFlags | Info::kBackgroundColor;
  ASSERT_EQ(onBar<browser::IDeskBand>(*window, [&](auto& band) { return band.GetBandInfo(7, 0, &all); }),
            com::S_OK);
  EXPECT_EQ(all.mask, all.mask & ~static_cast<std::uint32_t>(Info::kBackgroundColor));
  EXPECT_EQ(all.mask & Info::kBackgroundColor, 0u);
  EXPECT_EQ(all.minSize, (browser::Point{100, 100}));
  EXPECT_EQ(all.maxSize, (browser::Point{-1, -1}));
  EXPECT_EQ(all.integral, (browser::Point{1, 1}));
  EXPECT_EQ(all.actual, (browser::Point{0, 0}));
  EXPECT_EQ(all.title, "Vindara");
  EXPECT_EQ(all.modeFlags, static_cast<std::uint32_t>(Info::kVariableHeight));

  browser::BandInfo titleOnly;
  titleOnly.mask = Info::kTitle;
  titleOnly.minSize = {5, 5};
  onBar<browser::IDeskBand>(*window, [&](auto& band) { return band.GetBandInfo(7, 0, &titleOnly); });
  EXPECT_EQ(titleOnly.mask, static_cast<std::uint32_t>(Info::kTitle));
  EXPECT_EQ(titleOnly.title, "Vindara");
  EXPECT_EQ(titleOnly.minSize, (browser::Point{5, 5}));

  EXPECT_EQ(onBar<browser::IDeskBand>(*window, [&](auto& band) { return band.GetBandInfo(7, 0, nullptr); }),
            com::E_INVALIDARG);
}

TEST_F(BarInterfaceTest, PersistenceAnswersTheClassAndDirtinessAfterInitNew) {
  auto window = openWindow("w");
  com::Guid clsid{};
  EXPECT_EQ(
      onBar<com::IPersistStreamInit>(*window, [&](auto& persist) { return persist.GetClassID(&clsid); }),
      com::S_OK);
  EXPECT_EQ(clsid, vdrabar::kClsidHTMLCtrl);
  EXPECT_EQ(onBar<com::IPersistStreamInit>(*window, [](auto& persist) { return persist.IsDirty(); }),
            com::S_FALSE);
  onBar<com::IPersistStreamInit>(*window, [](auto& persist) { return persist.InitNew(); });
  EXPECT_EQ(onBar<com::IPersistStreamInit>(*window, [](auto& persist) { return persist.IsDirty(); }),
            com::S_OK);
}

TEST_F(BarInterfaceTest, FocusOfTheBarPageReachesTheSiteOnceHooked) {
  auto window = openWindow("w");
  window->focusBarPage(true);  // before the setup timer: nobody follows the page's focus yet
  EXPECT_TRUE(window->record().linesStartingWith("focus").empty());
  window->focusBarPage(false);
  window->advanceClock(500);
  window->focusBarPage(true);
  EXPECT_EQ(window->record().linesStartingWith("focus"), std::vector<std::string>{"focus true"});
  EXPECT_EQ(onBar<browser::IInputObject>(*window, [](auto& input) { return input.HasFocusIO(); }), com::S_OK);
  window->focusBarPage(false);
  EXPECT_EQ(onBar<browser::IInputObject>(*window, [](auto& input) { return input.HasFocusIO(); }),
            com::S_FALSE);
  // Keys go to the page, which uses Tab and leaves the rest to the browser.
  EXPECT_EQ(window->pressKey(browser::kWmKeyDown, 0x09), com::S_OK);
  EXPECT_EQ(window->pressKey(browser::kWmKeyDown, 0x41), com::S_FALSE);
}

struct ExecCase {
  const char* name;
  const com::Guid* group;
  std::uint32_t id;
  bool forwarded;
  bool scriptError;
};

TEST_F(BarInterfaceTest, CommandsOfThePageGoToTheBrowserExceptTheBarsOwn) {
  auto window = openWindow("w");
  window->navigate(page("http://shop.example/a", "A"));
  const ExecCase cases[] = {
      {"explorer bar group", &browser::kCgidExplorerBar, 5, false, false},
      {"refresh", nullptr, browser::kCmdRefresh, false, false},
      {"stop", nullptr, browser::kCmdStop, false, false},
      {"another standard command", nullptr, 24, true, false},
      {"another group's 40", &browser::kCgidShellDocView, 40, true, false},
      {"script error", &browser::kCgidDocHostCommandHandler, browser::kCmdShowScriptError, true, true},
  };
  for (const ExecCase& command : cases) {
    SCOPED_TRACE(command.name);
    const std::size_t before = window->record().linesStartingWith("default Exec").size();
    EXPECT_EQ(window->exec(command.group, command.id), com::S_OK);
    EXPECT_EQ(window->record().linesStartingWith("default Exec").size(),
              before + (command.forwarded ? 1 : 0));
    EXPECT_EQ(external(*window, "scriptError", {}, true).toInt32(), command.scriptError ? 1 : 0);
  }
  // Frames do not clear the flag; the next top-level navigation does.
  window->lateFrame({"http://ads.example/f", "<html><body>ad</body></html>"});
  EXPECT_EQ(external(*window, "scriptError", {}, true).toInt32(), 1);
  window->navigate(page("http://shop.example/b", "B"));
  EXPECT_EQ(external(*window, "scriptError", {}, true).toInt32(), 0);

  std::vector<browser::OleCmd> commands{{1, 0}};
  EXPECT_EQ(window->queryStatus(nullptr, commands), com::S_OK);
  EXPECT_EQ(commands[0].flags, 3u);
}

TEST_F(BarInterfaceTest, ContextMenuOutsideCaptureModeIsTheBrowsersOwn) {
  auto window = openWindow("w");
  window->navigate(page("http://shop.example/a", "A"));
  EXPECT_EQ(window->contextMenu({10, 20}, "P"), com::S_FALSE);
  EXPECT_EQ(window->record().linesStartingWith("default ShowContextMenu").size(), 1u);
  external(*window, "map_page");
  EXPECT_EQ(window->contextMenu({10, 20}, "P"), com::S_OK);
  EXPECT_EQ(window->record().linesStartingWith("default ShowContextMenu").size(), 1u);
}

struct InvokeCase {
  const char* name;
  com::DispId id;
  com::Guid iid;
  std::size_t arguments;
  com::HRESULT expected;
};

TEST_F(BarInterfaceTest, EventDispatchChecksInterfaceIdsAndArguments) {
  auto window = openWindow("w");
  const com::Guid other = vdrabar::IUIObj::kIid;
  const InvokeCase cases[] = {
      {"DocumentComplete", browser::kDispIdDocumentComplete, com::Guid{}, 2, com::S_OK},
      {"NavigateComplete2", browser::kDispIdNavigateComplete2, com::Guid{}, 2, com::S_OK},
      {"without arguments", browser::kDispIdBeforeNavigate2, com::Guid{}, 0, com::DISP_E_PARAMNOTOPTIONAL},
      {"another interface", browser::kDispIdDocumentComplete, other, 2, com::DISP_E_UNKNOWNINTERFACE},
      {"unknown id", 4711, com::Guid{}, 2, com::DISP_E_MEMBERNOTFOUND},
  };
  for (const InvokeCase& call : cases) {
    SCOPED_TRACE(call.name);
    const std::vector<com::Variant> args(call.arguments, com::Variant("http://elsewhere.example/"));
    EXPECT_EQ(onBar<com::IDispatch>(*window,
                                    [&](auto& bar) {
                                      return bar.Invoke(call.id, call.iid, com::kInvokeMethod, args, nullptr);
                                    }),
              call.expected);
  }
}

TEST_F(BarInterfaceTest, EveryScriptObjectMemberAnswersOk) {
  auto window = openWindow("w");
  const std::vector<std::pair<std::string, std::vector<com::Variant>>> methods = {
      {"map_page", {}},    {"end_drag", {"map_pn"}}, {"unmap_page", {}},
      {"connectCore", {}}, {"SendTmpl", {"pn^x"}},   {"SearchVindara", {"x", 0}},
  };
  for (const auto& [name, args] : methods) {
    com::Variant result;
    EXPECT_EQ(window->callExternal(name, args, &result), com::S_OK) << name;
  }
  for (const char* property : {"maindoc", "scriptError", "connectToCore"}) {
    com::Variant result;
    EXPECT_EQ(window->callExternal(property, {}, &result, true), com::S_OK) << property;
  }
  EXPECT_EQ(window->callExternal("no_such_member", {}, nullptr), com::DISP_E_UNKNOWNNAME);
}

enum class Step { Show, Hide, Quit };

struct HelpCase {
  const char* name;
  std::string helpConfig;   // before
  std::vector<Step> steps;  // after the bar's first show
  int answer;               // how every dialog closes
  bool ticked;
  std::vector<std::string> shown;  // the helps shown, in order, known by their box captions
  std::string helpConfigAfter;     // empty: as before
};

// The dialog paints its text; the box caption on its check box tells the two helps apart.
const std::string kLaunch = "Don't show this message again";
const std::string kHide = "Do not show vindara sidebar when the browser is launched";

TEST_F(BarInterfaceTest, HelpsOnShowAndHideFollowHelpConfig) {
  const std::string both = "default_open=1\r\nlaunchVal=1\r\n";
  const HelpCase cases[] = {
      {"first show brings none", both, {}, browser::kIdOk, false, {}, ""},
      {"later shows while launchVal is 1",
       both,
       {Step::Hide, Step::Show},
       browser::kIdOk,
       false,
       {kHide, kLaunch},
       ""},
      {"launchVal 0",
       "default_open=0\r\nlaunchVal=0\r\n",
       {Step::Hide, Step::Show},
       browser::kIdOk,
       true,
       {},
       ""},
      {"ticked OK writes 0",
       both,
       {Step::Hide, Step::Show, Step::Hide},
       browser::kIdOk,
       true,
       {kHide, kLaunch},
       "/default_open=0\r\n/launchVal=0\r\n"},
      {"Escape keeps the help",
       both,
       {Step::Hide, Step::Hide, Step::Show, Step::Hide},
       browser::kIdCancel,
       true,
       {kHide, kLaunch, kHide},
       ""},
      {"no help while the browser quits", both, {Step::Quit}, browser::kIdOk, true, {}, ""},
  };
  for (const HelpCase& help : cases) {
    SCOPED_TRACE(help.name);
    writeHelpConfig(help.helpConfig);
    auto window = openWindow("w");
    for (int i = 0; i < 4; ++i) window->services().answerDialog(DialogScript{help.answer, help.ticked});
    for (Step step : help.steps) {
      if (step == Step::Quit) window->close();
      if (step != Step::Quit) window->showBrowserBar(vdrabar::kClsidHTMLCtrl, step == Step::Show);
    }
    window->close();
    const auto dialogs = window->record().linesStartingWith("dialog vindara Help Message 219x125");
    ASSERT_EQ(dialogs.size(), help.shown.size());
    for (std::size_t i = 0; i < dialogs.size(); ++i)
      EXPECT_NE(dialogs[i].find(help.shown[i]), std::string::npos) << i;
    EXPECT_EQ(helpConfig(), help.helpConfigAfter.empty() ? help.helpConfig : help.helpConfigAfter);
  }
}

TEST_F(BarInterfaceTest, HelpConfigThatCannotBeWrittenKeepsTheHelp) {
  // A regular file where the data folder belongs: nothing under it can be written, even by root.
  std::filesystem::remove_all(platform::dataFolder());
  testing_support::writeFile(platform::dataFolder(), "not a folder");
  auto window = openWindow("w");
  for (int i = 0; i < 2; ++i) window->services().answerDialog(DialogScript{browser::kIdOk, true});
  window->showBrowserBar(vdrabar::kClsidHTMLCtrl, false);
  window->showBrowserBar(vdrabar::kClsidHTMLCtrl, true);
  window->showBrowserBar(vdrabar::kClsidHTMLCtrl, false);
  EXPECT_EQ(window->record().linesStartingWith("dialog vindara Help Message").size(), 3u);
  window->close();
  std::filesystem::remove(platform::dataFolder());
}

}  // namespace
}  // namespace bar_test
