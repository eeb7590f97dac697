#include "Ui/mainview/detail/VdraResultTabs.h"

#include <algorithm>

#include "Ui/document/VdraQuery.h"

void VdraResultTabs::activate() {
  clear();
  items_.push_back(Tab{});
}

void VdraResultTabs::clear() {
  items_.clear();
  currentTab_ = -1;
  tabCount_ = 0;
  firstVisibleTab_ = -1;
}

void VdraResultTabs::open(std::string text, VdraQuery* query) {
  if (currentTab_ < 0) items_.clear();  // the blank tab, if there is one
  ++tabCount_;
  items_.push_back(Tab{std::move(text), query});
  currentTab_ = static_cast<int>(items_.size()) - 1;
  if (tabCount_ > slots_) firstVisibleTab_ = tabCount_ - slots_;
}

VdraResultTabs::Closed VdraResultTabs::close(int index) {
  Closed result;
  // The blank tab has no query to close; closing it would leave the counts below zero.
  if (index < 0 || index >= tabCount_ || items_[static_cast<std::size_t>(index)].query == nullptr)
    return result;
  result.closed = true;
  result.wasCurrent = index == currentTab_;
  result.query = items_[static_cast<std::size_t>(index)].query;

  if (index < currentTab_) --currentTab_;
  --tabCount_;
  if (currentTab_ == tabCount_) --currentTab_;
  if (tabCount_ > slots_) {
    if (firstVisibleTab_ + slots_ > tabCount_) --firstVisibleTab_;
  } else {
    firstVisibleTab_ = -1;
  }
  if (tabCount_ == 0) {
    items_[static_cast<std::size_t>(index)] = Tab{};
  } else {
    items_.erase(items_.begin() + index);
  }
  return result;
}

bool VdraResultTabs::select(int index) {
  if (queryAt(index) == nullptr) return false;
  currentTab_ = index;
  return true;
}

void VdraResultTabs::setSlots(int slots) {
  slots_ = std::max(slots, 1);
  if (tabCount_ <= slots_) {
    firstVisibleTab_ = -1;
    return;
  }
  firstVisibleTab_ = std::max(firstVisibleTab_, 0);
  const bool currentShown = currentTab_ >= firstVisibleTab_ && currentTab_ < firstVisibleTab_ + slots_;
  if (!currentShown || tabCount_ - firstVisibleTab_ < slots_) {
    firstVisibleTab_ =
        currentTab_ >= firstVisibleTab_ + slots_ ? currentTab_ - slots_ + 1 : tabCount_ - slots_;
  }
  if (currentTab_ >= 0) firstVisibleTab_ = std::min(firstVisibleTab_, currentTab_);
}

VdraQuery* VdraResultTabs::currentQuery() const { return queryAt(currentTab_); }

VdraQuery* VdraResultTabs::queryAt(int index) const {
  if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
  return items_[static_cast<std::size_t>(index)].query;
}

int VdraResultTabs::indexOfTabId(int tabId) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].query != nullptr && items_[i].query->tabId == tabId) return static_cast<int>(i);
  }
  return -1;
}
