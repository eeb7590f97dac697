#include "platform/ui/Application.h"

#include <QApplication>
#include <QIcon>
#include <QThread>

#include <cstdlib>
#include <cstring>

#include "platform/ui/detail/CallQueue.h"
#include "platform/ui/detail/SendGate.h"

namespace platform::ui {

namespace {

// Placing windows and keeping them on top are refused to clients by Wayland compositors; under
// a Wayland session with XWayland the program runs as an X11 client so both work.
void preferX11() {
  if (std::getenv("QT_QPA_PLATFORM") != nullptr) return;  // an explicit choice wins
  const char* session = std::getenv("XDG_SESSION_TYPE");
  if (session != nullptr && std::strcmp(session, "wayland") == 0 && std::getenv("DISPLAY") != nullptr) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
}

}  // namespace

Application::Application(int& argc, char** argv) {
  preferX11();
  app_ = std::make_unique<QApplication>(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // the program lives on in the tray
  detail::CallQueue::instance().attach();
}

Application::~Application() {
  beginShutdown();
  detail::CallQueue::instance().detach();
  app_.reset();
}

int Application::run() { return QApplication::exec(); }

void Application::quitFromAnyThread(int code) {
  if (auto* app = QCoreApplication::instance()) {
    QMetaObject::invokeMethod(
        app, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
  }
}

void Application::setIcon(const std::string& imagePath) {
  QApplication::setWindowIcon(QIcon(QString::fromStdString(imagePath)));
}

void Application::processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool isGuiThread() {
  auto* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}

void beginShutdown() { detail::SendGate::instance().close(); }

bool shutdownBegun() { return detail::SendGate::instance().closed(); }

}  // namespace platform::ui
