#include "Updater/detail/VdraFileReplace.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/core/Paths.h"
#include "platform/core/Trace.h"

namespace Vdra {

namespace fs = std::filesystem;

bool moveFile(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  if (errno != EXDEV) return false;
  // Another file system: copy beside the target, then rename the copy into place, so the
  // target never holds half a file.
  std::error_code error;
  const fs::path copy = to.string() + ".vdra-move";
  fs::remove(copy, error);
  if (!fs::copy_file(from, copy, error) || ::rename(copy.c_str(), to.c_str()) != 0) {
    fs::remove(copy, error);
    return false;
  }
  fs::remove(from, error);
  return true;
}

fs::path backupFolder() { return platform::installRoot() / "backup"; }

fs::path backupOf(const fs::path& installed, const fs::path& folder) {
  return folder / (installed.filename().string() + ".OldExecutable.bak");
}

bool replaceFile(const fs::path& installed, const fs::path& fresh, const fs::path& backups,
                 const MoveFile& move) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(installed, error);
  if (fs::is_directory(status)) return false;
  const bool hadInstalled = fs::exists(status);
  const fs::path backup = backupOf(installed, backups);

  struct stat old {};
  const mode_t mode = hadInstalled && ::stat(installed.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  if (::chmod(fresh.c_str(), mode) != 0) return false;

  if (hadInstalled) {
    fs::create_directories(backups, error);
    fs::remove(backup, error);
    if (!move(installed, backup)) {
      platform::tracef("updater: cannot move %s to its backup\n", installed.c_str());
      return false;
    }
  }
  fs::create_directories(installed.parent_path(), error);
  if (move(fresh, installed)) return true;

  platform::tracef("updater: cannot move the new %s into place\n", installed.c_str());
  if (hadInstalled && !move(backup, installed)) {
    platform::tracef("updater: cannot restore %s from %s\n", installed.c_str(), backup.c_str());
  }
  return false;
}

bool replaceFile(const fs::path& installed, const fs::path& fresh) {
  return replaceFile(installed, fresh, backupFolder(), moveFile);
}

}  // namespace Vdra
