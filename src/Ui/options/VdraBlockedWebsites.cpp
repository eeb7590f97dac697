#include "Ui/options/detail/VdraBlockedWebsites.h"

using namespace platform::ui;

void VdraBlockedWebsites::OnInitPage() {
  editLabel_.create(this, -1, units(10, 10, 200, 10), "Domain/Address to add to the following list:");
  site_.create(this, kSiteEdit, units(10, 22, 230, 14));
  site_.setEnterButton(kAdd);  // Enter after an address adds it rather than closing the options
  add_.create(this, kAdd, units(250, 22, 50, 14), "Add");
  listLabel_.create(this, -1, units(10, 44, 200, 10), "Do not autocapture for the following Domains:");
  list_.setSorted(false);
  list_.create(this, kSiteList, units(10, 56, 230, 90));
  unblock_.create(this, kUnblock, units(250, 56, 50, 14), "Unblock");
  for (const auto& site : sites_.load()) list_.addString(site);
}

bool VdraBlockedWebsites::onCommand(int id, int code, Window* source) {
  if (code != notify::kClicked) return VdraOptionsPage::onCommand(id, code, source);
  if (id == kAdd) {
    OnAdd();
    return true;
  }
  if (id == kUnblock) {
    OnUnblock();
    return true;
  }
  return VdraOptionsPage::onCommand(id, code, source);
}

void VdraBlockedWebsites::OnAdd() {
  const std::string site = site_.text();
  if (!sites_.add(site)) {
    tell(VdraBlockedSites::kInvalidSite);
    return;
  }
  list_.addString(site);
}

void VdraBlockedWebsites::OnUnblock() {
  const int row = list_.currentSelection();
  if (row >= 0) list_.deleteString(row);
  sites_.unblock(row + 1);  // nothing selected: 0, which copies every entry
}
