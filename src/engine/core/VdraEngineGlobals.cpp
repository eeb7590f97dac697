#include "engine/core/VdraEngineGlobals.h"

#include <mutex>

namespace Vdra {

std::atomic<bool> captureEnabled{false};
std::atomic<VdraWindowSide*> mainWindow{nullptr};

namespace {
std::mutex lastLoginMutex;
std::string lastLogin;  // guarded by lastLoginMutex
}  // namespace

std::string lastLoginName() {
  std::lock_guard lock(lastLoginMutex);
  return lastLogin;
}

void setLastLoginName(const std::string& name) {
  std::lock_guard lock(lastLoginMutex);
  lastLogin = name;
}

}  // namespace Vdra
