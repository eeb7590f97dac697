#include "Ui/frame/CMainFrame.h"

#include "Ui/frame/detail/CSystemTray.h"
#include "Ui/frame/detail/VdraAboutDlg.h"
#include "Ui/account/VdraEditCustProfile.h"
#include "Ui/popups/VdraIamHerePopup.h"
#include "Ui/options/VdraOptTabCtrlHolder.h"
#include "Ui/popups/VdraPopupSettings.h"
#include "Ui/popups/VdraPublishContentDialog.h"
#include "Ui/popups/VdraQuestionPopup.h"
#include "engine/account/VdraAccountCalls.h"
#include "engine/core/VdraEngineGlobals.h"
#include "engine/core/VdraMessage.h"
#include "engine/core/VdraSession.h"
#include "engine/core/VdraTask.h"
#include "engine/core/VdraWindowMessages.h"
#include "engine/startup/VdraEngineStartup.h"
#include "platform/core/Trace.h"

using namespace platform::ui;

namespace {

// The three popups take 250 ms to slide in, stay 4 s and take 250 ms to slide out.
constexpr int kSlideIn = 250;
constexpr int kStay = 4000;
constexpr int kSlideOut = 250;

constexpr int kIconConnected = 132;
constexpr int kIconLoggedOut = 165;
constexpr int kIconCaptureOff = 169;
constexpr int kProgramIcon = 128;

}  // namespace

CMainFrame::CMainFrame(CommandTarget& application, UpdaterLauncher updater)
    : application_(application),
      updater_(updater ? std::move(updater) : UpdaterLauncher(Vdra::startUpdater)) {
  LoadPopupSettings();
  tray_ = std::make_unique<CSystemTray>(*this, *this, WM_TRAY_NOTIFY, "vindara", iconResource(kIconLoggedOut),
                                        127);
  Window* owner = &tray_->hiddenWindow();
  questionPopup_ = std::make_unique<Vdra::VdraQuestionPopup>(owner);
  publishPopup_ = std::make_unique<Vdra::VdraPublishContentDialog>(owner);
  iamHerePopup_ = std::make_unique<Vdra::VdraIamHerePopup>(owner, iconResource(kProgramIcon));
  installHandlers();
}

// The popups answer what they still ask before anything they use goes.
CMainFrame::~CMainFrame() {
  profile_.reset();
  questionPopup_.reset();
  publishPopup_.reset();
  iamHerePopup_.reset();
  tray_.reset();
}

std::string CMainFrame::iconResource(int id) { return ":/vindara/icons/" + std::to_string(id) + ".png"; }

std::vector<MenuItem> CMainFrame::mainMenu() {
  return {
      MenuItem::popup("&File", {MenuItem::command(kLogout, "&Logout"), MenuItem::line(),
                                MenuItem::command(kExit, "&Exit")}),
      MenuItem::popup("&Tools", {MenuItem::command(kAutoCapture, "&Auto-Capture"),
                                 MenuItem::command(kEditProfile, "Edit &Profile"),
                                 MenuItem::command(kOptions, "&Options"), MenuItem::line(),
                                 MenuItem::command(kFavorites, "&Favorites")}),
      MenuItem::popup("&Help",
                      {MenuItem::command(kFaq, "&FAQ"), MenuItem::command(kAbout, "&About vindara")}),
  };
}

void CMainFrame::installHandlers() {
  setHandler(Vdra::WM_STATS_REFRESH, [this](std::uintptr_t w, std::intptr_t) {
    OnStatsRefresh(w);
    return 0;
  });
  setHandler(Vdra::WM_LEADERBOARD_REFRESH, [this](std::uintptr_t w, std::intptr_t) {
    OnLeaderBoardRefresh(w);
    return 0;
  });
  setHandler(Vdra::WM_PING_RESULT, [this](std::uintptr_t w, std::intptr_t) {
    OnPingResult(w);
    return 0;
  });
  setHandler(WM_TRAY_NOTIFY, [this](std::uintptr_t w, std::intptr_t l) {
    OnTrayNotify(w, l);
    return 0;
  });
  setHandler(CSystemTray::kCommandMessage,
             [this](std::uintptr_t w, std::intptr_t) { return runCommand(static_cast<int>(w)) ? 1 : 0; });
  setHandler(Vdra::WM_DETECTOR_SEARCH,
             [this](std::uintptr_t w, std::intptr_t l) { return OnDetectorSearch(w, l); });
}

