#include "plugin/help/detail/VdraSimpleMessageBox.h"

#include "platform/draw/DrawContext.h"

namespace vdrabar {

namespace browser = platform::browser;
namespace ui = platform::ui;

browser::DialogTemplate VdraSimpleMessageBox::describe() const {
  using Kind = browser::DialogControlKind;
  return {kCaption,
          kFontFace,
          kFontPoints,
          {219, 125},
          {{Kind::PushButton, browser::kIdOk, "OK", {85, 86, 135, 100}},
           {Kind::PaintedArea, kText, "", {8, 8, 212, 78}},
           {Kind::CheckBox, kBox, boxCaption_, {8, 108, 217, 118}}}};
}

void VdraSimpleMessageBox::paintText(ui::DrawContext& context, browser::Rect rect) {
  context.drawText(text(), rect, ui::text::kWordBreak | ui::text::kNoPrefix);
}

}  // namespace vdrabar
