// The main frame on the offscreen platform: its icons, timers (fired by number), capture and
// login states, the tray menu and the frame's showing and hiding. No real waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "../MainFrameFixture.h"
#include "ModalLoop.h"
#include "ScreenPlacement.h"
#include "../UiTestSupport.h"
#include "ScriptedModalHost.h"
#include "Ui/frame/detail/CSystemTray.h"
#include "Ui/frame/detail/VdraAboutDlg.h"
#include "Ui/options/VdraOptTabCtrlHolder.h"
#include "Ui/document/CVindarauiDoc.h"
#include "Ui/account/VdraEditCustProfile.h"
#include "Ui/popups/VdraIamHerePopup.h"
#include "engine/core/VdraWindowMessages.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogPlacement.h"

namespace {

using ui_test::MainFrameTest;
using Activation = platform::ui::TrayIcon::Activation;

TEST_F(MainFrameTest, PingResultSetsTheIconOnlyWhileCaptureIsOff) {
  struct Case {
    bool loggedIn;
    bool capture;
    std::uintptr_t failed;
    int expected;  // the icon shown afterwards
  };
  // Logged in: 132 after login; capture off by the toggle shows 169 before the ping.
  const Case cases[] = {
      {true, false, 1, 165}, {true, false, 0, 132},  {true, true, 1, 132},
      {true, true, 0, 132},  {false, false, 0, 165}, {false, false, 1, 165},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loggedIn << c.capture << c.failed);
    logOut();
    if (c.loggedIn) {
      logIn();
      Vdra::captureEnabled = c.capture;
    }
    frame->OnPingResult(c.failed);
    EXPECT_EQ(frame->iconPath(), icon(c.expected));
    EXPECT_EQ(tray->icon(), icon(c.expected));
    EXPECT_TRUE(frame->hasTimer(CMainFrame::VDRA_PING_TIMER_ID));
  }
  // Logged in, a failing ping while capture is off, then a good one.
  logIn();
  Vdra::captureEnabled = false;
  frame->OnPingResult(1);
  EXPECT_EQ(tray->icon(), icon(165));
  frame->OnPingResult(0);
  EXPECT_EQ(tray->icon(), icon(132));
}

TEST_F(MainFrameTest, CaptureStateSurvivesLogoutAndLogin) {
  platform::ui::CommandState state;
  frame->OnUpdateCapture(state);
  EXPECT_FALSE(state.enabled);  // nobody logged in
  logIn();                      // the first login of a run switches capture on
  EXPECT_TRUE(Vdra::captureEnabled.load());
  frame->OnUpdateCapture(state);
  EXPECT_EQ(state.text, "Stop Capture");
  EXPECT_TRUE(state.enabled);
  EXPECT_EQ(tray->itemState(CSystemTray::kCapture).text, "Stop Capture");

  struct Step {
    bool toggle;      // capture toggled before the logout
    bool afterLogin;  // capture after logging in again
    int iconAfterToggle;
  };
  const Step steps[] = {{false, true, 132}, {true, false, 169}, {true, true, 132}};
  for (const Step& step : steps) {
    if (step.toggle) {
      frame->runCommand(CMainFrame::kAutoCapture);
      EXPECT_EQ(tray->icon(), icon(step.iconAfterToggle));
    }
    logOut();
    EXPECT_FALSE(Vdra::captureEnabled.load());
    EXPECT_EQ(tray->icon(), icon(165));
    EXPECT_FALSE(tray->itemState(CSystemTray::kCapture).enabled);
    logIn();
    EXPECT_EQ(Vdra::captureEnabled.load(), step.afterLogin);
    EXPECT_EQ(tray->itemState(CSystemTray::kCapture).text,
              step.afterLogin ? "Stop Capture" : "Start Capture");
    EXPECT_TRUE(tray->itemState(CSystemTray::kCapture).enabled);
  }
}