bool CMainFrame::Create() {
  if (!create(nullptr, 0, {0, 0, kLoggedOutMinimum.cx, kLoggedOutMinimum.cy}, "vindara")) return false;
  setIcon(iconResource(kIconLoggedOut));
  menuBar_ = std::make_unique<MenuBar>(*this, mainMenu(), *this);
  setMinimumSize(OnGetMinMaxInfo());
  centerOnWorkArea();
  return OnCreate();
}

bool CMainFrame::OnCreate() {
  questionPopup_->SetQuestion(
      "vindara not able to autocapture\nWould you like to manually capture information from this page using "
      "the "
      "vindara sidebar?");
  questionPopup_->Create(Vdra::VdraQuestionPopup::kDialogId);
  publishPopup_->Create(Vdra::VdraPublishContentDialog::kDialogId);
  iamHerePopup_->Create(Vdra::VdraIamHerePopup::kDialogId);
  networkTask_ = Vdra::VdraTask::find("NetworkInterface");
  searchTask_ = Vdra::VdraTask::find("Search");
  profile_.reset();
  setTimer(VDRA_PING_TIMER_ID, kPingPeriod);
  setTimer(VDRA_AUTOUPDATE_TIMER_ID, kUpdaterPeriod);
  tray_->RefreshMenu();
  return true;
}

Size CMainFrame::OnGetMinMaxInfo() const { return loggedIn_ ? kLoggedInMinimum : kLoggedOutMinimum; }

void CMainFrame::showIcon(int id) {
  setIcon(iconResource(id));
  if (tray_) tray_->SetIcon(iconResource(id));
}

void CMainFrame::SetLoggedInState(int loggedIn) {
  if (loggedIn == 0) {
    showIcon(kIconLoggedOut);
    savedCapture_ = Vdra::captureEnabled.load();
    Vdra::captureEnabled = false;
    loggedIn_ = false;
  } else {
    showIcon(kIconConnected);
    Vdra::captureEnabled = savedCapture_;
    loggedIn_ = true;
  }
  setMinimumSize(OnGetMinMaxInfo());
  if (tray_) tray_->RefreshMenu();
}

// --- Timers ---

void CMainFrame::rearm(unsigned id, unsigned period) {
  killTimer(id);
  setTimer(id, period);
}

bool CMainFrame::postTick(Vdra::VdraTask* task, std::uint32_t code, const char* what) {
  if (task == nullptr) return true;  // a task that is not there takes nothing
  // One reference for the frame, one for the queue; the frame's goes when `tick` does.
  Vdra::VdraMsgPtr tick(new Vdra::VdraNetTimerMsg(code));
  tick.get()->addRef();
  if (task->queue().tryPut(tick.get()) == 1) return true;
  tick.get()->release();
  platform::tracef("CMainFrame::OnTimer: %s: queue full, tick dropped\n", what);
  return false;
}

void CMainFrame::OnTimer(unsigned id) {
  switch (id) {
    case VDRA_STATS_TIMER_ID:
      killTimer(id);
      if (!postTick(searchTask_, Vdra::CUST_STATS, "VDRA_STATS_TIMER_ID")) setTimer(id, kStatsPeriod);
      break;
    case VDRA_LEADERBOARD_TIMER_ID:
      killTimer(id);
      if (!postTick(searchTask_, Vdra::LDR_BOARD, "VDRA_LEADERBOARD_TIMER_ID"))
        setTimer(id, kLeaderBoardPeriod);
      break;
    case VDRA_PING_TIMER_ID:
      killTimer(id);
      platform::trace("CMainFrame::OnTimer: VDRA_PING_TIMER_ID: snd ping request\n");
      if (!postTick(networkTask_, Vdra::PING, "VDRA_PING_TIMER_ID")) setTimer(id, kPingPeriod);
      break;
    case VDRA_AUTOUPDATE_TIMER_ID:
      killTimer(id);
      platform::trace("CMainFrame::OnTimer: VDRA_AUTOUPDATE_TIMER_ID: snd auto update request\n");
      // Nobody logged in: the hourly cycle ends for the rest of the run.
      if (Vdra::isLoggedIn()) RunUpdater();
      break;
    default:
      break;
  }
}

