#pragma once

#include <filesystem>
#include <string>

// The desktop's autostart entry that starts the main program when the user logs in:
// $XDG_CONFIG_HOME/autostart/vindara.desktop ($HOME/.config when the variable is unset or
// empty). It belongs to the user who ticks "Start vindara upon windows launch"; a machine-wide
// entry would need root. Any thread; the environment is read on every call.
namespace VdraAutostartEntry {

std::filesystem::path file();
bool exists();

// The entry's text for `program` (an absolute path), quoted by the desktop entry rules.
std::string text(const std::filesystem::path& program);

// Writes the entry for `program` (made with its folder when needed); false when it cannot be.
bool create(const std::filesystem::path& program);
// Removes the entry; false when it is still there.
bool remove();

}  // namespace VdraAutostartEntry
