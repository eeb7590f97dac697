#include "Ui/frame/CVindaraApp.h"

#include "Ui/frame/CMainFrame.h"
#include "Ui/frame/detail/CSystemTray.h"
#include "Ui/frame/CVdraLoginView.h"
#include "Ui/frame/detail/CVdraRegisterView.h"
#include "Ui/document/CVindarauiDoc.h"
#include "Ui/mainview/CVindarauiView.h"
#include "Ui/frame/detail/VdraUiNoticeBox.h"
#include "Util/ConfigFile.h"
#include "engine/startup/VdraEngineStartup.h"
#include "engine/core/VdraEngineGlobals.h"
#include "engine/core/VdraSession.h"
#include "platform/core/LockFile.h"
#include "platform/ui/Application.h"

using namespace platform::ui;

namespace {
constexpr int kRegisterViewId = 0xE902;
}  // namespace

CVindaraApp::CVindaraApp(std::function<void()> uiShutdown, CMainFrame::UpdaterLauncher updater)
    : windowSide_(std::move(uiShutdown)), updater_(std::move(updater)) {}

CVindaraApp::~CVindaraApp() {
  if (engineStarted_) ExitInstance();
  destroyWindows();
  document_.reset();
}

bool CVindaraApp::InitInstance(int instanceLockError) {
  // 1. Another instance runs: end silently.
  if (instanceLockError == platform::LockFile::kAlreadyExists) return false;
  // 2. The engine first, before any window.
  Vdra::startEngine();
  engineStarted_ = true;
  noticeBox_ = std::make_unique<VdraUiNoticeBox>();

  platform::ui::Application::setIcon(CMainFrame::iconResource(128));

  // 3-5. The document, the frame and the login view as its first pane. The profile of the
  // desktop framework (recent files) has nothing to keep here.
  document_ = std::make_unique<CVindarauiDoc>();
  if (!document_->OnNewDocument()) return false;
  frame_ = std::make_unique<CMainFrame>(*this, updater_);
  if (!frame_->Create()) return false;
  frame_->onExited = [this] { OnFrameExited(); };
  loginView_ = std::make_unique<CVdraLoginView>(*this);
  loginView_->create(frame_.get(), CMainFrame::kPaneId, {});
  document_->AddView(loginView_.get());

  // 6. The frame stays hidden while it is set up; from here on the engine reaches it.
  frame_->hide();
  frame_->centerOnWorkArea();
  windowSide_.attach(*frame_);
  Vdra::mainWindow = &windowSide_;

  // 7. The main and registration views, hidden.
  mainView_ = std::make_unique<CVindarauiView>(*this);
  mainView_->setDocument(document_.get());
  mainView_->create(frame_.get(), CVindarauiDoc::kMainViewId, {});
  mainView_->hide();
  document_->AddView(mainView_.get());
  registerView_ = std::make_unique<CVdraRegisterView>(*this);
  registerView_->create(frame_.get(), kRegisterViewId, {});
  registerView_->hide();
  document_->AddView(registerView_.get());
  loginView_->OnInitialUpdate();
  mainView_->OnInitialUpdate();
  registerView_->OnInitialUpdate();
  frame_->RecalcLayout();

  // 8-9. A first start: the registration view.
  util::ConfigFile startup(startupConfigFile());
  if (startup.getOr("", "firsttime", "0").toString() == "0") {
    document_->StartSession();
    SwitchView(kRegisterView);
    PlaceFrame({520, 420});
  }
  // 10. An automatic login when the user asked for one.
  if (document_->AutoLogin()) enterMainView();

  // 11. To the front.
  frame_->show();
  frame_->activate();
  return true;
}

void CVindaraApp::enterMainView() {
  document_->StartSession();
  frame_->SetLoggedInState(1);
  PlaceFrame({812, 658});
  SwitchView(kMainView);
}

void CVindaraApp::closeDocument() {
  if (documentClosed_ || !document_) return;
  documentClosed_ = true;
  document_->OnCloseDocument();
}

void CVindaraApp::OnFrameExited() {
  closeDocument();
  platform::ui::Application::quitFromAnyThread(0);
}

// The popups answer their questions "No", the document closes (the history saved) and the
// windows go before the engine stops: a task that still hands something to the window finds it
// gone and does not wait. The document goes last, in the destructor.
int CVindaraApp::ExitInstance() {
  if (!engineStarted_) return 0;
  engineStarted_ = false;
  if (frame_) frame_->ReleasePopups();
  closeDocument();
  destroyWindows();
  Vdra::shutdownEngine();
  Vdra::mainWindow = nullptr;
  noticeBox_.reset();
  return 0;
}

// The views go before the frame whose window holds theirs.
void CVindaraApp::destroyWindows() {
  registerView_.reset();
  mainView_.reset();
  loginView_.reset();
  frame_.reset();
}

void CVindaraApp::PlaceFrame(Size size) { frame_->placeCentred(size); }

CVdraFormView* CVindaraApp::activeView() const {
  for (CVdraFormView* view :
       {static_cast<CVdraFormView*>(loginView_.get()), static_cast<CVdraFormView*>(mainView_.get()),
        static_cast<CVdraFormView*>(registerView_.get())}) {
    if (view != nullptr && view->id() == CMainFrame::kPaneId) return view;
  }
  return nullptr;
}

Window* CVindaraApp::SwitchView(int index) {
  CVdraFormView* next = nullptr;
  switch (index) {
    case kLoginView:
      next = loginView_.get();
      break;
    case kMainView:
      next = mainView_.get();
      break;
    case kRegisterView:
      next = registerView_.get();
      break;
    default:
      return nullptr;
  }
  CVdraFormView* old = activeView();
  if (old == nullptr || old == next) return old;
  const int oldId = old->id();
  old->setId(next->id());
  next->setId(oldId);
  old->OnDeactivateView();
  old->hide();
  next->show();
  next->OnActivateView();
  frame_->RecalcLayout();
  next->invalidate();
  return old;
}

void CVindaraApp::OnLoginLogout() {
  if (Vdra::isLoggedIn()) {
    document_->SaveSearchHistory();
    document_->Logout();
    frame_->SetLoggedInState(0);
    SwitchView(kLoginView);
    CSystemTray::MinimizeToTray(*frame_);
    PlaceFrame({330, 240});
    loggedOutByUser_ = true;
    return;
  }
  if (!loggedOutByUser_ && document_->AutoLogin()) enterMainView();
  CSystemTray::RestoreFromTray(*frame_);
}

bool CVindaraApp::OnUpdateLogout(CommandState& state) const {
  state.enabled = Vdra::isLoggedIn();
  return true;
}

bool CVindaraApp::OnUpdateLoginLogout(CommandState& state) const {
  state.text = Vdra::isLoggedIn() ? "Logout" : "Login";
  return true;
}

bool CVindaraApp::updateCommand(int id, CommandState& state) {
  if (id == CMainFrame::kLogout) return OnUpdateLogout(state);
  if (id == kLoginLogout) return OnUpdateLoginLogout(state);
  return false;
}

bool CVindaraApp::runCommand(int id) {
  if (id != CMainFrame::kLogout && id != kLoginLogout) return false;
  OnLoginLogout();
  return true;
}