TEST_F(MainFrameTest, TimersPostTheirTicksAndStopUntilAnswered) {
  EXPECT_TRUE(frame->hasTimer(CMainFrame::VDRA_PING_TIMER_ID));
  EXPECT_TRUE(frame->hasTimer(CMainFrame::VDRA_AUTOUPDATE_TIMER_ID));
  EXPECT_FALSE(frame->hasTimer(CMainFrame::VDRA_STATS_TIMER_ID));

  frame->OnTimer(CMainFrame::VDRA_PING_TIMER_ID);
  EXPECT_TRUE(traced("CMainFrame::OnTimer: VDRA_PING_TIMER_ID: snd ping request\n"));
  EXPECT_FALSE(frame->hasTimer(CMainFrame::VDRA_PING_TIMER_ID));
  EXPECT_EQ(network->takeTicks(), std::vector<std::uint32_t>{Vdra::PING});
  frame->post(Vdra::WM_PING_RESULT, 0);
  platform::ui::Application::processEvents();
  EXPECT_TRUE(frame->hasTimer(CMainFrame::VDRA_PING_TIMER_ID));

  frame->send(Vdra::WM_STATS_REFRESH, 0);
  frame->send(Vdra::WM_LEADERBOARD_REFRESH, 0);
  EXPECT_TRUE(search->takeTicks().empty());
  frame->OnTimer(CMainFrame::VDRA_STATS_TIMER_ID);
  frame->OnTimer(CMainFrame::VDRA_LEADERBOARD_TIMER_ID);
  EXPECT_EQ(search->takeTicks(), (std::vector<std::uint32_t>{Vdra::CUST_STATS, Vdra::LDR_BOARD}));
  EXPECT_FALSE(frame->hasTimer(CMainFrame::VDRA_STATS_TIMER_ID));
  EXPECT_FALSE(frame->hasTimer(CMainFrame::VDRA_LEADERBOARD_TIMER_ID));

  // wParam 1 asks at once and arms nothing.
  frame->send(Vdra::WM_STATS_REFRESH, 1);
  frame->send(Vdra::WM_LEADERBOARD_REFRESH, 1);
  EXPECT_EQ(search->takeTicks(), (std::vector<std::uint32_t>{Vdra::CUST_STATS, Vdra::LDR_BOARD}));
  EXPECT_FALSE(frame->hasTimer(CMainFrame::VDRA_STATS_TIMER_ID));
}

TEST_F(MainFrameTest, LateStatisticsAfterLogoutDoNotRestartTheirCycle) {
  platform::ui::Window mainView;
  mainView.create(frame.get(), CVindarauiDoc::kMainViewId, {});
  CVindarauiDoc document;
  document.OnNewDocument();
  document.AddView(&mainView);
  logIn();
  document.StartSession();  // statistics and leader board at once
  EXPECT_EQ(search->takeTicks(), (std::vector<std::uint32_t>{Vdra::CUST_STATS, Vdra::LDR_BOARD}));
  document.SetStatistics({{"records", "3"}});
  EXPECT_TRUE(frame->hasTimer(CMainFrame::VDRA_STATS_TIMER_ID));
  frame->OnTimer(CMainFrame::VDRA_STATS_TIMER_ID);
  EXPECT_EQ(search->takeTicks(), std::vector<std::uint32_t>{Vdra::CUST_STATS});

  document.SaveSearchHistory();  // the logout
  logOut();
  document.SetStatistics({{"records", "3"}});  // the answer to the last tick, late
  document.SetLeaderBoardStatistics({{"ann", "4"}});
  EXPECT_FALSE(frame->hasTimer(CMainFrame::VDRA_STATS_TIMER_ID));
  EXPECT_FALSE(frame->hasTimer(CMainFrame::VDRA_LEADERBOARD_TIMER_ID));
}

