#include "Ui/CVdraFormView.h"

#include "Ui/CVdraDialog.h"
#include "Ui/UiColors.h"

using namespace platform::ui;

void CVdraFormView::onAttached() { setBackground(Vdra::colors::kPanelBackground); }

std::optional<ControlColors> CVdraFormView::controlColors(const Window& child) {
  return panelControlColors(child);
}
