#include "Ui/frame/CVdraLoginView.h"

#include "Ui/frame/CMainFrame.h"
#include "Ui/frame/CVindaraApp.h"
#include "Ui/document/CVindarauiDoc.h"
#include "Ui/account/VdraAccountDialogs.h"
#include "Ui/frame/detail/CSystemTray.h"
#include "engine/core/VdraEngineGlobals.h"
#include "platform/ui/ModalHost.h"

using namespace platform::ui;

void makeLink(CLabel& label) {
  label.SetColor(Color::rgb(0, 0, 255));
  label.SetUnderline(true);
  label.SetHandCursor(Cursor::Hand);
  label.setNotify(true);  // clicks go to the view, nothing is opened
}

void CVdraLoginView::OnInitialUpdate() {
  userLabel_.create(this, 0, boxAt(20, 20, 90, 20), "User Name:");
  userName_.create(this, kUserName, boxAt(115, 18, 190, 22));
  passwordLabel_.create(this, 0, boxAt(20, 50, 90, 20), "Password:");
  password_.create(this, kPassword, boxAt(115, 48, 190, 22));
  password_.setPassword(true);
  autoLogin_.create(this, kAutoLogin, boxAt(115, 78, 120, 20), "Auto Login");
  changePassword_.create(this, kChangePassword, boxAt(20, 108, 130, 18), "Change Password?");
  forgot_.create(this, kForgot, boxAt(150, 108, 170, 18), "Forgot Username/Password?");
  makeLink(changePassword_);
  makeLink(forgot_);
  login_.create(this, result::kOk, boxAt(20, 140, 90, 26), "Login");
  cancel_.create(this, result::kCancel, boxAt(120, 140, 90, 26), "Cancel");
  signUp_.create(this, kSignUp, boxAt(220, 140, 90, 26), "SignUp");
  loadSettings();
}

void CVdraLoginView::OnActivateView() {
  loadSettings();
  password_.setText("");
}

void CVdraLoginView::loadSettings() {
  CVindarauiDoc& doc = app_.document();
  autoLogin_.SetCheck(doc.GetConfigValue("AutoLastLogin") == "TRUE" ? 1 : 0);
  unticked_.reset();
  userName_.setText(doc.GetConfigValue("LastLogin"));
  login_.setEnabled(false);
}

bool CVdraLoginView::onCommand(int id, int code, Window*) {
  switch (id) {
    case kUserName:
    case kPassword:
      if (code == notify::kEditUpdate) OnFieldChange();
      return true;
    case kAutoLogin:
      // The box toggles on a double click too and reports it apart: both store what it shows.
      if (code == notify::kClicked || code == notify::kDoubleClicked) OnAutoLogin();
      return true;
    case kSignUp:
      OnSignUp();
      return true;
    case kForgot:
      OnForgot();
      return true;
    case kChangePassword:
      OnChangePassword();
      return true;
    case result::kCancel:
      OnCancel();
      return true;
    case result::kOk:
      OnLogin();
      return true;
    default:
      return false;
  }
}

void CVdraLoginView::OnAutoLogin() {
  CVindarauiDoc& doc = app_.document();
  if (autoLogin_.GetCheck() == 0) {
    // Unticking forgets the stored password at once. Seen unticked again, what the first untick
    // removed is still what a tick must put back: the file holds nothing of it any more.
    if (!unticked_) {
      unticked_ = Unticked{doc.GetConfigValue("AutoLastLogin"), doc.GetConfigValue("LastLoginP")};
    }
    doc.SetConfigValue("/LastLoginP", "", false);
    doc.SetConfigValue("/AutoLastLogin", "FALSE", true);
  } else if (unticked_) {
    // Ticking again undoes that untick, so a double click, which toggles twice, leaves the box
    // and the automatic login as they were.
    doc.SetConfigValue("/LastLoginP", unticked_->password, false);
    doc.SetConfigValue("/AutoLastLogin", unticked_->autoLogin, true);
    unticked_.reset();
  }
  // Otherwise ticking alone stores nothing: the password is kept only by a login with the box
  // ticked.
}

void CVdraLoginView::OnSignUp() {
  CMainFrame& frame = app_.frame();
  frame.hide();
  app_.SwitchView(CVindaraApp::kRegisterView);
  app_.PlaceFrame({520, 420});
  frame.show();
}

void CVdraLoginView::OnForgot() {
  if (userName_.text().empty()) {
    messageBox("Please enter username", "vindara");
    return;
  }
  VdraChangePwdEmail dialog(&app_.frame());
  dialog.doModal();
}

void CVdraLoginView::OnChangePassword() {
  if (userName_.text().empty()) {
    messageBox("Please enter username", "vindara");
    return;
  }
  Vdra::setLastLoginName(userName_.text());
  VdraResetPwd dialog(&app_.frame());
  dialog.doModal();
}

void CVdraLoginView::OnCancel() { CSystemTray::MinimizeToTray(app_.frame()); }

void CVdraLoginView::OnLogin() {
  CVindarauiDoc& doc = app_.document();
  if (doc.SaveLogin(userName_.text(), password_.text(), autoLogin_.GetCheck() == 1)) {
    doc.StartSession();
    app_.frame().SetLoggedInState(1);
    app_.PlaceFrame({812, 658});
    app_.SwitchView(CVindaraApp::kMainView);
  } else {
    autoLogin_.SetCheck(0);
    login_.setEnabled(true);
  }
}

void CVdraLoginView::OnFieldChange() {
  login_.setEnabled(!userName_.text().empty() && !password_.text().empty());
}
