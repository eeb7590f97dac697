#include "Ui/resultlist/VdraListSelection.h"

#include <algorithm>

#include "Ui/document/VdraQuery.h"

bool VdraListSelection::contains(int row) const {
  return inRange(row) || std::find(list_.begin(), list_.end(), row) != list_.end();
}

void VdraListSelection::settleMode(bool range) {
  if (range) {
    mode_ = list_.empty() ? kRange : kRangeAndList;
  } else {
    mode_ = list_.empty() ? kNone : kList;
  }
}

void VdraListSelection::selectOnly(int row) {
  list_.assign(1, row);
  mode_ = kList;
}

void VdraListSelection::clear() {
  mode_ = kNone;
  list_.clear();
}

void VdraListSelection::click(int row, bool shift, bool ctrl) {
  if (shift && mode_ != kNone) {
    if (mode_ != kRange) {
      anchor_ = list_.empty() ? row : list_.back();
      list_.clear();
    }
    end_ = row;
    mode_ = kRange;
    return;
  }
  if (!ctrl) {
    selectOnly(row);
    return;
  }
  if (!contains(row)) {
    list_.push_back(row);
    settleMode(hasRange());
    return;
  }
  std::erase(list_, row);
  bool range = hasRange();
  if (inRange(row)) {
    for (int i = rangeLow(); i <= rangeHigh(); ++i) {
      if (i != row && std::find(list_.begin(), list_.end(), i) == list_.end()) list_.push_back(i);
    }
    range = false;
  }
  settleMode(range);
}

int VdraListSelection::arrow(int delta, bool shift, int count) {
  if (mode_ == kNone || count <= 0) return -1;
  int current = mode_ == kRange ? end_ : (list_.empty() ? end_ : list_.back());
  current = std::clamp(current, 0, count - 1);
  const int next = current + delta >= 0 && current + delta < count ? current + delta : current;
  if (!shift) {
    selectOnly(next);
  } else {
    if (mode_ != kRange) {
      anchor_ = current;
      list_.clear();
      mode_ = kRange;
    }
    end_ = next;
  }
  return next;
}

std::vector<int> VdraListSelection::indices(bool sorted, int count) const {
  std::vector<int> rows;
  if (mode_ == kNone) return rows;
  for (int row : list_) {
    if (row >= 0 && row < count) rows.push_back(row);
  }
  if (hasRange()) {
    for (int row = std::max(0, rangeLow()); row <= rangeHigh() && row < count; ++row) rows.push_back(row);
  }
  if (sorted) std::sort(rows.begin(), rows.end());
  return rows;
}

void VdraListSelection::loadFrom(const VdraListState& state) {
  mode_ = state.selMode;
  anchor_ = state.selAnchor;
  end_ = state.selEnd;
  list_ = state.selList;
}

void VdraListSelection::saveTo(VdraListState& state) const {
  state.selMode = mode_;
  state.selAnchor = anchor_;
  state.selEnd = end_;
  state.selList = list_;
}
