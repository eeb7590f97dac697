#pragma once

#include <mutex>
#include <string>

namespace Vdra {

// Who is logged in. Written only by the account calls (login stores the id and password, logout
// empties the id), always under sessionMutex; task threads read the id through copySessionId.
// sessionMutex is never held together with another lock.
struct VdraSessionState {
  std::mutex sessionMutex;
  std::string sessionId;        // the service's id of the logged-in user; empty: logged out
  std::string sessionPassword;  // clear text of the last login; never logged, shown or stored
};

// The process's session state.
VdraSessionState& sessionState();

// True while sessionId is not empty.
bool isLoggedIn();

// A copy of sessionId taken under sessionMutex.
std::string copySessionId();

}  // namespace Vdra
