#pragma once

#include <string>
#include <vector>

struct VdraQuery;

// The bookkeeping of the main view's result tabs: one tab per search, its text and its query,
// which tab is current, which is the first one shown when they do not all fit, and the rules for
// opening and closing. The view mirrors it into its tab control. While the view is active but
// nothing has been searched, one blank tab (no text, no query) stands in the strip and no tab is
// current. Owned by the main view; GUI thread.
class VdraResultTabs {
 public:
  struct Tab {
    std::string text;
    VdraQuery* query = nullptr;  // the document's; null for the blank tab
  };

  // What CloseTab did.
  struct Closed {
    bool closed = false;  // false: nothing there to close (an index outside, the blank tab)
    bool wasCurrent = false;
    VdraQuery* query = nullptr;  // the closed tab's query
  };

  // The view's activation: one blank tab, nothing current.
  void activate();
  // The view's deactivation: no tab at all.
  void clear();

  // Appends a tab for `query` and makes it current; the blank tab goes first. When the tabs no
  // longer fit, the strip scrolls so that the new tab is the last one shown.
  void open(std::string text, VdraQuery* query);
  // Closes tab `index`. The last tab closed stays as the blank tab; closing the tab left of the
  // current one keeps the same tab current; closing the current one makes the next current (the
  // previous when it was the last).
  Closed close(int index);
  // Makes tab `index` current; false when there is no such tab with a query.
  bool select(int index);

  // A new strip width (`slots` tabs fit): keeps the current tab in view.
  void setSlots(int slots);
  // The strip's scroll arrows moved the first shown tab.
  void scrolledTo(int first) { firstVisibleTab_ = first; }

  int tabCount() const { return tabCount_; }
  int currentTab() const { return currentTab_; }
  int firstVisibleTab() const { return firstVisibleTab_; }
  int visibleTabSlots() const { return slots_; }
  // The items of the strip: the tabs, or the blank tab alone.
  const std::vector<Tab>& items() const { return items_; }
  VdraQuery* currentQuery() const;
  VdraQuery* queryAt(int index) const;
  // The index of the open tab whose query has tab id `tabId`, or -1.
  int indexOfTabId(int tabId) const;

 private:
  std::vector<Tab> items_;
  int currentTab_ = -1;
  int tabCount_ = 0;
  int firstVisibleTab_ = -1;
  int slots_ = 1;
};