void CMainFrame::OnStatsRefresh(std::uintptr_t atOnce) {
  if (atOnce == 0) {
    rearm(VDRA_STATS_TIMER_ID, kStatsPeriod);
  } else if (!postTick(searchTask_, Vdra::CUST_STATS, "WM_STATS_REFRESH")) {
    rearm(VDRA_STATS_TIMER_ID, kStatsPeriod);
  }
}

void CMainFrame::OnLeaderBoardRefresh(std::uintptr_t atOnce) {
  if (atOnce == 0) {
    rearm(VDRA_LEADERBOARD_TIMER_ID, kLeaderBoardPeriod);
  } else if (!postTick(searchTask_, Vdra::LDR_BOARD, "WM_LEADERBOARD_REFRESH")) {
    rearm(VDRA_LEADERBOARD_TIMER_ID, kLeaderBoardPeriod);
  }
}

void CMainFrame::OnPingResult(std::uintptr_t failed) {
  killTimer(VDRA_PING_TIMER_ID);
  if (Vdra::isLoggedIn() && !Vdra::captureEnabled.load())
    showIcon(failed != 0 ? kIconLoggedOut : kIconConnected);
  setTimer(VDRA_PING_TIMER_ID, kPingPeriod);
}

void CMainFrame::RunUpdater() {
  killTimer(VDRA_AUTOUPDATE_TIMER_ID);
  updater_();  // a failure to start it changes nothing here
  setTimer(VDRA_AUTOUPDATE_TIMER_ID, kUpdaterPeriod);
}

// --- Capture ---

void CMainFrame::OnCaptureToggle() {
  if (!Vdra::captureEnabled.load()) {
    Vdra::captureEnabled = true;
    showIcon(kIconConnected);
  } else {
    Vdra::captureEnabled = false;
    showIcon(kIconCaptureOff);
  }
  if (tray_) tray_->RefreshMenu();
}

bool CMainFrame::OnUpdateCapture(CommandState& state) const {
  state.text = Vdra::captureEnabled.load() ? "Stop Capture" : "Start Capture";
  state.enabled = loggedIn_;
  return true;
}

// The trailing argument the question's popup was once given (5) means nothing to Show.
bool CMainFrame::OnTemplateGeneration(Vdra::VdraContextMsg* context) {
  if (!questionPopup_) return false;
  questionPopup_->Show("TEMPLATE_GENERATION", context, kSlideIn, kStay, kSlideOut);
  return true;
}

bool CMainFrame::OnContentStore(Vdra::VdraContextMsg* context) {
  if (!publishPopup_) return false;
  publishPopup_->Show("CONTENT_STORE", context, kSlideIn, kStay, kSlideOut);
  return true;
}

// --- Showing and hiding ---

bool CMainFrame::onClose() {
  OnClose();
  return true;
}

void CMainFrame::OnClose() {
  if (iamHerePopup_) iamHerePopup_->Show("IAM_HERE", nullptr, kSlideIn, kStay, kSlideOut);
  CSystemTray::MinimizeToTray(*this);
}

void CMainFrame::OnShowHide() {
  if (isVisible() && windowState() != WindowState::Minimized) {
    OnClose();
  } else {
    CSystemTray::RestoreFromTray(*this);
  }
}

void CMainFrame::OnTrayNotify(std::uintptr_t iconId, std::intptr_t mouseMessage) {
  if (tray_) tray_->HandleIconMessage(iconId, mouseMessage);
}

void CMainFrame::onWindowStateChanged(WindowState state, WindowState previous) {
  if (state == WindowState::Maximized) {
    OnSysCommand(SC_MAXIMIZE);
  } else if (state == WindowState::Normal && previous != WindowState::Normal) {
    OnSysCommand(SC_RESTORE);
  }
}

// The window manager has already done what the command asks; the view hears of it first so
// that it lays itself out for the new size.
void CMainFrame::OnSysCommand(std::uintptr_t command) {
  if (command != SC_MAXIMIZE && command != SC_RESTORE) return;
  platform::trace("CMainFrame::OnSysCommand\n");
  if (Window* pane = activePane()) pane->send(WM_SYSCOMMAND, command, 0);
}

