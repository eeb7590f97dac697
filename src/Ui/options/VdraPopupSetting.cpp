#include "Ui/options/detail/VdraPopupSetting.h"

#include <string>

#include "Ui/popups/VdraPopupSettings.h"

namespace {

// A box of the page: a show box is ticked when the popup is hidden (<EVENT>_show is not "Yes"),
// a default box when the unattended answer is "Yes". In the order the keys are written.
struct PopupBox {
  int id;
  const char* event;
  bool isShow;
  const char* caption;  // null: a hidden, disabled carrier
};
constexpr PopupBox kBoxes[] = {
    {1004, "TEMPLATE_SEARCH", true, nullptr},
    {1006, "TEMPLATE_FOUND", true, nullptr},
    {VdraPopupSetting::kGenerationShow, "TEMPLATE_GENERATION", true,
     "Would you like to manually capture information from this page using the vindara sidebar?"},
    {1007, "TEMPLATE_STORE", true, nullptr},
    {VdraPopupSetting::kContentStoreShow, "CONTENT_STORE", true, "Preview of Information Captured"},
    {1011, "TEMPLATE_SEARCH", false, nullptr},
    {1015, "TEMPLATE_FOUND", false, nullptr},
    {1021, "TEMPLATE_GENERATION", false, nullptr},
    {1017, "TEMPLATE_STORE", false, nullptr},
    {1013, "CONTENT_STORE", false, nullptr},
};

std::string keyOf(const PopupBox& box) {
  return std::string(box.event) + (box.isShow ? "_show" : "_default");
}

}  // namespace

void VdraPopupSetting::OnInitPage() {
  title_.create(this, -1, units(10, 10, 300, 10), "Display/Hide Popup Settings (check to hide)");
  int row = 0;
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const PopupBox& box = kBoxes[i];
    if (box.caption != nullptr) {
      boxes_[i].create(this, box.id, units(16, 28 + 20 * row++, 300, 16), box.caption);
    } else {
      boxes_[i].create(this, box.id, units(0, 0, 10, 10));
      boxes_[i].hide();
      boxes_[i].setEnabled(false);
    }
    const std::string value = popupSettings().getOr("", keyOf(box), "Yes").toString();
    boxes_[i].setCheck(box.isShow ? value != "Yes" : value == "Yes");
  }
}

void VdraPopupSetting::OnOK() {
  util::ConfigFile& settings = popupSettings();
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const bool ticked = boxes_[i].getCheck() == 1;
    const bool yes = kBoxes[i].isShow ? !ticked : ticked;
    settings.set("/" + keyOf(kBoxes[i]), yes ? "Yes" : "No");
  }
  settings.save();
}
