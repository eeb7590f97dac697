#pragma once

#include <string>
#include <vector>

#include "Ui/controls/CVdraButton.h"
#include "Ui/controls/CVdraDialog.h"
#include "Ui/controls/CVdraEdit.h"
#include "platform/ui/Static.h"

// "Add Tag": asks for one new tag for a result row, completing what is typed from the row's own
// tags. OK leaves the trimmed text in `tag`, or an empty `tag` when the row has that tag already
// (case counts) or only blanks were typed. Made on the caller's stack for one showing; GUI thread.
class CAddTagDlg : public CVdraDialog {
 public:
  static constexpr int kTagEdit = 1110;

  // `owner`: the window it is placed over and kept above, or none.
  explicit CAddTagDlg(const std::vector<std::string>& rowTags, platform::ui::Window* owner = nullptr);

  std::string tag;

 protected:
  bool onInitDialog() override;
  void onOk() override;

 private:
  platform::ui::Static label_;
  CVdraEdit edit_;
  CVdraButton ok_;
  CVdraButton cancel_;
};
