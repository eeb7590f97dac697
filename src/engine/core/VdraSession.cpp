#include "engine/core/VdraSession.h"

namespace Vdra {

VdraSessionState& sessionState() {
  static VdraSessionState state;
  return state;
}

bool isLoggedIn() {
  VdraSessionState& s = sessionState();
  std::lock_guard lock(s.sessionMutex);
  return !s.sessionId.empty();
}

std::string copySessionId() {
  VdraSessionState& s = sessionState();
  std::lock_guard lock(s.sessionMutex);
  return s.sessionId;
}

}  // namespace Vdra
