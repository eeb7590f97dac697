// "My Groups" run through the scripted modal host on the offscreen platform: what the lists
// show, the refusals' message boxes, and what OK and Cancel hand to the document.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScriptedModalHost.h"
#include "WindowSystemInput.h"
#include "../UiHome.h"
#include "Ui/dialogs/CMyGroupDlg.h"
#include "Ui/document/CVindarauiDoc.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"

namespace {

using namespace platform::ui;
using testing_support::control;
using testing_support::ScriptedModalHost;
using V = std::vector<std::string>;

V items(const ListBox& list) {
  V texts;
  for (int i = 0; i < list.count(); ++i) texts.push_back(list.itemText(i));
  return texts;
}

std::map<std::string, VdraGroupEntry> serviceGroups() {
  return {{"beta", {{"cy"}, "3", 0}}, {"alpha", {{"bob"}, "2", 0}}, {"Alpha", {{"amy", "al"}, "1", 0}}};
}

class MyGroupsDialog : public testing::Test {
 protected:
  // Runs the dialog over `groups`; `script` acts on it, then it ends with `end`.
  int run(CMyGroupDlg& dialog, const std::function<void(CMyGroupDlg&)>& script, int end = result::kOk) {
    host.dialogScript = [&](Dialog&) {
      script(dialog);
      control<Button>(dialog, end).click();
      return end;
    };
    return dialog.doModal();
  }

  void type(CMyGroupDlg& d, int id, const std::string& text) { control<Edit>(d, id).setText(text); }
  void click(CMyGroupDlg& d, int id) { control<Button>(d, id).click(); }
  // Selects an entry as the user does: the selection, then the notification.
  void pick(CMyGroupDlg& d, int listId, int index) {
    auto& list = control<ListBox>(d, listId);
    list.setCurrentSelection(index);
    d.dispatchCommand(listId, notify::kSelChange, &list);
  }
  V messages() const {
    V texts;
    for (const auto& m : host.messages) texts.push_back(m.text);
    return texts;
  }