TEST_F(MainFrameTest, UpdaterRunsHourlyWhileLoggedInAndStopsForGoodWhenNot) {
  logIn();
  frame->OnTimer(CMainFrame::VDRA_AUTOUPDATE_TIMER_ID);
  EXPECT_TRUE(traced("CMainFrame::OnTimer: VDRA_AUTOUPDATE_TIMER_ID: snd auto update request\n"));
  EXPECT_EQ(updaterStarts, 1);
  EXPECT_TRUE(frame->hasTimer(CMainFrame::VDRA_AUTOUPDATE_TIMER_ID));

  logOut();
  frame->OnTimer(CMainFrame::VDRA_AUTOUPDATE_TIMER_ID);
  EXPECT_EQ(updaterStarts, 1);
  EXPECT_FALSE(frame->hasTimer(CMainFrame::VDRA_AUTOUPDATE_TIMER_ID));
  logIn();  // a later login does not bring the cycle back
  EXPECT_FALSE(frame->hasTimer(CMainFrame::VDRA_AUTOUPDATE_TIMER_ID));
}

TEST_F(MainFrameTest, AFullQueueDropsTheTickAndRearmsInsteadOfWaiting) {
  for (std::size_t i = 0; i < Vdra::VdraTask::kQueueCapacity; ++i) ASSERT_EQ(search->queue().put(nullptr), 1);
  for (std::size_t i = 0; i < Vdra::VdraTask::kQueueCapacity; ++i)
    ASSERT_EQ(network->queue().put(nullptr), 1);
  struct Case {
    unsigned timer;
    const char* trace;
  };
  const Case cases[] = {
      {CMainFrame::VDRA_STATS_TIMER_ID,
       "CMainFrame::OnTimer: VDRA_STATS_TIMER_ID: queue full, tick dropped\n"},
      {CMainFrame::VDRA_LEADERBOARD_TIMER_ID,
       "CMainFrame::OnTimer: VDRA_LEADERBOARD_TIMER_ID: queue full, tick dropped\n"},
      {CMainFrame::VDRA_PING_TIMER_ID, "CMainFrame::OnTimer: VDRA_PING_TIMER_ID: queue full, tick dropped\n"},
  };
  for (const Case& c : cases) {
    frame->OnTimer(c.timer);  // returns: the GUI thread never waits for a task
    EXPECT_TRUE(traced(c.trace)) << c.trace;
    EXPECT_TRUE(frame->hasTimer(c.timer)) << c.timer;
  }
  frame->send(Vdra::WM_STATS_REFRESH, 1);
  EXPECT_TRUE(frame->hasTimer(CMainFrame::VDRA_STATS_TIMER_ID));
  EXPECT_TRUE(search->takeTicks().empty());  // only the null entries were there
}

TEST_F(MainFrameTest, EditProfileTwiceOpensOneDialogAndAClosedOneCanOpenAgain) {
  frame->runCommand(CMainFrame::kEditProfile);
  VdraEditCustProfile* first = frame->profileDialog();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  frame->runCommand(CMainFrame::kEditProfile);
  EXPECT_EQ(frame->profileDialog(), first);
  EXPECT_EQ(first->field(VdraEditCustProfile::kFirstName).text(), "");  // the service was out of reach

  first->dispatchCommand(VdraEditCustProfile::kCancel, platform::ui::notify::kClicked, nullptr);
  EXPECT_FALSE(first->isVisible());
  frame->runCommand(CMainFrame::kEditProfile);
  ASSERT_NE(frame->profileDialog(), nullptr);
  EXPECT_TRUE(frame->profileDialog()->isVisible());
}

