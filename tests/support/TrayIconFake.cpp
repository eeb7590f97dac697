#include "TrayIconFake.h"

namespace testing_support {

bool TrayIconFake::show() {
  shown_ = available_;
  return shown_;
}

void TrayIconFake::setMenu(const std::vector<MenuItem>& items, int defaultIndex) {
  items_ = items;
  states_.clear();
  defaultId_ =
      defaultIndex >= 0 && defaultIndex < static_cast<int>(items.size()) ? items[defaultIndex].id : 0;
}

std::vector<int> TrayIconFake::menuIds() const {
  std::vector<int> ids;
  for (const MenuItem& item : items_) ids.push_back(item.id);
  return ids;
}

CommandState TrayIconFake::itemState(int id) const {
  if (const auto it = states_.find(id); it != states_.end()) return it->second;
  for (const MenuItem& item : items_) {
    if (item.id == id) return {item.text, true, false};
  }
  return {{}, false, false};
}

void TrayIconFake::activate(Activation activation) {
  if (shown_ && onActivated) onActivated(activation);
}

bool TrayIconFake::choose(int id) {
  if (!shown_ || !itemState(id).enabled || !onCommand) return false;
  onCommand(id);
  return true;
}

void TrayIconFake::setAvailable(bool available) {
  const bool cameBack = available && !available_;
  available_ = available;
  if (!available) shown_ = false;
  if (cameBack && onAreaBack) onAreaBack();
}

}  // namespace testing_support
