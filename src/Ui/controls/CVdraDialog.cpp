#include "Ui/controls/CVdraDialog.h"

#include "Ui/controls/UiColors.h"
#include "platform/ui/PainterContext.h"

using namespace platform::ui;

void CVdraDialog::onAttached() {
  setBackground(Vdra::colors::kPanelBackground);
  onSetFont(font());
}

void CVdraDialog::onSetFont(const FontSpec& newFont) {
  const TextMetrics metrics = measureFont(newFont);
  lineHeight_ = metrics.height + metrics.externalLeading;
  charWidth_ = metrics.averageCharWidth;
  Dialog::onSetFont(newFont);
}

std::optional<ControlColors> CVdraDialog::controlColors(const Window& child) {
  return panelControlColors(child);
}

ControlColors panelControlColors(const Window& child) {
  if (child.kind() == ControlKind::Edit || child.kind() == ControlKind::ListBox) {
    return ControlColors{Vdra::colors::kListText, Vdra::colors::kWhite};
  }
  return ControlColors{Vdra::colors::kPanelText, Vdra::colors::kPanelBackground};
}
