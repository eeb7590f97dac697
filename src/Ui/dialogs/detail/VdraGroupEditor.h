#pragma once

#include <map>
#include <string>
#include <vector>

#include "Ui/document/CVindarauiDoc.h"

// The groups that the "My Groups" dialog edits: a copy of the document's group map in which each
// group carries what happened to it (VdraGroupEntry::operation: 0 unchanged, 1 added here,
// 2 members changed, 3 deleted). Deleted groups stay in the map with their mark, unless they were
// added here, so the document can send the deletion. A plain value owned by the dialog; GUI
// thread.
class VdraGroupEditor {
 public:
  // What an edit did. The refusals carry the message the user sees.
  enum class Outcome {
    Done,
    Nothing,
    GroupExists,
    NoGroupToAddTo,
    NoGroupToDeleteFrom,
    NoMember,
    NoGroupToDelete
  };

  // Takes the copy and clears every mark.
  explicit VdraGroupEditor(std::map<std::string, VdraGroupEntry> groups);

  // A new, empty group (names compare as bytes, case counts). An empty name does nothing; any
  // name the map holds, also a deleted group's, is refused.
  Outcome addGroup(const std::string& name);
  // Appends `member` to `group` (the selected group; empty: none selected). Duplicates are kept.
  Outcome addMember(const std::string& group, const std::string& member);
  // Removes the first `member` of `group`; a name the group does not hold changes nothing.
  Outcome removeMember(const std::string& group, const std::string& member);
  Outcome deleteGroup(const std::string& group);

  // The names the group list shows: every group that is not deleted, in byte order.
  std::vector<std::string> listedGroups() const;
  // The members of `group` in the order of adding; none for a group the map does not hold.
  std::vector<std::string> members(const std::string& group) const;

  const std::map<std::string, VdraGroupEntry>& groups() const { return groups_; }

 private:
  void markChanged(VdraGroupEntry& entry);

  std::map<std::string, VdraGroupEntry> groups_;
};

// The message box text of a refusal; empty for Done and Nothing.
const char* groupEditMessage(VdraGroupEditor::Outcome outcome);
