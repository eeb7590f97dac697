#pragma once

#include <string>
#include <vector>

#include "platform/ui/Edit.h"

// An edit that completes what the user types from its own list of texts (sorted by byte
// comparison): the text becomes the smallest entry that starts with it, the completed part
// selected. Delete and Backspace switch completion off for the change they cause. GUI thread.
class CVdraEdit : public platform::ui::Edit {
 public:
  explicit CVdraEdit(std::vector<std::string> texts);

  // True when the list holds exactly `text` (case counts).
  bool Contains(const std::string& text) const;

 protected:
  bool onKeyDown(platform::ui::Key key) override;
  void onTextUpdate() override;

 private:
  std::vector<std::string> texts_;
  bool completion_ = false;
  bool completing_ = false;  // set while the completion itself changes the text
};
