#include "Ui/VdraPublishContentDialog.h"

#include "Util/StringHelpers.h"

namespace Vdra {

namespace {
constexpr int kPreview = 1100;
constexpr int kCategory = 1029;
constexpr int kDescription = 1025;
constexpr int kProduct = 1026;
constexpr int kPrice = 1031;
constexpr int kRecapture = 1059;
constexpr int kNeverForSite = 1061;
constexpr std::size_t kShownCharacters = 18;
}  // namespace

VdraPublishContentDialog::VdraPublishContentDialog(platform::ui::Window* owner, platform::ui::Size size,
                                                   VdraPopupSlide::Clock clock, DesktopSource desktop)
    : VdraQuestionPopup(owner, size, std::move(clock), std::move(desktop)) {
  kind_ = "content";
}

void VdraPublishContentDialog::addControls() {
  const int width = clientRect().width();
  add(preview_, kPreview, {8, 76, width - 8, 92}, "Preview of Information Captured");
  platform::ui::FontSpec bold = font();
  bold.weight = platform::ui::weight::kBold;
  preview_.setFont(bold);
  const struct {
    platform::ui::Static& label;
    const char* text;
    platform::ui::Static& value;
    int id;
  } rows[] = {{categoryLabel_, "Category:", category_, kCategory},
              {descriptionLabel_, "Description:", description_, kDescription},
              {productLabel_, "Product:", product_, kProduct},
              {priceLabel_, "Price:", price_, kPrice}};
  int top = 94;
  for (const auto& row : rows) {
    add(row.label, 0, {8, top, 88, top + 14}, row.text);
    add(row.value, row.id, {90, top, width - 8, top + 14}, "");
    top += 15;
  }
  add(recapture_, kRecapture, {8, top + 2, 96, top + 24}, "Re-capture");
  add(neverForSite_, kNeverForSite, {100, top + 4, width - 8, top + 20},
      "Never for this website (can be changed in settings)");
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
