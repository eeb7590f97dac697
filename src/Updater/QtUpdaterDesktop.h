#pragma once

#include <memory>

#include "Updater/VdraUpdaterDesktop.h"

// The updater's desktop on Qt Widgets. The application object is created on the first open(),
// only when a display can be opened; a program that never shows a dialog never touches Qt.
namespace Vdra {

std::unique_ptr<UpdaterDesktop> makeQtUpdaterDesktop();

// Whether Qt can be given a display: a platform named in QT_QPA_PLATFORM, or an X11 or
// Wayland display in the environment.
bool qtDisplayAvailable();

}  // namespace Vdra
