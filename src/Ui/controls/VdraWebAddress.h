#pragma once

#include <functional>
#include <string>

// Page addresses as the user interface shows and opens them.

// The host text of a page address: every "http://" removed, or, when there was none, every
// "https://"; then cut before its first "/".
std::string hostText(const std::string& address);

// Opens a web address in the user's browser: only "http://" and "https://" addresses (any letter
// case) are handed to the desktop; anything else is refused with a trace line. False when it was
// refused or could not be opened. GUI thread.
bool openWebAddress(const std::string& address);

// The same check, handing an accepted address to `desktop` instead (the result list takes its
// opener from its owner, and tests record what would be opened).
bool openWebAddress(const std::string& address, const std::function<bool(const std::string&)>& desktop);
