#pragma once

#include <vector>

struct VdraListState;

// The result list's multiple selection: a list of rows, a range between an anchor and an end
// (in either order), or both. Row indices are those of the query's result rows. A value owned by
// the list and saved with each query; GUI thread.
class VdraListSelection {
 public:
  enum Mode { kNone = 0, kList = 1, kRange = 2, kRangeAndList = 3 };

  int mode() const { return mode_; }
  int anchor() const { return anchor_; }
  int end() const { return end_; }
  const std::vector<int>& list() const { return list_; }
  bool empty() const { return mode_ == kNone; }
  bool contains(int row) const;

  // A left click on `row`: Shift with a selection extends a range to it; Ctrl toggles the row
  // (a range holding it becomes a list of its other rows); otherwise the row alone.
  void click(int row, bool shift, bool ctrl);
  void selectOnly(int row);
  void clear();

  // The up (-1) or down (+1) arrow with `count` rows loaded: moves from the range's end (range
  // mode) or the last listed row, staying put at either end. Without Shift the new row alone
  // is selected, with Shift a range from the current row. Returns the new row, or -1 when there
  // is no selection (the key is then not the list's).
  int arrow(int delta, bool shift, int count);

  // The listed rows, then the range from its lower to its upper end, leaving out rows at or past
  // `count`; ascending when `sorted`.
  std::vector<int> indices(bool sorted, int count) const;
  // The range's ends in ascending order (meaningful in modes 2 and 3).
  int rangeLow() const { return anchor_ < end_ ? anchor_ : end_; }
  int rangeHigh() const { return anchor_ < end_ ? end_ : anchor_; }

  void loadFrom(const VdraListState& state);
  void saveTo(VdraListState& state) const;

 private:
  bool hasRange() const { return mode_ == kRange || mode_ == kRangeAndList; }
  bool inRange(int row) const { return hasRange() && row >= rangeLow() && row <= rangeHigh(); }
  void settleMode(bool range);

  int mode_ = kNone;
  int anchor_ = -1;
  int end_ = -1;
  std::vector<int> list_;
};
