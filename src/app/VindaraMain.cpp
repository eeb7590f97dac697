// The main program: one instance per machine; opens its window and runs until it is told to end
// (SIGINT and SIGTERM end it through the normal exit: history saved, engine stopped).
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include "Ui/frame/CVindaraApp.h"
#include "platform/core/LockFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/DisplayProbe.h"

namespace {

// Waits for SIGINT or SIGTERM (blocked in every thread) and asks the event loop to end.
class StopSignals {
 public:
  StopSignals() {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    // Blocked before any other thread starts, so only the waiting thread receives them.
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
  }
  ~StopSignals() {
    if (waiter_.joinable()) {
      pthread_kill(waiter_.native_handle(), SIGTERM);
      waiter_.join();
    }
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  void watch() {
    waiter_ = std::thread([this] {
      int received = 0;
      sigwait(&signals_, &received);
      platform::ui::Application::quitFromAnyThread(0);
    });
  }

 private:
  sigset_t signals_;
  std::thread waiter_;
};

}  // namespace

int main(int argc, char** argv) {
  platform::LockFile instance("Global\\{8e27d4c1-5b90-4f36-a7e2-3c91d5b06f28}");
  if (instance.lastError() == platform::LockFile::kAlreadyExists) return 0;
  if (!platform::ui::displayAvailable()) {
    std::fprintf(stderr, "vindara: no display can be opened (is DISPLAY or WAYLAND_DISPLAY set?)\n");
    return 1;
  }
  StopSignals stopSignals;
  platform::ui::Application toolkit(argc, argv);
  int code = 0;
  {
    CVindaraApp application(platform::ui::beginShutdown);
    if (!application.InitInstance(instance.lastError())) return 0;
    stopSignals.watch();
    toolkit.run();
    code = application.ExitInstance();
  }
  return code;
}
