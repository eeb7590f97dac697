// The group edits of "My Groups": what each sequence of edits leaves for the service, and the
// refusals with their messages.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Ui/dialogs/detail/VdraGroupEditor.h"
#include "records/VdraGroupRecord.h"

namespace {

using Outcome = VdraGroupEditor::Outcome;
using V = std::vector<std::string>;

// One group as UPDATE_MYGROUPS carries it: every group whose mark is not 0.
struct Sent {
  std::string name;
  int operation;
  V members;
  friend bool operator==(const Sent&, const Sent&) = default;
};

std::vector<Sent> payload(const VdraGroupEditor& editor) {
  std::vector<Sent> sent;
  for (const auto& [name, entry] : editor.groups()) {
    if (entry.operation != 0) sent.push_back({name, entry.operation, entry.members});
  }
  return sent;
}

// Two groups from the service; "work" still carries a mark from an earlier edit.
std::map<std::string, VdraGroupEntry> serviceGroups() {
  return {{"friends", {{"amy", "bob"}, "7", 0}}, {"work", {{"cy"}, "9", Vdra::VdraGroupEdit::kUpdate}}};
}

constexpr int kAdd = Vdra::VdraGroupEdit::kAdd;
constexpr int kUpdate = Vdra::VdraGroupEdit::kUpdate;
constexpr int kDelete = Vdra::VdraGroupEdit::kDelete;

struct SequenceCase {
  const char* what;
  std::function<void(VdraGroupEditor&)> edits;
  std::vector<Sent> sent;
};

TEST(GroupEditor, EachSequenceSendsItsMarkedGroups) {
  const SequenceCase cases[] = {
      {"nothing done", [](VdraGroupEditor&) {}, {}},
      {"added then deleted",
       [](VdraGroupEditor& e) {
         e.addGroup("new");
         e.addMember("new", "x");
         e.deleteGroup("new");
       },
       {}},
      {"a service group deleted",
       [](VdraGroupEditor& e) { e.deleteGroup("work"); },
       {{"work", kDelete, {"cy"}}}},
      {"members added and removed",
       [](VdraGroupEditor& e) {
         e.addMember("friends", "dan");
         e.removeMember("friends", "amy");
       },
       {{"friends", kUpdate, {"bob", "dan"}}}},
      {"a new group's members",
       [](VdraGroupEditor& e) {
         e.addGroup("team");
         e.addMember("team", "x");
         e.addMember("team", "y");
         e.removeMember("team", "x");
       },
       {{"team", kAdd, {"y"}}}},
      {"a member added twice, removed once",
       [](VdraGroupEditor& e) {
         e.addMember("work", "dan");
         e.addMember("work", "dan");
         e.removeMember("work", "dan");
       },
       {{"work", kUpdate, {"cy", "dan"}}}},
      {"another letter case", [](VdraGroupEditor& e) { e.addGroup("Friends"); }, {{"Friends", kAdd, {}}}},
      {"a name the group does not hold", [](VdraGroupEditor& e) { e.removeMember("friends", "zed"); }, {}},
      {"an updated group deleted",
       [](VdraGroupEditor& e) {
         e.addMember("friends", "dan");
         e.deleteGroup("friends");
       },
       {{"friends", kDelete, {"amy", "bob", "dan"}}}},
  };
  for (const auto& c : cases) {
    VdraGroupEditor editor(serviceGroups());
    c.edits(editor);
    EXPECT_EQ(payload(editor), c.sent) << c.what;
  }
}

TEST(GroupEditor, RefusalsCarryTheirMessagesAndChangeNothing) {
  struct RefusalCase {
    const char* what;
    std::function<Outcome(VdraGroupEditor&)> edit;
    Outcome outcome;
    const char* message;
  };
  const RefusalCase cases[] = {
      {"add a member without a group", [](VdraGroupEditor& e) { return e.addMember("", "x"); },
       Outcome::NoGroupToAddTo, "Please select a group to add to!"},
      {"add an empty member", [](VdraGroupEditor& e) { return e.addMember("", ""); }, Outcome::Nothing, ""},
      {"delete a member without a group", [](VdraGroupEditor& e) { return e.removeMember("", "amy"); },
       Outcome::NoGroupToDeleteFrom, "Please select a group to delete from!"},
      {"delete without a member", [](VdraGroupEditor& e) { return e.removeMember("friends", ""); },
       Outcome::NoMember, "Please select a member to delete!"},
      {"delete without a group", [](VdraGroupEditor& e) { return e.deleteGroup(""); },
       Outcome::NoGroupToDelete, "Please select a group to delete!"},
      {"save an empty name", [](VdraGroupEditor& e) { return e.addGroup(""); }, Outcome::Nothing, ""},
      {"save an existing name", [](VdraGroupEditor& e) { return e.addGroup("friends"); },
       Outcome::GroupExists, "The group already exist!"},
      {"save a deleted group's name",
       [](VdraGroupEditor& e) {
         e.deleteGroup("work");
         return e.addGroup("work");
       },
       Outcome::GroupExists, "The group already exist!"},
  };
  for (const auto& c : cases) {
    VdraGroupEditor editor(serviceGroups());
    const auto kept = editor.groups().at("friends").members;
    EXPECT_EQ(c.edit(editor), c.outcome) << c.what;
    EXPECT_STREQ(groupEditMessage(c.outcome), c.message) << c.what;
    EXPECT_EQ(editor.groups().at("friends").members, kept) << c.what;
  }
}

TEST(GroupEditor, DeletedGroupsLeaveTheListButStayInTheMap) {
  VdraGroupEditor editor(serviceGroups());
  editor.addGroup("B");
  editor.deleteGroup("friends");
  EXPECT_EQ(editor.listedGroups(), (V{"B", "work"}));  // byte order: capitals first
  EXPECT_TRUE(editor.groups().contains("friends"));
  EXPECT_EQ(editor.members("work"), (V{"cy"}));
  EXPECT_TRUE(editor.members("nobody").empty());
}

}  // namespace
