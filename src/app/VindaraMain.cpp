// The main program: one instance per machine; runs the engine until it is asked to stop.
#include <csignal>

#include "engine/startup/VdraEngineStartup.h"
#include "platform/core/LockFile.h"

int main() {
  platform::LockFile instance("Global\\{8e27d4c1-5b90-4f36-a7e2-3c91d5b06f28}");
  if (instance.lastError() == platform::LockFile::kAlreadyExists) return 0;

  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Blocked before any thread starts, so only the wait below receives them.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  Vdra::startEngine();
  int received = 0;
  sigwait(&stopSignals, &received);
  Vdra::shutdownEngine();
  return 0;
}