std::intptr_t CMainFrame::OnDetectorSearch(std::uintptr_t wParam, std::intptr_t lParam) {
  Window* pane = activePane();
  return pane != nullptr ? pane->send(Vdra::WM_DETECTOR_SEARCH, wParam, lParam).value_or(0) : 0;
}

// --- Dialogs ---

// The options dialog: modal, without owner.
void CMainFrame::OnOptions() { RunOptionsDialog(nullptr, iconResource(kProgramIcon)); }

void CMainFrame::OnAbout() {
  VdraAboutDlg about(&tray_->hiddenWindow());
  about.doModal();
}

void CMainFrame::OnEditProfile() {
  if (profile_ && !profile_->ended()) {
    profile_->raise();
    profile_->activate();
    return;
  }
  // The dialog ended by "Save", "Cancel" or its close box is gone for the user; a new one takes
  // its place.
  profile_ = std::make_unique<VdraEditCustProfile>();
  if (!profile_->prepare()) return;
  profile_->show();
  profile_->activate();
}

// --- Exit ---

void CMainFrame::OnExit() {
  if (exiting_) return;
  exiting_ = true;
  // LoggedStatus in gen_config.ini stays as the login wrote it.
  if (Vdra::isLoggedIn()) Vdra::VdraAccountCalls::logout();
  ReleasePopups();
  profile_.reset();
  tray_.reset();
  killTimer(VDRA_STATS_TIMER_ID);
  killTimer(VDRA_LEADERBOARD_TIMER_ID);
  killTimer(VDRA_PING_TIMER_ID);
  killTimer(VDRA_AUTOUPDATE_TIMER_ID);
  hide();
  if (onExited) onExited();
}

void CMainFrame::ReleasePopups() {
  if (!questionPopup_ && !publishPopup_ && !iamHerePopup_) return;
  questionPopup_.reset();
  publishPopup_.reset();
  iamHerePopup_.reset();
  FreePopupSettings();
}

// --- Commands ---

Window* CMainFrame::activePane() const { return childWithId(kPaneId); }

void CMainFrame::RecalcLayout() {
  const Rect client = clientRect();
  if (menuBar_) menuBar_->setWidth(client.width());
  Window* pane = activePane();
  if (pane == nullptr) return;
  const int top = menuBar_ ? menuBar_->height() : 0;
  pane->setGeometry({0, top, client.width(), client.height()});
}

CommandTarget* CMainFrame::activeTarget() const { return dynamic_cast<CommandTarget*>(activePane()); }

// Favorites and FAQ have no handler and stay disabled.
bool CMainFrame::updateOwnCommand(int id, CommandState& state) {
  switch (id) {
    case kAutoCapture:
    case kTrayCapture:
      return OnUpdateCapture(state);
    case kExit:
    case kTrayExit:
    case kAbout:
    case kTrayAbout:
    case kEditProfile:
    case kOptions:
    case kShowHide:
      return true;
    default:
      return false;
  }
}

bool CMainFrame::runOwnCommand(int id) {
  switch (id) {
    case kAutoCapture:
    case kTrayCapture:
      OnCaptureToggle();
      return true;
    case kExit:
    case kTrayExit:
      OnExit();
      return true;
    case kAbout:
    case kTrayAbout:
      OnAbout();
      return true;
    case kEditProfile:
      OnEditProfile();
      return true;
    case kOptions:
      OnOptions();
      return true;
    case kShowHide:
      OnShowHide();
      return true;
    default:
      return false;
  }
}

// The route of a command: the active view, the frame, then the application.
bool CMainFrame::updateCommand(int id, CommandState& state) {
  if (CommandTarget* view = activeTarget(); view != nullptr && view->updateCommand(id, state)) return true;
  if (updateOwnCommand(id, state)) return true;
  return application_.updateCommand(id, state);
}

bool CMainFrame::runCommand(int id) {
  if (CommandTarget* view = activeTarget(); view != nullptr && view->runCommand(id)) return true;
  if (runOwnCommand(id)) return true;
  return application_.runCommand(id);
}
