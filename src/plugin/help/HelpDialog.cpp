#include "plugin/help/detail/HelpDialog.h"

#include "platform/draw/DrawContext.h"

namespace vdrabar {

namespace browser = platform::browser;
namespace ui = platform::ui;

HelpAnswer HelpDialog::run(browser::IHostServices& host) {
  browser::DialogResult result;
  const HRESULT shown = host.RunDialog(0, describe(), this, &result);
  closed();
  if (platform::com::failed(shown)) return HelpAnswer::ShowAgain;
  return result.closedWith == browser::kIdOk && result.boxChecked ? HelpAnswer::DontShowAgain
                                                                  : HelpAnswer::ShowAgain;
}

HRESULT HelpDialog::OnInitDialog(browser::IDialogSite* site) noexcept {
  if (!site) return platform::com::E_POINTER;
  // Without the icon the text still shows, from the left edge + 14.
  if (platform::com::failed(site->GetInformationIcon(&icon_, &iconWidth_))) {
    icon_ = {};
    iconWidth_ = 0;
  }
  return initPicture(site);
}

void HelpDialog::OnPaint(int control, ui::DrawContext& context, const browser::Rect& area) noexcept {
  if (control != textArea()) return;
  const ui::FontSpec font{kFontFace, kFontPoints};
  const ui::FontSpec previousFont = context.selectFont(font);
  const ui::BackgroundMode previousMode = context.setBackgroundMode(ui::BackgroundMode::Transparent);
  if (!icon_.isNull())
    context.drawBitmap(icon_, {area.left, area.top, area.left + iconWidth_, area.top + iconWidth_});
  browser::Rect text = area;
  text.left += iconWidth_ + 14;
  paintText(context, text);
  context.setBackgroundMode(previousMode);
  context.selectFont(previousFont);
}

}  // namespace vdrabar
