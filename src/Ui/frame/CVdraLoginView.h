#pragma once

#include <optional>
#include <string>

#include "Ui/controls/CLabel.h"
#include "Ui/controls/CVdraButton.h"
#include "Ui/controls/CVdraCheckBox.h"
#include "Ui/controls/CVdraFormView.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Static.h"

// The login view: user name, password, "Auto Login", the links to change or recover the password,
// and the buttons Login, Cancel and SignUp. It logs in through the document and moves the frame
// to the main view or the registration view. Owned by the application; GUI thread.
class CVdraLoginView final : public CVdraFormView {
 public:
  static constexpr int kUserName = 1016;
  static constexpr int kPassword = 1019;
  static constexpr int kAutoLogin = 1074;
  static constexpr int kChangePassword = 1075;
  static constexpr int kForgot = 1080;
  static constexpr int kSignUp = 1014;

  using CVdraFormView::CVdraFormView;

  void OnInitialUpdate() override;
  void OnActivateView() override;

  void OnAutoLogin();
  void OnSignUp();
  void OnForgot();
  void OnChangePassword();
  void OnCancel();
  void OnLogin();
  void OnFieldChange();

 protected:
  bool onCommand(int id, int code, platform::ui::Window* source) override;

 private:
  // Auto Login and the user name from gen_config.ini; "Login" disabled.
  void loadSettings();

  // What the last untick of "Auto Login" removed from gen_config.ini, kept until the view is
  // shown anew so that ticking again can put it back.
  struct Unticked {
    std::string autoLogin;
    std::string password;  // enciphered, as stored
  };
  std::optional<Unticked> unticked_;

  platform::ui::Static userLabel_;
  platform::ui::Static passwordLabel_;
  platform::ui::Edit userName_;
  platform::ui::Edit password_;
  CVdraCheckBox autoLogin_;
  CLabel changePassword_;
  CLabel forgot_;
  CVdraButton login_;
  CVdraButton cancel_;
  CVdraButton signUp_;
};

// Shows `label` as a link: blue, underlined, hand cursor, clicks reach its parent.
void makeLink(CLabel& label);
