#pragma once

#include <string>
#include <vector>

#include "Ui/controls/CVdraComboBox.h"

// The search box: a combo box over the user's search history with completion while typing.
// While the history is not empty, entry 0 is "Clear search history" and entry i + 1 is history
// entry i; the history stays sorted by byte comparison (duplicates allowed). Its owner reacts to
// the choice of entry 0 and keeps the persistent history. GUI thread.
class CVdraSearchBox : public CVdraComboBox {
 public:
  static constexpr const char* kClearEntry = "Clear search history";

  // Inserts at the sorted place (before equal entries); the combo box's insert result, negative
  // on failure (the history entry is then dropped again).
  int AddHistory(const std::string& text);
  // Empties the history, the entries and the text.
  void ClearHistory();
  // Enter in the box then acts as a click of `button` (the parent hears command `commandId`
  // from it). Both must be given.
  bool SetEnterCommand(platform::ui::Window* button, int commandId);

  const std::vector<std::string>& history() const { return history_; }

 protected:
  void onAttached() override;  // the box keeps the order, not the combo box
  bool onKeyDown(platform::ui::Key key) override;
  void onEditUpdate() override;
  void onStringDeleted(int index) override;

 private:
  std::vector<std::string> history_;
  bool completion_ = false;
  platform::ui::Window* enterButton_ = nullptr;
  int enterCommand_ = 0;
};
