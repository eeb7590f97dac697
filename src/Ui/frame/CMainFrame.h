#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"

class CSystemTray;
class VdraEditCustProfile;
namespace Vdra {
class VdraContextMsg;
class VdraIamHerePopup;
class VdraPublishContentDialog;
class VdraQuestionPopup;
class VdraTask;
}  // namespace Vdra

// The program's single top-level window, "vindara": it hosts the login, main and registration
// views (the one carrying the pane id 0xE900 fills the client area below the menu bar), owns the
// tray icon and the three slide-in popups, shows the session's state in its icons, runs the
// timers that drive the periodic engine requests (statistics, leader board, keep-alive ping,
// hourly updater start), turns the engine's capture questions into popups and routes menu
// commands to the active view, itself and then the application. Closing it hides it into the
// tray. Owned by the application; GUI thread.
class CMainFrame final : public platform::ui::Window, public platform::ui::CommandTarget {
 public:
  static constexpr int kPaneId = 0xE900;
  static constexpr platform::ui::Size kLoggedOutMinimum{330, 240};
  static constexpr platform::ui::Size kLoggedInMinimum{812, 658};

  // Command numbers of the main menu (128) and the tray menu (127).
  enum Command {
    kLogout = 32774,
    kExit = 57665,
    kAbout = 32779,
    kOptions = 65535,
    kEditProfile = 32782,
    kAutoCapture = 32783,
    kFavorites = 32777,
    kFaq = 32780,
    kTrayExit = 32770,
    kTrayAbout = 32772,
    kShowHide = 32773,
    kTrayCapture = 32784,
  };

  // Timers: each is killed when it fires and armed again only by the event that answers it.
  enum Timer : unsigned {
    VDRA_STATS_TIMER_ID = 10,
    VDRA_LEADERBOARD_TIMER_ID = 11,
    VDRA_PING_TIMER_ID = 13,
    VDRA_AUTOUPDATE_TIMER_ID = 14,
  };
  static constexpr unsigned kStatsPeriod = 300000;
  static constexpr unsigned kLeaderBoardPeriod = 300000;
  static constexpr unsigned kPingPeriod = 30000;
  static constexpr unsigned kUpdaterPeriod = 3600000;

  static constexpr unsigned WM_TRAY_NOTIFY = 0x8000 + 10;
  static constexpr unsigned WM_SYSCOMMAND = 0x0112;
  static constexpr std::uintptr_t SC_MAXIMIZE = 0xF030;
  static constexpr std::uintptr_t SC_RESTORE = 0xF120;

  // Starts the updater without waiting for it; replaceable so that tests can place a stub.
  using UpdaterLauncher = std::function<bool()>;

  // Loads the popup settings and makes the tray icon (165, "vindara", menu 127) and the three
  // popups. `application` gets the commands that neither the active view nor the frame handles.
  explicit CMainFrame(platform::ui::CommandTarget& application, UpdaterLauncher updater = {});
  ~CMainFrame() override;

  // Makes the window (hidden, 330 by 240, centred on the work area, icon 165, menu 128) and
  // runs OnCreate.
  bool Create();

  // 0: logged out (icon 165, capture switched off and its state kept); 1: logged in (icon 132,
  // the kept capture state restored). The tray's menu follows.
  void SetLoggedInState(int loggedIn);
  // The minimum tracking size for the current state.
  platform::ui::Size OnGetMinMaxInfo() const;

  // Message and command handlers (public: the window side and tests call them by name).
  void OnTimer(unsigned id);
  void OnStatsRefresh(std::uintptr_t atOnce);
  void OnLeaderBoardRefresh(std::uintptr_t atOnce);
  void OnPingResult(std::uintptr_t failed);
  void OnCaptureToggle();
  bool OnUpdateCapture(platform::ui::CommandState& state) const;
  // The engine's questions: the popup takes the context's GUI reference. False (nothing taken)
  // once the popups are gone at exit.
  bool OnTemplateGeneration(Vdra::VdraContextMsg* context);
  bool OnContentStore(Vdra::VdraContextMsg* context);
  // The IAM_HERE popup, then into the tray.
  void OnClose();
  void OnShowHide();
  void OnAbout();
  void OnOptions();
  void OnEditProfile();
  void OnSysCommand(std::uintptr_t command);
  void RunUpdater();
  // Logs out, takes the popups and the tray down and closes the window; the application's
  // exit follows (the toolkit's loop ends once the last window is gone).
  void OnExit();
  // The popups answer what they still ask "No" and go; their settings are freed after them.
  void ReleasePopups();
  void OnTrayNotify(std::uintptr_t iconId, std::intptr_t mouseMessage);
  // Hands a search from the plug-in to the active view: its answer (0 from any but the main
  // view, which is the one that searches).
  std::intptr_t OnDetectorSearch(std::uintptr_t wParam, std::intptr_t lParam);

  // The child that holds the pane id.
  platform::ui::Window* activePane() const;
  // Sizes the active pane to the client area below the menu bar.
  void RecalcLayout();

  platform::ui::MenuBar* menuBar() const { return menuBar_.get(); }
  CSystemTray* tray() const { return tray_.get(); }
  Vdra::VdraQuestionPopup* questionPopup() const { return questionPopup_.get(); }
  Vdra::VdraPublishContentDialog* publishPopup() const { return publishPopup_.get(); }
  Vdra::VdraIamHerePopup* iamHerePopup() const { return iamHerePopup_.get(); }
  VdraEditCustProfile* profileDialog() const { return profile_.get(); }
  // Called once the window has been closed by the exit command.
  std::function<void()> onExited;
  // The main menu's items.
  static std::vector<platform::ui::MenuItem> mainMenu();
  // The resource path of icon `id`.
  static std::string iconResource(int id);

  bool updateCommand(int id, platform::ui::CommandState& state) override;
  bool runCommand(int id) override;

 protected:
  void onSize(platform::ui::Size) override { RecalcLayout(); }
  bool onClose() override;
  void onTimer(unsigned id) override { OnTimer(id); }
  void onWindowStateChanged(platform::ui::WindowState state, platform::ui::WindowState previous) override;

 private:
  // The frame's own share of the command route.
  bool updateOwnCommand(int id, platform::ui::CommandState& state);
  bool runOwnCommand(int id);
  platform::ui::CommandTarget* activeTarget() const;
  // The steps of creation once the window exists.
  bool OnCreate();
  void installHandlers();
  // Icon `id` as the window's and the tray's.
  void showIcon(int id);
  // Hands one timer tick to `task` without waiting; false (tick dropped, traced) when its queue
  // has no room.
  bool postTick(Vdra::VdraTask* task, std::uint32_t code, const char* what);
  // Kills timer `id` and starts it again at `period`.
  void rearm(unsigned id, unsigned period);

  platform::ui::CommandTarget& application_;
  UpdaterLauncher updater_;
  std::unique_ptr<platform::ui::MenuBar> menuBar_;
  std::unique_ptr<CSystemTray> tray_;
  std::unique_ptr<Vdra::VdraQuestionPopup> questionPopup_;
  std::unique_ptr<Vdra::VdraPublishContentDialog> publishPopup_;
  std::unique_ptr<Vdra::VdraIamHerePopup> iamHerePopup_;
  std::unique_ptr<VdraEditCustProfile> profile_;
  Vdra::VdraTask* networkTask_ = nullptr;  // not owned; null when absent
  Vdra::VdraTask* searchTask_ = nullptr;
  bool savedCapture_ = true;
  bool loggedIn_ = false;
  bool exiting_ = false;
};
