#include "Ui/account/VdraAccountDialogs.h"

#include "engine/account/VdraAccountCalls.h"
#include "engine/core/VdraEngineGlobals.h"
#include "platform/ui/ModalHost.h"

using namespace platform::ui;

namespace {

constexpr const char* kNotConfirmed = "Password not confirmed. Reenter password.";

void addButtons(Dialog& dialog, CVdraButton& ok, CVdraButton& cancel, int top) {
  ok.create(&dialog, result::kOk, boxAt(60, top, 80, 26), "OK");
  cancel.create(&dialog, result::kCancel, boxAt(160, top, 80, 26), "Cancel");
}

}  // namespace

bool looksLikeEmail(const std::string& email) {
  return email.find('@') != std::string::npos && email.find('.') != std::string::npos;
}

bool VdraResetPwd::onInitDialog() {
  setText("Change Password");
  const char* const captions[] = {"Old Password:", "New Password:", "Confirm Password:"};
  Edit* const edits[] = {&old_, &new_, &confirm_};
  const int ids[] = {kOldPassword, kNewPassword, kConfirm};
  for (int i = 0; i < 3; ++i) {
    labels_[i].create(this, 0, boxAt(15, 15 + 32 * i, 120, 20), captions[i]);
    edits[i]->create(this, ids[i], boxAt(140, 13 + 32 * i, 145, 22));
    edits[i]->setPassword(true);
  }
  addButtons(*this, ok_, cancel_, 120);
  return true;
}

void VdraResetPwd::onOk() {
  if (new_.text() != confirm_.text()) {
    messageBox(kNotConfirmed, "vindara");
    new_.setText("");
    confirm_.setText("");
    return;
  }
  const auto record = Vdra::VdraAccountCalls::resetPassword(Vdra::lastLoginName(), new_.text(), old_.text());
  if (record.resultCode == 1) endDialog(result::kOk);
}

bool VdraChangePwdEmail::onInitDialog() {
  setText("Change Password");
  prompt_.create(this, 0, boxAt(15, 12, 310, 36),
                 "Please enter the email address that you used to register your account:");
  email_.create(this, kEmail, boxAt(15, 55, 310, 22));
  addButtons(*this, ok_, cancel_, 100);
  return true;
}

void VdraChangePwdEmail::onOk() {
  const std::string email = email_.text();
  if (!looksLikeEmail(email)) {
    messageBox(
        "The email address that you entered has not been registered with vindara. Please check the email "
        "address "
        "and try again.",
        "vindara");
    return;
  }
  if (Vdra::VdraAccountCalls::forgotPassword(email) == "success") endDialog(result::kOk);
}

bool VdraSimpleMessageBox::onInitDialog() {
  setText("vindara help message");
  setTopmost(true);
  textArea_.setIcon(messageBoxIcon(MessageIcon::Information));
  textArea_.create(this, kText, boxAt(15, 15, 270, 70), text_);
  ok_.create(this, result::kOk, boxAt(110, 100, 80, 26), "OK");
  return true;
}

void VdraSimpleMessageBox::TextArea::setIcon(Bitmap icon) {
  icon_ = std::move(icon);
  invalidate();
}

void VdraSimpleMessageBox::TextArea::onPaint(DrawContext& dc) {
  const ControlColors colors = ownColors();
  const Rect area = clientRect();
  dc.fillRect(area, colors.background);
  dc.drawBitmap(icon_, {area.left, area.top, area.left + icon_.width(), area.top + icon_.height()});
  dc.setTextColor(colors.text);
  dc.setBackgroundMode(BackgroundMode::Transparent);
  Rect box{area.left + icon_.width() + kIconGap, area.top, area.right, area.bottom};
  dc.drawText(text(), box, text::kWordBreak | text::kLeft);
}
