#include "Ui/dialogs/CAddTagDlg.h"

#include "Util/StringHelpers.h"

using namespace platform::ui;

namespace {
const FontSpec kFont{"Verdana", 8};
Rect units(int x, int y, int width, int height) {
  return mapDialogRect(kFont, {x, y, x + width, y + height});
}
}  // namespace

CAddTagDlg::CAddTagDlg(const std::vector<std::string>& rowTags, Window* owner)
    : CVdraDialog(owner, units(0, 0, 186, 78).size()), edit_(rowTags) {
  setFont(kFont);
}

bool CAddTagDlg::onInitDialog() {
  setText("Add Tag");
  if (!edit_.isCreated()) {
    label_.create(this, -1, units(16, 15, 22, 10), "ADD");
    edit_.create(this, kTagEdit, units(39, 14, 133, 14));
    ok_.create(this, result::kOk, units(59, 50, 50, 14), "OK");
    cancel_.create(this, result::kCancel, units(121, 50, 50, 14), "Cancel");
  }
  edit_.setFocus();
  return true;
}

void CAddTagDlg::onOk() {
  tag = util::trimWhiteSpace(edit_.text());
  if (edit_.Contains(tag)) tag.clear();
  endDialog(result::kOk);
}
