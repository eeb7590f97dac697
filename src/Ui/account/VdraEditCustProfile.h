#pragma once

#include <functional>

#include "Ui/controls/CVdraButton.h"
#include "Ui/controls/CVdraDialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Static.h"

// "Edit Profile" (dialog 186), modeless: the logged-in user's name, e-mail and address as the
// service has them, saved back with "Save" (3), which Enter presses as well (there is no OK);
// "Cancel" (4) or the close box end it. The main frame keeps the one instance (see
// CMainFrame::OnEditProfile); GUI thread. Its service calls block the GUI thread until the
// service answers.
class VdraEditCustProfile final : public CVdraDialog {
 public:
  static constexpr int kDialogId = 186;
  static constexpr int kSave = 3;
  static constexpr int kCancel = 4;
  static constexpr int kFirstName = 1022;
  static constexpr int kLastName = 1024;
  static constexpr int kEmail = 1018;
  static constexpr int kCountry = 1033;
  static constexpr int kState = 1034;
  static constexpr int kZip = 1035;

  VdraEditCustProfile() : CVdraDialog(nullptr, {330, 260}) { setDefaultButton(kSave); }

  platform::ui::Edit& field(int id);

 protected:
  // Loads the profile: the edits stay empty unless the service knows the session.
  bool onInitDialog() override;
  bool onCommand(int id, int code, platform::ui::Window* source) override;
  void onCancel() override { endDialog(platform::ui::result::kCancel); }

 private:
  void save();

  platform::ui::Static labels_[6];
  platform::ui::Edit edits_[6];
  CVdraButton save_;
  CVdraButton cancel_;
};
