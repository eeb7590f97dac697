#include "Ui/popups/VdraPublishContentDialog.h"

#include "Util/StringHelpers.h"
#include "platform/ui/ModalHost.h"

namespace Vdra {

namespace {
constexpr int kPreview = 1100;
constexpr int kCategory = 1029;
constexpr int kDescription = 1025;
constexpr int kProduct = 1026;
constexpr int kPrice = 1031;
constexpr int kPageAddress = 1003;
constexpr int kDoNotShowAgain = 1020;
constexpr int kRecapture = 1059;
constexpr int kNeverForSite = 1061;
constexpr std::size_t kShownCharacters = 18;

// Dialog 138, in dialog units.
constexpr int kWidth = 200;
constexpr int kHeight = 135;
}  // namespace

VdraPublishContentDialog::VdraPublishContentDialog(platform::ui::Window* owner, VdraPopupSlide::Clock clock,
                                                   DesktopSource desktop)
    : VdraQuestionPopup(owner, unitsToPixels(kWidth, kHeight), std::move(clock), std::move(desktop)) {
  kind_ = "content";
  // The captured values are the page's text: "&" is shown as it is.
  for (platform::ui::Static* value : {&category_, &description_, &product_, &price_}) {
    value->setTextFlags(platform::ui::text::kWordBreak | platform::ui::text::kNoPrefix);
  }
}

std::vector<PopupDlg::DialogItem> VdraPublishContentDialog::dialogItems() {
  return {
      {&preview_, kPreview, {7, 6, 193, 16}, "Preview of Information Captured"},
      {&categoryLabel_, 0, {7, 20, 57, 30}, "Category:"},
      {&category_, kCategory, {60, 20, 193, 30}, ""},
      {&descriptionLabel_, 0, {7, 32, 57, 42}, "Description:"},
      {&description_, kDescription, {60, 32, 193, 42}, ""},
      {&productLabel_, 0, {7, 44, 57, 54}, "Product:"},
      {&product_, kProduct, {60, 44, 193, 54}, ""},
      {&priceLabel_, 0, {7, 56, 57, 66}, "Price:"},
      {&price_, kPrice, {60, 56, 193, 66}, ""},
      {&pageAddress_, kPageAddress, {7, 70, 193, 80}, ""},
      {&doNotShowAgain_, kDoNotShowAgain, {7, 84, 193, 96}, "Do not show this message again."},
      {&neverForSite_,
       kNeverForSite,
       {7, 98, 193, 110},
       "Never for this website (can be changed in settings)"},
      {&recapture_, kRecapture, {7, 114, 69, 128}, "Re-capture"},
      {&ok_, platform::ui::result::kOk, {83, 114, 135, 128}, "Save"},
      {&cancel_, platform::ui::result::kCancel, {141, 114, 193, 128}, "Don't Save"},
  };
}

// The heading in the dialog's font, bold, for as long as the popup exists.
void VdraPublishContentDialog::onAttached() {
  VdraQuestionPopup::onAttached();
  platform::ui::FontSpec bold = font();
  bold.weight = platform::ui::weight::kBold;
  preview_.setFont(bold);
}

void VdraPublishContentDialog::Prepare() {
  const VdraContextMsg* context = questions().context();
  category_.setText("");
  description_.setText(
      context != nullptr ? util::firstCharacters(context->description, kShownCharacters) + "...." : "");
  product_.setText(context != nullptr ? util::firstCharacters(context->productName, kShownCharacters) + "...."
                                      : "");
  price_.setText(context != nullptr ? context->price : "");
  VdraQuestionPopup::Prepare();
}

std::string VdraPublishContentDialog::shownText(int id) const {
  for (const platform::ui::Static* value : {&category_, &description_, &product_, &price_}) {
    if (value->id() == id) return value->text();
  }
  return {};
}

bool VdraPublishContentDialog::onCommand(int id, int code, platform::ui::Window* source) {
  if (code == platform::ui::notify::kClicked && id == kRecapture) {
    Recapture();
    return true;
  }
  if (code == platform::ui::notify::kClicked && id == kNeverForSite) {
    neverForSite_.SetCheck(0);
    BlockSite();
    return true;
  }
  return VdraQuestionPopup::onCommand(id, code, source);
}

}  // namespace Vdra