TEST_F(MainFrameTest, AboutAndOptionsRunModallyFromBothMenus) {
  testing_support::ScriptedModalHost host;
  int abouts = 0;
  int options = 0;
  host.dialogScript = [&](platform::ui::Dialog& dialog) {
    if (dynamic_cast<VdraAboutDlg*>(&dialog) != nullptr && dialog.owner() == &frame->tray()->hiddenWindow())
      ++abouts;
    // The options dialog has no owner, and the program's icon.
    if (dynamic_cast<VdraOptTabCtrlHolder*>(&dialog) != nullptr && dialog.owner() == nullptr &&
        dialog.iconPath() == CMainFrame::iconResource(128))
      ++options;
    return platform::ui::result::kCancel;
  };
  EXPECT_TRUE(frame->menuBar()->choose(CMainFrame::kAbout));
  EXPECT_TRUE(tray->choose(CSystemTray::kAbout));
  platform::ui::Application::processEvents();
  EXPECT_EQ(abouts, 2);

  frame->menuBar()->refresh();
  EXPECT_TRUE(frame->menuBar()->choose(CMainFrame::kOptions));
  EXPECT_TRUE(tray->choose(CSystemTray::kOptions));
  platform::ui::Application::processEvents();
  EXPECT_EQ(options, 2);
  EXPECT_FALSE(frame->menuBar()->itemState(CMainFrame::kFaq)->enabled);
}

// About opens with the focus on its OK, and Enter closes it there as Space and Escape do.
TEST_F(MainFrameTest, EnterClosesAboutFromItsFocusedOk) {
  bool okHadTheFocus = false;
  bool closedByEnter = false;
  testing_support::whenDialogRuns<VdraAboutDlg>([&](VdraAboutDlg& about) {
    // The window system activates the shown dialog a moment later; then the focus is placed.
    EXPECT_TRUE(QTest::qWaitForWindowActive(about.widget()));
    okHadTheFocus = QApplication::focusWidget() ==
                    testing_support::findControl(about, platform::ui::result::kOk)->widget();
    testing_support::pressKeyAsWindowSystem(about.widget(), Qt::Key_Return);
    closedByEnter = about.ended() && about.resultCode() == platform::ui::result::kOk;
    if (!about.ended()) about.endDialog(platform::ui::result::kCancel);
  });
  frame->runCommand(CMainFrame::kAbout);
  EXPECT_TRUE(okHadTheFocus);
  EXPECT_TRUE(closedByEnter);
}

// Edit Profile has no OK: Enter presses "Save" (refusing a bad e-mail address, or saving and
// closing), unless the focus is on "Cancel".
TEST_F(MainFrameTest, EnterInEditProfilePressesSaveUnlessCancelHasTheFocus) {
  using testing_support::pressOn;
  testing_support::ScriptedModalHost host;
  frame->runCommand(CMainFrame::kEditProfile);
  VdraEditCustProfile* dialog = frame->profileDialog();
  ASSERT_NE(dialog, nullptr);
  platform::ui::Edit& email = dialog->field(VdraEditCustProfile::kEmail);
  testing_support::typeInto(*dialog, email, "amy");
  pressOn(*dialog, email);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Please enter valid a email address.");
  EXPECT_TRUE(dialog->isVisible());
  testing_support::typeInto(*dialog, email, "@example.test");
  pressOn(*dialog, dialog->field(VdraEditCustProfile::kFirstName));
  EXPECT_FALSE(dialog->isVisible());  // saved (to a service out of reach) and closed

  frame->runCommand(CMainFrame::kEditProfile);
  dialog = frame->profileDialog();
  ASSERT_NE(dialog, nullptr);
  pressOn(*dialog, *testing_support::findControl(*dialog, VdraEditCustProfile::kCancel));
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(host.messages.size(), 1u);  // "Save" would have refused the empty address
}

