#pragma once

#include <array>
#include <string>

#include "Ui/controls/CVdraButton.h"
#include "Ui/controls/CVdraDialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Static.h"

// "Edit Record": edits the item name, price and description of one of the user's own records.
// The caller sets the three texts before and reads them after an OK (passed on unchecked, empty
// ones included). The six further fields are shown disabled: nothing reads them yet, and a typed
// value would be lost without a word. Made on the caller's stack for one showing; GUI thread.
class VdraEditRecord : public CVdraDialog {
 public:
  enum ControlId {
    kItem = 1111,
    kPrice = 1103,
    kDescription = 1104,
    kDiscount = 1105,
    kTax = 1106,
    kShipping = 1107,
    kCoupon = 1108,
    kReview = 1109,
    kOther = 1110,
  };

  // `owner`: the window it is placed over and kept above, or none.
  explicit VdraEditRecord(platform::ui::Window* owner = nullptr);

  std::string itemName;
  std::string price;
  std::string description;

 protected:
  bool onInitDialog() override;
  void onOk() override;

 private:
  std::array<platform::ui::Static, 9> labels_;
  std::array<platform::ui::Edit, 9> edits_;  // in the order of the ids above
  CVdraButton ok_;
  CVdraButton cancel_;
};
