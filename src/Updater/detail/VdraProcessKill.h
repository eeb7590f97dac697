#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Ending a running program by its name.
namespace Vdra {

// Result codes of killProcessByName. On this system the process list comes from /proc and a
// process is ended through a pidfd, so the codes of the other platforms' loaders and
// platform checks (605, 606, 607, 700, 702, 703, 704) never occur.
enum KillResult {
  kKillDone = 0,            // found and ended
  kKillFailed = 602,        // found, but it did not end
  kKillNotFound = 603,      // no process of that name runs
  kKillCannotOpen = 604,    // found, but it could not be opened for ending
  kKillBadName = 632,       // the name is empty or longer than 260 characters
  kKillNoProcessList = 701  // the process list could not be read
};

// Ends the first process of this user whose name equals `name` without regard to letter case
// ("Vindara.exe" is the installed main program's name, see platform::mapPath). When
// `executables` is not empty, a process matches only when its executable is one of those
// files, so nothing but the installed program is ended. The process is asked to end and, if it
// has not within a few seconds, killed; the call returns once it has ended (blocks up to about
// 10 seconds). Returns a KillResult.
int killProcessByName(const std::string& name, const std::vector<std::filesystem::path>& executables = {});

}  // namespace Vdra
