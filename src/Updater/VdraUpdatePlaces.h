#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// Checks on the names and places that the update list gives, so a list can only ever write
// inside the installation.
namespace Vdra {

// A file name of the list: one path segment, not empty, without "/" or "\", not starting with
// "." (so neither ".." nor hidden files).
bool isSafeFileName(std::string_view name);

// A sub-folder of the list's files1 section: a relative path ("plugins", "a\b") without ".."
// segments.
bool isSafeSubFolder(std::string_view folder);

// The file or folder that a place text of the list names on this machine: the system's fixed
// folder spellings ("c:\Program Files\Vindara\") map to the install root, a plain relative
// path is taken under `root`. Empty when the result lies outside `root`, also through symbolic
// links, or the text names another drive or holds a zero byte.
std::optional<std::filesystem::path> resolvePlace(std::string_view text, const std::filesystem::path& root);

}  // namespace Vdra
