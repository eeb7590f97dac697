#pragma once

#include "Ui/controls/CLabel.h"
#include "Ui/controls/CVdraButton.h"
#include "Ui/controls/CVdraFormView.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Static.h"

// The registration view, shown on a first start and by "SignUp": the customer's details, checked
// in a fixed order before they go to the service. Owned by the application; GUI thread.
class CVdraRegisterView final : public CVdraFormView {
 public:
  enum Field {
    kFirstName,
    kLastName,
    kUser,
    kPassword,
    kConfirm,
    kEmail,
    kCountry,
    kState,
    kZip,
    kFieldCount
  };
  static constexpr int kFieldIds[kFieldCount] = {1022, 1024, 1027, 1030, 1032, 1018, 1033, 1034, 1035};
  static constexpr int kBackToLogin = 1121;

  using CVdraFormView::CVdraFormView;

  void OnInitialUpdate() override;
  void OnRegister();
  void OnBackToLogin();

  platform::ui::Edit& field(Field which) { return fields_[which]; }

 protected:
  bool onCommand(int id, int code, platform::ui::Window* source) override;

 private:
  platform::ui::Static captions_[kFieldCount];
  platform::ui::Edit fields_[kFieldCount];
  platform::ui::Static note_;
  CLabel backToLogin_;
  CVdraButton register_;
  CVdraButton cancel_;
};
