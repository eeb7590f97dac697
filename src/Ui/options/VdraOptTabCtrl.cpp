#include "Ui/options/detail/VdraOptTabCtrl.h"

using namespace platform::ui;

namespace {
constexpr int kTabHeight = 22;
constexpr int kTabWidth = 110;
}  // namespace

void VdraOptTabCtrl::InitPages() {
  setItemSize({kTabWidth, kTabHeight});
  const char* const labels[] = {"Popup Alerts", "Autocapture", "Startup/Proxy", "Help Messages"};
  VdraOptionsPage* const pages[] = {&popupSetting_, &blockedWebsites_, &otherOptions_, &browserOptions_};
  Rect area = clientRect();
  area.top += kTabHeight + 4;
  area = area.inflated(-4, 0);
  area.bottom -= 4;
  for (int i = 0; i < 4; ++i) {
    insertItem(i, TabItem{labels[i]});
    pages[i]->create(this, 0, area);
    pages[i]->OnInitPage();
  }
  SelectPage(0);
}

void VdraOptTabCtrl::SelectPage(int index) {
  setCurrentSelection(index);
  ShowCurrentPage();
}

void VdraOptTabCtrl::ShowCurrentPage() {
  VdraOptionsPage* const pages[] = {&popupSetting_, &blockedWebsites_, &otherOptions_, &browserOptions_};
  for (int i = 0; i < 4; ++i) {
    if (i == currentSelection()) {
      pages[i]->show();
    } else {
      pages[i]->hide();
    }
  }
  invalidate();
}

bool VdraOptTabCtrl::onLeftButtonDown(Point at) {
  const int before = currentSelection();
  const bool handled = TabControl::onLeftButtonDown(at);
  if (currentSelection() != before) ShowCurrentPage();
  return handled;
}
