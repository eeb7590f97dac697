#pragma once

#include <memory>
#include <string>

class QApplication;

// The user interface's application object: it owns the toolkit's application (and so the GUI
// thread, the thread that creates it) and runs the event loop. One per process; created on the
// main thread before any window.
//
// Displays: windows are placed and kept on top as asked under X11 (and XWayland). Wayland
// compositors ignore both requests from a client, so the program asks for the X11 platform when
// the session offers it (see Application.cpp).
namespace platform::ui {

class Application {
 public:
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Runs the event loop until quitFromAnyThread(); returns the code given to it.
  int run();
  // Ends the event loop with `code`, from any thread: it ends once it handles the request.
  static void quitFromAnyThread(int code = 0);

  // The icon of every window that has none of its own (an image file or a resource ":/...").
  static void setIcon(const std::string& imagePath);

  // Handles the events that are waiting (tests use it to let posted messages arrive).
  static void processEvents();

 private:
  std::unique_ptr<QApplication> app_;
};

// True on the thread that created the application (every window lives there).
bool isGuiThread();

// Starts the shut-down of the user interface: every blocking send that waits for the GUI thread,
// and every later one from another thread, returns at once with no result; posts fail. Cannot be
// undone. Safe from any thread.
void beginShutdown();
bool shutdownBegun();

}  // namespace platform::ui