// Options has no owner, About belongs to the tray's hidden window, and the profile dialog to the
// desktop: each opens in the middle of the screen's work area, wherever the frame is.
TEST_F(MainFrameTest, DialogsWithoutAnOwnerOnScreenOpenInTheMiddleOfTheScreen) {
  const platform::ui::Rect area = testing_support::workArea();
  frame->setGeometry({area.left + 4, area.top + 4, area.left + 4 + 330, area.top + 4 + 240});
  frame->show();
  const platform::ui::Rect frameRect = testing_support::frameRect(*frame);
  const auto expectCentred = [&](const testing_support::Placement& placed, const char* what) {
    EXPECT_EQ(placed.at, platform::ui::placeDialog(std::nullopt, placed.size, area)) << what;
    EXPECT_NE(placed.at, platform::ui::placeDialog(frameRect, placed.size, area)) << what;
  };
  for (int command : {CMainFrame::kOptions, CMainFrame::kAbout}) {
    std::optional<testing_support::Placement> placed;
    testing_support::whenDialogRuns<platform::ui::Dialog>([&](platform::ui::Dialog& dialog) {
      placed = testing_support::placementOf(dialog);
      dialog.endDialog(platform::ui::result::kCancel);
    });
    frame->menuBar()->refresh();
    EXPECT_TRUE(frame->menuBar()->choose(command));
    ASSERT_TRUE(placed.has_value()) << command;
    expectCentred(*placed, command == CMainFrame::kOptions ? "Options" : "About");
  }

  frame->runCommand(CMainFrame::kEditProfile);
  ASSERT_NE(frame->profileDialog(), nullptr);
  expectCentred(testing_support::placementOf(*frame->profileDialog()), "Edit Profile");
}

TEST_F(MainFrameTest, ClosingHidesIntoTheTrayWithTheIamHerePopup) {
  frame->show();
  frame->OnClose();
  EXPECT_FALSE(frame->isVisible());
  EXPECT_TRUE(frame->iamHerePopup()->isVisible());
  EXPECT_EQ(frame->iamHerePopup()->answers().event(), "IAM_HERE");
  // The tray brings it back; the show/hide command hides it again.
  frame->OnShowHide();
  EXPECT_TRUE(frame->isVisible());
  frame->OnShowHide();
  EXPECT_FALSE(frame->isVisible());
}

class MainFrameWithoutTray : public MainFrameTest {
 protected:
  MainFrameWithoutTray() : MainFrameTest(false) {}
};

TEST_F(MainFrameWithoutTray, ClosingMinimisesWhenThereIsNoNotificationArea) {
  EXPECT_FALSE(frame->tray()->created());
  EXPECT_FALSE(frame->tray()->SetIcon(icon(132)));
  frame->show();
  frame->OnClose();
  EXPECT_EQ(frame->windowState(), platform::ui::WindowState::Minimized);
  EXPECT_TRUE(frame->iamHerePopup()->isVisible());
  frame->OnShowHide();
  EXPECT_EQ(frame->windowState(), platform::ui::WindowState::Normal);
  EXPECT_TRUE(frame->isVisible());
}

TEST_F(MainFrameTest, TrayMenuFollowsTheStateAndHandsOnItsCommands) {
  EXPECT_EQ(tray->toolTip(), "vindara");
  EXPECT_EQ(tray->icon(), icon(165));
  EXPECT_EQ(tray->menuIds(), (std::vector<int>{32772, 0, 32790, 65535, 32784, 32770}));
  EXPECT_EQ(tray->defaultId(), CSystemTray::kAbout);
  struct Expected {
    int id;
    std::string text;
    bool enabled;
  };
  const auto check = [&](const std::vector<Expected>& items) {
    for (const Expected& e : items) {
      EXPECT_EQ(tray->itemState(e.id).text, e.text) << e.id;
      EXPECT_EQ(tray->itemState(e.id).enabled, e.enabled) << e.id;
    }
  };
  check({{32772, "About", true},
         {32790, "Login", true},
         {65535, "Options", true},
         {32784, "Start Capture", false},
         {32770, "Exit", true}});
  logIn();
  check({{32784, "Stop Capture", true}, {65535, "Options", true}});

  // A chosen item arrives as a command message: the application's, here.
  EXPECT_TRUE(tray->choose(CSystemTray::kLoginLogout));
  platform::ui::Application::processEvents();
  EXPECT_EQ(application.commands, std::vector<int>{CSystemTray::kLoginLogout});
}

