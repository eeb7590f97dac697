#pragma once

#include <map>
#include <string>

#include "Ui/controls/CVdraButton.h"
#include "Ui/controls/CVdraDialog.h"
#include "Ui/document/CVindarauiDoc.h"
#include "Ui/dialogs/detail/VdraGroupEditor.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Static.h"

// "My Groups": edits a copy of the user's groups (new groups, new and removed members, removed
// groups) and marks what happened to each (VdraGroupEditor). OK hands the marked copy back
// through groups(); Cancel or the close box changes nothing. Made on the main view's stack for
// one showing, without owner; GUI thread.
class CMyGroupDlg : public CVdraDialog {
 public:
  static constexpr int kGroupName = 1118;
  static constexpr int kSaveGroup = 1114;
  static constexpr int kMemberName = 1120;
  static constexpr int kAddMember = 1028;
  static constexpr int kGroupList = 1116;
  static constexpr int kDeleteGroup = 1115;
  static constexpr int kMemberList = 1117;
  static constexpr int kDeleteMember = 1119;

  // `owner`: the window it is placed over and kept above (the main window), or none.
  explicit CMyGroupDlg(std::map<std::string, VdraGroupEntry> groups, platform::ui::Window* owner = nullptr);

  // The edited groups with their marks (valid after the dialog ended).
  const std::map<std::string, VdraGroupEntry>& groups() const { return editor_.groups(); }

 protected:
  bool onInitDialog() override;
  bool onCommand(int id, int code, platform::ui::Window* source) override;

 private:
  void OnSelectGroup();
  void OnSaveGroup();
  void OnAddMember();
  void OnDeleteMember();
  void OnDeleteGroup();
  // The selected group's name, or empty when none is selected.
  std::string selectedGroup() const;
  void showMembers(const std::string& group);
  // Shows the refusal's message; true when the edit was made.
  bool report(VdraGroupEditor::Outcome outcome);

  VdraGroupEditor editor_;
  platform::ui::Static groupLabel_;
  platform::ui::Edit groupName_;
  CVdraButton saveGroup_;
  platform::ui::Static memberLabel_;
  platform::ui::Edit memberName_;
  CVdraButton addMember_;
  platform::ui::Static groupListLabel_;
  platform::ui::ListBox groupList_;
  CVdraButton deleteGroup_;
  platform::ui::Static memberListLabel_;
  platform::ui::ListBox memberList_;
  CVdraButton deleteMember_;
  CVdraButton ok_;
  CVdraButton cancel_;
};

// Runs "My Groups" over the document's groups; on OK the document takes the edited groups and
// sends their changes to the service. The main view's "My Groups" button calls this. The
// dialog's result code. `owner` as for the dialog.
int RunMyGroupsDialog(CVindarauiDoc& doc, platform::ui::Window* owner = nullptr);
