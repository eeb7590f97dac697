#pragma once

#include <filesystem>
#include <functional>

// Putting a downloaded file in place of an installed one, keeping a backup.
namespace Vdra {

// Moves one file: a rename, or a copy and removal across file systems. False on failure, with
// `from` left in place.
using MoveFile = std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)>;
bool moveFile(const std::filesystem::path& from, const std::filesystem::path& to);

// The fixed folder of the backups: "backup" under the install root.
std::filesystem::path backupFolder();

// Where replaceFile keeps the backup of `installed`: its file name followed by
// ".OldExecutable.bak" in `folder`.
std::filesystem::path backupOf(const std::filesystem::path& installed, const std::filesystem::path& folder);

// Replaces `installed` by `fresh`: deletes an old backup of the same name, moves the installed
// file to its backup and `fresh` to the installed name, creating its folder when needed. The
// new file takes the installed file's permissions (so an executable stays executable). When
// nothing is installed yet, `fresh` is installed without a backup. When the second move fails,
// the backup is moved back, so the installed file is never lost. An installed directory is
// never replaced. True only when `fresh` is in place.
bool replaceFile(const std::filesystem::path& installed, const std::filesystem::path& fresh,
                 const std::filesystem::path& backups, const MoveFile& move);

// The same with the fixed backup folder and moveFile.
bool replaceFile(const std::filesystem::path& installed, const std::filesystem::path& fresh);

}  // namespace Vdra
