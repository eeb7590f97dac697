#pragma once

// Whether the toolkit can be given a display. The toolkit ends the process when it finds none
// while the application object is created, so a program that may run without one asks first.
namespace platform::ui {

// True when the platforms named in QT_QPA_PLATFORM (a ";" list; one answering is enough) can be
// used: "xcb" when its X server accepts a connection, "wayland..." when its compositor's socket
// does, any other platform (offscreen, vnc, ...) always. Without QT_QPA_PLATFORM: the X server
// of DISPLAY when it is set, else in a Wayland session the compositor of WAYLAND_DISPLAY. Connects and
// disconnects at once; any thread, but before the Application is created.
bool displayAvailable();

}  // namespace platform::ui
