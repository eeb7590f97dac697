#pragma once

#include <atomic>
#include <string>

namespace Vdra {

class VdraWindowSide;

// The capture switch: the listener accepts pages and templates only while it is on. Written on
// the GUI thread, read by task threads.
extern std::atomic<bool> captureEnabled;

// The main window as the engine sees it; null until the user interface sets it. The tasks post
// to it and the listener raises it.
extern std::atomic<VdraWindowSide*> mainWindow;

// The user name last entered in the login view.
std::string lastLoginName();
void setLastLoginName(const std::string& name);

}  // namespace Vdra
