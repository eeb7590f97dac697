#pragma once

#include <string>

#include "platform/core/Mutex.h"

namespace Vdra {

// Who is logged in. Written only by the account calls (login sets id and password, logout
// clears the id); task threads read the id through copyId. Every operation takes the state's
// own lock, which is never held together with another lock.
class VdraSessionState {
 public:
  // Stores the service's id of the logged-in user and the clear text of the login's password.
  void set(const std::string& id, const std::string& password) EXCLUDES(mutex_);
  // Empties the id (logged out); the password of the last login stays.
  void clear() EXCLUDES(mutex_);

  std::string copyId() const EXCLUDES(mutex_);
  // Never logged, shown or stored.
  std::string copyPassword() const EXCLUDES(mutex_);
  bool loggedIn() const EXCLUDES(mutex_);

 private:
  mutable platform::Mutex mutex_;
  std::string id_ GUARDED_BY(mutex_);  // empty: logged out
  std::string password_ GUARDED_BY(mutex_);
};

// The process's session state.
VdraSessionState& sessionState();

// True while the session id is not empty.
bool isLoggedIn();

// A copy of the session id.
std::string copySessionId();

}  // namespace Vdra
