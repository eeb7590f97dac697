#include "Ui/controls/CVdraFormView.h"

#include "Ui/controls/CVdraDialog.h"
#include "Ui/controls/UiColors.h"
#include "platform/ui/Button.h"

using namespace platform::ui;

void CVdraFormView::onAttached() { setBackground(Vdra::colors::kPanelBackground); }

std::optional<ControlColors> CVdraFormView::controlColors(const Window& child) {
  return panelControlColors(child);
}

bool CVdraFormView::onKeyDown(Key key) {
  switch (key) {
    case Key::Enter:
      enterKey_.press(*this);
      return true;
    case Key::Escape:
      return pressCancel();
    default:
      return false;
  }
}

// Escape is the "Cancel" button, as in a dialog; a view without one (the main view) leaves the key
// to its controls.
bool CVdraFormView::pressCancel() {
  auto* cancel = dynamic_cast<Button*>(childWithId(result::kCancel));
  if (cancel == nullptr || !cancel->isEnabled() || !cancel->isVisible()) return false;
  cancel->click();
  return true;
}
