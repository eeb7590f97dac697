#include "engine/core/VdraEngineGlobals.h"

#include "platform/core/Mutex.h"

namespace Vdra {

std::atomic<bool> captureEnabled{false};
std::atomic<VdraWindowSide*> mainWindow{nullptr};

namespace {
platform::Mutex lastLoginMutex;
std::string lastLogin GUARDED_BY(lastLoginMutex);
}  // namespace

std::string lastLoginName() {
  platform::MutexLock lock(lastLoginMutex);
  return lastLogin;
}

void setLastLoginName(const std::string& name) {
  platform::MutexLock lock(lastLoginMutex);
  lastLogin = name;
}

}  // namespace Vdra
