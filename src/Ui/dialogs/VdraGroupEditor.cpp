#include "Ui/dialogs/detail/VdraGroupEditor.h"

#include <algorithm>
#include <utility>

#include "records/VdraGroupRecord.h"

using Outcome = VdraGroupEditor::Outcome;

VdraGroupEditor::VdraGroupEditor(std::map<std::string, VdraGroupEntry> groups) : groups_(std::move(groups)) {
  for (auto& [name, entry] : groups_) entry.operation = 0;
}

Outcome VdraGroupEditor::addGroup(const std::string& name) {
  if (name.empty()) return Outcome::Nothing;
  // A deleted group keeps its place in the map until the service has heard of it, so its name
  // cannot be reused within the same opening.
  if (groups_.contains(name)) return Outcome::GroupExists;
  groups_[name] = VdraGroupEntry{{}, {}, Vdra::VdraGroupEdit::kAdd};
  return Outcome::Done;
}

Outcome VdraGroupEditor::addMember(const std::string& group, const std::string& member) {
  if (member.empty()) return Outcome::Nothing;
  const auto found = groups_.find(group);
  if (group.empty() || found == groups_.end()) return Outcome::NoGroupToAddTo;
  found->second.members.push_back(member);
  markChanged(found->second);
  return Outcome::Done;
}

Outcome VdraGroupEditor::removeMember(const std::string& group, const std::string& member) {
  const auto found = groups_.find(group);
  if (group.empty() || found == groups_.end()) return Outcome::NoGroupToDeleteFrom;
  if (member.empty()) return Outcome::NoMember;
  auto& members = found->second.members;
  const auto at = std::find(members.begin(), members.end(), member);
  if (at == members.end()) return Outcome::Nothing;
  members.erase(at);
  markChanged(found->second);
  return Outcome::Done;
}

Outcome VdraGroupEditor::deleteGroup(const std::string& group) {
  const auto found = groups_.find(group);
  if (group.empty() || found == groups_.end()) return Outcome::NoGroupToDelete;
  if (found->second.operation == Vdra::VdraGroupEdit::kAdd) {
    groups_.erase(found);  // the service never heard of it
  } else {
    found->second.operation = Vdra::VdraGroupEdit::kDelete;
  }
  return Outcome::Done;
}

std::vector<std::string> VdraGroupEditor::listedGroups() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : groups_) {
    if (entry.operation != Vdra::VdraGroupEdit::kDelete) names.push_back(name);
  }
  return names;
}

std::vector<std::string> VdraGroupEditor::members(const std::string& group) const {
  const auto found = groups_.find(group);
  return found != groups_.end() ? found->second.members : std::vector<std::string>{};
}

void VdraGroupEditor::markChanged(VdraGroupEntry& entry) {
  if (entry.operation == 0) entry.operation = Vdra::VdraGroupEdit::kUpdate;
}

const char* groupEditMessage(Outcome outcome) {
  switch (outcome) {
    case Outcome::GroupExists:
      return "The group already exist!";
    case Outcome::NoGroupToAddTo:
      return "Please select a group to add to!";
    case Outcome::NoGroupToDeleteFrom:
      return "Please select a group to delete from!";
    case Outcome::NoMember:
      return "Please select a member to delete!";
    case Outcome::NoGroupToDelete:
      return "Please select a group to delete!";
    case Outcome::Done:
    case Outcome::Nothing:
      break;
  }
  return "";
}
