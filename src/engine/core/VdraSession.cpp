#include "engine/core/VdraSession.h"

namespace Vdra {

void VdraSessionState::set(const std::string& id, const std::string& password) {
  platform::MutexLock lock(mutex_);
  id_ = id;
  password_ = password;
}

void VdraSessionState::clear() {
  platform::MutexLock lock(mutex_);
  id_.clear();
}

std::string VdraSessionState::copyId() const {
  platform::MutexLock lock(mutex_);
  return id_;
}

std::string VdraSessionState::copyPassword() const {
  platform::MutexLock lock(mutex_);
  return password_;
}

bool VdraSessionState::loggedIn() const {
  platform::MutexLock lock(mutex_);
  return !id_.empty();
}

VdraSessionState& sessionState() {
  static VdraSessionState state;
  return state;
}

bool isLoggedIn() { return sessionState().loggedIn(); }

std::string copySessionId() { return sessionState().copyId(); }

}  // namespace Vdra
