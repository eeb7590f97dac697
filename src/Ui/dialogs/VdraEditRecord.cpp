#include "Ui/dialogs/VdraEditRecord.h"

#include "Ui/controls/UiColors.h"

using namespace platform::ui;

namespace {

const FontSpec kFont{"Verdana", 8};
Rect units(int x, int y, int width, int height) {
  return mapDialogRect(kFont, {x, y, x + width, y + height});
}

struct Field {
  int id;
  const char* label;
};
constexpr Field kFields[] = {
    {VdraEditRecord::kItem, "Item"},
    {VdraEditRecord::kPrice, "Price"},
    {VdraEditRecord::kDescription, "Description"},
    {VdraEditRecord::kDiscount, "Discount"},
    {VdraEditRecord::kTax, "Tax"},
    {VdraEditRecord::kShipping, "Shipping"},
    {VdraEditRecord::kCoupon, "Coupon/Promo code"},
    {VdraEditRecord::kReview, "Review"},
    {VdraEditRecord::kOther, "Other"},
};
constexpr std::size_t kReadFields = 3;  // item, price and description

}  // namespace

VdraEditRecord::VdraEditRecord(Window* owner) : CVdraDialog(owner, units(0, 0, 255, 221).size()) {
  setFont(kFont);
}

bool VdraEditRecord::onInitDialog() {
  setText("Edit Record");
  if (!ok_.isCreated()) {
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
      const int y = 14 + 18 * static_cast<int>(i);
      labels_[i].create(this, -1, units(24, y + 2, 76, 10), kFields[i].label);
      edits_[i].create(this, kFields[i].id, units(103, y, 137, 14));
      if (i >= kReadFields) {
        // Shown as the desktop shows a disabled edit: in the panel's colours.
        edits_[i].setEnabled(false);
        edits_[i].applyColors({Vdra::colors::kPanelText, Vdra::colors::kPanelBackground});
      }
    }
    ok_.create(this, result::kOk, units(70, 199, 50, 14), "OK");
    cancel_.create(this, result::kCancel, units(132, 200, 50, 14), "Cancel");
  }
  edits_[0].setText(itemName);
  edits_[1].setText(price);
  edits_[2].setText(description);
  return true;
}

void VdraEditRecord::onOk() {
  itemName = edits_[0].text();
  price = edits_[1].text();
  description = edits_[2].text();
  endDialog(result::kOk);
}
