#pragma once

#include <array>

#include "Ui/options/detail/VdraBlockedWebsites.h"
#include "Ui/options/detail/VdraBrowserOptions.h"
#include "Ui/options/detail/VdraOtherOptions.h"
#include "Ui/options/detail/VdraPopupSetting.h"
#include "platform/ui/TabControl.h"

// The options dialog's tab control. It owns the four pages, made when the dialog initialises, in
// tab order: "Popup Alerts", "Autocapture", "Startup/Proxy", "Help Messages". The current tab's
// page is shown over the display area, the others hidden. Owned by the holder; GUI thread.
class VdraOptTabCtrl : public platform::ui::TabControl {
 public:
  explicit VdraOptTabCtrl(VdraProxyServices services) : otherOptions_(std::move(services)) {}

  // Adds the tabs, makes the pages and shows the first.
  void InitPages();
  // Makes `index` current and shows its page.
  void SelectPage(int index);

  VdraPopupSetting& popupSetting() { return popupSetting_; }
  VdraBlockedWebsites& blockedWebsites() { return blockedWebsites_; }
  VdraOtherOptions& otherOptions() { return otherOptions_; }
  VdraBrowserOptions& browserOptions() { return browserOptions_; }

 protected:
  bool onLeftButtonDown(platform::ui::Point at) override;

 private:
  void ShowCurrentPage();

  VdraPopupSetting popupSetting_;
  VdraBlockedWebsites blockedWebsites_;
  VdraOtherOptions otherOptions_;
  VdraBrowserOptions browserOptions_;
};
