#include "Ui/frame/detail/CVdraRegisterView.h"

#include "Ui/frame/CMainFrame.h"
#include "Ui/frame/CVdraLoginView.h"
#include "Ui/frame/CVindaraApp.h"
#include "Ui/document/CVindarauiDoc.h"
#include "Ui/account/VdraAccountDialogs.h"
#include "platform/ui/ModalHost.h"

using namespace platform::ui;

void CVdraRegisterView::OnInitialUpdate() {
  static const char* const kCaptions[kFieldCount] = {
      "First Name:", "Last Name:", "* User Name:", "* Password:", "* Confirm Password:",
      "* E-mail:",   "Country:",   "State:",       "* Zip Code:"};
  for (int i = 0; i < kFieldCount; ++i) {
    captions_[i].create(this, 0, boxAt(30, 20 + 30 * i, 150, 20), kCaptions[i]);
    fields_[i].create(this, kFieldIds[i], boxAt(190, 18 + 30 * i, 280, 22));
  }
  fields_[kPassword].setPassword(true);
  fields_[kConfirm].setPassword(true);
  note_.create(this, 0, boxAt(30, 295, 200, 20), "* means required");
  backToLogin_.create(this, kBackToLogin, boxAt(300, 295, 170, 20), "Already Registered?");
  makeLink(backToLogin_);
  register_.create(this, result::kOk, boxAt(150, 325, 100, 26), "Register");
  cancel_.create(this, result::kCancel, boxAt(270, 325, 100, 26), "Cancel");
}

bool CVdraRegisterView::onCommand(int id, int code, Window*) {
  if (code != notify::kClicked) return false;
  if (id == result::kOk) {
    OnRegister();
  } else if (id == result::kCancel || id == kBackToLogin) {
    OnBackToLogin();
  } else {
    return false;
  }
  return true;
}

void CVdraRegisterView::OnRegister() {
  auto text = [this](Field which) { return fields_[which].text(); };
  if (text(kPassword) != text(kConfirm)) {
    messageBox("Password not confirmed. Reenter password.", "vindara");
    fields_[kPassword].setText("");
    fields_[kConfirm].setText("");
    return;
  }
  if (text(kUser).empty()) {
    messageBox("user is a required field.", "vindara");
    return;
  }
  if (!looksLikeEmail(text(kEmail))) {
    messageBox("Please enter valid a email address.", "vindara");
    fields_[kEmail].setText("");
    return;
  }
  if (text(kZip).empty()) {
    messageBox("zip is a required field.", "vindara");
    return;
  }
  if (!app_.document().Register(text(kFirstName), text(kLastName), text(kUser), text(kPassword),
                                text(kCountry), text(kState), text(kZip), text(kEmail))) {
    return;
  }
  util::ConfigFile startup(startupConfigFile());
  startup.set("/firsttime", "1");
  startup.save();
  OnBackToLogin();
}

void CVdraRegisterView::OnBackToLogin() {
  CMainFrame& frame = app_.frame();
  frame.hide();
  app_.SwitchView(CVindaraApp::kLoginView);
  app_.PlaceFrame({330, 240});
  frame.show();
}
