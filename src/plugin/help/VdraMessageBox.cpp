#include "plugin/help/detail/VdraMessageBox.h"

#include "platform/draw/DrawContext.h"

namespace vdrabar {

namespace browser = platform::browser;
namespace ui = platform::ui;

namespace {

constexpr std::string_view kHints[] = {
    "Please SINGLE-click on the highlighted text that you wish to select",
    "Drop it in the relevant box by moving the mouse over the empty space and SINGLE-clicking once again",
    "ONLY ITEM, PRICE AND TAGS ARE REQUIRED FIELDS",
    "Clicking on the SAVE button will save your content and return you to browsing",
    "Clicking on the RESET button will discard the information and return you to browsing",
};

// How far each hint's text stands right of its dash.
constexpr int kHintIndent = 10;

}  // namespace

VdraMessageBox::VdraMessageBox(std::string text, std::string_view resources)
    : HelpDialog(std::move(text)), resources_(resources) {}

VdraMessageBox::~VdraMessageBox() { closed(); }

browser::DialogTemplate VdraMessageBox::describe() const {
  using Kind = browser::DialogControlKind;
  return {kCaption,
          kFontFace,
          kFontPoints,
          {292, 350},
          {{Kind::PushButton, browser::kIdOk, "OK", {121, 306, 171, 320}},
           {Kind::PaintedArea, kText, "", {8, 8, 284, 82}},
           {Kind::PictureArea, kPicture, "", {8, 82, 284, 298}},
           {Kind::CheckBox, kBox, kDontShowAgain, {8, 328, 122, 338}}}};
}

void VdraMessageBox::paintText(ui::DrawContext& context, browser::Rect rect) {
  for (std::string_view hint : kHints) {
    browser::Rect dash = rect;
    context.drawText("-", dash, ui::text::kNoPrefix);
    browser::Rect line = rect;
    line.left += kHintIndent;
    rect.top += context.drawText(hint, line, ui::text::kWordBreak | ui::text::kNoPrefix);
  }
}

HRESULT VdraMessageBox::initPicture(browser::IDialogSite* site) {
  picture_ = std::make_unique<AnimatedGif>(resources_, "GIF", "DEMO");
  // Without a picture area the dialog works without its picture.
  platform::com::ComPtr<browser::IFrameSurface> surface;
  if (platform::com::succeeded(site->GetFrameSurface(kPicture, surface.receive()))) picture_->start(surface);
  return platform::com::S_OK;
}

void VdraMessageBox::closed() { picture_.reset(); }

}  // namespace vdrabar
