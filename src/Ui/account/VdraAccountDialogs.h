#pragma once

#include <string>

#include "Ui/controls/CVdraButton.h"
#include "Ui/controls/CVdraDialog.h"
#include "Ui/controls/CVdraFormView.h"
#include "platform/draw/Bitmap.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Static.h"

// The small account dialogs the login view opens, and the program's simple message box. Each is
// made on its caller's stack for one modal run; GUI thread.

// "Change Password": old, new and confirmed password; closes only when the service took it.
class VdraResetPwd final : public CVdraDialog {
 public:
  static constexpr int kOldPassword = 1076;
  static constexpr int kNewPassword = 1077;
  static constexpr int kConfirm = 1078;

  explicit VdraResetPwd(platform::ui::Window* owner) : CVdraDialog(owner, {300, 170}) {}

 protected:
  bool onInitDialog() override;
  void onOk() override;

 private:
  platform::ui::Static labels_[3];
  platform::ui::Edit old_;
  platform::ui::Edit new_;
  platform::ui::Edit confirm_;
  CVdraButton ok_;
  CVdraButton cancel_;
};

// The password reminder: the e-mail address the account was registered with; closes only when
// the service sent the reminder.
class VdraChangePwdEmail final : public CVdraDialog {
 public:
  static constexpr int kEmail = 1079;

  explicit VdraChangePwdEmail(platform::ui::Window* owner) : CVdraDialog(owner, {340, 150}) {}

 protected:
  bool onInitDialog() override;
  void onOk() override;

 private:
  platform::ui::Static prompt_;
  platform::ui::Edit email_;
  CVdraButton ok_;
  CVdraButton cancel_;
};

// "vindara help message": a short notice beside the desktop's information icon, kept above other
// windows, with an OK button.
class VdraSimpleMessageBox final : public CVdraDialog {
 public:
  static constexpr int kText = 1099;
  // Between the icon and the text, as the plug-in's help dialogs leave it.
  static constexpr int kIconGap = 14;

  VdraSimpleMessageBox(std::string text, platform::ui::Window* parent)
      : CVdraDialog(parent, {300, 140}), text_(std::move(text)) {}

  const std::string& message() const { return text_; }

 protected:
  bool onInitDialog() override;

 private:
  // The text area: the icon at its top-left, the text word-wrapped right of it. The text stays
  // the area's accessible name, as any static's.
  class TextArea final : public platform::ui::Static {
   public:
    void setIcon(platform::ui::Bitmap icon);

   protected:
    void onPaint(platform::ui::DrawContext& dc) override;

   private:
    platform::ui::Bitmap icon_;  // its width is the desktop's icon width
  };

  std::string text_;
  TextArea textArea_;
  CVdraButton ok_;
};

// True when `email` holds both an "@" and a "." (anywhere).
bool looksLikeEmail(const std::string& email);
