#include "Ui/controls/CVdraFormView.h"

#include "Ui/controls/CVdraDialog.h"
#include "Ui/controls/UiColors.h"

using namespace platform::ui;

void CVdraFormView::onAttached() { setBackground(Vdra::colors::kPanelBackground); }

std::optional<ControlColors> CVdraFormView::controlColors(const Window& child) {
  return panelControlColors(child);
}

bool CVdraFormView::onKeyDown(Key key) {
  if (key != Key::Enter) return false;
  enterKey_.press(*this);
  return true;
}
