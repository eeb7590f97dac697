#pragma once

#include <string>

// Opening an address or a file with the program the desktop chooses for it (the browser for web
// addresses). The target is handed to the desktop's opener as one argument, never through a
// command interpreter.
namespace platform::ui {

// Starts the desktop's opener (xdg-open, found on PATH) for `target` and does not wait. False when
// the target is empty, starts with "-" (it would be read as an option), contains a line break,
// or no opener could be started. Any thread.
bool openWithDesktop(const std::string& target);

}  // namespace platform::ui
