#pragma once

#include <functional>
#include <string>

#include "plugin/help/detail/HelpDialogs.h"

// Which help messages the user still wants, from help_config.ini (keys without section: launchVal,
// default_open, captureVal, alertVal). A key shows its help while it reads as the number 1 (a
// missing file or key reads 1); a ticked "don't show again" box writes "0". The file is read
// anew for every question, so the main program's options page and other windows' bars are seen
// at once. Called on a browser window's thread.
namespace vdrabar {

// Shows `help` when `key` reads 1 and writes "0" under the key when the user asked not to see it
// again. A file that cannot be written keeps the help on.
void offerHelp(const std::string& key, const std::function<HelpAnswer()>& help);

// The key's value read as a number; 1 when the file or the key is missing.
int helpSetting(const std::string& key);

}  // namespace vdrabar
