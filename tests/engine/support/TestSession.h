#pragma once

#include <mutex>
#include <string>

#include "engine/core/VdraSession.h"

namespace engine_test {

// Sets the process's session as a login would, under the session mutex.
inline void setSession(const std::string& id, const std::string& password = "") {
  auto& session = Vdra::sessionState();
  std::lock_guard lock(session.sessionMutex);
  session.sessionId = id;
  session.sessionPassword = password;
}

inline std::string sessionPassword() {
  auto& session = Vdra::sessionState();
  std::lock_guard lock(session.sessionMutex);
  return session.sessionPassword;
}

}  // namespace engine_test
