#include "Ui/frame/detail/VdraAboutDlg.h"

#include "Ui/controls/CVdraFormView.h"

using namespace platform::ui;

bool VdraAboutDlg::onInitDialog() {
  setText("About vindara");
  name_.create(this, 0, boxAt(20, 20, 220, 40), "vindara");
  ok_.create(this, result::kOk, boxAt(90, 75, 80, 26), "OK");
  return true;
}
