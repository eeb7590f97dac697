#pragma once

#include "platform/ui/Button.h"
#include "Ui/options/detail/VdraBlockedSites.h"
#include "Ui/options/detail/VdraOptionsPage.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Static.h"

// "Autocapture": the sites that are never captured (block_websites.lst). The list keeps the
// file's order, so a row's position is its entry number; Add and Unblock save at once.
class VdraBlockedWebsites : public VdraOptionsPage {
 public:
  static constexpr int kSiteEdit = 1071;
  static constexpr int kAdd = 1072;
  static constexpr int kSiteList = 1056;
  static constexpr int kUnblock = 1057;

  explicit VdraBlockedWebsites(VdraBlockedSites sites = VdraBlockedSites()) : sites_(std::move(sites)) {}

  void OnInitPage() override;

 protected:
  bool onCommand(int id, int code, platform::ui::Window* source) override;

 private:
  void OnAdd();
  void OnUnblock();

  VdraBlockedSites sites_;
  platform::ui::Static editLabel_;
  platform::ui::Edit site_;
  platform::ui::Button add_;
  platform::ui::Static listLabel_;
  platform::ui::ListBox list_;  // unsorted: insertion order
  platform::ui::Button unblock_;
};
