#include "Ui/dialogs/CMyGroupDlg.h"

#include <utility>

using namespace platform::ui;
using Outcome = VdraGroupEditor::Outcome;

namespace {
const FontSpec kFont{"Verdana", 8};
Rect units(int x, int y, int width, int height) {
  return mapDialogRect(kFont, {x, y, x + width, y + height});
}
}  // namespace

CMyGroupDlg::CMyGroupDlg(std::map<std::string, VdraGroupEntry> groups, Window* owner)
    : CVdraDialog(owner, units(0, 0, 311, 202).size()), editor_(std::move(groups)) {
  setFont(kFont);
}

bool CMyGroupDlg::onInitDialog() {
  setText("My Groups");
  if (!groupList_.isCreated()) {
    groupLabel_.create(this, -1, units(10, 8, 190, 10), "New Group (type Group name here)");
    groupName_.create(this, kGroupName, units(10, 19, 190, 14));
    groupName_.setEnterButton(kSaveGroup);  // Enter after a name saves that group, as its button does
    saveGroup_.create(this, kSaveGroup, units(210, 19, 50, 14), "Save");
    memberLabel_.create(this, -1, units(10, 39, 190, 10), "Add Member to Group (type username here)");
    memberName_.create(this, kMemberName, units(10, 50, 190, 14));
    memberName_.setEnterButton(kAddMember);
    addMember_.create(this, kAddMember, units(210, 50, 50, 14), "Add");
    groupListLabel_.create(this, -1, units(10, 72, 130, 10), "Group");
    groupList_.setSorted(true);
    groupList_.setNotify(true);
    groupList_.create(this, kGroupList, units(10, 83, 130, 76));
    deleteGroup_.create(this, kDeleteGroup, units(10, 162, 50, 14), "Delete");
    memberListLabel_.create(this, -1, units(160, 72, 140, 10), "Member");
    memberList_.setSorted(true);
    memberList_.setNotify(true);
    memberList_.create(this, kMemberList, units(160, 83, 140, 76));
    deleteMember_.create(this, kDeleteMember, units(160, 162, 50, 14), "Delete");
    ok_.create(this, result::kOk, units(196, 182, 50, 14), "OK");
    cancel_.create(this, result::kCancel, units(252, 182, 50, 14), "Cancel");
  }
  groupList_.resetContent();
  const auto names = editor_.listedGroups();
  for (const auto& name : names) groupList_.addString(name);
  // The list sorts as the map does (by bytes), so its first entry is the map's first group.
  if (!names.empty()) {
    groupList_.setCurrentSelection(0);
    groupName_.setText(names.front());
    showMembers(names.front());
  }
  return true;
}

bool CMyGroupDlg::onCommand(int id, int code, Window* source) {
  if (id == kGroupList && code == notify::kSelChange) {
    OnSelectGroup();
    return true;
  }
  if (code == notify::kClicked) {
    switch (id) {
      case kSaveGroup:
        OnSaveGroup();
        return true;
      case kAddMember:
        OnAddMember();
        return true;
      case kDeleteGroup:
        OnDeleteGroup();
        return true;
      case kDeleteMember:
        OnDeleteMember();
        return true;
      default:
        break;
    }
  }
  return CVdraDialog::onCommand(id, code, source);
}

std::string CMyGroupDlg::selectedGroup() const { return groupList_.itemText(groupList_.currentSelection()); }

void CMyGroupDlg::showMembers(const std::string& group) {
  memberList_.resetContent();
  for (const auto& member : editor_.members(group)) memberList_.addString(member);
}

bool CMyGroupDlg::report(Outcome outcome) {
  if (const std::string message = groupEditMessage(outcome); !message.empty()) {
    messageBox(message, "vindara", MessageButtons::Ok, MessageIcon::None, this);
  }
  return outcome == Outcome::Done;
}

void CMyGroupDlg::OnSelectGroup() {
  const std::string group = selectedGroup();
  if (group.empty()) return;
  groupName_.setText(group);
  showMembers(group);
}

void CMyGroupDlg::OnSaveGroup() {
  const std::string name = groupName_.text();
  if (!report(editor_.addGroup(name))) return;
  groupList_.setCurrentSelection(groupList_.addString(name));
  memberList_.resetContent();
}

void CMyGroupDlg::OnAddMember() {
  const std::string member = memberName_.text();
  if (!report(editor_.addMember(selectedGroup(), member))) return;
  memberList_.addString(member);
}

void CMyGroupDlg::OnDeleteMember() {
  const std::string member = memberList_.itemText(memberList_.currentSelection());
  if (!report(editor_.removeMember(selectedGroup(), member))) return;
  memberList_.deleteString(memberList_.currentSelection());
}

void CMyGroupDlg::OnDeleteGroup() {
  const int selected = groupList_.currentSelection();
  if (!report(editor_.deleteGroup(selectedGroup()))) return;
  groupList_.deleteString(selected);
  if (groupList_.count() > 0) groupList_.setCurrentSelection(0);
  showMembers(groupList_.itemText(0));
}

int RunMyGroupsDialog(CVindarauiDoc& doc, Window* owner) {
  CMyGroupDlg dialog(doc.groups(), owner);
  const int code = dialog.doModal();
  if (code == result::kOk) doc.UpdateMyGroups(dialog.groups());
  return code;
}
