#include "Ui/CMainFrame.h"

#include "Ui/CSystemTray.h"
#include "Ui/VdraPopupSettings.h"
#include "engine/core/VdraEngineGlobals.h"

using namespace platform::ui;

CMainFrame::CMainFrame(CommandTarget& application) : application_(application) { LoadPopupSettings(); }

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

bool CMainFrame::Create() {
  if (!create(nullptr, 0, {0, 0, kLoggedOutMinimum.cx, kLoggedOutMinimum.cy}, "vindara")) return false;
  setIcon(iconResource(165));
  menuBar_ = std::make_unique<MenuBar>(*this, mainMenu(), *this);
  setMinimumSize(OnGetMinMaxInfo());
  centerOnWorkArea();
  return true;
}

Size CMainFrame::OnGetMinMaxInfo() const { return loggedIn_ ? kLoggedInMinimum : kLoggedOutMinimum; }

void CMainFrame::SetLoggedInState(int loggedIn) {
  if (loggedIn == 0) {
    setIcon(iconResource(165));
    savedCapture_ = Vdra::captureEnabled.load();
    Vdra::captureEnabled = false;
    loggedIn_ = false;
  } else {
    setIcon(iconResource(132));
    Vdra::captureEnabled = savedCapture_;
    loggedIn_ = true;
  }
  setMinimumSize(OnGetMinMaxInfo());
}

Window* CMainFrame::activePane() const {
  if (widget() == nullptr) return nullptr;
  for (QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    Window* window = Window::fromWidget(child);
    if (window != nullptr && window->id() == kPaneId) return window;
  }
  return nullptr;
}

void CMainFrame::RecalcLayout() {
  const Rect client = clientRect();
  if (menuBar_) menuBar_->setWidth(client.width());
  Window* pane = activePane();
  if (pane == nullptr) return;
  const int top = menuBar_ ? menuBar_->height() : 0;
  pane->setGeometry({0, top, client.width(), client.height()});
}

CommandTarget* CMainFrame::activeTarget() const { return dynamic_cast<CommandTarget*>(activePane()); }

// The route of a command: the active view, the frame (whose own commands, capture, profile,
// options, about and exit, come with the session's work), then the application.
bool CMainFrame::updateCommand(int id, CommandState& state) {
  if (CommandTarget* view = activeTarget(); view != nullptr && view->updateCommand(id, state)) return true;
  return application_.updateCommand(id, state);
}

bool CMainFrame::runCommand(int id) {
  if (CommandTarget* view = activeTarget(); view != nullptr && view->runCommand(id)) return true;
  return application_.runCommand(id);
}

bool CMainFrame::onClose() {
  CSystemTray::MinimizeToTray(*this);
  return true;
}