TEST_F(MainFrameTest, OneGestureOnTheIconTogglesTheWindowOnce) {
  frame->show();
  // A double click (the X11 tray reports a single activation first): hidden at once.
  tray->activate(Activation::Single);
  tray->activate(Activation::Double);
  platform::ui::Application::processEvents();
  platform::ui::Application::processEvents();
  EXPECT_FALSE(frame->isVisible());
  EXPECT_FALSE(frame->tray()->hiddenWindow().hasTimer(CSystemTray::kSingleActivationTimer));

  // A lone activation (all a StatusNotifierItem host sends) toggles once the double-click
  // interval has passed.
  tray->activate(Activation::Single);
  platform::ui::Application::processEvents();
  EXPECT_FALSE(frame->isVisible());
  ASSERT_TRUE(frame->tray()->hiddenWindow().hasTimer(CSystemTray::kSingleActivationTimer));
  frame->tray()->OnTimer(CSystemTray::kSingleActivationTimer);
  platform::ui::Application::processEvents();
  EXPECT_TRUE(frame->isVisible());
  EXPECT_FALSE(frame->tray()->hiddenWindow().hasTimer(CSystemTray::kSingleActivationTimer));
}

TEST_F(MainFrameTest, SleepAndWakeAskForStatisticsAndLeaderBoardAtOnce) {
  tray->powerEvent();
  platform::ui::Application::processEvents();
  EXPECT_EQ(search->takeTicks(), (std::vector<std::uint32_t>{Vdra::CUST_STATS, Vdra::LDR_BOARD}));
}

TEST_F(MainFrameTest, TheNotificationAreaComingBackGetsTheCurrentIcon) {
  logIn();
  tray->setAvailable(false);
  EXPECT_FALSE(tray->isShown());
  tray->setIcon("");
  tray->setToolTip("");
  tray->setAvailable(true);
  EXPECT_TRUE(tray->isShown());
  EXPECT_EQ(tray->icon(), icon(132));
  EXPECT_EQ(tray->toolTip(), "vindara");
}

// A pane that records the system commands the frame hands it.
class RecordingPane final : public platform::ui::Window {
 public:
  std::vector<std::uintptr_t> commands;

 protected:
  std::intptr_t onMessage(unsigned message, std::uintptr_t wParam, std::intptr_t) override {
    if (message == CMainFrame::WM_SYSCOMMAND) commands.push_back(wParam);
    return 0;
  }
};

TEST_F(MainFrameTest, MaximiseAndRestoreReachTheActiveViewFirst) {
  RecordingPane pane;
  pane.create(frame.get(), CMainFrame::kPaneId, {});
  frame->show();
  frame->showMaximized();
  platform::ui::Application::processEvents();
  EXPECT_TRUE(frame->isMaximized());
  frame->showNormal();
  platform::ui::Application::processEvents();
  EXPECT_EQ(pane.commands, (std::vector<std::uintptr_t>{CMainFrame::SC_MAXIMIZE, CMainFrame::SC_RESTORE}));
  EXPECT_TRUE(traced("CMainFrame::OnSysCommand\n"));
}

TEST_F(MainFrameTest, ExitLogsOutAndTakesPopupsAndTrayDown) {
  logIn();
  bool exited = false;
  frame->onExited = [&] { exited = true; };
  frame->show();
  frame->runCommand(CMainFrame::kTrayExit);
  EXPECT_TRUE(exited);
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(frame->tray(), nullptr);
  EXPECT_EQ(frame->questionPopup(), nullptr);
  EXPECT_FALSE(frame->hasTimer(CMainFrame::VDRA_PING_TIMER_ID));
  EXPECT_FALSE(Vdra::isLoggedIn());
}

}  // namespace