  ui_test::UiHome home;
  ScriptedModalHost host;
};

TEST_F(MyGroupsDialog, TheFirstGroupShownIsTheListsFirstEntry) {
  CMyGroupDlg dialog(serviceGroups());
  run(dialog, [](CMyGroupDlg& d) {
    auto& groups = control<ListBox>(d, CMyGroupDlg::kGroupList);
    EXPECT_EQ(items(groups), (V{"Alpha", "alpha", "beta"}));
    EXPECT_EQ(groups.currentSelection(), 0);
    EXPECT_EQ(control<Edit>(d, CMyGroupDlg::kGroupName).text(), "Alpha");
    EXPECT_EQ(items(control<ListBox>(d, CMyGroupDlg::kMemberList)), (V{"al", "amy"}));
  });
}

TEST_F(MyGroupsDialog, EditsThroughTheControlsAreMarked) {
  CMyGroupDlg dialog(serviceGroups());
  run(dialog, [&](CMyGroupDlg& d) {
    auto& members = control<ListBox>(d, CMyGroupDlg::kMemberList);
    pick(d, CMyGroupDlg::kGroupList, 2);
    EXPECT_EQ(control<Edit>(d, CMyGroupDlg::kGroupName).text(), "beta");
    EXPECT_EQ(items(members), (V{"cy"}));

    type(d, CMyGroupDlg::kMemberName, "dan");
    click(d, CMyGroupDlg::kAddMember);
    click(d, CMyGroupDlg::kAddMember);
    EXPECT_EQ(items(members), (V{"cy", "dan", "dan"}));
    members.setCurrentSelection(1);
    click(d, CMyGroupDlg::kDeleteMember);
    EXPECT_EQ(items(members), (V{"cy", "dan"}));
    EXPECT_EQ(control<Edit>(d, CMyGroupDlg::kMemberName).text(), "dan");  // the edit keeps its text

    type(d, CMyGroupDlg::kGroupName, "team");
    click(d, CMyGroupDlg::kSaveGroup);
    auto& groups = control<ListBox>(d, CMyGroupDlg::kGroupList);
    EXPECT_EQ(items(groups), (V{"Alpha", "alpha", "beta", "team"}));
    EXPECT_EQ(groups.currentSelection(), 3);
    EXPECT_EQ(members.count(), 0);

    pick(d, CMyGroupDlg::kGroupList, 0);
    click(d, CMyGroupDlg::kDeleteGroup);
    EXPECT_EQ(items(groups), (V{"alpha", "beta", "team"}));
    EXPECT_EQ(groups.currentSelection(), 0);
    EXPECT_EQ(items(members), (V{"bob"}));
    EXPECT_EQ(control<Edit>(d, CMyGroupDlg::kGroupName).text(), "Alpha");  // keeps its text

    // The deleted group's name is still taken until the service has heard of it.
    click(d, CMyGroupDlg::kSaveGroup);
    EXPECT_EQ(messages(), (V{"The group already exist!"}));
  });
  const auto& groups = dialog.groups();
  EXPECT_EQ(groups.at("Alpha").operation, Vdra::VdraGroupEdit::kDelete);
  EXPECT_EQ(groups.at("alpha").operation, 0);
  EXPECT_EQ(groups.at("beta").operation, Vdra::VdraGroupEdit::kUpdate);
  EXPECT_EQ(groups.at("beta").members, (V{"cy", "dan"}));
  EXPECT_EQ(groups.at("team").operation, Vdra::VdraGroupEdit::kAdd);
}

TEST_F(MyGroupsDialog, WithoutAGroupTheButtonsExplain) {
  CMyGroupDlg dialog({});
  run(dialog, [&](CMyGroupDlg& d) {
    click(d, CMyGroupDlg::kAddMember);  // an empty member edit: nothing at all
    EXPECT_TRUE(host.messages.empty());
    type(d, CMyGroupDlg::kMemberName, "dan");
    click(d, CMyGroupDlg::kAddMember);
    click(d, CMyGroupDlg::kDeleteMember);
    click(d, CMyGroupDlg::kDeleteGroup);
    click(d, CMyGroupDlg::kSaveGroup);  // an empty name: nothing
  });
  EXPECT_EQ(messages(), (V{"Please select a group to add to!", "Please select a group to delete from!",
                           "Please select a group to delete!"}));
  EXPECT_TRUE(dialog.groups().empty());
}

TEST_F(MyGroupsDialog, DeletingAMemberNeedsOneSelected) {
  CMyGroupDlg dialog(serviceGroups());
  run(dialog, [&](CMyGroupDlg& d) { click(d, CMyGroupDlg::kDeleteMember); });
  EXPECT_EQ(messages(), (V{"Please select a member to delete!"}));
  EXPECT_EQ(dialog.groups().at("Alpha").operation, 0);
}

TEST_F(MyGroupsDialog, OnlyOkHandsTheEditsToTheDocument) {
  CVindarauiDoc doc;
  doc.SetMyGroups({{"friends", "7", {"amy"}}, {"work", "9", {"cy"}}});
  for (const int end : {result::kCancel, result::kOk}) {
    host.dialogScript = [&](Dialog& d) {
      auto& dialog = dynamic_cast<CMyGroupDlg&>(d);
      click(dialog, CMyGroupDlg::kDeleteGroup);  // the first group, "friends"
      control<Button>(dialog, end).click();
      return end;
    };
    EXPECT_EQ(RunMyGroupsDialog(doc), end);
    EXPECT_EQ(doc.groups().contains("friends"), end == result::kCancel);
  }
  EXPECT_EQ(doc.groups().at("work").members, (V{"cy"}));
}

// Enter after a group name saves the group and after a member name adds the member, as the
// buttons beside them do; on OK it is OK.
TEST_F(MyGroupsDialog, EnterPressesTheButtonBesideTheEditElseOk) {
  using testing_support::pressOn;
  using testing_support::typeInto;
  CMyGroupDlg dialog(serviceGroups());
  host.dialogScript = [&](Dialog& d) {
    auto& groupName = control<Edit>(d, CMyGroupDlg::kGroupName);
    groupName.setText("");
    typeInto(d, groupName, "team");
    pressOn(d, groupName);
    EXPECT_EQ(items(control<ListBox>(d, CMyGroupDlg::kGroupList)), (V{"Alpha", "alpha", "beta", "team"}));
    auto& memberName = control<Edit>(d, CMyGroupDlg::kMemberName);
    typeInto(d, memberName, "dan");
    pressOn(d, memberName);
    EXPECT_EQ(items(control<ListBox>(d, CMyGroupDlg::kMemberList)), V{"dan"});
    EXPECT_FALSE(d.ended());
    pressOn(d, control<Button>(d, result::kOk));
    return 0;
  };
  EXPECT_EQ(dialog.doModal(), result::kOk);
  EXPECT_EQ(dialog.groups().at("team").members, V{"dan"});
  EXPECT_TRUE(host.messages.empty());
}

}  // namespace
