#pragma once

#include <functional>
#include <memory>

#include "Ui/frame/CMainFrame.h"
#include "Ui/frame/VdraGuiWindowSide.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"

class CVdraFormView;
class CVdraLoginView;
class CVdraRegisterView;
class CVindarauiDoc;
class CVindarauiView;
class VdraUiNoticeBox;

// The program's application object: starts the engine before any window exists, makes the
// document, the main frame and the three views that take turns in it (login, main,
// registration), decides on the first screen (registration on a first start, then an automatic
// login) and brings the window to the front. It switches the views, handles the login/logout
// command and stops the engine at exit. One per process, made and used on the GUI thread; it owns
// the engine's window side, the document, the frame and the views, and destroys the document only
// after the engine stopped.
class CVindaraApp final : public platform::ui::CommandTarget {
 public:
  enum ViewIndex { kLoginView = 0, kMainView = 1, kRegisterView = 2 };
  static constexpr int kLoginLogout = 32790;  // the tray menu's "Login/Logout"

  // `uiShutdown` starts the window layer's shut-down when the engine stops
  // (platform::ui::beginShutdown; tests that make several applications in one process pass their
  // own); `updater` starts the updater (default: the engine's).
  explicit CVindaraApp(std::function<void()> uiShutdown, CMainFrame::UpdaterLauncher updater = {});
  ~CVindaraApp() override;
  CVindaraApp(const CVindaraApp&) = delete;
  CVindaraApp& operator=(const CVindaraApp&) = delete;

  // Start-up, given the single-instance lock's last-error value: false (nothing started) when
  // another instance holds it, or when the windows could not be made.
  bool InitInstance(int instanceLockError);
  // Closes the popups and the document (the search history saved), destroys the windows and
  // stops the engine. Returns the exit code, 0. The frame and the views are gone afterwards.
  int ExitInstance();
  // The frame's exit command has run: the document closes and the event loop ends.
  void OnFrameExited();

  // Makes view `index` the active one and returns the one active before (null for a bad index).
  platform::ui::Window* SwitchView(int index);
  void OnLoginLogout();
  bool OnUpdateLogout(platform::ui::CommandState& state) const;
  bool OnUpdateLoginLogout(platform::ui::CommandState& state) const;
  bool loggedOutByUser() const { return loggedOutByUser_; }

  // Gives the frame this size (its client area) in the normal state and centres it on the work
  // area: the size shown whatever state the frame was left in on the screen before.
  void PlaceFrame(platform::ui::Size size);

  CVindarauiDoc& document() { return *document_; }
  CMainFrame& frame() { return *frame_; }
  CVdraLoginView& loginView() { return *loginView_; }
  CVindarauiView& mainView() { return *mainView_; }
  CVdraRegisterView& registerView() { return *registerView_; }
  CVdraFormView* activeView() const;

  bool updateCommand(int id, platform::ui::CommandState& state) override;
  bool runCommand(int id) override;

 private:
  void enterMainView();

  void closeDocument();
  void destroyWindows();

  VdraGuiWindowSide windowSide_;  // first: outlives the frame and the engine
  CMainFrame::UpdaterLauncher updater_;
  bool engineStarted_ = false;
  bool documentClosed_ = false;
  bool loggedOutByUser_ = false;
  std::unique_ptr<VdraUiNoticeBox> noticeBox_;
  std::unique_ptr<CVindarauiDoc> document_;  // declared first among the windows' users: goes last
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<CVdraLoginView> loginView_;
  std::unique_ptr<CVindarauiView> mainView_;
  std::unique_ptr<CVdraRegisterView> registerView_;
};
